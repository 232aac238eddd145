<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>OvAVPlayerCtrlPanel</name>
    <message>
        <source>停止</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>返回</source>
        <translation>Back</translation>
    </message>
</context>
<context>
    <name>OvAVPropertyMoreDlg</name>
    <message>
        <source>OvAVPropertyMoreDlg</source>
        <translation>More Properties</translation>
    </message>
</context>
<context>
    <name>OvAboutDialog</name>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>版本号：</source>
        <translation>Version:</translation>
    </message>
    <message>
        <source>检查更新</source>
        <translation>Check for Updates</translation>
    </message>
    <message>
        <source>日志文件夹：</source>
        <translation>Log folder: </translation>
    </message>
</context>
<context>
    <name>OvAddUserDlg</name>
    <message>
        <source>OvAddUserDlg</source>
        <translation>Add User</translation>
    </message>
    <message>
        <source>用户名:</source>
        <translation>User name:</translation>
    </message>
    <message>
        <source>密码:</source>
        <translation>Password:</translation>
    </message>
    <message>
        <source>管理员模式</source>
        <translation>Administrator</translation>
    </message>
    <message>
        <source>云中控模式</source>
        <translation>Cloud control</translation>
    </message>
    <message>
        <source>权限选择:</source>
        <translation>Role:</translation>
    </message>
    <message>
        <source>讲解员模式</source>
        <translation>Presenter</translation>
    </message>
</context>
<context>
    <name>OvCaptionMenuFunctions</name>
    <message>
        <source>没有打开的工程。</source>
        <translation>No project is open.</translation>
    </message>
    <message>
        <source>请先打开“多机帧同步”。</source>
        <translation>Turn on “Multi-Station Frame Sync” first.</translation>
    </message>
    <message>
        <source>当前选中的媒体分组不支持此操作。</source>
        <translation>The selected media group does not support this.</translation>
    </message>
</context>
<context>
    <name>OvCloudControlUserList</name>
    <message>
        <source>云控-管理员</source>
        <translation>Cloud control - administrator</translation>
    </message>
    <message>
        <source>云控-云中控</source>
        <translation>Cloud control - central control</translation>
    </message>
    <message>
        <source>云控-讲解员</source>
        <translation>Cloud control - presenter</translation>
    </message>
    <message>
        <source>、</source>
        <translation>, </translation>
    </message>
</context>
<context>
    <name>OvContactDialog</name>
    <message>
        <source>服务热线：</source>
        <translation>Service hotline:</translation>
    </message>
    <message>
        <source>公司网址：</source>
        <translation>Website:</translation>
    </message>
</context>
<context>
    <name>OvDeviceSelectionWidget_Password</name>
    <message>
        <source>OvDeviceSelectionWidget_Password</source>
        <translation>Device Password</translation>
    </message>
</context>
<context>
    <name>OvFeedback</name>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;请将您的问题发送到反馈邮箱：&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Please send your question to the feedback address:&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;如果有闪退，或者异常退出，请以附件形式把日志文件发送到反馈邮箱：&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;If the program crashed or quit unexpectedly, please attach the log files to a message to the feedback address:&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>日志文件目录</source>
        <translation>Log Folder</translation>
    </message>
    <message>
        <source>日志文件夹：</source>
        <translation>Log folder: </translation>
    </message>
    <message>
        <source>无法打开日志文件夹，请按上面的路径自行查看。</source>
        <translation>The log folder could not be opened; find it at the path above.</translation>
    </message>
    <message>
        <source>系统中没有打开文件夹的程序（文件管理器），请按上面的路径自行查看日志文件。</source>
        <translation>This system has no program that opens folders (no file manager); find the log files at the path above.</translation>
    </message>
