<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>CachePrePlan</name>
    <message>
        <source>预案缓存</source>
        <translation>Pre-plan cache</translation>
    </message>
    <message>
        <source>系统资源不足，无法缓存，可能原因：预案中存在8k及以上大分辨率素材</source>
        <translation>Not enough system resources to cache; the pre-plan may hold media of 8K or larger</translation>
    </message>
</context>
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
    <message>
        <source>设置</source>
        <translation>settings</translation>
    </message>
    <message>
        <source>日志</source>
        <translation>logs</translation>
    </message>
    <message>
        <source>最近工程列表</source>
        <translation>recent projects list</translation>
    </message>
</context>
<context>
    <name>OrvaneWindow</name>
    <message>
        <source>输出发送设置</source>
        <translation>Output send settings</translation>
    </message>
    <message>
        <source>桌面未能切换到复制模式，显示布局未改变。</source>
        <translation>The desktop could not switch to the clone mode; the display layout is unchanged.</translation>
    </message>
    <message>
        <source>桌面未能切换到扩展模式，显示布局未改变。</source>
        <translation>The desktop could not switch to the extend mode; the display layout is unchanged.</translation>
    </message>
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
    <message>
        <source>模板保存失败！</source>
        <translation>The template could not be saved!</translation>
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
    <name>OvBoxBodyMediaItem</name>
    <message>
        <source>箱体图</source>
        <translation>Cabinet pattern</translation>
    </message>
</context>
<context>
    <name>OvBrowserMediaItem</name>
    <message>
        <source>网页</source>
        <translation>Web page</translation>
    </message>
    <message>
        <source>网页渲染服务未启动</source>
        <translation>The web page rendering service is not running</translation>
    </message>
    <message>
        <source>网页渲染进程的回复无效: %1</source>
        <translation>Invalid reply from the web page renderer: %1</translation>
    </message>
    <message>
        <source>attach shared memory failed!</source>
        <translation>attach shared memory failed!</translation>
    </message>
</context>
<context>
    <name>OvBrowserTransfer</name>
    <message>
        <source>未找到%1</source>
        <translation>%1 not found</translation>
    </message>
    <message>
        <source>网页渲染进程启动失败: %1</source>
        <translation>The web page renderer could not be started: %1</translation>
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
    <name>OvClockMediaItem</name>
    <message>
        <source>数字时钟</source>
        <translation>Digital clock</translation>
    </message>
    <message>
        <source>yyyy年MM月dd日</source>
        <translation>yyyy-MM-dd</translation>
    </message>
</context>
<context>
    <name>OvColofulWordMediaItem</name>
    <message>
        <source>幻彩字</source>
        <translation>Word art</translation>
    </message>
    <message>
        <source>幻彩字设置</source>
        <translation>Word art settings</translation>
    </message>
</context>
<context>
    <name>OvCoreFileMediaItemBase</name>
    <message>
        <source>内核打开失败</source>
        <translation>The player core could not open it</translation>
    </message>
</context>
<context>
    <name>OvCrossProcessTransfer</name>
    <message>
        <source>转换超时</source>
        <translation>Conversion timed out</translation>
    </message>
    <message>
        <source>启动转换器失败</source>
        <translation>The converter could not be started</translation>
    </message>
    <message>
        <source>连接断开</source>
        <translation>Disconnected</translation>
    </message>
    <message>
        <source>消息过长, 连接断开</source>
        <translation>Message too long, connection closed</translation>
    </message>
    <message>
        <source>消息损坏</source>
        <translation>Damaged message</translation>
    </message>
</context>
<context>
    <name>OvDebugMediaItem</name>
    <message>
        <source>调试</source>
        <translation>Debug</translation>
    </message>
</context>
<context>
    <name>OvDeviceMediaItem</name>
    <message>
        <source>采集卡</source>
        <translation>Capture card</translation>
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
    <name>OvExcelMediaItem</name>
    <message>
        <source>打不开缓存文件</source>
        <translation>The cache file cannot be opened</translation>
    </message>
    <message>
        <source>表格转换服务未启动</source>
        <translation>The spreadsheet conversion service is not running</translation>
    </message>
    <message>
        <source>缓存文件无效</source>
        <translation>The cache file is invalid</translation>
    </message>
    <message>
        <source>页数为0!</source>
        <translation>The document has no pages!</translation>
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
    <name>OvKvPictures</name>
    <message>
        <source>主KV2019214</source>
        <translation>主KV2019214</translation>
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
    <name>OvLotteryMediaItem</name>
    <message>
        <source>抽奖编辑器未安装</source>
        <translation>The lottery editor is not installed</translation>
    </message>
