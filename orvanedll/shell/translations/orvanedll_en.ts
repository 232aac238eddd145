<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>OrvaneApplication</name>
    <message>
        <source>程序实例正在运行!</source>
        <translation>The program is already running!</translation>
    </message>
    <message>
        <source>库版本不匹配，无法启动程序!</source>
        <translation>The library version does not match; the program cannot start!</translation>
    </message>
</context>
<context>
    <name>OrvaneWindow</name>
    <message>
        <source>版本：</source>
        <translation>Version: </translation>
    </message>
    <message>
        <source>toolBar</source>
        <translation>toolBar</translation>
    </message>
    <message>
        <source>工程已保存</source>
        <translation>Project saved</translation>
    </message>
    <message>
        <source>未连接到W6设备</source>
        <translation>Not connected to the W6 device</translation>
    </message>
    <message>
        <source>内存:0%</source>
        <translation>Memory:0%</translation>
    </message>
    <message>
        <source>显存:0%</source>
        <translation>Video memory:0%</translation>
    </message>
    <message>
        <source>磁盘:0%</source>
        <translation>Disk:0%</translation>
    </message>
    <message>
        <source>温度:0%</source>
        <translation>Temperature:0%</translation>
    </message>
    <message>
        <source>多联机状态面板</source>
        <translation>Multi-station status panel</translation>
    </message>
    <message>
        <source>新建工程</source>
        <translation>New project</translation>
    </message>
    <message>
        <source>文件已存在，是否覆盖?</source>
        <translation>The file already exists. Overwrite it?</translation>
    </message>
    <message>
        <source>保存路径不存在，是否要新建?</source>
        <translation>The save folder does not exist. Create it?</translation>
    </message>
    <message>
        <source>创建保存路径失败，请重新选择路径</source>
        <translation>The save folder could not be created. Please choose another folder.</translation>
    </message>
    <message>
        <source>打开工程</source>
        <translation>Open project</translation>
    </message>
    <message>
        <source>Projects Files (%1)</source>
        <translation>Project files (%1)</translation>
    </message>
    <message>
        <source>另存为</source>
        <translation>Save as</translation>
    </message>
    <message>
        <source>XML (*%1)</source>
        <translation>XML (*%1)</translation>
    </message>
    <message>
        <source>工程打包</source>
        <translation>Pack project</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Note</translation>
    </message>
    <message>
        <source>与系统默认模板名称重复</source>
        <translation>This name is taken by a built-in template</translation>
    </message>
    <message>
        <source>已存在同名模板，是否覆盖?</source>
        <translation>A template of this name exists. Overwrite it?</translation>
    </message>
    <message>
        <source>保存模板</source>
        <translation>Save template</translation>
    </message>
    <message>
        <source>模板名称</source>
        <translation>Template name</translation>
    </message>
    <message>
        <source>已达最大模板数(限制</source>
        <translation>The maximum number of templates is reached (limit </translation>
    </message>
    <message>
        <source>个)</source>
        <translation>)</translation>
    </message>
    <message>
        <source>控制端设置</source>
        <translation>Control end settings</translation>
    </message>
    <message>
        <source>主端设置</source>
        <translation>Master settings</translation>
    </message>
    <message>
        <source>从端设置</source>
        <translation>Slave settings</translation>
    </message>
    <message>
        <source>从端管理</source>
        <translation>Slave management</translation>
    </message>
    <message>
        <source>联系我们</source>
        <translation>Contact us</translation>
    </message>
    <message>
        <source>关于产品</source>
        <translation>About</translation>
    </message>
    <message>
        <source>问题反馈</source>
        <translation>Feedback</translation>
    </message>
    <message>
        <source>设备联动</source>
        <translation>Device linkage</translation>
    </message>
    <message>
        <source>工程文件加载中...</source>
        <translation>Loading the project file...</translation>
    </message>
    <message>
        <source>主KV</source>
        <translation>main KVs</translation>
    </message>
    <message>
        <source>节目</source>
        <translation>programs</translation>
    </message>
    <message>
        <source>预案</source>
        <translation>cues</translation>
    </message>
    <message>
        <source>无</source>
        <translation>None</translation>
    </message>
    <message>
        <source>批量%1生成中...</source>
        <translation>Generating %1 in a batch...</translation>
    </message>
    <message>
        <source>工程文件同步中...</source>
        <translation>Synchronising the project file...</translation>
    </message>
    <message>
        <source>正在获取W6所有数据...</source>
        <translation>Fetching all data of the W6 device...</translation>
    </message>
    <message>
        <source>音频文件加载中...</source>
        <translation>Loading audio files...</translation>
    </message>
    <message>
        <source>状态面板</source>
        <translation>Status panel</translation>
    </message>
    <message>
        <source>日志面板</source>
        <translation>Log panel</translation>
    </message>
    <message>
        <source>Orvane性能调试工具</source>
        <translation>Orvane performance tool</translation>
    </message>
    <message>
        <source>自动化测试</source>
        <translation>Automated testing</translation>
    </message>
    <message>
        <source>中控协议测试</source>
        <translation>Control protocol test</translation>
    </message>
    <message>
        <source>类</source>
        <translation>Class</translation>
    </message>
    <message>
        <source>对象名</source>
        <translation>Object name</translation>
    </message>
    <message>
        <source>教程视频.mp4</source>
        <translation>Tutorial video.mp4</translation>
    </message>
    <message>
        <source>温度:</source>
        <translation>Temperature:</translation>
    </message>
    <message>
        <source>内存:</source>
        <translation>Memory:</translation>
    </message>
    <message>
        <source>显存:</source>
        <translation>Video memory:</translation>
    </message>
    <message>
        <source>磁盘:</source>
        <translation>Disk:</translation>
    </message>
    <message>
        <source>无法打开 %1：系统中没有能打开它的程序。</source>
        <translation>Cannot open %1: no program on this system opens it.</translation>
    </message>
    <message>
        <source>用户手册</source>
        <translation>User Manual</translation>
    </message>
    <message>
        <source>快捷键速查</source>
        <translation>Keyboard Shortcuts</translation>
    </message>
    <message>
        <source>教程视频</source>
        <translation>Tutorial Video</translation>
    </message>
    <message>
        <source>站点选择</source>
        <translation>Station selection</translation>
    </message>
    <message>
        <source>工程管理</source>
        <translation>Projects</translation>
    </message>
    <message>
        <source>模板管理</source>
        <translation>Templates</translation>
    </message>
    <message>
        <source>计划任务</source>
        <translation>Schedules</translation>
    </message>
    <message>
        <source>多机联网</source>
        <translation>Station network</translation>
    </message>
    <message>
        <source>工具程序 %1</source>
        <translation>the tool program %1</translation>
    </message>
    <message>
        <source>性能面板</source>
        <translation>Performance panel</translation>
    </message>
    <message>
        <source>快捷键速查表</source>
        <translation>Shortcut sheet</translation>
    </message>
    <message>
        <source>系统设置</source>
        <translation>System settings</translation>
    </message>
    <message>
        <source>显示模式切换</source>
        <translation>Display mode switching</translation>
    </message>
    <message>
        <source>空格键播放或暂停舞台，需要打开的工程。</source>
        <translation>Space plays or pauses the stage; it needs an open project.</translation>
    </message>
    <message>
        <source>帮助在“帮助”菜单中：用户手册、快捷键速查和关于产品。</source>
        <translation>Help is in the Help menu: the user manual, the shortcut sheet and About.</translation>
    </message>
    <message>
        <source>整机CPU占用（所有程序）：%1