</context>
<context>
    <name>OvFrameDialog</name>
    <message>
        <source>确认</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>全部保存</source>
        <translation>Save All</translation>
    </message>
    <message>
        <source>是</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>全是</source>
        <translation>Yes to All</translation>
    </message>
    <message>
        <source>否</source>
        <translation>No</translation>
    </message>
    <message>
        <source>全否</source>
        <translation>No to All</translation>
    </message>
    <message>
        <source>退出</source>
        <translation>Abort</translation>
    </message>
    <message>
        <source>重试</source>
        <translation>Retry</translation>
    </message>
    <message>
        <source>忽略</source>
        <translation>Ignore</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>放弃</source>
        <translation>Discard</translation>
    </message>
    <message>
        <source>帮助</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>应用</source>
        <translation>Apply</translation>
    </message>
    <message>
        <source>重置</source>
        <translation>Reset</translation>
    </message>
    <message>
        <source>还原</source>
        <translation>Restore</translation>
    </message>
    <message>
        <source>最大化</source>
        <translation>Maximize</translation>
    </message>
    <message>
        <source>不再提醒</source>
        <translation>Do not show again</translation>
    </message>
</context>
<context>
    <name>OvLabelEditor</name>
    <message>
        <source>重命名</source>
        <translation>Rename</translation>
    </message>
</context>
<context>
    <name>OvLoadingDlg</name>
    <message>
        <source>工程文件加载中...</source>
        <translation>Loading the project...</translation>
    </message>
</context>
<context>
    <name>OvLogMsgDisPlayDlg</name>
    <message>
        <source>全局</source>
        <translation>Global</translation>
    </message>
    <message>
        <source>全局操作</source>
        <translation>Global operations</translation>
    </message>
    <message>
        <source>工程</source>
        <translation>Project</translation>
    </message>
    <message>
        <source>工程操作</source>
        <translation>Project operations</translation>
    </message>
    <message>
        <source>媒体</source>
        <translation>Media</translation>
    </message>
    <message>
        <source>媒体资源操作</source>
        <translation>Media operations</translation>
    </message>
    <message>
        <source>预案</source>
        <translation>Cue</translation>
    </message>
    <message>
        <source>预案操作</source>
        <translation>Cue operations</translation>
    </message>
    <message>
        <source>节目</source>
        <translation>Program</translation>
    </message>
    <message>
        <source>节目操作</source>
        <translation>Program operations</translation>
    </message>
    <message>
        <source>节目文件</source>
        <translation>Program file</translation>
    </message>
    <message>
        <source>节目文件操作</source>
        <translation>Program file operations</translation>
    </message>
    <message>
        <source>画布</source>
        <translation>Canvas</translation>
    </message>
    <message>
        <source>画布操作</source>
        <translation>Canvas operations</translation>
    </message>
    <message>
        <source>屏幕管理</source>
        <translation>Screens</translation>
    </message>
    <message>
        <source>屏幕管理操作</source>
        <translation>Screen management operations</translation>
    </message>
    <message>
        <source>主从</source>
        <translation>Master/slave</translation>
    </message>
    <message>
        <source>主从操作</source>
        <translation>Master/slave operations</translation>
    </message>
    <message>
        <source>主备</source>
        <translation>Master/backup</translation>
    </message>
    <message>
        <source>主备操作</source>
        <translation>Master/backup operations</translation>
    </message>
    <message>
        <source>文件传输</source>
        <translation>File transfer</translation>
    </message>
    <message>
        <source>文件传输操作</source>
        <translation>File transfer operations</translation>
    </message>
    <message>
        <source>内核</source>
        <translation>Core</translation>
    </message>
    <message>
        <source>内核操作</source>
        <translation>Core operations</translation>
    </message>
    <message>
        <source>W6协控</source>
        <translation>W6 control</translation>
    </message>
    <message>
        <source>全部</source>
        <translation>All</translation>
    </message>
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
        <source>删除当前</source>
        <translation>Delete Shown</translation>
    </message>
    <message>
        <source>开发级别日志</source>
        <translation>Developer logging</translation>
    </message>
    <message>
        <source>模块1：</source>
        <translation>Module 1:</translation>
    </message>
    <message>
        <source>模块2：</source>
        <translation>Module 2:</translation>
    </message>
    <message>
        <source>等级：</source>
        <translation>Level:</translation>
    </message>
    <message>
        <source>搜索</source>
        <translation>Search</translation>
    </message>
    <message>
        <source>更改开发级别日志</source>
        <translation>Developer Logging</translation>
    </message>
    <message>
        <source>更改完成，重启程序后生效</source>
        <translation>The change takes effect when the program is restarted.</translation>
    </message>