</context>
<context>
    <name>OvMediaGroup</name>
    <message>
        <source>副本</source>
        <translation>Copy</translation>
    </message>
</context>
<context>
    <name>OvMediaItemBase</name>
    <message>
        <source>无效文件</source>
        <translation>Invalid file</translation>
    </message>
    <message>
        <source>视频文件</source>
        <translation>Video files</translation>
    </message>
    <message>
        <source>音频文件</source>
        <translation>Audio files</translation>
    </message>
    <message>
        <source>图片文件</source>
        <translation>Picture files</translation>
    </message>
    <message>
        <source>截屏</source>
        <translation>Screenshot</translation>
    </message>
    <message>
        <source>字幕文件</source>
        <translation>Subtitle files</translation>
    </message>
    <message>
        <source>采集设备</source>
        <translation>Capture device</translation>
    </message>
    <message>
        <source>PPT文件</source>
        <translation>PowerPoint files</translation>
    </message>
    <message>
        <source>网络资源</source>
        <translation>Network media</translation>
    </message>
    <message>
        <source>节目</source>
        <translation>programs</translation>
    </message>
    <message>
        <source>调试工具</source>
        <translation>Debug tools</translation>
    </message>
    <message>
        <source>播放列表</source>
        <translation>Play list</translation>
    </message>
    <message>
        <source>数字时钟</source>
        <translation>Digital clock</translation>
    </message>
    <message>
        <source>浏览器</source>
        <translation>Browser</translation>
    </message>
    <message>
        <source>word文件</source>
        <translation>Word files</translation>
    </message>
    <message>
        <source>PDF文件</source>
        <translation>PDF files</translation>
    </message>
    <message>
        <source>excel文件</source>
        <translation>Excel files</translation>
    </message>
    <message>
        <source>资源快捷入口</source>
        <translation>Media shortcuts</translation>
    </message>
    <message>
        <source>播放预案</source>
        <translation>Play pre-plan</translation>
    </message>
    <message>
        <source>倒计时</source>
        <translation>Count-down</translation>
    </message>
    <message>
        <source>小表格</source>
        <translation>Small table</translation>
    </message>
    <message>
        <source>天气</source>
        <translation>Weather</translation>
    </message>
    <message>
        <source>模拟时钟</source>
        <translation>Analogue clock</translation>
    </message>
    <message>
        <source>正计时</source>
        <translation>Count-up</translation>
    </message>
    <message>
        <source>抽奖</source>
        <translation>Prize draw</translation>
    </message>
    <message>
        <source>幻彩字</source>
        <translation>Word art</translation>
    </message>
    <message>
        <source>序列帧</source>
        <translation>Picture sequence</translation>
    </message>
    <message>
        <source>箱体图</source>
        <translation>Cabinet pattern</translation>
    </message>
    <message>
        <source>未知类型</source>
        <translation>Unknown type</translation>
    </message>
</context>
<context>
    <name>OvMediaLibraryManager</name>
    <message>
        <source>实时节目</source>
        <translation>Real-time program</translation>
    </message>
    <message>
        <source>预编节目</source>
        <translation>Pre-edit program</translation>
    </message>
    <message>
        <source>播放列表</source>
        <translation>Play list</translation>
    </message>
    <message>
        <source>主KV</source>
        <translation>main KVs</translation>
    </message>
    <message>
        <source>预案组1</source>
        <translation>Pre-plan group 1</translation>
    </message>
    <message>
        <source>副本-</source>
        <translation>Copy-</translation>
    </message>
    <message>
        <source>副本</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>输入%1%2</source>
        <translation>Input %1%2</translation>
    </message>
    <message>
        <source>节目-文件夹</source>
        <translation>Program folder </translation>
    </message>
    <message>
        <source>子节目-文件夹</source>
        <translation>Sub-program folder </translation>
    </message>