本程序：%2</source>
        <translation>CPU load of the whole machine (all programs): %1
This program: %2</translation>
    </message>
</context>
<context>
    <name>OvCaptionWidget</name>
    <message>
        <source>锁</source>
        <translation>Lock</translation>
    </message>
    <message>
        <source>全局锁定</source>
        <translation>Global lock</translation>
    </message>
    <message>
        <source>无人值守</source>
        <translation>Unattended</translation>
    </message>
    <message>
        <source>文件</source>
        <translation>File</translation>
    </message>
    <message>
        <source>编辑</source>
        <translation>Edit</translation>
    </message>
    <message>
        <source>画布</source>
        <translation>Canvas</translation>
    </message>
    <message>
        <source>多联机</source>
        <translation>Multi-station</translation>
    </message>
    <message>
        <source>资源</source>
        <translation>Media</translation>
    </message>
    <message>
        <source>节目</source>
        <translation>Programs</translation>
    </message>
    <message>
        <source>窗口</source>
        <translation>Window</translation>
    </message>
    <message>
        <source>时间轴</source>
        <translation>Timeline</translation>
    </message>
    <message>
        <source>设置</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>工具</source>
        <translation>Tools</translation>
    </message>
    <message>
        <source>调试</source>
        <translation>Debug</translation>
    </message>
    <message>
        <source>请先新建或打开工程。</source>
        <translation>Create or open a project first.</translation>
    </message>