</context>
<context>
    <name>OvLogStore</name>
    <message>
        <source>通用</source>
        <translation>General</translation>
    </message>
    <message>
        <source>自组网</source>
        <translation>Ad-hoc network</translation>
    </message>
    <message>
        <source>伺服</source>
        <translation>Service</translation>
    </message>
    <message>
        <source>组网状态</source>
        <translation>Network status</translation>
    </message>
    <message>
        <source>函数耗时</source>
        <translation>Timing</translation>
    </message>
    <message>
        <source>默认</source>
        <translation>Default</translation>
    </message>
</context>
<context>
    <name>OvLunarDateConverter</name>
    <message>
        <source>年</source>
        <translation> year</translation>
    </message>
    <message>
        <source>闰</source>
        <translation>leap </translation>
    </message>
</context>
<context>
    <name>OvMD5CacheManager</name>
    <message>
        <source>警告</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>[%1]盘空间不足, 请及时清理，以防无法正常使用本软件。</source>
        <translation>Drive [%1] is running out of space. Please free some space so that the software keeps working properly.</translation>
    </message>
</context>
<context>
    <name>OvMediaErrorDialog</name>
    <message>
        <source>媒体类型：</source>
        <translation>Media type:</translation>
    </message>
    <message>
        <source>错误原因：</source>
        <translation>Reason:</translation>
    </message>
    <message>
        <source>文件路径</source>
        <translation>File path</translation>
    </message>
    <message>
        <source>复制</source>
        <translation>Copy</translation>
    </message>