</context>
<context>
    <name>OvMediaManager</name>
    <message>
        <source>视频</source>
        <translation>Video</translation>
    </message>
    <message>
        <source>音频</source>
        <translation>Audio</translation>
    </message>
    <message>
        <source>图片</source>
        <translation>Picture</translation>
    </message>
    <message>
        <source>截屏</source>
        <translation>Screenshot</translation>
    </message>
    <message>
        <source>字幕</source>
        <translation>Subtitle</translation>
    </message>
    <message>
        <source>采集卡</source>
        <translation>Capture card</translation>
    </message>
    <message>
        <source>倒计时</source>
        <translation>Count-down</translation>
    </message>
    <message>
        <source>正计时</source>
        <translation>Count-up</translation>
    </message>
    <message>
        <source>表格</source>
        <translation>Table</translation>
    </message>
    <message>
        <source>天气</source>
        <translation>Weather</translation>
    </message>
    <message>
        <source>模拟时钟</source>
        <translation>Analogue clock</translation>
    </message>
    <message>
        <source>网络文件</source>
        <translation>Network file</translation>
    </message>
    <message>
        <source>子节目</source>
        <translation>Sub-program</translation>
    </message>
    <message>
        <source>调试</source>
        <translation>Debug</translation>
    </message>
    <message>
        <source>预案</source>
        <translation>cues</translation>
    </message>
    <message>
        <source>播放列表</source>
        <translation>Play list</translation>
    </message>
    <message>
        <source>网页</source>
        <translation>Web page</translation>
    </message>
    <message>
        <source>序列帧</source>
        <translation>Picture sequence</translation>
    </message>
    <message>
        <source>抽奖</source>
        <translation>Prize draw</translation>
    </message>
    <message>
        <source>幻彩字</source>
        <translation>Word art</translation>
    </message>
    <message>
        <source>箱体图</source>
        <translation>Cabinet pattern</translation>
    </message>
    <message>
        <source>时钟</source>
        <translation>Clock</translation>
    </message>
    <message>
        <source>素材</source>
        <translation>Media</translation>
    </message>
    <message>
        <source>播放预案</source>
        <translation>Play pre-plan</translation>
    </message>
    <message>
        <source>小工具</source>
        <translation>Tools</translation>
    </message>
    <message>
        <source>特效</source>
        <translation>Effects</translation>
    </message>
    <message>
        <source>W6</source>
        <translation>W6</translation>
    </message>
    <message>
        <source>节目</source>
        <translation>programs</translation>
    </message>
    <message>
        <source>临时库</source>
        <translation>Temporary library</translation>
    </message>
    <message>
        <source> 停止播放</source>
        <translation> Stop</translation>
    </message>
    <message>
        <source> 定格在最后一帧</source>
        <translation> Hold the last frame</translation>
    </message>
    <message>
        <source> 切换到下一个预案</source>
        <translation> Switch to the next pre-plan</translation>
    </message>
    <message>
        <source> 切换到指定预案</source>
        <translation> Switch to a chosen pre-plan</translation>
    </message>
    <message>
        <source> 循环播放</source>
        <translation> Loop</translation>
    </message>
    <message>
        <source> 播放指定时长</source>
        <translation> Play for a set time</translation>
    </message>
    <message>
        <source> 播放指定次数</source>
        <translation> Play a set number of times</translation>
    </message>
</context>
<context>
    <name>OvOfficeMedia</name>
    <message>
        <source>文件不存在:%1</source>
        <translation>File does not exist: %1</translation>
    </message>
</context>
<context>
    <name>OvOfficePropertyDialog</name>
    <message>
        <source>自定义</source>
        <translation>Custom</translation>
    </message>
    <message>
        <source>是</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>自动播放：</source>
        <translation>Auto play:</translation>
    </message>
    <message>
        <source>间隔</source>
        <translation>Interval</translation>
    </message>
    <message>
        <source>秒</source>
        <translation>s</translation>
    </message>
    <message>
        <source>反色：</source>
        <translation>Invert:</translation>
    </message>
    <message>
        <source>动画模式</source>
        <translation>Animation mode</translation>
    </message>
    <message>
        <source>图片模式</source>
        <translation>Picture mode</translation>
    </message>
    <message>
        <source>播放优先：</source>
        <translation>Play priority:</translation>
    </message>
    <message>
        <source>分辨率：</source>
        <translation>Resolution:</translation>
    </message>
    <message>
        <source>注1：当前模式为%1！