</context>
<context>
    <name>OvDisplayStatusWidget</name>
    <message>
        <source>时钟未同步</source>
        <translation>Clock not synchronised</translation>
    </message>
    <message>
        <source>未连接</source>
        <translation>Not connected</translation>
    </message>
    <message>
        <source>连接正常</source>
        <translation>Connected</translation>
    </message>
    <message>
        <source>显示端 :</source>
        <translation>Displays:</translation>
    </message>
    <message>
        <source>更多</source>
        <translation>More</translation>
    </message>
    <message>
        <source>无显示端</source>
        <translation>No displays</translation>
    </message>
</context>
<context>
    <name>OvFileThumbItemWidget</name>
    <message>
        <source>打开目录</source>
        <translation>Open folder</translation>
    </message>
    <message>
        <source>删除记录</source>
        <translation>Remove from list</translation>
    </message>
    <message>
        <source>删除工程</source>
        <translation>Delete project</translation>
    </message>
    <message>
        <source>工程文件不存在!</source>
        <translation>The project file does not exist!</translation>
    </message>
</context>
<context>
    <name>OvFileTransferPage</name>
    <message>
        <source>工作站</source>
        <translation>Station</translation>
    </message>
    <message>
        <source>文件数</source>
        <translation>Files</translation>
    </message>
    <message>
        <source>状态</source>
        <translation>State</translation>
    </message>
    <message>
        <source>没有正在传输的文件</source>
        <translation>No files are being sent</translation>
    </message>
    <message>
        <source>已发送</source>
        <translation>Sent</translation>
    </message>
    <message>
        <source>发送中 (剩余 %1 KB)</source>
        <translation>Sending (%1 KB left)</translation>
    </message>
    <message>
        <source>正在向 %1 个工作站传输文件</source>
        <translation>Sending files to %1 stations</translation>
    </message>
    <message>
        <source>文件传输完成</source>
        <translation>File transfer complete</translation>
    </message>
</context>
<context>
    <name>OvGlobalLockFrame</name>
    <message>
        <source>解锁</source>
        <translation>Unlock</translation>
    </message>