</context>
<context>
    <name>OvMenuManager</name>
    <message>
        <source>用户手册</source>
        <translation>User Manual</translation>
    </message>
    <message>
        <source>快捷键速查</source>
        <translation>Keyboard Shortcuts</translation>
    </message>
    <message>
        <source>联系我们</source>
        <translation>Contact Us</translation>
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
        <source>转码助手</source>
        <translation>Transcoder</translation>
    </message>
    <message>
        <source>性能面板</source>
        <translation>Performance Panel</translation>
    </message>
    <message>
        <source>自动化测试</source>
        <translation>Automated Tests</translation>
    </message>
    <message>
        <source>中控协议测试</source>
        <translation>Control Protocol Test</translation>
    </message>
    <message>
        <source>实时日志</source>
        <translation>Live Log</translation>
    </message>
    <message>
        <source>新建工程</source>
        <translation>New Project</translation>
    </message>
    <message>
        <source>打开工程</source>
        <translation>Open Project</translation>
    </message>
    <message>
        <source>最近打开</source>
        <translation>Recent Projects</translation>
    </message>
    <message>
        <source>保存工程</source>
        <translation>Save Project</translation>
    </message>
    <message>
        <source>另存为</source>
        <translation>Save As</translation>
    </message>
    <message>
        <source>工程打包</source>
        <translation>Pack Project</translation>
    </message>
    <message>
        <source>关闭工程</source>
        <translation>Close Project</translation>
    </message>
    <message>
        <source>退出</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>缩放</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <source>返回画布原点</source>
        <translation>Back to Canvas Origin</translation>
    </message>
    <message>
        <source>联机画面预览</source>
        <translation>Station Preview</translation>
    </message>
    <message>
        <source>实时画面</source>
        <translation>Live Picture</translation>
    </message>
    <message>
        <source>缩略图</source>
        <translation>Thumbnail</translation>
    </message>
    <message>
        <source>线框图</source>
        <translation>Wireframe</translation>
    </message>
    <message>
        <source>全局亮度/对比度调节</source>
        <translation>Global Brightness/Contrast</translation>
    </message>
    <message>
        <source>打开所有显示口</source>
        <translation>Turn On All Outputs</translation>
    </message>
    <message>
        <source>关闭所有显示口</source>
        <translation>Turn Off All Outputs</translation>
    </message>
    <message>
        <source>工作模式</source>
        <translation>Operating Mode</translation>
    </message>
    <message>
        <source>主端模式</source>
        <translation>Master Mode</translation>
    </message>
    <message>
        <source>控制模式</source>
        <translation>Control Mode</translation>
    </message>
    <message>
        <source>备端模式</source>
        <translation>Backup Mode</translation>
    </message>
    <message>
        <source>从端模式</source>
        <translation>Slave Mode</translation>
    </message>
    <message>
        <source>控制端设置</source>
        <translation>Controller Settings</translation>
    </message>
    <message>
        <source>主端设置</source>
        <translation>Master Settings</translation>
    </message>
    <message>
        <source>从端设置</source>
        <translation>Slave Settings</translation>
    </message>
    <message>
        <source>从端管理</source>
        <translation>Slave Management</translation>
    </message>
    <message>
        <source>连接受控端</source>
        <translation>Connect Controlled Stations</translation>
    </message>
    <message>
        <source>连接备端</source>
        <translation>Connect Backup</translation>
    </message>
    <message>
        <source>连接从端</source>
        <translation>Connect Slaves</translation>
    </message>
    <message>
        <source>更新</source>
        <translation>Update</translation>
    </message>
    <message>
        <source>更新从端</source>
        <translation>Update Slaves</translation>
    </message>
    <message>
        <source>实时联动模式</source>
        <translation>Live Sync Mode</translation>
    </message>
    <message>
        <source>多机帧同步</source>
        <translation>Multi-Station Frame Sync</translation>
    </message>
    <message>
        <source>增强预案切入同步(有调用等待)</source>
        <translation>Enhanced Cue Sync (Waits for Call)</translation>
    </message>
    <message>
        <source>多联机状态面板</source>
        <translation>Multi-Station Status Panel</translation>
    </message>
    <message>
        <source>输出窗口置顶</source>
        <translation>Output Window on Top</translation>
    </message>
    <message>
        <source>输出隐藏鼠标</source>
        <translation>Hide Cursor on Output</translation>
    </message>
    <message>
        <source>媒体库</source>
        <translation>Media Library</translation>
    </message>
    <message>
        <source>预案</source>
        <translation>Cues</translation>
    </message>
    <message>
        <source>画布</source>
        <translation>Canvas</translation>
    </message>
    <message>
        <source>属性</source>
        <translation>Properties</translation>
    </message>
    <message>
        <source>输出</source>
        <translation>Output</translation>
    </message>
    <message>
        <source>抽奖</source>
        <translation>Prize Draw</translation>
    </message>
    <message>
        <source>时间码</source>
        <translation>Time Code</translation>
    </message>
    <message>
        <source>节目库</source>
        <translation>Program Library</translation>
    </message>
    <message>
        <source>时间线</source>
        <translation>Timeline</translation>
    </message>
    <message>
        <source>游标跟随</source>
        <translation>Follow Playhead</translation>
    </message>
    <message>
        <source>新建图层</source>
        <translation>New Layer</translation>
    </message>
    <message>
        <source>插入图层</source>
        <translation>Insert Layer</translation>
    </message>
    <message>
        <source>播放</source>
        <translation>Play</translation>
    </message>
    <message>
        <source>暂停</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>停止</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>跳转</source>
        <translation>Jump</translation>
    </message>
    <message>
        <source>插入指令</source>
        <translation>Insert Command</translation>
    </message>
    <message>
        <source>系统设置</source>
        <translation>System Settings</translation>
    </message>
    <message>
        <source>定时设置</source>
        <translation>Schedule</translation>
    </message>
    <message>
        <source>设备联动</source>
        <translation>Device Control</translation>
    </message>
    <message>
        <source>中控配置</source>
        <translation>Central control</translation>
    </message>
    <message>
        <source>MIDI映射</source>
        <translation>MIDI Mapping</translation>
    </message>
    <message>
        <source>DMX映射</source>
        <translation>DMX Mapping</translation>
    </message>
    <message>
        <source>OSC映射</source>
        <translation>OSC Mapping</translation>
    </message>
    <message>
        <source>COM口</source>
        <translation>Serial Ports</translation>
    </message>
    <message>
        <source>NDI发送</source>
        <translation>NDI Send</translation>
    </message>
    <message>
        <source>Spout发送</source>
        <translation>Spout Send</translation>
    </message>
    <message>
        <source>屏幕模式</source>
        <translation>Screen Mode</translation>
    </message>
    <message>
        <source>复制模式</source>
        <translation>Mirror Mode</translation>
    </message>
    <message>
        <source>扩展模式</source>
        <translation>Extended Mode</translation>
    </message>
    <message>
        <source>性能调试</source>
        <translation>Performance Debugging</translation>
    </message>
    <message>
        <source>设为主文件</source>
        <translation>Set as Main File</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>删除所有画面</source>
        <translation>Delete All Items</translation>
    </message>
    <message>
        <source>克隆画面</source>
        <translation>Clone Item</translation>
    </message>
    <message>
        <source>设置</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>编辑</source>
        <translation>Edit</translation>
    </message>
    <message>
        <source>旋转复位</source>
        <translation>Reset Rotation</translation>
    </message>
    <message>
        <source>缩放复位</source>
        <translation>Reset Scale</translation>
    </message>
    <message>
        <source>层级设置</source>
        <translation>Arrange</translation>
    </message>
    <message>
        <source>置于顶层</source>
        <translation>Bring to Front</translation>
    </message>
    <message>
        <source>置于底层</source>
        <translation>Send to Back</translation>
    </message>
    <message>
        <source>下移一层</source>
        <translation>Send Backward</translation>
    </message>
    <message>
        <source>上移一层</source>
        <translation>Bring Forward</translation>
    </message>
    <message>
        <source>重新加载</source>
        <translation>Reload</translation>
    </message>
    <message>
        <source>禁用音频</source>
        <translation>Disable Audio</translation>
    </message>
    <message>
        <source>保持比例</source>
        <translation>Keep Aspect Ratio</translation>
    </message>
    <message>
        <source>播放模式</source>
        <translation>Play Mode</translation>
    </message>
    <message>
        <source>循环播放</source>
        <translation>Loop</translation>
    </message>
    <message>
        <source>定格在最后一帧</source>
        <translation>Hold Last Frame</translation>
    </message>
    <message>
        <source>停止播放</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>切换到下一个预案</source>
        <translation>Switch to Next Cue</translation>
    </message>
    <message>
        <source>切换到指定预案</source>
        <translation>Switch to Cue</translation>
    </message>
    <message>
        <source>播放指定时长</source>
        <translation>Play for Set Duration</translation>
    </message>
    <message>
        <source>播放指定次数</source>
        <translation>Play Set Number of Times</translation>
    </message>
    <message>
        <source>定位媒体资源</source>
        <translation>Locate Media</translation>
    </message>
    <message>
        <source>锁定</source>
        <translation>Lock</translation>
    </message>
    <message>
        <source>转到下一个预案</source>
        <translation>Go to Next Cue</translation>
    </message>
    <message>
        <source>转到指定预案</source>
        <translation>Go to Cue</translation>
    </message>
    <message>
        <source>清除使用标记</source>
        <translation>Clear Used Marks</translation>
    </message>
    <message>
        <source>预案组显示</source>
        <translation>Show Cue Groups</translation>
    </message>
    <message>
        <source>预案序号显示</source>
        <translation>Show Cue Numbers</translation>
    </message>
    <message>
        <source>重命名</source>
        <translation>Rename</translation>
    </message>
    <message>
        <source>添加文件</source>
        <translation>Add Files</translation>
    </message>
    <message>
        <source>关联到红键</source>
        <translation>Assign to Red Key</translation>
    </message>
    <message>
        <source>关联到绿键</source>
        <translation>Assign to Green Key</translation>
    </message>
    <message>
        <source>关联到黄键</source>
        <translation>Assign to Yellow Key</translation>
    </message>
    <message>
        <source>更新主KV</source>
        <translation>Update Main KV</translation>
    </message>
    <message>
        <source>图片式更新</source>
        <translation>Update as Picture</translation>
    </message>
    <message>
        <source>调用主KV-播放</source>
        <translation>Call Main KV and Play</translation>
    </message>
    <message>
        <source>调用主KV-暂停</source>
        <translation>Call Main KV and Pause</translation>
    </message>
    <message>
        <source>节目类型</source>
        <translation>Program Type</translation>
    </message>
    <message>
        <source>调用</source>
        <translation>Call</translation>
    </message>
    <message>
        <source>插播</source>
        <translation>Insert</translation>
    </message>
    <message>
        <source>更新节目</source>
        <translation>Update Program</translation>
    </message>
    <message>
        <source>素材替换</source>
        <translation>Replace Media</translation>
    </message>
    <message>
        <source>新建副本</source>
        <translation>Duplicate</translation>
    </message>
    <message>
        <source>剪切</source>
        <translation>Cut</translation>
    </message>
    <message>
        <source>复制</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>粘贴</source>
        <translation>Paste</translation>
    </message>
    <message>
        <source>持续开启</source>
        <translation>Always On</translation>
    </message>
    <message>
        <source>启动图片优化</source>
        <translation>Optimise picture</translation>
    </message>
    <message>
        <source>访问文件位置</source>
        <translation>Open File Location</translation>
    </message>
    <message>
        <source>更新预案</source>
        <translation>Update Cue</translation>
    </message>
    <message>
        <source>调用预案并播放</source>
        <translation>Call Cue and Play</translation>
    </message>
    <message>
        <source>调用预案并暂停</source>
        <translation>Call Cue and Pause</translation>
    </message>
    <message>
        <source>已使用过</source>
        <translation>Used</translation>
    </message>
    <message>
        <source>延续上一次的播放进度</source>
        <translation>Resume from Last Position</translation>
    </message>
    <message>
        <source>切换时从头开始</source>
        <translation>Restart on Switch</translation>
    </message>
    <message>
        <source>静音</source>
        <translation>Mute</translation>
    </message>
    <message>
        <source>分屏</source>
        <translation>Split Screen</translation>
    </message>
    <message>
        <source>自定义</source>
        <translation>Custom</translation>
    </message>
    <message>
        <source>另存为主KV</source>
        <translation>Save as Main KV</translation>
    </message>
    <message>
        <source>另存为播放预案</source>
        <translation>Save as Cue</translation>
    </message>
    <message>
        <source>更新播放预案</source>
        <translation>Update Cue</translation>
    </message>
    <message>
        <source>添加本地媒体</source>
        <translation>Add Local Media</translation>
    </message>
    <message>
        <source>添加字幕</source>
        <translation>Add Caption</translation>
    </message>
    <message>
        <source>添加Office</source>
        <translation>Add Office Document</translation>
    </message>
    <message>
        <source>添加采集设备</source>
        <translation>Add Capture Device</translation>
    </message>
    <message>
        <source>添加网络媒体</source>
        <translation>Add Network Media</translation>
    </message>
    <message>
        <source>添加截屏</source>
        <translation>Add Screen Capture</translation>
    </message>
    <message>
        <source>添加播放列表</source>
        <translation>Add Playlist</translation>
    </message>
    <message>
        <source>添加网站</source>
        <translation>Add Website</translation>
    </message>
    <message>
        <source>缩放级别</source>
        <translation>Thumbnail Size</translation>
    </message>
    <message>
        <source>大</source>
        <translation>Large</translation>
    </message>
    <message>
        <source>中</source>
        <translation>Medium</translation>
    </message>
    <message>
        <source>小</source>
        <translation>Small</translation>
    </message>
    <message>
        <source>放大时间间隔</source>
        <translation>Zoom In</translation>
    </message>
    <message>
        <source>缩小时间间隔</source>
        <translation>Zoom Out</translation>
    </message>
    <message>
        <source>播放/暂停</source>
        <translation>Play/Pause</translation>
    </message>
    <message>
        <source>折叠节目</source>
        <translation>Collapse Program</translation>
    </message>
    <message>
        <source>弹出节目</source>
        <translation>Pop Out Program</translation>
    </message>
    <message>
        <source>视频制作</source>
        <translation>Video making</translation>
    </message>
    <message>
        <source>背景音乐</source>
        <translation>Background Music</translation>
    </message>
    <message>
        <source>播放器测试</source>
        <translation>Player test</translation>
    </message>