注2：优先动画模式时，若打开失败，自动尝试图片模式！</source>
        <translation>Note 1: the mode is %1!
Note 2: when animation mode comes first and opening fails, picture mode is tried at once!</translation>
    </message>
</context>
<context>
    <name>OvOfficeSettingsDialog</name>
    <message>
        <source>设置</source>
        <translation>Settings</translation>
    </message>
</context>
<context>
    <name>OvOfficeSettingsDialogs</name>
    <message>
        <source>Excel设置</source>
        <translation>Excel settings</translation>
    </message>
</context>
<context>
    <name>OvOfficeTransfer</name>
    <message>
        <source>未找到OvOfficeRunner.exe</source>
        <translation>OvOfficeRunner not found</translation>
    </message>
</context>
<context>
    <name>OvPasswordDetectionDlg</name>
    <message>
        <source>请输入解锁密码</source>
        <translation>Enter the unlock password</translation>
    </message>
    <message>
        <source>密码错误，请重新输入</source>
        <translation>Wrong password, please enter it again</translation>
    </message>
</context>
<context>
    <name>OvPictureOpt</name>
    <message>
        <source>大于此尺寸的图片将缩小到此尺寸以内，原文件不变。</source>
        <translation>Pictures larger than this are reduced to fit within it; the original files stay as they are.</translation>
    </message>
    <message>
        <source>宽度:</source>
        <translation>Width:</translation>
    </message>
    <message>
        <source>高度:</source>
        <translation>Height:</translation>
    </message>
</context>
<context>
    <name>OvPowerPointMediaItem</name>
    <message>
        <source>文件不存在:%1</source>
        <translation>File does not exist: %1</translation>
    </message>
    <message>
        <source>打不开缓存文件</source>
        <translation>The cache file cannot be opened</translation>
    </message>
    <message>
        <source>演示文稿转换服务未启动</source>
        <translation>The presentation conversion service is not running</translation>
    </message>
    <message>
        <source>图片获取失败</source>
        <translation>The picture could not be obtained</translation>
    </message>
</context>
<context>
    <name>OvPrePlanMediaItem</name>
    <message>
        <source>快捷键已被%1占用!</source>
        <translation>The shortcut is already taken by %1!</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Note</translation>
    </message>
    <message>
        <source>-</source>
        <translation>-</translation>
    </message>
</context>
<context>
    <name>OvProject</name>
    <message>
        <source>自动恢复</source>
        <translation>Automatic recovery</translation>
    </message>
    <message>
        <source>该工程上次未正常关闭，是否自动恢复?</source>
        <translation>This project was not closed properly last time. Recover it automatically?</translation>
    </message>
    <message>
        <source>关闭工程</source>
        <translation>Close project</translation>
    </message>