</context>
<context>
    <name>OvHostCustomStatusWidget</name>
    <message>
        <source>连接设置</source>
        <translation>Connection settings</translation>
    </message>
    <message>
        <source>从端管理</source>
        <translation>Slave management</translation>
    </message>
    <message>
        <source>网络异常</source>
        <translation>Network abnormal</translation>
    </message>
    <message>
        <source>密码错误</source>
        <translation>Wrong password</translation>
    </message>
    <message>
        <source>未检测到程序</source>
        <translation>Program not detected</translation>
    </message>
    <message>
        <source>工作模式不匹配</source>
        <translation>Work mode mismatch</translation>
    </message>
    <message>
        <source>已被%1连接</source>
        <translation>Already connected by %1</translation>
    </message>
    <message>
        <source>版本不匹配</source>
        <translation>Version mismatch</translation>
    </message>
    <message>
        <source>未启动连接</source>
        <translation>Connection not started</translation>
    </message>
    <message>
        <source>不允许控制端接入</source>
        <translation>Control end not admitted</translation>
    </message>
    <message>
        <source>时钟未同步</source>
        <translation>Clock not synchronised</translation>
    </message>
    <message>
        <source>本机名称:%1 (%2)</source>
        <translation>This machine:%1 (%2)</translation>
    </message>
    <message>
        <source>无主端连接</source>
        <translation>No master connection</translation>
    </message>
    <message>
        <source>无主端</source>
        <translation>No master</translation>
    </message>
    <message>
        <source>本机:(127.0.0.1)</source>
        <translation>This machine:(127.0.0.1)</translation>
    </message>
    <message>
        <source>云平台连接中</source>
        <translation>Connecting to the cloud platform</translation>
    </message>
    <message>
        <source>云平台连接已断开</source>
        <translation>Cloud platform disconnected</translation>
    </message>
    <message>
        <source>云平台已连接</source>
        <translation>Cloud platform connected</translation>
    </message>
    <message>
        <source>云平台注册失败</source>
        <translation>Cloud platform registration failed</translation>
    </message>
    <message>
        <source>地址格式不正确</source>
        <translation>Address format incorrect</translation>
    </message>
    <message>
        <source>名称:%1 (%2)</source>
        <translation>Name:%1 (%2)</translation>
    </message>
    <message>
        <source>本机:%1 (%2)</source>
        <translation>This machine:%1 (%2)</translation>
    </message>
    <message>
        <source>无受控端连接</source>
        <translation>No controlled end connected</translation>
    </message>
    <message>
        <source>受控端:%1(%2)</source>
        <translation>Controlled end:%1(%2)</translation>
    </message>
    <message>
        <source>无备端</source>
        <translation>No backup</translation>
    </message>
    <message>
        <source>备端: %1(%2)</source>
        <translation>Backup: %1(%2)</translation>
    </message>
    <message>
        <source>无控制端连接</source>
        <translation>No control end connected</translation>
    </message>
    <message>
        <source>控制端:%1(%2) </source>
        <translation>Control end:%1(%2) </translation>
    </message>
    <message>
        <source>主端:%1(%2)</source>
        <translation>Master:%1(%2)</translation>
    </message>
    <message>
        <source>主端:%1(%2) </source>
        <translation>Master:%1(%2) </translation>
    </message>
</context>
<context>
    <name>OvLogMsgManage</name>
    <message>
        <source>调试</source>
        <translation>Debug</translation>
    </message>
    <message>
        <source>信息</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>警告</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>错误</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>全部</source>
        <translation>All</translation>
    </message>
    <message>
        <source>全局</source>
        <translation>Global</translation>
    </message>
    <message>
        <source>工程</source>
        <translation>Project</translation>
    </message>
    <message>
        <source>媒体</source>
        <translation>Media</translation>
    </message>
    <message>
        <source>预案</source>
        <translation>Cue</translation>
    </message>
    <message>
        <source>节目</source>
        <translation>Program</translation>
    </message>
    <message>
        <source>节目文件</source>
        <translation>Program file</translation>
    </message>
    <message>
        <source>画布</source>
        <translation>Canvas</translation>
    </message>
    <message>
        <source>屏幕管理</source>
        <translation>Screen management</translation>
    </message>
    <message>
        <source>主从</source>
        <translation>Master/slave</translation>
    </message>
    <message>
        <source>主备</source>
        <translation>Master/backup</translation>
    </message>
    <message>
        <source>内核</source>
        <translation>Core</translation>
    </message>
    <message>
        <source>W6协控</source>
        <translation>W6 control</translation>
    </message>