</context>
<context>
    <name>OvPasswordWidget</name>
    <message>
        <source>OvPasswordWidget</source>
        <translation>Password</translation>
    </message>
</context>
<context>
    <name>OvSystemShutDown</name>
    <message>
        <source>Timed shut-down: the computer cannot be switched off (%1).</source>
        <translation>Timed shut-down: the computer cannot be switched off (%1).</translation>
    </message>
    <message>
        <source>Timed shut-down cancelled: the project could not be saved (%1).</source>
        <translation>Timed shut-down cancelled: the project could not be saved (%1).</translation>
    </message>
    <message>
        <source>Timed shut-down: switching the computer off failed (%1).</source>
        <translation>Timed shut-down: switching the computer off failed (%1).</translation>
    </message>
</context>
<context>
    <name>OvTipDlg</name>
    <message>
        <source>微软雅黑</source>
        <extracomment>A font family, not a text: keep it; the toolkit maps it to the system fonts.</extracomment>
        <translation>微软雅黑</translation>
    </message>
</context>
<context>
    <name>OvTipDlgAIO</name>
    <message>
        <source>微软雅黑</source>
        <extracomment>A font family, not a text: keep it; the toolkit maps it to the system fonts.</extracomment>
        <translation>微软雅黑</translation>
    </message>