</context>
<context>
    <name>OvStartupWritability</name>
    <message>
        <source>磁盘已满或只读，无法保存：%1</source>
        <translation>The disk is full or read-only; these cannot be saved: %1</translation>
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
    <name>OvProjectManager</name>
    <message>
        <source>打开工程</source>
        <translation>Open project</translation>
    </message>
    <message>
        <source>工程文件已被删除！</source>
        <translation>The project file has been deleted!</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Note</translation>
    </message>
    <message>
        <source>备份工程，无法打开！</source>
        <translation>This is a backup project; it cannot be opened!</translation>
    </message>
    <message>
        <source>工程文件数据异常，无法加载！</source>
        <translation>The project file holds invalid data and cannot be loaded!</translation>
    </message>
    <message>
        <source>保存工程</source>
        <translation>Save project</translation>
    </message>
    <message>
        <source>工程文件保存失败！</source>
        <translation>The project file could not be saved!</translation>
    </message>
    <message>
        <source>是否保存工程?</source>
        <translation>Save the project?</translation>
    </message>
    <message>
        <source>新建工程</source>
        <translation>New project</translation>
    </message>
    <message>
        <source>工程未关闭。</source>
        <translation>The project stays open.</translation>
    </message>
    <message>
        <source>接收工程</source>
        <translation>Receive project</translation>
    </message>
    <message>
        <source>另存为</source>
        <translation>Save as</translation>
    </message>
    <message>
        <source>工程打包</source>
        <translation>Export project</translation>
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
    <name>OvProjectOperations</name>
    <message>
        <source>退出</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>确定退出?</source>
        <translation>Quit the program?</translation>
    </message>
    <message>
        <source>保存工程</source>
        <translation>Save project</translation>
    </message>
    <message>
        <source>另存为</source>
        <translation>Save as</translation>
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
    <name>OvProjectUpgrade</name>
    <message>
        <source>工程的图片文件已损坏，图片未载入：%1（%2）</source>
        <translation>The project&apos;s pictures file is damaged; its pictures were not loaded: %1 (%2)</translation>
    </message>
    <message>
        <source>打开工程</source>
        <translation>Open project</translation>
    </message>
    <message>
        <source>工程文件不存在或者已损坏！</source>
        <translation>The project file does not exist or is damaged!</translation>
    </message>
    <message>
        <source>工程文件版本过新，无法加载！</source>
        <translation>The project file is from a newer version and cannot be loaded!</translation>
    </message>
    <message>
        <source>工程文件版本过老，无法加载！</source>
        <translation>The project file is from a version too old to be loaded!</translation>
    </message>
    <message>
        <source>工程文件数据异常，无法加载！</source>
        <translation>The project file holds invalid data and cannot be loaded!</translation>
    </message>
    <message>
        <source>工程文件不完整，无法加载！</source>
        <translation>The project file is incomplete and cannot be loaded!</translation>
    </message>
</context>
<context>
    <name>OvRenderEditWidget</name>
    <message>
        <source>回到画布原点</source>
        <translation>Back to Canvas Origin</translation>
    </message>
    <message>
        <source>画布比例放大</source>
        <translation>Zoom In on the Canvas</translation>
    </message>
    <message>
        <source>画布比例缩小</source>
        <translation>Zoom Out of the Canvas</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Note</translation>
    </message>
    <message>
        <source>媒体处于锁定状态无法移动，请解锁后重试!</source>
        <translation>The media is locked and cannot be moved; unlock it and try again!</translation>
    </message>