</context>
<context>
    <name>OvProjectFileCheck</name>
    <message>
        <source>打开工程</source>
        <translation>Open project</translation>
    </message>
    <message>
        <source>工程文件不存在！</source>
        <translation>The project file does not exist!</translation>
    </message>
    <message>
        <source>工程文件已损坏，无法打开！</source>
        <translation>The project file is damaged and cannot be opened!</translation>
    </message>
</context>
<context>
    <name>OvProjectNameDialog</name>
    <message>
        <source>浏览...</source>
        <translation>Browse...</translation>
    </message>
    <message>
        <source>工程名称</source>
        <translation>Project name</translation>
    </message>
    <message>
        <source>保存路径</source>
        <translation>Save folder</translation>
    </message>
    <message>
        <source>工程名称不能为空</source>
        <translation>The project name cannot be empty</translation>
    </message>
    <message>
        <source>工程名称不能包含路径分隔符或控制字符</source>
        <translation>The project name cannot contain path separators or control characters</translation>
    </message>
    <message>
        <source>工程名称不能包含&quot;..&quot;</source>
        <translation>The project name cannot contain &quot;..&quot;</translation>
    </message>
    <message>
        <source>保存路径不能为空</source>
        <translation>The save folder cannot be empty</translation>
    </message>
    <message>
        <source>新建工程</source>
        <translation>New project</translation>
    </message>
    <message>
        <source>工程模板</source>
        <translation>Template</translation>
    </message>
</context>
<context>
    <name>OvProjectSync</name>
    <message>
        <source>更新</source>
        <translation>Update</translation>
    </message>
    <message>
        <source>完成</source>
        <translation>Done</translation>
    </message>
</context>
<context>
    <name>OvShellHelpers</name>
    <message>
        <source>未知</source>
        <translation>Unknown</translation>
    </message>
</context>
<context>
    <name>OvShortCutManager</name>
    <message>
        <source>显示端不响应此快捷键。</source>
        <translation>The display station does not take this shortcut.</translation>
    </message>
    <message>
        <source>备端不响应快捷键，请先切为主端。</source>
        <translation>A backup station takes no shortcuts; make it the master first.</translation>
    </message>
    <message>
        <source>界面已锁定，按 Ctrl+L 解锁。</source>
        <translation>The interface is locked; press Ctrl+L to unlock it.</translation>
    </message>
    <message>
        <source>请先新建或打开工程。</source>
        <translation>Create or open a project first.</translation>
    </message>
    <message>
        <source>方向键翻页未开启。</source>
        <translation>Paging with the arrow keys is off.</translation>
    </message>
</context>
<context>
    <name>OvStandbyMask</name>
    <message>
        <source>点击切为主端</source>
        <translation>Click to become the master</translation>
    </message>
</context>
<context>
    <name>OvStartPageSource</name>
    <message>
        <source>空白工程</source>
        <translation>Blank project</translation>
    </message>
    <message>
        <source>三分屏</source>
        <translation>Three screens</translation>
    </message>
</context>
<context>
    <name>OvTemplateCatalog</name>
    <message>
        <source>模板</source>
        <translation>Template</translation>
    </message>
</context>
<context>
    <name>OvTemplateItemWidget</name>
    <message>
        <source>删除模板</source>
        <translation>Delete template</translation>
    </message>
    <message>
        <source>是否删除模板?</source>
        <translation>Delete the template?</translation>
    </message>
    <message>
        <source>模板名称</source>
        <translation>Template name</translation>
    </message>
</context>
<context>
    <name>OvTemplateName</name>
    <message>
        <source>模板名称不能包含控制字符</source>
        <translation>The template name cannot contain control characters</translation>
    </message>
    <message>
        <source>模板名称不能为空</source>
        <translation>The template name cannot be empty</translation>
    </message>
    <message>
        <source>模板名称不能包含路径分隔符</source>
        <translation>The template name cannot contain path separators</translation>
    </message>
    <message>
        <source>模板名称不能包含&quot;..&quot;</source>
        <translation>The template name cannot contain &quot;..&quot;</translation>
    </message>