</context>
<context>
    <name>OvTipDlgDisplay</name>
    <message>
        <source>微软雅黑</source>
        <extracomment>A font family, not a text: keep it; the toolkit maps it to the system fonts.</extracomment>
        <translation>微软雅黑</translation>
    </message>
</context>
<context>
    <name>OvUILIB::OvAVPlayerMaskWidget</name>
    <message>
        <source>重播</source>
        <translation>Replay</translation>
    </message>
    <message>
        <source>返回</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>文 件 打 开 失 败 !  !  !</source>
        <translation>The file cannot be opened!</translation>
    </message>
</context>
<context>
    <name>OvUILIB::OvSubColorDialog</name>
    <message>
        <source>选择颜色</source>
        <translation>Select Color</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>获取屏幕颜色(&amp;P)</source>
        <translation>&amp;Pick Screen Color</translation>
    </message>
    <message>
        <source>添加到自定义颜色(&amp;A)</source>
        <translation>&amp;Add to Custom Colors</translation>
    </message>
    <message>
        <source>透明度(&amp;A)：</source>
        <translation>&amp;Alpha:</translation>
    </message>
    <message>
        <source>0表示透明，255为不透明</source>
        <translation>0 is fully transparent, 255 fully opaque</translation>
    </message>
</context>
<context>
    <name>OvUpdateWidget</name>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>升级中......</source>
        <translation>Upgrading...</translation>
    </message>
    <message>
        <source>升级失败，请检测网络是否正常，然后重试！</source>
        <translation>The upgrade failed. Please check the network connection and try again!</translation>
    </message>
</context>
</TS>