</context>
<context>
    <name>OvRovivizeRoreSetter</name>
    <message>
        <source>获取纹理图片</source>
        <translation>Choose texture picture</translation>
    </message>
    <message>
        <source>Images (*.png *.xpm *.jpg)</source>
        <translation>Images (*.png *.xpm *.jpg)</translation>
    </message>
    <message>
        <source>倍</source>
        <translation>×</translation>
    </message>
    <message>
        <source>加粗</source>
        <translation>Bold</translation>
    </message>
    <message>
        <source>斜体</source>
        <translation>Italic</translation>
    </message>
    <message>
        <source>下划线</source>
        <translation>Underline</translation>
    </message>
    <message>
        <source>居左对齐</source>
        <translation>Align left</translation>
    </message>
    <message>
        <source>居中对齐</source>
        <translation>Centre</translation>
    </message>
    <message>
        <source>居右对齐</source>
        <translation>Align right</translation>
    </message>
    <message>
        <source>基础设置</source>
        <translation>Basic settings</translation>
    </message>
    <message>
        <source>间距：</source>
        <translation>Spacing:</translation>
    </message>
    <message>
        <source>背景：</source>
        <translation>Background:</translation>
    </message>
    <message>
        <source>填充设置</source>
        <translation>Fill settings</translation>
    </message>
    <message>
        <source>无填充</source>
        <translation>No fill</translation>
    </message>
    <message>
        <source>纯色填充</source>
        <translation>Solid fill</translation>
    </message>
    <message>
        <source>渐变填充</source>
        <translation>Gradient fill</translation>
    </message>
    <message>
        <source>纹理填充</source>
        <translation>Texture fill</translation>
    </message>
    <message>
        <source>类型：</source>
        <translation>Type:</translation>
    </message>
    <message>
        <source>预设：</source>
        <translation>Preset:</translation>
    </message>
    <message>
        <source>自定义：</source>
        <translation>Custom:</translation>
    </message>
    <message>
        <source>角度：</source>
        <translation>Angle:</translation>
    </message>
    <message>
        <source>选择文件</source>
        <translation>Choose file</translation>
    </message>
    <message>
        <source>轮廓</source>
        <translation>Outline</translation>
    </message>
    <message>
        <source>线宽：</source>
        <translation>Line width:</translation>
    </message>
    <message>
        <source>颜色：</source>
        <translation>Colour:</translation>
    </message>
    <message>
        <source>阴影</source>
        <translation>Shadow</translation>
    </message>
    <message>
        <source>X：</source>
        <translation>X:</translation>
    </message>
    <message>
        <source>Y：</source>
        <translation>Y:</translation>
    </message>
    <message>
        <source>模糊：</source>
        <translation>Blur:</translation>
    </message>
    <message>
        <source>随机</source>
        <translation>Random</translation>
    </message>
    <message>
        <source>水平滚动</source>
        <translation>Horizontal scroll</translation>
    </message>
    <message>
        <source>秒</source>
        <translation>s</translation>
    </message>
    <message>
        <source>像素</source>
        <translation>px</translation>
    </message>
    <message>
        <source>转场时长：</source>
        <translation>Transition length:</translation>
    </message>
    <message>
        <source>停留时长：</source>
        <translation>Dwell time:</translation>
    </message>
    <message>
        <source>速度：</source>
        <translation>Speed:</translation>
    </message>
    <message>
        <source>衔接：</source>
        <translation>Continuation:</translation>
    </message>
    <message>
        <source>动画</source>
        <translation>Animation</translation>
    </message>
    <message>
        <source>转场动画：</source>
        <translation>Transition:</translation>
    </message>
    <message>
        <source>请输入文本</source>
        <translation>Enter the text</translation>
    </message>
    <message>
        <source>内容</source>
        <translation>Content</translation>
    </message>
    <message>
        <source>显示区域：</source>
        <translation>Display area:</translation>
    </message>
    <message>
        <source>W：</source>
        <translation>W:</translation>
    </message>
    <message>
        <source>H：</source>
        <translation>H:</translation>
    </message>
    <message>
        <source>预览</source>
        <translation>Preview</translation>
    </message>
    <message>
        <source>提示：当前文字宽度%1像素</source>
        <translation>Note: the text is %1 px wide now</translation>
    </message>
    <message>
        <source>%1页</source>
        <translation>Page %1</translation>
    </message>
</context>
<context>
    <name>OvSOFramesMediaItem</name>
    <message>
        <source>路径不能为空</source>
        <translation>The path cannot be empty</translation>
    </message>
    <message>
        <source>路径不存在或者路径非目录</source>
        <translation>The path does not exist or is not a folder</translation>
    </message>
    <message>
        <source>未发现支持的图片，当前仅支持bmp、jpg、png和tiff格式。</source>
        <translation>No supported picture found; only bmp, jpg, png and tiff are supported.</translation>
    </message>
    <message>
        <source>设置序列帧</source>
        <translation>Picture sequence settings</translation>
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
    <name>OvScheduledTaskWidget</name>
    <message>
        <source>本站不是主端，定时指令不会执行：只有主端按时播放预案。</source>
        <translation>This station is not the master, so timed tasks do not run here: only a master plays pre-plans on time.</translation>
    </message>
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
    <name>OvScreenShotMediaItem</name>
    <message>
        <source>截屏</source>
        <translation>Screenshot</translation>
    </message>
</context>
<context>
    <name>OvSheetSettingsPage</name>
    <message>
        <source>翻页</source>
        <translation>Page turn</translation>
    </message>
    <message>
        <source>滚动</source>
        <translation>Scroll</translation>
    </message>
    <message>
        <source>播放方式：</source>
        <translation>Play mode:</translation>
    </message>
    <message>
        <source>页面宽度：</source>
        <translation>Page width:</translation>
    </message>
    <message>
        <source>页面高度：</source>
        <translation>Page height:</translation>
    </message>
    <message>
        <source>左边距：</source>
        <translation>Left margin:</translation>
    </message>
    <message>
        <source>上边距：</source>
        <translation>Top margin:</translation>
    </message>
    <message>
        <source>右边距：</source>
        <translation>Right margin:</translation>
    </message>
    <message>
        <source>下边距：</source>
        <translation>Bottom margin:</translation>
    </message>
    <message>
        <source>滚动速度：</source>
        <translation>Scroll speed:</translation>
    </message>
    <message>
        <source>滚动间隔：</source>
        <translation>Scroll interval:</translation>
    </message>
    <message>
        <source>背景颜色：</source>
        <translation>Background colour:</translation>
    </message>
    <message>
        <source>反色：</source>
        <translation>Invert:</translation>
    </message>
    <message>
        <source>自动播放：</source>
        <translation>Auto play:</translation>
    </message>
    <message>
        <source>翻页间隔(秒)：</source>
        <translation>Page interval (s):</translation>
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
    <name>OvSimulateClockMediaItem</name>
    <message>
        <source>模拟时钟</source>
        <translation>Analogue clock</translation>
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
    <name>OvStationWaits</name>
    <message>
        <source>本机</source>
        <translation>this station</translation>
    </message>