</context>
<context>
    <name>OvUnavailableNotice</name>
    <message>
        <source>此功能在当前版本中不可用。</source>
        <translation>This function is not available in this build.</translation>
    </message>
    <message>
        <source>当前版本尚不包含工程功能，无法新建或打开工程。</source>
        <translation>This build does not include projects yet, so projects cannot be created or opened.</translation>
    </message>
    <message>
        <source>需要“%1”，当前版本未包含。</source>
        <translation>Needs “%1”, which this build does not include.</translation>
    </message>
</context>
<context>
    <name>OvUpdateManager</name>
    <message>
        <source>检测更新</source>
        <translation>Check for updates</translation>
    </message>
    <message>
        <source>检测更新失败，请检测网络是否正常，然后重试！</source>
        <translation>The update check failed. Please check the network connection and try again!</translation>
    </message>
    <message>
        <source>当前版本是最新版本，不需要升级！</source>
        <translation>This is the latest version; no upgrade is needed!</translation>
    </message>
    <message>
        <source>检测到软件新版本%1，是否要升级?</source>
        <translation>A new version %1 is available. Upgrade now?</translation>
    </message>
    <message>
        <source>在线升级</source>
        <translation>Online upgrade</translation>
    </message>
    <message>
        <source>没有设置升级服务器（设置项 UpdateServer），无法检测更新。</source>
        <translation>No update server is set (setting UpdateServer), so updates cannot be checked.</translation>
    </message>
    <message>
        <source>升级服务器地址 %1 不可用：只允许 HTTPS 地址。</source>
        <translation>The update server address %1 cannot be used: only HTTPS addresses are allowed.</translation>
    </message>
    <message>
        <source>升级服务器 %1 的回答无法识别，请稍后重试。</source>
        <translation>The answer of the update server %1 could not be read; please try again later.</translation>
    </message>
    <message>
        <source>升级服务器没有给出下载地址。</source>
        <translation>The update server gave no download address.</translation>
    </message>
    <message>
        <source>升级包的下载地址不安全（只允许 HTTPS 和普通文件名），未下载。</source>
        <translation>The update&apos;s download address is not safe (HTTPS and a plain file name only); nothing was downloaded.</translation>
    </message>
    <message>
        <source>升级包下载失败（服务器回答 HTTP %1）。</source>
        <translation>The update download failed (the server answered HTTP %1).</translation>
    </message>
    <message>
        <source>升级包的签名校验未通过，未安装。</source>
        <translation>The update&apos;s signature did not verify; it was not installed.</translation>
    </message>
    <message>
        <source>升级包无法启动。</source>
        <translation>The update installer could not be started.</translation>
    </message>
</context>
<context>
    <name>ProjectPage</name>
    <message>
        <source>删除工程</source>
        <translation>Delete project</translation>
    </message>
    <message>
        <source>此操作会删除本地工程文件，是否确定删除?</source>
        <translation>This deletes the project files on this computer. Delete them?</translation>
    </message>
    <message>
        <source>新建工程</source>
        <translation>New project</translation>
    </message>
    <message>
        <source>最近工程</source>
        <translation>Recent projects</translation>
    </message>
    <message>
        <source>打开工程</source>
        <translation>Open project</translation>
    </message>
    <message>
        <source>暂无工程!</source>
        <translation>No projects yet!</translation>
    </message>
    <message>
        <source>请点击工程模板新建工程</source>
        <translation>Click a project template to create a project</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>提示</source>
        <translation>Note</translation>
    </message>
    <message>
        <source>确定退出?</source>
        <translation>Quit the program?</translation>
    </message>
    <message>
        <source>打开工程</source>
        <translation>Open project</translation>
    </message>