</context>
<context>
    <name>OvSubtitleMediaItem</name>
    <message>
        <source>字幕</source>
        <translation>Subtitle</translation>
    </message>
</context>
<context>
    <name>OvTableMediaItem</name>
    <message>
        <source>表格</source>
        <translation>Table</translation>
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
    <name>OvTemplateManager</name>
    <message>
        <source>模板</source>
        <translation>Template</translation>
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
    <name>OvUserCallerImpl</name>
    <message>
        <source>新建工程</source>
        <translation>New project</translation>
    </message>
    <message>
        <source>关闭工程</source>
        <translation>Close project</translation>
    </message>
    <message>
        <source>保存工程</source>
        <translation>Save project</translation>
    </message>
    <message>
        <source>工程另存为</source>
        <translation>Save project as</translation>
    </message>
    <message>
        <source>同步工程</source>
        <translation>Synchronise project</translation>
    </message>
    <message>
        <source>输入密码</source>
        <translation>Enter password</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>添加文件</source>
        <translation>Add file</translation>
    </message>
    <message>
        <source>编辑区已被锁定，请解除锁定后操作!</source>
        <translation>The editing area is locked; unlock it first!</translation>
    </message>
    <message>
        <source>导入在第 %1 层子文件夹处停止：更深的文件夹没有导入</source>
        <translation>Import stopped at sub-folder level %1: deeper folders were not imported</translation>
    </message>
    <message>
        <source>导入了 %1 个文件后停止：其余文件没有导入</source>
        <translation>Import stopped after %1 files: the other files were not imported</translation>
    </message>
</context>
<context>
    <name>OvWeatherMediaItem</name>
    <message>
        <source>天气</source>
        <translation>Weather</translation>
    </message>
    <message>
        <source>北京</source>
        <translation>Beijing</translation>
    </message>
    <message>
        <source>：</source>
        <translation>:</translation>
    </message>
    <message>
        <source>℃</source>
        <translation>°C</translation>
    </message>
    <message>
        <source>暂无</source>
        <translation>None</translation>
    </message>
    <message>
        <source> </source>
        <translation> </translation>
    </message>
    <message>
        <source>获取天气数据失败，请检测网络设置</source>
        <translation>The weather data could not be obtained; please check the network settings</translation>
    </message>
</context>
<context>
    <name>OvWordImageMediaItem</name>
    <message>
        <source>打不开缓存文件</source>
        <translation>The cache file cannot be opened</translation>
    </message>
    <message>
        <source>文档转换服务未启动</source>
        <translation>The document conversion service is not running</translation>
    </message>
    <message>
        <source>获取图片失败!</source>
        <translation>The picture could not be obtained!</translation>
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
    <name>RovivizeRore::OvRovivizeRore</name>
    <message>
        <source>请输入内容</source>
        <translation>Enter the content</translation>
    </message>
    <message>
        <source>方正舒体</source>
        <translation>方正舒体</translation>
    </message>
</context>
<context>
    <name>st_SimulateClockMediaStru</name>
    <message>
        <source>微软雅黑</source>
        <translation>Microsoft YaHei</translation>
    </message>
    <message>
        <source>北京</source>
        <translation>Beijing</translation>
    </message>
</context>
<context>
    <name>st_SubtitleMediaStru</name>
    <message>
        <source>请输入内容</source>
        <translation>Enter the content</translation>
    </message>
    <message>
        <source>微软雅黑</source>
        <translation>Microsoft YaHei</translation>
    </message>
</context>
</TS>