</context>
<context>
    <name>OvScheduledManager</name>
    <message>
        <source>星期一 </source>
        <translation>Mon </translation>
    </message>
    <message>
        <source>星期二 </source>
        <translation>Tue </translation>
    </message>
    <message>
        <source>星期三 </source>
        <translation>Wed </translation>
    </message>
    <message>
        <source>星期四 </source>
        <translation>Thu </translation>
    </message>
    <message>
        <source>星期五 </source>
        <translation>Fri </translation>
    </message>
    <message>
        <source>星期六 </source>
        <translation>Sat </translation>
    </message>
    <message>
        <source>星期日 </source>
        <translation>Sun </translation>
    </message>
</context>
<context>
    <name>OvTaskItemModel</name>
    <message>
        <source>序号</source>
        <translation>No.</translation>
    </message>
    <message>
        <source>指定内容</source>
        <translation>Instruction</translation>
    </message>
    <message>
        <source>节目名称</source>
        <translation>Pre-plan</translation>
    </message>
    <message>
        <source>执行时间</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>有效日期</source>
        <translation>Dates</translation>
    </message>
    <message>
        <source>有效星期</source>
        <translation>Weekdays</translation>
    </message>
    <message>
        <source>无日期限制</source>
        <translation>Any date</translation>
    </message>
    <message>
        <source>无星期限制</source>
        <translation>Any weekday</translation>
    </message>
</context>
<context>
    <name>OvScheduledTaskWidget</name>
    <message>
        <source>时间设定</source>
        <translation>Timed tasks</translation>
    </message>
    <message>
        <source>定时指令</source>
        <translation>Timed task</translation>
    </message>
    <message>
        <source>启动定时指令表</source>
        <translation>Run the timed tasks</translation>
    </message>
    <message>
        <source>编辑</source>
        <translation>Edit</translation>
    </message>
    <message>
        <source>添加</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>删除所有</source>
        <translation>Delete all</translation>
    </message>
    <message>
        <source>退出</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>OvAddTaskItemWidget</name>
    <message>
        <source>播放预案</source>
        <translation>Play pre-plan</translation>
    </message>
    <message>
        <source>指令内容：</source>
        <translation>Instruction:</translation>
    </message>
    <message>
        <source>预案名称：</source>
        <translation>Pre-plan:</translation>
    </message>
    <message>
        <source>执行时间：</source>
        <translation>Time:</translation>
    </message>
    <message>
        <source>有效日期</source>
        <translation>Valid dates</translation>
    </message>
    <message>
        <source>无日期限制</source>
        <translation>Any date</translation>
    </message>
    <message>
        <source>指定日期</source>
        <translation>Date range</translation>
    </message>
    <message>
        <source>起始日期：</source>
        <translation>From:</translation>
    </message>
    <message>
        <source>终止日期：</source>
        <translation>To:</translation>
    </message>
    <message>
        <source>有效星期</source>
        <translation>Valid weekdays</translation>
    </message>
    <message>
        <source>无星期限制</source>
        <translation>Any weekday</translation>
    </message>
    <message>
        <source>指定星期</source>
        <translation>Chosen weekdays</translation>
    </message>
    <message>
        <source>星期一</source>
        <translation>Monday</translation>
    </message>
    <message>
        <source>星期二</source>
        <translation>Tuesday</translation>
    </message>
    <message>
        <source>星期三</source>
        <translation>Wednesday</translation>
    </message>
    <message>
        <source>星期四</source>
        <translation>Thursday</translation>
    </message>
    <message>
        <source>星期五</source>
        <translation>Friday</translation>
    </message>
    <message>
        <source>星期六</source>
        <translation>Saturday</translation>
    </message>
    <message>
        <source>星期日</source>
        <translation>Sunday</translation>
    </message>
</context>
<context>
    <name>OvTemplateManager</name>
    <message>
        <source>空白工程</source>
        <translation>Blank project</translation>
    </message>
    <message>
        <source>三分屏</source>
        <translation>Three screens</translation>
    </message>
    <message>
        <source>模板</source>
        <translation>Template</translation>
    </message>
</context>
</TS>
