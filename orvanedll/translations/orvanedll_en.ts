<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>CacheClearUI</name>
    <message>
        <source>清理缓存</source>
        <translation>Clear caches</translation>
    </message>
    <message>
        <source>文件缓存</source>
        <translation>File cache</translation>
    </message>
    <message>
        <source>（历史传输的素材库文件）</source>
        <translation>(library files received earlier)</translation>
    </message>
    <message>
        <source>（文件的缩略图等缓存信息，清理后建议重启工程）</source>
        <translation>(thumbnails and other cached file data; reopen the project afterwards)</translation>
    </message>
    <message>
        <source>清空缓存</source>
        <translation>Clear caches</translation>
    </message>
</context>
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
    <name>CentralControl::OvCCtrlCommandEditor</name>
    <message>
        <source>16进制</source>
        <translation>Hex</translation>
    </message>
    <message>
        <source>字符串</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>命令</source>
        <translation>Command</translation>
    </message>
    <message>
        <source>上移</source>
        <translation>Move up</translation>
    </message>
    <message>
        <source>下移</source>
        <translation>Move down</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>测试失败: 请填写有效的IP地址和端口(1-65535)</source>
        <translation>Test failed: enter a valid IP address and a port (1-65535)</translation>
    </message>
    <message>
        <source>测试失败: 没有可用的COM口</source>
        <translation>Test failed: no COM port is available</translation>
    </message>
    <message>
        <source>测试发送成功</source>
        <translation>Test sent</translation>
    </message>
    <message>
        <source>测试失败: 命令未能发出</source>
        <translation>Test failed: the command was not sent</translation>
    </message>
</context>
<context>
    <name>CentralControl::OvCCtrlCommonCfgPanel</name>
    <message>
        <source>每列显示</source>
        <translation>Per column</translation>
    </message>
    <message>
        <source>每行显示</source>
        <translation>Per row</translation>
    </message>
    <message>
        <source>上移</source>
        <translation>Move up</translation>
    </message>
    <message>
        <source>下移</source>
        <translation>Move down</translation>
    </message>
    <message>
        <source>重命名</source>
        <translation>Rename</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>组</source>
        <translation>Group </translation>
    </message>
    <message>
        <source>按钮</source>
        <translation>Button</translation>
    </message>
    <message>
        <source>确认删除按钮“%1”及其所有命令?</source>
        <translation>Delete the button &quot;%1&quot; and all its commands?</translation>
    </message>
    <message>
        <source>确认删除分组“%1”及其中所有按钮和命令?</source>
        <translation>Delete the group &quot;%1&quot; with all its buttons and commands?</translation>
    </message>
</context>
<context>
    <name>CentralControl::OvCCtrlSplicerCfgPanel</name>
    <message>
        <source>Orvane</source>
        <translation>Orvane</translation>
    </message>
    <message>
        <source>全部</source>
        <translation>All</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>请用</source>
        <translation>Use </translation>
    </message>
    <message>
        <source>表示音频输入</source>
        <translation> for the audio input </translation>
    </message>
    <message>
        <source>表示音频输出</source>
        <translation> for the audio output </translation>
    </message>
    <message>
        <source>表示目标音量</source>
        <translation> for the target volume</translation>
    </message>
</context>
<context>
    <name>CentralControl::OvCCtrlSplicerModule</name>
    <message>
        <source>切换信号源联动切换音频</source>
        <translation>Switch the source and its audio</translation>
    </message>
    <message>
        <source>组1</source>
        <translation>Group 1</translation>
    </message>
    <message>
        <source>设置输出音量</source>
        <translation>Set the output volume</translation>
    </message>
</context>
<context>
    <name>CentralControl::OvCentralCtrlWidget</name>
    <message>
        <source>上移</source>
        <translation>Move up</translation>
    </message>
    <message>
        <source>下移</source>
        <translation>Move down</translation>
    </message>
    <message>
        <source>重命名</source>
        <translation>Rename</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>模块</source>
        <translation>Module </translation>
    </message>
    <message>
        <source>删除模块</source>
        <translation>Delete module</translation>
    </message>
    <message>
        <source>确认删除所选模块?</source>
        <translation>Delete the selected module?</translation>
    </message>
    <message>
        <source>错误</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>选择图片</source>
        <translation>Choose a picture</translation>
    </message>
    <message>
        <source>图片大小不能超过50KB!</source>
        <translation>The picture may not be larger than 50 KB!</translation>
    </message>
    <message>
        <source>图片加载失败</source>
        <translation>The picture could not be read</translation>
    </message>
    <message>
        <source>导出配置</source>
        <translation>Export</translation>
    </message>
    <message>
        <source>导入配置</source>
        <translation>Import</translation>
    </message>
    <message>
        <source>导出失败: %1</source>
        <translation>Export failed: %1</translation>
    </message>
    <message>
        <source>导入失败: %1</source>
        <translation>Import failed: %1</translation>
    </message>
    <message>
        <source>导入失败: 文件超过4MB</source>
        <translation>Import failed: the file is larger than 4 MB</translation>
    </message>
    <message>
        <source>导入失败: 不是中控配置文件</source>
        <translation>Import failed: not a central-control file</translation>
    </message>
</context>
<context>
    <name>CentralControl::OvModuleListItemWidget</name>
    <message>
        <source>对客户端显示或隐藏</source>
        <translation>Show to clients or hide</translation>
    </message>
    <message>
        <source>删除模块</source>
        <translation>Delete module</translation>
    </message>
</context>
<context>
    <name>KaleidoscopeEffectPanelBody</name>
    <message>
        <source>中心点X：</source>
        <translation>Centre X:</translation>
    </message>
    <message>
        <source>中心点Y：</source>
        <translation>Centre Y:</translation>
    </message>
    <message>
        <source>段角度：</source>
        <translation>Wedge:</translation>
    </message>
    <message>
        <source>偏移角度：</source>
        <translation>Turn:</translation>
    </message>
</context>
<context>
    <name>MaskEffectEditWidget_::OvMaskEffectEditWidget</name>
    <message>
        <source>选择文件</source>
        <translation>Choose file</translation>
    </message>
    <message>
        <source>顶点数</source>
        <translation>Points</translation>
    </message>
    <message>
        <source>顶点坐标</source>
        <translation>Position</translation>
    </message>
    <message>
        <source>选择遮罩文件</source>
        <translation>Choose mask file</translation>
    </message>
    <message>
        <source>未使用此文件：遮罩须是工程或媒体文件夹中不大于 8192×8192 的图片。</source>
        <translation>File not used: a mask must be a picture of at most 8192×8192 in the project or media folders.</translation>
    </message>
</context>
<context>
    <name>MiniAVPlayerWidget</name>
    <message>
        <source>加载中...</source>
        <translation>Loading...</translation>
    </message>
</context>
<context>
    <name>OpenPreplan</name>
    <message>
        <source>预案未打开: %1</source>
        <translation>Pre-plan not opened: %1</translation>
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
        <source>已连接到W6设备</source>
        <translation>Connected to the W6 device</translation>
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
    <message>
        <source>COM口</source>
        <translation>Serial Ports</translation>
    </message>
    <message>
        <source>MIDI映射</source>
        <translation>MIDI mapping</translation>
    </message>
    <message>
        <source>DMX映射</source>
        <translation>DMX mapping</translation>
    </message>
    <message>
        <source>OSC映射</source>
        <translation>OSC mapping</translation>
    </message>
    <message>
        <source>中控配置</source>
        <translation>Central control</translation>
    </message>
    <message>
        <source>播放器测试</source>
        <translation>Player test</translation>
    </message>
</context>
<context>
    <name>OvAVPropertyDlg</name>
    <message>
        <source>媒体名称 :  </source>
        <translation>Name :  </translation>
    </message>
    <message>
        <source>文件位置 :  </source>
        <translation>Location :  </translation>
    </message>
    <message>
        <source>时长 :  </source>
        <translation>Duration :  </translation>
    </message>
    <message>
        <source>大小 :  </source>
        <translation>Size :  </translation>
    </message>
    <message>
        <source>视频编码 :  </source>
        <translation>Video coding :  </translation>
    </message>
    <message>
        <source>分辨率 :  </source>
        <translation>Resolution :  </translation>
    </message>
    <message>
        <source>音频编码 :  </source>
        <translation>Audio coding :  </translation>
    </message>
    <message>
        <source>点击查看更多参数</source>
        <translation>Click for all parameters</translation>
    </message>
    <message>
        <source>无视频</source>
        <translation>No video</translation>
    </message>
    <message>
        <source>无音频</source>
        <translation>No audio</translation>
    </message>
    <message>
        <source>详细属性</source>
        <translation>Detailed properties</translation>
    </message>
</context>
<context>
    <name>OvAddCaptureMediaDlg</name>
    <message>
        <source>默认</source>
        <translation>Default</translation>
    </message>
    <message>
        <source>空</source>
        <translation>None</translation>
    </message>
    <message>
        <source>参数设置</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>名称  </source>
        <translation>Name  </translation>
    </message>
    <message>
        <source>设备  </source>
        <translation>Device  </translation>
    </message>
    <message>
        <source>输入  </source>
        <translation>Input  </translation>
    </message>
    <message>
        <source>色彩  </source>
        <translation>Colour  </translation>
    </message>
    <message>
        <source>分辨率  </source>
        <translation>Resolution  </translation>
    </message>
    <message>
        <source>帧率  </source>
        <translation>Frame rate  </translation>
    </message>
    <message>
        <source>音频</source>
        <translation>Audio</translation>
    </message>
    <message>
        <source>采集卡</source>
        <translation>Capture card</translation>
    </message>
    <message>
        <source>该采集卡不支持参数设置!</source>
        <translation>This capture card has no settings of its own!</translation>
    </message>
    <message>
        <source>采集卡设备</source>
        <translation>Capture device</translation>
    </message>
    <message>
        <source>该采集设备未连接，无法修改！</source>
        <translation>The capture device is not connected; the item cannot be changed!</translation>
    </message>
    <message>
        <source>设备名称“%1”含有“***”，无法添加！</source>
        <translation>The device name “%1” holds “***”; it cannot be added!</translation>
    </message>
</context>
<context>
    <name>OvAddHttpMediaDlg</name>
    <message>
        <source>请输入网络URL：</source>
        <translation>Network URL:</translation>
    </message>
    <message>
        <source>支持http、https、rtsp、rtmp等格式</source>
        <translation>http, https, rtsp and rtmp addresses are supported</translation>
    </message>
</context>
<context>
    <name>OvAddMonitorDialog</name>
    <message>
        <source>名称：</source>
        <translation>Name:</translation>
    </message>
    <message>
        <source>本地</source>
        <translation>Local</translation>
    </message>
    <message>
        <source>显示机：  </source>
        <translation>Machine:  </translation>
    </message>
    <message>
        <source>发现</source>
        <translation>Find</translation>
    </message>
    <message>
        <source>显卡输出：</source>
        <translation>Output:</translation>
    </message>
    <message>
        <source>显示尺寸：</source>
        <translation>Size:</translation>
    </message>
    <message>
        <source>无</source>
        <translation>None</translation>
    </message>
    <message>
        <source>-已绑定</source>
        <translation>-bound</translation>
    </message>
    <message>
        <source>主屏,不推荐</source>
        <translation>primary,not advised</translation>
    </message>
    <message>
        <source>显示口名称不能为空</source>
        <translation>The output name cannot be empty</translation>
    </message>
    <message>
        <source>显示口名称重复</source>
        <translation>The output name is already taken</translation>
    </message>
    <message>
        <source>添加显示口</source>
        <translation>Add output</translation>
    </message>
    <message>
        <source>发现显示计算机</source>
        <translation>Find display machines</translation>
    </message>
    <message>
        <source>最大宽度为：%1</source>
        <translation>At most %1 wide</translation>
    </message>
    <message>
        <source>最大高度为：%1</source>
        <translation>At most %1 high</translation>
    </message>
    <message>
        <source>显示口设备名称最多为15个字符</source>
        <translation>An output name has at most 15 characters</translation>
    </message>
    <message>
        <source>站点网络未启动</source>
        <translation>The station network is not running</translation>
    </message>
</context>
<context>
    <name>OvAddOutputHint</name>
    <message>
        <source>还没有输出，舞台上的内容不会显示在任何地方。
点这里打开“屏幕管理”，在“显示口”一栏点添加按钮，在“添加显示口”对话框中选一个显示器。本机只有一个显示器时选“无”：输出会显示在主屏上的一个窗口里，可以拖到任意位置。</source>
        <translation>There is no output yet, so nothing on the stage is shown anywhere.
Click here to open “Screen management”, press the add button of the “Outputs” list and pick a display in the “Add output” dialog. On a machine with one display pick “None”: the output is shown in a window on the main display that you can drag anywhere.</translation>
    </message>
    <message>
        <source>打开屏幕管理</source>
        <translation>Open screen management</translation>
    </message>
</context>
<context>
    <name>OvAddPrePlanDlg</name>
    <message>
        <source>主节目</source>
        <translation>Main program</translation>
    </message>
    <message>
        <source>插播</source>
        <translation>Insert</translation>
    </message>
    <message>
        <source>预案名称：</source>
        <translation>Pre-plan name:</translation>
    </message>
    <message>
        <source>不再提醒</source>
        <translation>Do not ask again</translation>
    </message>
    <message>
        <source>调用模式：</source>
        <translation>Call as:</translation>
    </message>
    <message>
        <source>另存为主KV</source>
        <translation>Save as main KV</translation>
    </message>
    <message>
        <source>主KV名称为空</source>
        <translation>The main KV name is empty</translation>
    </message>
    <message>
        <source>另存为播放预案</source>
        <translation>Save as pre-plan</translation>
    </message>
    <message>
        <source>预案名称为空</source>
        <translation>The pre-plan name is empty</translation>
    </message>
    <message>
        <source>另存为节目</source>
        <translation>Save as program</translation>
    </message>
    <message>
        <source>节目名称为空</source>
        <translation>The program name is empty</translation>
    </message>
    <message>
        <source>名称为空</source>
        <translation>The name is empty</translation>
    </message>
</context>
<context>
    <name>OvAddProgramDlg</name>
    <message>
        <source>预案名称：</source>
        <translation>Pre-plan name:</translation>
    </message>
    <message>
        <source>新建预案分组</source>
        <translation>New pre-plan group</translation>
    </message>
    <message>
        <source>新建节目分组</source>
        <translation>New program group</translation>
    </message>
    <message>
        <source>预案分组名称为空</source>
        <translation>The pre-plan group name is empty</translation>
    </message>
    <message>
        <source>节目分组名称为空</source>
        <translation>The program group name is empty</translation>
    </message>
    <message>
        <source>与其他组名称相同</source>
        <translation>Another group has this name</translation>
    </message>
</context>
<context>
    <name>OvAddSpoutWidget</name>
    <message>
        <source>资源名称：</source>
        <translation>Media name:</translation>
    </message>
    <message>
        <source>选择设备</source>
        <translation>Sender</translation>
    </message>
    <message>
        <source>刷新</source>
        <translation>Refresh</translation>
    </message>
    <message>
        <source>名称</source>
        <translation>Name</translation>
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
    <name>OvAdjustRGBEffectPanelBody</name>
    <message>
        <source>红：</source>
        <translation>Red:</translation>
    </message>
    <message>
        <source>绿：</source>
        <translation>Green:</translation>
    </message>
    <message>
        <source>蓝：</source>
        <translation>Blue:</translation>
    </message>
</context>
<context>
    <name>OvAnalogMonitor</name>
    <message>
        <source>解锁窗口</source>
        <translation>Unlock window</translation>
    </message>
    <message>
        <source>锁定窗口</source>
        <translation>Lock window</translation>
    </message>
    <message>
        <source>还原</source>
        <translation>Restore</translation>
    </message>
    <message>
        <source>输出窗口</source>
        <translation>Output window</translation>
    </message>
</context>
<context>
    <name>OvAudioMixerManager</name>
    <message>
        <source>无</source>
        <translation>None</translation>
    </message>
    <message>
        <source>默认</source>
        <translation>Default</translation>
    </message>
</context>
<context>
    <name>OvAudioPlayItemSetDlg</name>
    <message>
        <source>选择</source>
        <translation>Choose</translation>
    </message>
    <message>
        <source>打开</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>文件位置：</source>
        <translation>File:</translation>
    </message>
    <message>
        <source>0~9， A~Z</source>
        <translation>0~9, A~Z</translation>
    </message>
    <message>
        <source>快捷键：</source>
        <translation>Shortcut:</translation>
    </message>
    <message>
        <source>音量：</source>
        <translation>Volume:</translation>
    </message>
    <message>
        <source>播放模式：</source>
        <translation>Play mode:</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Note</translation>
    </message>
    <message>
        <source>快捷键已被占用，请重新指定！</source>
        <translation>The shortcut is taken; please choose another!</translation>
    </message>
    <message>
        <source>添加音频文件</source>
        <translation>Add audio files</translation>
    </message>
    <message>
        <source>无法打开文件位置</source>
        <translation>The file location cannot be shown</translation>
    </message>
</context>
<context>
    <name>OvAudioPlayItemsSetDlg</name>
    <message>
        <source>音量：</source>
        <translation>Volume:</translation>
    </message>
    <message>
        <source>播放模式：</source>
        <translation>Play mode:</translation>
    </message>
</context>
<context>
    <name>OvAudioPlayWidget</name>
    <message>
        <source>暂无播放文件</source>
        <translation>No file playing</translation>
    </message>
    <message>
        <source>播放</source>
        <translation>Play</translation>
    </message>
    <message>
        <source>停止</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>静音/恢复</source>
        <translation>Mute/Unmute</translation>
    </message>
    <message>
        <source>添加音频</source>
        <translation>Add audio</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>重置播放状态</source>
        <translation>Reset played marks</translation>
    </message>
    <message>
        <source>设置</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>访问文件位置</source>
        <translation>Show file location</translation>
    </message>
    <message>
        <source>暂停</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>批量设置</source>
        <translation>Settings of the selection</translation>
    </message>
    <message>
        <source>是否确定删除当前选中的音频文件?</source>
        <translation>Delete the selected audio files?</translation>
    </message>
    <message>
        <source>添加音频文件</source>
        <translation>Add audio files</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Note</translation>
    </message>
    <message>
        <source>无法打开文件位置</source>
        <translation>The file location cannot be shown</translation>
    </message>
    <message>
        <source>一次最多添加%1个文件，其余的未添加</source>
        <translation>At most %1 files are added at once; the rest were not added</translation>
    </message>
</context>
<context>
    <name>OvAudioVolumeRow</name>
    <message>
        <source>静音/恢复</source>
        <translation>Mute/Unmute</translation>
    </message>
</context>
<context>
    <name>OvAutoBackupArgument</name>
    <message>
        <source>“%1”：自动备份的间隔是 1 到 %2 分钟，0 为关闭自动备份。</source>
        <translation>&quot;%1&quot;: the automatic backup interval is 1 to %2 minutes, or 0 to switch automatic backup off.</translation>
    </message>
</context>
<context>
    <name>OvAutomaticTestingDlg</name>
    <message>
        <source>自动化测试</source>
        <translation>Automated testing</translation>
    </message>
    <message>
        <source>选择文件夹</source>
        <translation>Choose a folder</translation>
    </message>
    <message>
        <source>设置文件写入失败: </source>
        <translation>The settings file could not be written: </translation>
    </message>
    <message>
        <source>开始自动化测试？测试会随机修改并删除当前测试工程中的内容。</source>
        <translation>Start the automatic test? It changes and deletes the contents of the current test project at random.</translation>
    </message>
    <message>
        <source>测试未确认，没有开始</source>
        <translation>The test was not confirmed and has not started</translation>
    </message>
    <message>
        <source>当前打开的不是测试工程。自动化测试只在测试工程上运行：
新建一个测试工程并开始测试？</source>
        <translation>The open project is not a test project. The automatic test runs on test projects only:
make a test project and start the test?</translation>
    </message>
    <message>
        <source>当前工程不是测试工程，测试没有开始</source>
        <translation>The current project is not a test project; the test has not started</translation>
    </message>
    <message>
        <source>媒体库测试</source>
        <translation>Media library test</translation>
    </message>
    <message>
        <source>媒体库加载目录为空或者不对
请确认后开始~</source>
        <translation>The media folder to load is empty or wrong
please check it, then start</translation>
    </message>
    <message>
        <source>当前工程不是测试工程，跳过: </source>
        <translation>The current project is not a test project; skipped: </translation>
    </message>
    <message>
        <source>媒体库</source>
        <translation>Media library</translation>
    </message>
    <message>
        <source>随机添加素材</source>
        <translation>Add media at random</translation>
    </message>
    <message>
        <source>随机删除素材</source>
        <translation>Delete media at random</translation>
    </message>
    <message>
        <source>素材重命名</source>
        <translation>Rename media</translation>
    </message>
    <message>
        <source>新建文件夹</source>
        <translation>New folder</translation>
    </message>
    <message>
        <source>导入文件夹</source>
        <translation>Import folder</translation>
    </message>
    <message>
        <source>文件夹重命名</source>
        <translation>Rename folder</translation>
    </message>
    <message>
        <source>删除文件夹</source>
        <translation>Delete folder</translation>
    </message>
    <message>
        <source>素材到文件夹内</source>
        <translation>Media into a folder</translation>
    </message>
    <message>
        <source>添加播放列表</source>
        <translation>Add play list</translation>
    </message>
    <message>
        <source>删除播放列表</source>
        <translation>Delete play list</translation>
    </message>
    <message>
        <source>素材替换</source>
        <translation>Replace media</translation>
    </message>
    <message>
        <source>失败ppt重新加载</source>
        <translation>Reload failed presentations</translation>
    </message>
    <message>
        <source>添加网站</source>
        <translation>Add web page</translation>
    </message>
    <message>
        <source>删除网站</source>
        <translation>Delete web page</translation>
    </message>
    <message>
        <source>节目文件</source>
        <translation>Program file</translation>
    </message>
    <message>
        <source>节目文件替换</source>
        <translation>Replace program file</translation>
    </message>
    <message>
        <source>节目文件增删</source>
        <translation>Add and delete program files</translation>
    </message>
    <message>
        <source>预案增删</source>
        <translation>Add and delete pre-plans</translation>
    </message>
    <message>
        <source>小工具</source>
        <translation>Tools</translation>
    </message>
    <message>
        <source>预案切换</source>
        <translation>Switch pre-plans</translation>
    </message>
    <message>
        <source>Ppt随机指定页码</source>
        <translation>Presentation page at random</translation>
    </message>
    <message>
        <source>画布</source>
        <translation>Canvas</translation>
    </message>
    <message>
        <source>主备更新</source>
        <translation>Update backup</translation>
    </message>
    <message>
        <source>特效增删</source>
        <translation>Add and delete effects</translation>
    </message>
    <message>
        <source>模式切换</source>
        <translation>Switch mode</translation>
    </message>
    <message>
        <source>预编到实时</source>
        <translation>Pre-edit to live</translation>
    </message>
    <message>
        <source>黑屏取消黑屏</source>
        <translation>Black screen on and off</translation>
    </message>
    <message>
        <source>节目文件结束模式</source>
        <translation>Program file end mode</translation>
    </message>
    <message>
        <source>节目文件播放模式</source>
        <translation>Program file play mode</translation>
    </message>
    <message>
        <source>时间裁剪</source>
        <translation>Time cut</translation>
    </message>
    <message>
        <source>文件位置、大小和角度</source>
        <translation>File position, size and angle</translation>
    </message>
    <message>
        <source>文件透明度</source>
        <translation>File opacity</translation>
    </message>
    <message>
        <source>文件音量</source>
        <translation>File volume</translation>
    </message>
    <message>
        <source>文件裁剪</source>
        <translation>File clipping</translation>
    </message>
    <message>
        <source>预案</source>
        <translation>Pre-plans</translation>
    </message>
    <message>
        <source>批量生成预案</source>
        <translation>Make pre-plans in batch</translation>
    </message>
    <message>
        <source>批量删除预案</source>
        <translation>Delete pre-plans in batch</translation>
    </message>
    <message>
        <source>更新预案</source>
        <translation>Update pre-plan</translation>
    </message>
    <message>
        <source>预案随机排序</source>
        <translation>Sort pre-plans at random</translation>
    </message>
    <message>
        <source>添加预案组</source>
        <translation>Add pre-plan group</translation>
    </message>
    <message>
        <source>删除预案组</source>
        <translation>Delete pre-plan group</translation>
    </message>
    <message>
        <source>预案组移动</source>
        <translation>Move pre-plan group</translation>
    </message>
    <message>
        <source>预案结束模式</source>
        <translation>Pre-plan end mode</translation>
    </message>
    <message>
        <source>屏幕管理</source>
        <translation>Screen management</translation>
    </message>
    <message>
        <source>添加显示口</source>
        <translation>Add output</translation>
    </message>
    <message>
        <source>删除显示口</source>
        <translation>Delete output</translation>
    </message>
    <message>
        <source>添加屏幕</source>
        <translation>Add screen</translation>
    </message>
    <message>
        <source>删除屏幕</source>
        <translation>Delete screen</translation>
    </message>
    <message>
        <source>调节屏幕层级</source>
        <translation>Change screen layers</translation>
    </message>
    <message>
        <source>修改屏幕显示口属性</source>
        <translation>Change screen output properties</translation>
    </message>
    <message>
        <source>工程</source>
        <translation>Project</translation>
    </message>
    <message>
        <source>新建工程</source>
        <translation>New project</translation>
    </message>
    <message>
        <source>保存工程</source>
        <translation>Save project</translation>
    </message>
    <message>
        <source>关闭工程</source>
        <translation>Close project</translation>
    </message>
    <message>
        <source>打开工程</source>
        <translation>Open project</translation>
    </message>
    <message>
        <source>删除工程</source>
        <translation>Delete project</translation>
    </message>
    <message>
        <source>全选</source>
        <translation>Select all</translation>
    </message>
    <message>
        <source>添加路径</source>
        <translation>Add folder</translation>
    </message>
    <message>
        <source>请添加路径</source>
        <translation>Please add a folder</translation>
    </message>
    <message>
        <source>时间(ms)</source>
        <translation>Interval (ms)</translation>
    </message>
    <message>
        <source>开始</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>停止</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>清除日志</source>
        <translation>Clear log</translation>
    </message>
</context>
<context>
    <name>OvBackupSetting</name>
    <message>
        <source>自动备份</source>
        <translation>Automatic backup</translation>
    </message>
    <message>
        <source>启动自动备份</source>
        <translation>Back up automatically</translation>
    </message>
    <message>
        <source>备份间隔</source>
        <translation>Backup interval</translation>
    </message>
    <message>
        <source>分钟</source>
        <translation>minutes</translation>
    </message>
</context>
<context>
    <name>OvBatchProduceAskDlg</name>
    <message>
        <source>不再提醒</source>
        <translation>Do not ask again</translation>
    </message>
</context>
<context>
    <name>OvBlurEffectPanelBody</name>
    <message>
        <source>程度：</source>
        <translation>Amount:</translation>
    </message>
</context>
<context>
    <name>OvBlurRadialEffectPanelBody</name>
    <message>
        <source>中心点X：</source>
        <translation>Centre X:</translation>
    </message>
    <message>
        <source>中心点Y：</source>
        <translation>Centre Y:</translation>
    </message>
    <message>
        <source>程度：</source>
        <translation>Amount:</translation>
    </message>
</context>
<context>
    <name>OvBlurZoomEffectPanelBody</name>
    <message>
        <source>中心点X：</source>
        <translation>Centre X:</translation>
    </message>
    <message>
        <source>中心点Y：</source>
        <translation>Centre Y:</translation>
    </message>
    <message>
        <source>程度：</source>
        <translation>Amount:</translation>
    </message>
</context>
<context>
    <name>OvBorderEffectPanelBody</name>
    <message>
        <source>宽度：</source>
        <translation>Width:</translation>
    </message>
    <message>
        <source>红：</source>
        <translation>Red:</translation>
    </message>
    <message>
        <source>绿：</source>
        <translation>Green:</translation>
    </message>
    <message>
        <source>蓝：</source>
        <translation>Blue:</translation>
    </message>
    <message>
        <source>透明度：</source>
        <translation>Opacity:</translation>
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
    <name>OvBoxBodySetter</name>
    <message>
        <source>基础设置</source>
        <translation>Basic settings</translation>
    </message>
    <message>
        <source>分辨率：</source>
        <translation>Resolution:</translation>
    </message>
    <message>
        <source>宽：</source>
        <translation>W:</translation>
    </message>
    <message>
        <source>高：</source>
        <translation>H:</translation>
    </message>
    <message>
        <source>箱体数：</source>
        <translation>Cabinets:</translation>
    </message>
    <message>
        <source>行：</source>
        <translation>Rows:</translation>
    </message>
    <message>
        <source>列：</source>
        <translation>Columns:</translation>
    </message>
    <message>
        <source>填充设置</source>
        <translation>Fill settings</translation>
    </message>
    <message>
        <source>模式：</source>
        <translation>Mode:</translation>
    </message>
    <message>
        <source>奇偶</source>
        <translation>Odd/even</translation>
    </message>
    <message>
        <source>色条</source>
        <translation>Colour bars</translation>
    </message>
    <message>
        <source>渐变</source>
        <translation>Gradient</translation>
    </message>
    <message>
        <source>奇数：</source>
        <translation>Odd:</translation>
    </message>
    <message>
        <source>偶数：</source>
        <translation>Even:</translation>
    </message>
    <message>
        <source>颜色：</source>
        <translation>Colour:</translation>
    </message>
    <message>
        <source>添加</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>清空</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>角度：</source>
        <translation>Angle:</translation>
    </message>
    <message>
        <source>线宽：</source>
        <translation>Width:</translation>
    </message>
    <message>
        <source>半径：</source>
        <translation>Radius:</translation>
    </message>
    <message>
        <source>序号</source>
        <translation>Labels</translation>
    </message>
    <message>
        <source>字母</source>
        <translation>Letters</translation>
    </message>
    <message>
        <source>数字</source>
        <translation>Numbers</translation>
    </message>
    <message>
        <source>字号：</source>
        <translation>Font size:</translation>
    </message>
    <message>
        <source>内框线</source>
        <translation>Inner lines</translation>
    </message>
    <message>
        <source>外框线</source>
        <translation>Outer frame</translation>
    </message>
    <message>
        <source>对角线</source>
        <translation>Diagonals</translation>
    </message>
    <message>
        <source>圆环</source>
        <translation>Ring</translation>
    </message>
    <message>
        <source>分辨率显示</source>
        <translation>Resolution text</translation>
    </message>
    <message>
        <source>箱体数显示</source>
        <translation>Cabinet count</translation>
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
    <name>OvCCtrlCommandForm</name>
    <message>
        <source>命令</source>
        <translation>Command</translation>
    </message>
    <message>
        <source>延时</source>
        <translation>Delay</translation>
    </message>
    <message>
        <source>命令名称:</source>
        <translation>Name:</translation>
    </message>
    <message>
        <source>连接方式:</source>
        <translation>Connection:</translation>
    </message>
    <message>
        <source>端口</source>
        <translation>Port</translation>
    </message>
    <message>
        <source>波特率:</source>
        <translation>Baud rate:</translation>
    </message>
    <message>
        <source>数据位:</source>
        <translation>Data bits:</translation>
    </message>
    <message>
        <source>停止位:</source>
        <translation>Stop bits:</translation>
    </message>
    <message>
        <source>校验:</source>
        <translation>Parity:</translation>
    </message>
    <message>
        <source>命令类型:</source>
        <translation>Type:</translation>
    </message>
    <message>
        <source>16进制</source>
        <translation>Hex</translation>
    </message>
    <message>
        <source>字符串</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>测试</source>
        <translation>Test</translation>
    </message>
    <message>
        <source>延时:</source>
        <translation>Delay:</translation>
    </message>
</context>
<context>
    <name>OvCCtrlCommonCfgPanel</name>
    <message>
        <source>OvCCtrlCommonWidget</source>
        <translation>Common module</translation>
    </message>
    <message>
        <source>按钮</source>
        <translation>Button</translation>
    </message>
    <message>
        <source>分组</source>
        <translation>Group</translation>
    </message>
    <message>
        <source>排列</source>
        <translation>Layout</translation>
    </message>
    <message>
        <source>水平</source>
        <translation>Horizontal</translation>
    </message>
    <message>
        <source>垂直</source>
        <translation>Vertical</translation>
    </message>
    <message>
        <source>个</source>
        <translation>buttons</translation>
    </message>
    <message>
        <source>每行显示</source>
        <translation>Per row</translation>
    </message>
    <message>
        <source>命令集</source>
        <translation>Commands</translation>
    </message>
</context>
<context>
    <name>OvCCtrlPortList</name>
    <message>
        <source>%1 (未连接)</source>
        <translation>%1 (not connected)</translation>
    </message>
</context>
<context>
    <name>OvCCtrlSplicerCfgPanel</name>
    <message>
        <source>拼接器</source>
        <translation>Splicer</translation>
    </message>
    <message>
        <source>厂商:</source>
        <translation>Vendor:</translation>
    </message>
    <message>
        <source>型号:</source>
        <translation>Model:</translation>
    </message>
    <message>
        <source>连接方式:</source>
        <translation>Connection:</translation>
    </message>
    <message>
        <source>端口:</source>
        <translation>Port:</translation>
    </message>
    <message>
        <source>波特率:</source>
        <translation>Baud rate:</translation>
    </message>
    <message>
        <source>拼接器联动音频矩阵的指令设置</source>
        <translation>Commands by which the splicer drives the audio matrix</translation>
    </message>
    <message>
        <source>联动动作:</source>
        <translation>Linked action:</translation>
    </message>
    <message>
        <source>切换信号源联动切换音频</source>
        <translation>Switch source and audio</translation>
    </message>
    <message>
        <source>设置输出音量</source>
        <translation>Set output volume</translation>
    </message>
    <message>
        <source>新增</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>拼接器与音频矩阵输入输出的映射</source>
        <translation>Splicer and audio-matrix input and output map</translation>
    </message>
    <message>
        <source>输入映射</source>
        <translation>Input map</translation>
    </message>
    <message>
        <source>填写输入口的ID号,不填表示相同ID自动映射.</source>
        <translation>Enter the input IDs; empty means the same ID.</translation>
    </message>
    <message>
        <source>拼接器输入</source>
        <translation>Splicer input</translation>
    </message>
    <message>
        <source>音频矩阵输入</source>
        <translation>Matrix input</translation>
    </message>
    <message>
        <source>操作</source>
        <translation>Action</translation>
    </message>
    <message>
        <source>输出映射</source>
        <translation>Output map</translation>
    </message>
    <message>
        <source>填写拼接器的窗口ID与音频矩阵输出口的ID号,不填表示相同ID自动映射.</source>
        <translation>Enter the splicer&apos;s window IDs and the matrix output IDs; empty means the same ID.</translation>
    </message>
    <message>
        <source>拼接器输出</source>
        <translation>Splicer output</translation>
    </message>
    <message>
        <source>音频矩阵输出</source>
        <translation>Matrix output</translation>
    </message>
</context>
<context>
    <name>OvCacheFolderRow</name>
    <message>
        <source>缓存路径</source>
        <translation>Cache folder</translation>
    </message>
    <message>
        <source>选择</source>
        <translation>Choose</translation>
    </message>
    <message>
        <source>清空缓存</source>
        <translation>Clear cache</translation>
    </message>
    <message>
        <source>选择文件夹</source>
        <translation>Choose a folder</translation>
    </message>
    <message>
        <source>“%1”不是缓存文件夹，没有清理。</source>
        <translation>&quot;%1&quot; is not a cache folder; nothing was cleared.</translation>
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
    <name>OvCentralControlManager</name>
    <message>
        <source>拼接器</source>
        <translation>Splicer</translation>
    </message>
    <message>
        <source>模块1</source>
        <translation>Module 1</translation>
    </message>
    <message>
        <source>组1</source>
        <translation>Group 1</translation>
    </message>
    <message>
        <source>中控配置</source>
        <translation>Central control</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>保存并关闭</source>
        <translation>Save and close</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>OvCentralCtrlWidget</name>
    <message>
        <source>平台名称:</source>
        <translation>Platform name:</translation>
    </message>
    <message>
        <source>点击选择平台名称图片</source>
        <translation>Click to choose the platform-name picture</translation>
    </message>
    <message>
        <source>建议尺寸524*46,png</source>
        <translation>524*46 png</translation>
    </message>
    <message>
        <source>logo:</source>
        <translation>Logo:</translation>
    </message>
    <message>
        <source>点击选择logo图片</source>
        <translation>Click to choose the logo</translation>
    </message>
    <message>
        <source>建议尺寸300*40,png</source>
        <translation>300*40 png</translation>
    </message>
    <message>
        <source>导入配置</source>
        <translation>Import</translation>
    </message>
    <message>
        <source>导出配置</source>
        <translation>Export</translation>
    </message>
    <message>
        <source>模块列表</source>
        <translation>Modules</translation>
    </message>
    <message>
        <source>添加模块</source>
        <translation>Add a module</translation>
    </message>
</context>
<context>
    <name>OvClickPlayPassWordDlg</name>
    <message>
        <source>密码:</source>
        <translation>Password:</translation>
    </message>
    <message>
        <source>进入</source>
        <translation>Enter</translation>
    </message>
    <message>
        <source>密码错误!</source>
        <translation>Wrong password!</translation>
    </message>
</context>
<context>
    <name>OvClipEffectPanelBody</name>
    <message>
        <source>上：</source>
        <translation>Top:</translation>
    </message>
    <message>
        <source>下：</source>
        <translation>Bottom:</translation>
    </message>
    <message>
        <source>左：</source>
        <translation>Left:</translation>
    </message>
    <message>
        <source>右：</source>
        <translation>Right:</translation>
    </message>
    <message>
        <source>方式：</source>
        <translation>Unit:</translation>
    </message>
    <message>
        <source>按比例</source>
        <translation>Ratio</translation>
    </message>
    <message>
        <source>按像素</source>
        <translation>Pixels</translation>
    </message>
    <message>
        <source>文件尺寸未知，边距按比例显示</source>
        <translation>The file&apos;s size is not known: the margins show in per cent</translation>
    </message>
    <message>
        <source>拉伸</source>
        <translation>Fill</translation>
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
    <name>OvClockSettingDlg</name>
    <message>
        <source>农历</source>
        <translation>Lunar</translation>
    </message>
    <message>
        <source>固定文字</source>
        <translation>Fixed text</translation>
    </message>
    <message>
        <source>固定文字：</source>
        <translation>Fixed text:</translation>
    </message>
    <message>
        <source>在日期之前添加一段文本</source>
        <translation>Adds a text before the date</translation>
    </message>
    <message>
        <source>字体颜色</source>
        <translation>Font colour</translation>
    </message>
    <message>
        <source>字体：</source>
        <translation>Font:</translation>
    </message>
    <message>
        <source>日期</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>日期风格：</source>
        <translation>Date style:</translation>
    </message>
    <message>
        <source>时间</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>星期</source>
        <translation>Weekday</translation>
    </message>
    <message>
        <source>点击设置字体颜色</source>
        <translation>Click to set the font colour</translation>
    </message>
    <message>
        <source>点击设置背景颜色</source>
        <translation>Click to set the background colour</translation>
    </message>
    <message>
        <source>背景颜色</source>
        <translation>Background colour</translation>
    </message>
    <message>
        <source>背景：</source>
        <translation>Background:</translation>
    </message>
    <message>
        <source>年</source>
        <translation>Year</translation>
    </message>
    <message>
        <source>月</source>
        <translation>Month</translation>
    </message>
    <message>
        <source>日</source>
        <translation>Day</translation>
    </message>
</context>
<context>
    <name>OvClockWidget</name>
    <message>
        <source>模拟时钟</source>
        <translation>Analogue clock</translation>
    </message>
    <message>
        <source>加粗</source>
        <translation>Bold</translation>
    </message>
    <message>
        <source>将文本加粗</source>
        <translation>Make the text bold</translation>
    </message>
    <message>
        <source>斜体</source>
        <translation>Italic</translation>
    </message>
    <message>
        <source>将文本变为斜体</source>
        <translation>Make the text italic</translation>
    </message>
    <message>
        <source>下划线</source>
        <translation>Underline</translation>
    </message>
    <message>
        <source>为文本添加下划线</source>
        <translation>Underline the text</translation>
    </message>
    <message>
        <source>背景颜色</source>
        <translation>Background</translation>
    </message>
    <message>
        <source>字体颜色</source>
        <translation>Text colour</translation>
    </message>
    <message>
        <source>分标</source>
        <translation>Hour marks</translation>
    </message>
    <message>
        <source>秒标</source>
        <translation>Minute marks</translation>
    </message>
    <message>
        <source>时针</source>
        <translation>Hour hand</translation>
    </message>
    <message>
        <source>分针</source>
        <translation>Minute hand</translation>
    </message>
    <message>
        <source>秒针</source>
        <translation>Second hand</translation>
    </message>
    <message>
        <source>固定文字</source>
        <translation>Fixed text</translation>
    </message>
    <message>
        <source>日期</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>星期</source>
        <translation>Week day</translation>
    </message>
    <message>
        <source>阴历</source>
        <translation>Lunar date</translation>
    </message>
    <message>
        <source>多行</source>
        <translation>Multi-line</translation>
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
    <name>OvComDevManager</name>
    <message>
        <source>未知</source>
        <translation>Unknown</translation>
    </message>
    <message>
        <source>W2</source>
        <translation>W2</translation>
    </message>
    <message>
        <source>视频控台(L3)</source>
        <translation>Video console (L3)</translation>
    </message>
    <message>
        <source>视频控台(WD500)</source>
        <translation>Video console (WD500)</translation>
    </message>
    <message>
        <source>视频控台(J7)</source>
        <translation>Video console (J7)</translation>
    </message>
    <message>
        <source>视频控台(J4)</source>
        <translation>Video console (J4)</translation>
    </message>
    <message>
        <source>拼接器</source>
        <translation>Splicer</translation>
    </message>
    <message>
        <source>显示面板</source>
        <translation>Display panel</translation>
    </message>
    <message>
        <source>万能中控</source>
        <translation>Universal control box</translation>
    </message>
</context>
<context>
    <name>OvComListDlg</name>
    <message>
        <source>COM口列表</source>
        <translation>Serial port list</translation>
    </message>
    <message>
        <source>刷新</source>
        <translation>Refresh</translation>
    </message>
    <message>
        <source>COM口名称</source>
        <translation>Serial port</translation>
    </message>
    <message>
        <source>设备</source>
        <translation>Device</translation>
    </message>
    <message>
        <source>COM口</source>
        <translation>Serial Ports</translation>
    </message>
</context>
<context>
    <name>OvComProtocolTestDlg</name>
    <message>
        <source>OvComProtocolTestDlg</source>
        <translation>Control protocol test</translation>
    </message>
    <message>
        <source>硬件;</source>
        <translation>Hardware:</translation>
    </message>
    <message>
        <source>方式:</source>
        <translation>Channel:</translation>
    </message>
    <message>
        <source>串口</source>
        <translation>Serial</translation>
    </message>
    <message>
        <source>网口</source>
        <translation>Network</translation>
    </message>
    <message>
        <source>发送配置</source>
        <translation>Send configuration</translation>
    </message>
    <message>
        <source>黑屏</source>
        <translation>Black screen</translation>
    </message>
    <message>
        <source>取消黑屏</source>
        <translation>Unblack</translation>
    </message>
    <message>
        <source>黑屏/取消黑屏</source>
        <translation>Toggle black</translation>
    </message>
    <message>
        <source>当前模式</source>
        <translation>Current mode</translation>
    </message>
    <message>
        <source>实时模式</source>
        <translation>Live mode</translation>
    </message>
    <message>
        <source>预编模式</source>
        <translation>Pre-edit mode</translation>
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
        <source>静音</source>
        <translation>Mute</translation>
    </message>
    <message>
        <source>取消静音</source>
        <translation>Unmute</translation>
    </message>
    <message>
        <source>静音/取消</source>
        <translation>Toggle mute</translation>
    </message>
    <message>
        <source>打开显示口</source>
        <translation>Open outputs</translation>
    </message>
    <message>
        <source>关闭显示口</source>
        <translation>Close outputs</translation>
    </message>
    <message>
        <source>组：</source>
        <translation>Group:</translation>
    </message>
    <message>
        <source>号：</source>
        <translation>Number:</translation>
    </message>
    <message>
        <source>调用主KV</source>
        <translation>Main KV</translation>
    </message>
    <message>
        <source>切预案组</source>
        <translation>Switch plan group</translation>
    </message>
    <message>
        <source>按个数调用预案</source>
        <translation>Plan by count</translation>
    </message>
    <message>
        <source>按组调用预案</source>
        <translation>Plan by group</translation>
    </message>
    <message>
        <source>直切</source>
        <translation>Cut</translation>
    </message>
    <message>
        <source>淡入淡出</source>
        <translation>Fade</translation>
    </message>
    <message>
        <source>加载工程</source>
        <translation>Load project</translation>
    </message>
    <message>
        <source>特效操作(J4)：</source>
        <translation>Effects (J4):</translation>
    </message>
    <message>
        <source>添加特效</source>
        <translation>Add effect</translation>
    </message>
    <message>
        <source>删除特效</source>
        <translation>Remove effect</translation>
    </message>
    <message>
        <source>  特效参数 </source>
        <translation>  Effect value </translation>
    </message>
    <message>
        <source>特效操作(J7/WD500)：</source>
        <translation>Effects (J7/WD500):</translation>
    </message>
    <message>
        <source>特效使能</source>
        <translation>Enable effects</translation>
    </message>
    <message>
        <source>海南项目;</source>
        <translation>Show control:</translation>
    </message>
    <message>
        <source>跳转到预案</source>
        <translation>Go to cue</translation>
    </message>
    <message>
        <source>跳转到预案并播放</source>
        <translation>Go to cue and play</translation>
    </message>
</context>
<context>
    <name>OvContainerListViewWidget</name>
    <message>
        <source>OvContainerListViewWidget</source>
        <translation>Program library page</translation>
    </message>
</context>
<context>
    <name>OvContainerWidgetBase</name>
    <message>
        <source>节目-文件夹</source>
        <translation>Program folder </translation>
    </message>
    <message>
        <source>子节目-文件夹</source>
        <translation>Sub-program folder </translation>
    </message>
    <message>
        <source>新建节目分组</source>
        <translation>New program group</translation>
    </message>
    <message>
        <source>新建子节目分组</source>
        <translation>New sub-program group</translation>
    </message>
    <message>
        <source>分组名称 :</source>
        <translation>Group name:</translation>
    </message>
    <message>
        <source>主KV名称 :</source>
        <translation>Main KV name :</translation>
    </message>
    <message>
        <source>节目名称 :</source>
        <translation>Program name :</translation>
    </message>
    <message>
        <source>另存为主KV</source>
        <translation>Save as main KV</translation>
    </message>
    <message>
        <source>另存为节目</source>
        <translation>Save as program</translation>
    </message>
</context>
<context>
    <name>OvControlSetDlg</name>
    <message>
        <source>OvControlSetDlg</source>
        <translation>Control-end settings</translation>
    </message>
    <message>
        <source>受控端 IP：</source>
        <translation>Master IP:</translation>
    </message>
    <message>
        <source>受控端密码：</source>
        <translation>Password:</translation>
    </message>
    <message>
        <source>发现</source>
        <translation>Find</translation>
    </message>
    <message>
        <source>测试</source>
        <translation>Test</translation>
    </message>
    <message>
        <source>仅支持工作在 &quot;主端的设备&quot;</source>
        <translation>Only stations working as &quot;master&quot; can be controlled</translation>
    </message>
    <message>
        <source>发现设备</source>
        <translation>Discover devices</translation>
    </message>
    <message>
        <source>密码错误!</source>
        <translation>Wrong password!</translation>
    </message>
    <message>
        <source>密码验证成功!</source>
        <translation>Password verified!</translation>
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
    <name>OvCoverEffectPanelBody</name>
    <message>
        <source>OvCoverEffectPanelBody</source>
        <translation>Cover</translation>
    </message>
    <message>
        <source>选择：</source>
        <translation>Shape:</translation>
    </message>
    <message>
        <source>反向</source>
        <translation>Reverse</translation>
    </message>
    <message>
        <source>花</source>
        <translation>Flower</translation>
    </message>
    <message>
        <source>菱形</source>
        <translation>Rhombus</translation>
    </message>
    <message>
        <source>三角形</source>
        <translation>Triangle</translation>
    </message>
    <message>
        <source>六边形</source>
        <translation>Hexagon</translation>
    </message>
    <message>
        <source>椭圆形</source>
        <translation>Ellipse</translation>
    </message>
    <message>
        <source>五角星</source>
        <translation>Star</translation>
    </message>
    <message>
        <source>心形</source>
        <translation>Heart</translation>
    </message>
    <message>
        <source>圆角矩形</source>
        <translation>Rounded rectangle</translation>
    </message>
    <message>
        <source>圆形</source>
        <translation>Circle</translation>
    </message>
    <message>
        <source>自定义形状</source>
        <translation>Custom shape</translation>
    </message>
    <message>
        <source>自定义图层</source>
        <translation>Custom layer</translation>
    </message>
</context>
<context>
    <name>OvCrashRecovery</name>
    <message>
        <source>自动恢复</source>
        <translation>Automatic recovery</translation>
    </message>
    <message>
        <source>该工程上次未正常关闭，是否自动恢复?</source>
        <translation>This project was not closed properly last time. Recover it automatically?</translation>
    </message>
    <message>
        <source>恢复副本已损坏，工程按上次保存的内容打开。</source>
        <translation>The recovery copy is damaged; the project opens as it was last saved.</translation>
    </message>
    <message>
        <source>恢复副本无法写入，工程按上次保存的内容打开。</source>
        <translation>The recovery copy could not be written; the project opens as it was last saved.</translation>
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
    <name>OvDebugInfoPanel</name>
    <message>
        <source>内核文件个数：</source>
        <translation>Core objects:</translation>
    </message>
    <message>
        <source>界面文件个数：</source>
        <translation>Program files:</translation>
    </message>
    <message>
        <source>CPU：</source>
        <translation>CPU:</translation>
    </message>
    <message>
        <source>内存：</source>
        <translation>Memory:</translation>
    </message>
    <message>
        <source>实时时钟：</source>
        <translation>Real-time clock:</translation>
    </message>
    <message>
        <source>校正时钟：</source>
        <translation>Corrected clock:</translation>
    </message>
    <message>
        <source>切换时同步</source>
        <translation>Sync on switch</translation>
    </message>
    <message>
        <source>画线：</source>
        <translation>Test lines:</translation>
    </message>
    <message>
        <source>无</source>
        <translation>None</translation>
    </message>
    <message>
        <source>水平</source>
        <translation>Horizontal</translation>
    </message>
    <message>
        <source>垂直</source>
        <translation>Vertical</translation>
    </message>
    <message>
        <source>时钟校正日志：</source>
        <translation>Clock correction log:</translation>
    </message>
    <message>
        <source>启用解码：</source>
        <translation>Decoding:</translation>
    </message>
    <message>
        <source>启用渲染：</source>
        <translation>Rendering:</translation>
    </message>
    <message>
        <source>时间校正：</source>
        <translation>Time correction:</translation>
    </message>
    <message>
        <source>时钟同步：</source>
        <translation>Clock sync:</translation>
    </message>
    <message>
        <source>监视工具：</source>
        <translation>Monitoring tool:</translation>
    </message>
    <message>
        <source>手动时钟：</source>
        <translation>Manual clock:</translation>
    </message>
    <message>
        <source>调试模式：</source>
        <translation>Debug mode:</translation>
    </message>
    <message>
        <source>全局信息</source>
        <translation>Global information</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Notice</translation>
    </message>
    <message>
        <source>解码</source>
        <translation>decoding</translation>
    </message>
    <message>
        <source>渲染</source>
        <translation>rendering</translation>
    </message>
    <message>
        <source>关闭%1后【%2】的输出将停止画面，是否确定?</source>
        <translation>Turning off %1 stops the picture of [%2]. Continue?</translation>
    </message>
    <message>
        <source>OvDebugInfoPanel</source>
        <translation>OvDebugInfoPanel</translation>
    </message>
</context>
<context>
    <name>OvDebugInfoWidget</name>
    <message>
        <source>文件名</source>
        <translation>File name</translation>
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
    <name>OvDemandAddFileFrm</name>
    <message>
        <source>视频：</source>
        <translation>Video:</translation>
    </message>
    <message>
        <source>封面：</source>
        <translation>Cover:</translation>
    </message>
    <message>
        <source>选择</source>
        <translation>Choose</translation>
    </message>
    <message>
        <source>视频和封面均不允许为空</source>
        <translation>Neither the video nor the cover may be empty</translation>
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
        <source>请选择视频文件</source>
        <translation>Choose a video file</translation>
    </message>
    <message>
        <source>视频 (</source>
        <translation>Videos (</translation>
    </message>
    <message>
        <source>请选择封面文件</source>
        <translation>Choose a cover picture</translation>
    </message>
</context>
<context>
    <name>OvDemandSettingDlg</name>
    <message>
        <source>管理密码：</source>
        <translation>Manager password:</translation>
    </message>
    <message>
        <source>背景图：</source>
        <translation>Background:</translation>
    </message>
    <message>
        <source>选择</source>
        <translation>Choose</translation>
    </message>
    <message>
        <source>边距：</source>
        <translation>Margins:</translation>
    </message>
    <message>
        <source>轮播停留：</source>
        <translation>Cover time:</translation>
    </message>
    <message>
        <source>媒体文件：</source>
        <translation>Media files:</translation>
    </message>
    <message>
        <source>序号</source>
        <translation>No.</translation>
    </message>
    <message>
        <source>封面</source>
        <translation>Cover</translation>
    </message>
    <message>
        <source>文件</source>
        <translation>File</translation>
    </message>
    <message>
        <source>操作</source>
        <translation>Actions</translation>
    </message>
    <message>
        <source>当前位置：</source>
        <translation>Place:</translation>
    </message>
    <message>
        <source>添加文件</source>
        <translation>Add file</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>保存并退出</source>
        <translation>Save and close</translation>
    </message>
    <message>
        <source>退出</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>导出</source>
        <translation>Export</translation>
    </message>
    <message>
        <source>导入</source>
        <translation>Import</translation>
    </message>
    <message>
        <source>请选择背景图</source>
        <translation>Choose a background picture</translation>
    </message>
    <message>
        <source>上</source>
        <translation>Top</translation>
    </message>
    <message>
        <source>下</source>
        <translation>Bottom</translation>
    </message>
    <message>
        <source>左</source>
        <translation>Left</translation>
    </message>
    <message>
        <source>右</source>
        <translation>Right</translation>
    </message>
    <message>
        <source>行</source>
        <translation>Rows</translation>
    </message>
    <message>
        <source>列</source>
        <translation>Columns</translation>
    </message>
    <message>
        <source>点播设置.ovdt</source>
        <translation>Click-to-play settings.ovdt</translation>
    </message>
    <message>
        <source>请选择导出路径</source>
        <translation>Choose where to export</translation>
    </message>
    <message>
        <source>请选择导入数据</source>
        <translation>Choose the settings to import</translation>
    </message>
    <message>
        <source>数据导出成功!</source>
        <translation>Exported!</translation>
    </message>
    <message>
        <source>数据导出失败!</source>
        <translation>The export failed!</translation>
    </message>
    <message>
        <source>数据导入完成!</source>
        <translation>Imported!</translation>
    </message>
    <message>
        <source>文件打开失败!</source>
        <translation>The file could not be opened!</translation>
    </message>
    <message>
        <source>文件太大，不是点播设置文件!</source>
        <translation>The file is too large: it is no click-to-play settings file!</translation>
    </message>
    <message>
        <source>文件数据解析失败!</source>
        <translation>The file could not be read!</translation>
    </message>
    <message>
        <source>已设置</source>
        <translation>Set</translation>
    </message>
    <message>
        <source>当前位置：第%1行第%2列</source>
        <translation>Place: row %1, column %2</translation>
    </message>
    <message>
        <source>编辑文件</source>
        <translation>Edit file</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>确定删除当前文件?</source>
        <translation>Delete this file?</translation>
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
    <name>OvDeviceSelectionWidget</name>
    <message>
        <source>选择设备</source>
        <translation>Select devices</translation>
    </message>
    <message>
        <source>名称</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>版本</source>
        <translation>Version</translation>
    </message>
    <message>
        <source>状态</source>
        <translation>State</translation>
    </message>
    <message>
        <source>访问密码</source>
        <translation>Access password</translation>
    </message>
    <message>
        <source>全选  已选中%1个</source>
        <translation>Select all  %1 selected</translation>
    </message>
    <message>
        <source>显示访问密码</source>
        <translation>Show access password</translation>
    </message>
    <message>
        <source>空闲</source>
        <translation>Idle</translation>
    </message>
    <message>
        <source>OvDeviceSelectionWidget</source>
        <translation>OvDeviceSelectionWidget</translation>
    </message>
    <message>
        <source>网络异常</source>
        <translation>Network error</translation>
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
        <source>已被%1连接</source>
        <translation>Connected by %1</translation>
    </message>
    <message>
        <source>版本不匹配</source>
        <translation>Version mismatch</translation>
    </message>
    <message>
        <source>时钟未同步</source>
        <translation>Clock not synchronised</translation>
    </message>
    <message>
        <source>未启动连接</source>
        <translation>Connection not started</translation>
    </message>
    <message>
        <source>不允许控制端接入</source>
        <translation>Control ends not allowed</translation>
    </message>
</context>
<context>
    <name>OvDisplayProgramSet</name>
    <message>
        <source>程序</source>
        <translation>Program</translation>
    </message>
    <message>
        <source>设备1</source>
        <translation>Device 1</translation>
    </message>
    <message>
        <source>设备名称</source>
        <translation>Device name</translation>
    </message>
    <message>
        <source>适配器名</source>
        <translation>Adapter</translation>
    </message>
    <message>
        <source>修改后请重启软件</source>
        <translation>Restart the software after a change</translation>
    </message>
    <message>
        <source>开机自启动</source>
        <translation>Start with the system</translation>
    </message>
    <message>
        <source>开启硬解</source>
        <translation>Hardware decoding</translation>
    </message>
    <message>
        <source>启动时显示媒体点播窗口</source>
        <translation>Show the media request window at start</translation>
    </message>
</context>
<context>
    <name>OvDisplaySettingDlg</name>
    <message>
        <source>程序设置</source>
        <translation>Program</translation>
    </message>
    <message>
        <source>音频设置</source>
        <translation>Audio</translation>
    </message>
    <message>
        <source>错误</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>设备名称不能为空</source>
        <translation>The device name must not be empty</translation>
    </message>
    <message>
        <source>系统设置</source>
        <translation>System settings</translation>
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
    <name>OvDmxKeyEditWidget</name>
    <message>
        <source>DMX映射</source>
        <translation>DMX Mapping</translation>
    </message>
    <message>
        <source>回车确认通道选择</source>
        <translation>Press Enter to confirm the channel</translation>
    </message>
    <message>
        <source>学习</source>
        <translation>Learn</translation>
    </message>
    <message>
        <source>注：面向当前选中预案组</source>
        <translation>Note: applies to the selected pre-plan group</translation>
    </message>
    <message>
        <source>通道：</source>
        <translation>Channel:</translation>
    </message>
</context>
<context>
    <name>OvEffectArrayPane</name>
    <message>
        <source>属性</source>
        <translation>Properties</translation>
    </message>
</context>
<context>
    <name>OvEffectColorRow</name>
    <message>
        <source>颜色：</source>
        <translation>Colour:</translation>
    </message>
    <message>
        <source>选择颜色</source>
        <translation>Choose a colour</translation>
    </message>
    <message>
        <source>0</source>
        <translation>0</translation>
    </message>
    <message>
        <source>从屏幕取色</source>
        <translation>Pick a colour from the screen</translation>
    </message>
    <message>
        <source>此显示环境不允许读取屏幕（需要 X11 显示），无法从屏幕取色</source>
        <translation>This display does not let programs read the screen (an X11 display is needed), so no colour can be picked from it</translation>
    </message>
</context>
<context>
    <name>OvEffectPane</name>
    <message>
        <source>编辑</source>
        <translation>Edit</translation>
    </message>
    <message>
        <source>删除#Del</source>
        <translation>Delete#Del</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>复制#Ctrl+C</source>
        <translation>Copy#Ctrl+C</translation>
    </message>
    <message>
        <source>复制</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>剪切#Ctrl+X</source>
        <translation>Cut#Ctrl+X</translation>
    </message>
    <message>
        <source>剪切</source>
        <translation>Cut</translation>
    </message>
</context>
<context>
    <name>OvEffectPanelBase</name>
    <message>
        <source>效果 %1</source>
        <translation>Effect %1</translation>
    </message>
    <message>
        <source>折叠/展开</source>
        <translation>Fold or unfold</translation>
    </message>
    <message>
        <source>还原</source>
        <translation>Restore defaults</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Delete the effect</translation>
    </message>
    <message>
        <source>启用</source>
        <translation>On</translation>
    </message>
    <message>
        <source>时间线编辑</source>
        <translation>Edit on the time line</translation>
    </message>
    <message>
        <source>此效果的参数面板在当前版本中不可用。</source>
        <translation>This effect&apos;s parameter panel is not available in this build.</translation>
    </message>
</context>
<context>
    <name>OvEffectParameter</name>
    <message>
        <source>X</source>
        <translation>X</translation>
    </message>
    <message>
        <source>Y</source>
        <translation>Y</translation>
    </message>
    <message>
        <source>W</source>
        <translation>W</translation>
    </message>
    <message>
        <source>H</source>
        <translation>H</translation>
    </message>
    <message>
        <source>旋转</source>
        <translation>Rotation</translation>
    </message>
    <message>
        <source>音量</source>
        <translation>Volume</translation>
    </message>
    <message>
        <source>上</source>
        <translation>Top</translation>
    </message>
    <message>
        <source>下</source>
        <translation>Bottom</translation>
    </message>
    <message>
        <source>左</source>
        <translation>Left</translation>
    </message>
    <message>
        <source>右</source>
        <translation>Right</translation>
    </message>
    <message>
        <source>亮度</source>
        <translation>Brightness</translation>
    </message>
    <message>
        <source>饱和度</source>
        <translation>Saturation</translation>
    </message>
    <message>
        <source>对比度</source>
        <translation>Contrast</translation>
    </message>
    <message>
        <source>透明度</source>
        <translation>Transparency</translation>
    </message>
    <message>
        <source>羽化</source>
        <translation>Feather</translation>
    </message>
    <message>
        <source>宽度</source>
        <translation>Width</translation>
    </message>
    <message>
        <source>红</source>
        <translation>Red</translation>
    </message>
    <message>
        <source>绿</source>
        <translation>Green</translation>
    </message>
    <message>
        <source>蓝</source>
        <translation>Blue</translation>
    </message>
    <message>
        <source>频率</source>
        <translation>Frequency</translation>
    </message>
    <message>
        <source>持续</source>
        <translation>Duration</translation>
    </message>
    <message>
        <source>渐变</source>
        <translation>Gradient</translation>
    </message>
    <message>
        <source>X偏移</source>
        <translation>X offset</translation>
    </message>
    <message>
        <source>Y偏移</source>
        <translation>Y offset</translation>
    </message>
    <message>
        <source>倍数</source>
        <translation>Factor</translation>
    </message>
    <message>
        <source>容差</source>
        <translation>Tolerance</translation>
    </message>
    <message>
        <source>中心点X</source>
        <translation>Centre X</translation>
    </message>
    <message>
        <source>中心点Y</source>
        <translation>Centre Y</translation>
    </message>
    <message>
        <source>段角度</source>
        <translation>Segment angle</translation>
    </message>
    <message>
        <source>偏移角度</source>
        <translation>Offset angle</translation>
    </message>
    <message>
        <source>半径</source>
        <translation>Radius</translation>
    </message>
    <message>
        <source>数量</source>
        <translation>Amount</translation>
    </message>
    <message>
        <source>角度</source>
        <translation>Angle</translation>
    </message>
    <message>
        <source>宽</source>
        <translation>Width</translation>
    </message>
    <message>
        <source>高</source>
        <translation>Height</translation>
    </message>
    <message>
        <source>水平块数</source>
        <translation>Horizontal blocks</translation>
    </message>
    <message>
        <source>垂直块数</source>
        <translation>Vertical blocks</translation>
    </message>
    <message>
        <source>融合</source>
        <translation>Blend</translation>
    </message>
    <message>
        <source>程度</source>
        <translation>Strength</translation>
    </message>
    <message>
        <source>大小</source>
        <translation>Size</translation>
    </message>
    <message>
        <source>虚化值</source>
        <translation>Blur</translation>
    </message>
    <message>
        <source>旋转角度</source>
        <translation>Rotation angle</translation>
    </message>
    <message>
        <source>距离</source>
        <translation>Distance</translation>
    </message>
    <message>
        <source>灯带长度</source>
        <translation>Strip length</translation>
    </message>
    <message>
        <source>灯带宽度</source>
        <translation>Strip width</translation>
    </message>
    <message>
        <source>速度</source>
        <translation>Speed</translation>
    </message>
    <message>
        <source>中心点-红</source>
        <translation>Centre red</translation>
    </message>
    <message>
        <source>中心点-绿</source>
        <translation>Centre green</translation>
    </message>
    <message>
        <source>中心点-蓝</source>
        <translation>Centre blue</translation>
    </message>
    <message>
        <source>左上角-红</source>
        <translation>Top left red</translation>
    </message>
    <message>
        <source>左上角-绿</source>
        <translation>Top left green</translation>
    </message>
    <message>
        <source>左上角-蓝</source>
        <translation>Top left blue</translation>
    </message>
    <message>
        <source>右上角-红</source>
        <translation>Top right red</translation>
    </message>
    <message>
        <source>右上角-绿</source>
        <translation>Top right green</translation>
    </message>
    <message>
        <source>右上角-蓝</source>
        <translation>Top right blue</translation>
    </message>
    <message>
        <source>左下角-红</source>
        <translation>Bottom left red</translation>
    </message>
    <message>
        <source>左下角-绿</source>
        <translation>Bottom left green</translation>
    </message>
    <message>
        <source>左下角-蓝</source>
        <translation>Bottom left blue</translation>
    </message>
    <message>
        <source>右下点-红</source>
        <translation>Bottom right red</translation>
    </message>
    <message>
        <source>右下点-绿</source>
        <translation>Bottom right green</translation>
    </message>
    <message>
        <source>右下点-蓝</source>
        <translation>Bottom right blue</translation>
    </message>
</context>
<context>
    <name>OvEffectPointSetDlg</name>
    <message>
        <source>时间:</source>
        <translation>Time:</translation>
    </message>
    <message>
        <source>值:</source>
        <translation>Value:</translation>
    </message>
    <message>
        <source>点类型:</source>
        <translation>Point type:</translation>
    </message>
    <message>
        <source>平滑</source>
        <translation>Smooth</translation>
    </message>
    <message>
        <source>关键点在 %1 毫秒，时间不可编辑</source>
        <translation>The key point lies at %1 ms; its time cannot be edited here</translation>
    </message>
</context>
<context>
    <name>OvExcelClipper</name>
    <message>
        <source>基础设置</source>
        <translation>Basic settings</translation>
    </message>
    <message>
        <source>未设置</source>
        <translation>Not set</translation>
    </message>
    <message>
        <source>获取其画布上的大小</source>
        <translation>Take the size it has on its canvas</translation>
    </message>
    <message>
        <source>页面尺寸：</source>
        <translation>Page size:</translation>
    </message>
    <message>
        <source>宽：</source>
        <translation>Width:</translation>
    </message>
    <message>
        <source>高：</source>
        <translation>Height:</translation>
    </message>
    <message>
        <source>反色</source>
        <translation>Invert colours</translation>
    </message>
    <message>
        <source>播放设置</source>
        <translation>Play settings</translation>
    </message>
    <message>
        <source>翻页</source>
        <translation>Page turn</translation>
    </message>
    <message>
        <source>滚动</source>
        <translation>Scroll</translation>
    </message>
    <message>
        <source>自动翻页,间隔</source>
        <translation>Turn pages every</translation>
    </message>
    <message>
        <source>秒</source>
        <translation>s</translation>
    </message>
    <message>
        <source>速度</source>
        <translation>Speed</translation>
    </message>
    <message>
        <source>点/帧</source>
        <translation>px/frame</translation>
    </message>
    <message>
        <source>首尾衔接</source>
        <translation>End-to-start gap</translation>
    </message>
    <message>
        <source>像素</source>
        <translation>px</translation>
    </message>
    <message>
        <source>页边距</source>
        <translation>Margins</translation>
    </message>
    <message>
        <source>上：</source>
        <translation>Top:</translation>
    </message>
    <message>
        <source>下：</source>
        <translation>Bottom:</translation>
    </message>
    <message>
        <source>左：</source>
        <translation>Left:</translation>
    </message>
    <message>
        <source>右：</source>
        <translation>Right:</translation>
    </message>
    <message>
        <source>颜色:</source>
        <translation>Colour:</translation>
    </message>
    <message>
        <source>/0页</source>
        <translation>/0 pages</translation>
    </message>
    <message>
        <source>请先设置页面尺寸</source>
        <translation>Set a page size first</translation>
    </message>
    <message>
        <source>/%1页</source>
        <translation>/%1 pages</translation>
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
    <message>
        <source>Excel设置</source>
        <translation>Excel settings</translation>
    </message>
</context>
<context>
    <name>OvExportProject</name>
    <message>
        <source>工程</source>
        <translation>Project</translation>
    </message>
    <message>
        <source>名称：</source>
        <translation>Name:</translation>
    </message>
    <message>
        <source>选择路径</source>
        <translation>Browse</translation>
    </message>
    <message>
        <source>保存路径：</source>
        <translation>Save to:</translation>
    </message>
    <message>
        <source>已使用素材</source>
        <translation>Media in use</translation>
    </message>
    <message>
        <source>媒体库所有素材</source>
        <translation>All library media</translation>
    </message>
    <message>
        <source>素材对象：</source>
        <translation>Media:</translation>
    </message>
    <message>
        <source>正在复制素材 50%</source>
        <translation>Copying media 50%</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Note</translation>
    </message>
    <message>
        <source>路径不存在，请选择正确的路径!</source>
        <translation>The folder does not exist. Please choose a valid folder!</translation>
    </message>
    <message>
        <source>请输入工程名称!</source>
        <translation>Please enter a project name!</translation>
    </message>
    <message>
        <source>工程已存在，请重新输入工程名称！</source>
        <translation>The project exists already. Please enter another project name!</translation>
    </message>
    <message>
        <source>打包目录磁盘空间不足，请更改目录!</source>
        <translation>Not enough disk space in the pack folder. Please choose another folder!</translation>
    </message>
    <message>
        <source>正在复制素材 : %1%</source>
        <translation>Copying media : %1%</translation>
    </message>
    <message>
        <source>打包完成!</source>
        <translation>Packed!</translation>
    </message>
    <message>
        <source>%1 个文件未复制：</source>
        <translation>%1 files not copied: </translation>
    </message>
    <message>
        <source>请选择打包目录</source>
        <translation>Choose the pack folder</translation>
    </message>
</context>
<context>
    <name>OvExternalControlDatas</name>
    <message>
        <source>通用</source>
        <translation>General</translation>
    </message>
    <message>
        <source>效果参数</source>
        <translation>Effect parameters</translation>
    </message>
    <message>
        <source>预案调用</source>
        <translation>Pre-plan call</translation>
    </message>
    <message>
        <source>闪屏</source>
        <translation>Screen blink</translation>
    </message>
    <message>
        <source>自动缩放</source>
        <translation>Automatic zoom</translation>
    </message>
    <message>
        <source>自动抖动</source>
        <translation>Automatic shake</translation>
    </message>
    <message>
        <source>全局播放/暂停</source>
        <translation>Global play/pause</translation>
    </message>
    <message>
        <source>全局停止</source>
        <translation>Global stop</translation>
    </message>
    <message>
        <source>实时模式音量</source>
        <translation>Real-time mode volume</translation>
    </message>
    <message>
        <source>实时模式静音与恢复</source>
        <translation>Real-time mode mute and restore</translation>
    </message>
    <message>
        <source>当前模式画布文件遍历</source>
        <translation>Step through the canvas files of the current mode</translation>
    </message>
    <message>
        <source>当前模式画布选中文件播放/暂停</source>
        <translation>Play/pause the selected file of the current mode&apos;s canvas</translation>
    </message>
    <message>
        <source>预编辑到输出</source>
        <translation>Pre-edit to output</translation>
    </message>
    <message>
        <source>切换画布模式</source>
        <translation>Switch canvas mode</translation>
    </message>
    <message>
        <source>调用红键</source>
        <translation>Call the red key</translation>
    </message>
    <message>
        <source>调用绿键</source>
        <translation>Call the green key</translation>
    </message>
    <message>
        <source>调用黄键</source>
        <translation>Call the yellow key</translation>
    </message>
    <message>
        <source>更新</source>
        <translation>Update</translation>
    </message>
    <message>
        <source>全局锁定/取消</source>
        <translation>Global lock/unlock</translation>
    </message>
    <message>
        <source>黑屏/取消</source>
        <translation>Black output/cancel</translation>
    </message>
    <message>
        <source>开关</source>
        <translation>Switch</translation>
    </message>
    <message>
        <source>频率</source>
        <translation>Frequency</translation>
    </message>
    <message>
        <source>上一组</source>
        <translation>Previous group</translation>
    </message>
    <message>
        <source>下一组</source>
        <translation>Next group</translation>
    </message>
    <message>
        <source>上一个预案</source>
        <translation>Previous pre-plan</translation>
    </message>
    <message>
        <source>下一个预案</source>
        <translation>Next pre-plan</translation>
    </message>
</context>
<context>
    <name>OvFeatherEffectPanelBody</name>
    <message>
        <source>半径：</source>
        <translation>Radius:</translation>
    </message>
</context>
<context>
    <name>OvFileSoundChannelSetDlg</name>
    <message>
        <source>输入</source>
        <translation>Input</translation>
    </message>
    <message>
        <source>输出</source>
        <translation>Output</translation>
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
        <source>传输中</source>
        <translation>Sending</translation>
    </message>
    <message>
        <source>传输完成</source>
        <translation>Transfer complete</translation>
    </message>
    <message>
        <source>传输失败</source>
        <translation>Transfer failed</translation>
    </message>
    <message>
        <source>空间不足</source>
        <translation>Not enough space</translation>
    </message>
    <message>
        <source>连接断开</source>
        <translation>Disconnected</translation>
    </message>
    <message>
        <source>目标创建失败</source>
        <translation>Cannot create the target</translation>
    </message>
    <message>
        <source>请求超时</source>
        <translation>Request timed out</translation>
    </message>
</context>
<context>
    <name>OvFileTransferProgressItem</name>
    <message>
        <source>未开始</source>
        <translation>Not started</translation>
    </message>
    <message>
        <source>%1%</source>
        <translation>%1%</translation>
    </message>
    <message>
        <source>已完成</source>
        <translation>Done</translation>
    </message>
    <message>
        <source>传输失败</source>
        <translation>Transfer failed</translation>
    </message>
</context>
<context>
    <name>OvFileTransferTopLevelItem</name>
    <message>
        <source>传输中</source>
        <translation>Sending</translation>
    </message>
    <message>
        <source>传输完成</source>
        <translation>Transfer complete</translation>
    </message>
    <message>
        <source>传输失败</source>
        <translation>Transfer failed</translation>
    </message>
    <message>
        <source>空间不足</source>
        <translation>Not enough space</translation>
    </message>
</context>
<context>
    <name>OvFisheyeEffectPanelBody</name>
    <message>
        <source>中心点X：</source>
        <translation>Centre X:</translation>
    </message>
    <message>
        <source>中心点Y：</source>
        <translation>Centre Y:</translation>
    </message>
    <message>
        <source>半径：</source>
        <translation>Radius:</translation>
    </message>
    <message>
        <source>数量：</source>
        <translation>Amount:</translation>
    </message>
</context>
<context>
    <name>OvFreeLayoutItem</name>
    <message>
        <source>关闭窗口</source>
        <translation>Close panel</translation>
    </message>
    <message>
        <source>关闭后可通过窗口菜单再次打开。
确认关闭【%1】？</source>
        <translation>The panel can be opened again from the Window menu.
Close [%1]?</translation>
    </message>
</context>
<context>
    <name>OvFreeLayoutManagerWidget</name>
    <message>
        <source>提示</source>
        <translation>Notice</translation>
    </message>
    <message>
        <source>布局名字不能为空!</source>
        <translation>The layout name cannot be empty!</translation>
    </message>
    <message>
        <source>该布局名称已存在!</source>
        <translation>This layout name already exists!</translation>
    </message>
    <message>
        <source>不能使用系统布局名称!</source>
        <translation>A system layout name cannot be used!</translation>
    </message>
    <message>
        <source>布局名称</source>
        <translation>Layout name</translation>
    </message>
    <message>
        <source>操作</source>
        <translation>Actions</translation>
    </message>
    <message>
        <source>微软雅黑</source>
        <translation>Microsoft YaHei</translation>
    </message>
</context>
<context>
    <name>OvFreeLayoutWidget</name>
    <message>
        <source>自定义布局</source>
        <translation>Custom layout </translation>
    </message>
    <message>
        <source>实时布局</source>
        <translation>Live layout</translation>
    </message>
    <message>
        <source>预编布局</source>
        <translation>Pre-edit layout</translation>
    </message>
    <message>
        <source>系统布局</source>
        <translation>System layout</translation>
    </message>
    <message>
        <source>保存布局</source>
        <translation>Save layout</translation>
    </message>
    <message>
        <source>保存新布局</source>
        <translation>Save as new layout</translation>
    </message>
    <message>
        <source>恢复布局</source>
        <translation>Restore layout</translation>
    </message>
    <message>
        <source>管理布局</source>
        <translation>Manage layouts</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Notice</translation>
    </message>
    <message>
        <source>名字不能为空!</source>
        <translation>The name cannot be empty!</translation>
    </message>
    <message>
        <source>名字已经存在!</source>
        <translation>The name already exists!</translation>
    </message>
    <message>
        <source>获取新名字</source>
        <translation>New name</translation>
    </message>
    <message>
        <source>确认保存到【%1】</source>
        <translation>Save to [%1]?</translation>
    </message>
</context>
<context>
    <name>OvGlobalAudioSet</name>
    <message>
        <source>-默认</source>
        <translation> (default)</translation>
    </message>
    <message>
        <source>声卡</source>
        <translation>Sound card </translation>
    </message>
    <message>
        <source>单音频</source>
        <translation>Single audio</translation>
    </message>
    <message>
        <source>多音频</source>
        <translation>Multiple audio</translation>
    </message>
    <message>
        <source>音频模式</source>
        <translation>Audio mode</translation>
    </message>
    <message>
        <source>音频设置</source>
        <translation>Audio settings</translation>
    </message>
    <message>
        <source>添加</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>通过系统修改声道数请重启软件</source>
        <translation>Restart the software after changing the channels in the system</translation>
    </message>
</context>
<context>
    <name>OvGlobalCloudPlatformSet</name>
    <message>
        <source>云平台</source>
        <translation>Cloud platform</translation>
    </message>
    <message>
        <source>地址:</source>
        <translation>Address:</translation>
    </message>
    <message>
        <source>填写平台ip地址或域名</source>
        <translation>IP address or domain name of the platform</translation>
    </message>
    <message>
        <source>地址格式不正确</source>
        <translation>Not a valid address</translation>
    </message>
    <message>
        <source>限数字、字母、下划线、限30字符</source>
        <translation>Digits, letters and underscores, up to 30 characters</translation>
    </message>
    <message>
        <source>媒体目录:</source>
        <translation>Media folders:</translation>
    </message>
    <message>
        <source>平台可播放的文件夹，以;分隔</source>
        <translation>Folders the platform may play from, separated by ;</translation>
    </message>
    <message>
        <source>推流主机:</source>
        <translation>Push hosts:</translation>
    </message>
    <message>
        <source>平台地址以外允许推流的主机，以;分隔</source>
        <translation>Hosts besides the platform that the output may be pushed to, separated by ;</translation>
    </message>
</context>
<context>
    <name>OvGlobalDisplayParamWidget</name>
    <message>
        <source>对比度</source>
        <translation>Contrast</translation>
    </message>
    <message>
        <source>亮  度</source>
        <translation>Brightness</translation>
    </message>
    <message>
        <source>还原</source>
        <translation>Restore</translation>
    </message>
</context>
<context>
    <name>OvGlobalExternalControlSet</name>
    <message>
        <source>OSC输入</source>
        <translation>OSC input</translation>
    </message>
    <message>
        <source>启用OSC输入</source>
        <translation>Enable OSC input</translation>
    </message>
    <message>
        <source>UDP端口:</source>
        <translation>UDP port:</translation>
    </message>
    <message>
        <source>Art-Net DMX输入</source>
        <translation>Art-Net DMX input</translation>
    </message>
    <message>
        <source>启用DMX输入 (UDP 6454)</source>
        <translation>Enable DMX input (UDP 6454)</translation>
    </message>
    <message>
        <source>Net:</source>
        <translation>Net:</translation>
    </message>
    <message>
        <source>SubNet:</source>
        <translation>SubNet:</translation>
    </message>
    <message>
        <source>Universe:</source>
        <translation>Universe:</translation>
    </message>
    <message>
        <source>网络</source>
        <translation>Network</translation>
    </message>
    <message>
        <source>地址格式不正确</source>
        <translation>Not a valid address</translation>
    </message>
    <message>
        <source>监听地址:</source>
        <translation>Listen on:</translation>
    </message>
    <message>
        <source>为空时监听所有网卡</source>
        <translation>Empty: every interface</translation>
    </message>
    <message>
        <source>允许的发送端:</source>
        <translation>Allowed senders:</translation>
    </message>
    <message>
        <source>以;分隔，为空时接受任何发送端</source>
        <translation>Separated by &quot;;&quot;; empty: any sender</translation>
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
    <name>OvGlobalOfficeSet</name>
    <message>
        <source>Office设置</source>
        <translation>Office</translation>
    </message>
    <message>
        <source>PPT默认分辨率:</source>
        <translation>PPT default resolution:</translation>
    </message>
    <message>
        <source>PPT动画技术:</source>
        <translation>PPT animation technique:</translation>
    </message>
    <message>
        <source>修改后需重新加载PPT才生效</source>
        <translation>Takes effect when the PPT is loaded again</translation>
    </message>
    <message>
        <source>默认使用动画模式启动PPT</source>
        <translation>Start PPT in animation mode</translation>
    </message>
    <message>
        <source>启用方向键翻页office文档</source>
        <translation>Turn office document pages with the arrow keys</translation>
    </message>
    <message>
        <source>注入模式</source>
        <translation>Injection</translation>
    </message>
    <message>
        <source>截屏模式</source>
        <translation>Screen capture</translation>
    </message>
    <message>
        <source>默认</source>
        <translation>Default</translation>
    </message>
    <message>
        <source>自定义</source>
        <translation>Custom</translation>
    </message>
</context>
<context>
    <name>OvGlobalProgramSet</name>
    <message>
        <source>基础</source>
        <translation>Basics</translation>
    </message>
    <message>
        <source>设备名称</source>
        <translation>Device name</translation>
    </message>
    <message>
        <source>密码</source>
        <translation>Password</translation>
    </message>
    <message>
        <source>不修改</source>
        <translation>unchanged</translation>
    </message>
    <message>
        <source>提示语</source>
        <translation>Hint</translation>
    </message>
    <message>
        <source>启动</source>
        <translation>Start-up</translation>
    </message>
    <message>
        <source>开机自启动</source>
        <translation>Start with the system</translation>
    </message>
    <message>
        <source>启动时打开最近工程</source>
        <translation>Open the latest project at start-up</translation>
    </message>
    <message>
        <source>打开工程时默认播放</source>
        <translation>Play when a project is opened</translation>
    </message>
    <message>
        <source>根据画布模式自动切换布局</source>
        <translation>Switch the layout with the canvas mode</translation>
    </message>
    <message>
        <source>启动时显示媒体点播窗口</source>
        <translation>Show the media on-demand window at start-up</translation>
    </message>
    <message>
        <source>其它</source>
        <translation>Other</translation>
    </message>
    <message>
        <source>允许云控控制</source>
        <translation>Allow cloud control</translation>
    </message>
    <message>
        <source>闪退转储文件生成方式</source>
        <translation>Crash dump kind</translation>
    </message>
    <message>
        <source>迷你文档-体积小，节约空间</source>
        <translation>Mini dump - small, saves space</translation>
    </message>
    <message>
        <source>详细文档-体积大，方便分析原因</source>
        <translation>Full dump - large, easier to analyse</translation>
    </message>
    <message>
        <source>无人值守</source>
        <translation>Unattended</translation>
    </message>
    <message>
        <source>关闭工程时默认不保存且不提醒，编辑工程时建议取消勾选</source>
        <translation>Closing a project neither saves nor asks; untick while editing projects</translation>
    </message>
    <message>
        <source>定时关机，每天时间</source>
        <translation>Shut down every day at</translation>
    </message>
    <message>
        <source>密码只能在该设备上修改</source>
        <translation>The password is changed on that device only</translation>
    </message>
    <message>
        <source>站点网络密钥</source>
        <translation>Station network secret</translation>
    </message>
    <message>
        <source>密钥只能在该设备上修改</source>
        <translation>The secret can only be changed on that machine</translation>
    </message>
    <message>
        <source>未设置</source>
        <translation>Not set</translation>
    </message>
    <message>
        <source>同一密钥的站点在网络中互相连接。修改后重新启动程序生效。</source>
        <translation>Stations with the same secret connect to each other over the network. A change takes effect when the program starts again.</translation>
    </message>
    <message>
        <source>未设置密钥时，本机只与同一台机器上的站点相连。各站点填写同一密钥并重新启动程序后，才能跨机器连接。</source>
        <translation>Without a secret this station connects only to stations on this machine. Type the same secret on every station and start the programs again to connect across machines.</translation>
    </message>
</context>
<context>
    <name>OvGlobalSetDecodeSet</name>
    <message>
        <source>软件渲染</source>
        <translation>Software rendering</translation>
    </message>
    <message>
        <source>显示适配器</source>
        <translation>Display adapter</translation>
    </message>
    <message>
        <source>适配器名</source>
        <translation>Adapter</translation>
    </message>
    <message>
        <source>修改后请重启软件</source>
        <translation>Restart the program after a change</translation>
    </message>
    <message>
        <source>解码设置</source>
        <translation>Decoding</translation>
    </message>
    <message>
        <source>渲染引擎:</source>
        <translation>Render engine:</translation>
    </message>
    <message>
        <source>抗锯齿:</source>
        <translation>Anti-aliasing:</translation>
    </message>
    <message>
        <source>帧率:</source>
        <translation>Frame rate:</translation>
    </message>
    <message>
        <source>固定帧率</source>
        <translation>Fixed rate</translation>
    </message>
    <message>
        <source>同步显卡帧率:</source>
        <translation>Follow the graphics card:</translation>
    </message>
    <message>
        <source>YUV模式:</source>
        <translation>YUV mode:</translation>
    </message>
    <message>
        <source>开启硬解</source>
        <translation>Hardware decoding</translation>
    </message>
    <message>
        <source>修改仅对新加载文件生效</source>
        <translation>Applies to files loaded afterwards</translation>
    </message>
    <message>
        <source>性能不足时允许丢帧</source>
        <translation>Drop frames when rendering falls behind</translation>
    </message>
    <message>
        <source>自适应文件帧率(降低GPU性能开销)</source>
        <translation>Follow the file frame rate (less GPU load)</translation>
    </message>
    <message>
        <source>渲染到中间纹理(解决部分情况下输出闪烁问题)</source>
        <translation>Render through an intermediate texture (against output flicker)</translation>
    </message>
    <message>
        <source>编码设置</source>
        <translation>Encoding</translation>
    </message>
    <message>
        <source>推流地址</source>
        <translation>Push stream address</translation>
    </message>
    <message>
        <source>自动</source>
        <translation>Automatic</translation>
    </message>
    <message>
        <source>显卡只能在该设备上选择</source>
        <translation>The graphics card is chosen on that device only</translation>
    </message>
</context>
<context>
    <name>OvGlobalSetGeneralSetPage</name>
    <message>
        <source>不需要确认提醒</source>
        <translation> needs no confirmation</translation>
    </message>
    <message>
        <source>常规设置</source>
        <translation>General</translation>
    </message>
    <message>
        <source>输出标语</source>
        <translation>Output slogan</translation>
    </message>
    <message>
        <source>清空缓存</source>
        <translation>Clear caches</translation>
    </message>
    <message>
        <source>淡入淡出时长</source>
        <translation>Fade length</translation>
    </message>
    <message>
        <source>秒</source>
        <translation>s</translation>
    </message>
    <message>
        <source>黑屏时禁止编辑</source>
        <translation>No editing while blacked out</translation>
    </message>
    <message>
        <source>替换素材时继承播放模式和结束模式</source>
        <translation>A replacing media item keeps the play and end modes</translation>
    </message>
    <message>
        <source>保存预案</source>
        <translation>Save pre-plan</translation>
    </message>
    <message>
        <source>更新预案</source>
        <translation>Update pre-plan</translation>
    </message>
    <message>
        <source>批量生成预案</source>
        <translation>Make pre-plans in batch</translation>
    </message>
    <message>
        <source>自动缓存预案</source>
        <translation>Cache pre-plans automatically</translation>
    </message>
    <message>
        <source>另一台设备的缓存路径只能在该设备上选择</source>
        <translation>Another device&apos;s cache folder is chosen on that device</translation>
    </message>
    <message>
        <source>无法连接“%1”，没有清理。</source>
        <translation>&quot;%1&quot; could not be reached; nothing was cleared.</translation>
    </message>
</context>
<context>
    <name>OvGlobalSettingNewDlg</name>
    <message>
        <source>云平台只能在该设备上设置</source>
        <translation>The cloud platform is set on that device only</translation>
    </message>
    <message>
        <source>常规设置</source>
        <translation>General</translation>
    </message>
    <message>
        <source>编/解码</source>
        <translation>Encode/Decode</translation>
    </message>
    <message>
        <source>自动备份</source>
        <translation>Automatic backup</translation>
    </message>
    <message>
        <source>Office设置</source>
        <translation>Office</translation>
    </message>
    <message>
        <source>程序设置</source>
        <translation>Program</translation>
    </message>
    <message>
        <source>时间码</source>
        <translation>Time code</translation>
    </message>
    <message>
        <source>用户管理</source>
        <translation>Users</translation>
    </message>
    <message>
        <source>云平台</source>
        <translation>Cloud platform</translation>
    </message>
    <message>
        <source>时间码设备只能在该设备上设置</source>
        <translation>Time-code devices are set on that device</translation>
    </message>
    <message>
        <source>远程控制用户只能在该设备上管理</source>
        <translation>Remote-control users are managed on that device</translation>
    </message>
    <message>
        <source>外部控制</source>
        <translation>External control</translation>
    </message>
</context>
<context>
    <name>OvGlobalTimeCodeSet</name>
    <message>
        <source>MIDI控制</source>
        <translation>MIDI control</translation>
    </message>
    <message>
        <source>MIDI映射</source>
        <translation>MIDI Mapping</translation>
    </message>
    <message>
        <source>MIDI映射不可用</source>
        <translation>MIDI mapping is not available</translation>
    </message>
    <message>
        <source>按键绑定：</source>
        <translation>Key bindings:</translation>
    </message>
    <message>
        <source>时间码接收</source>
        <translation>Time-code input</translation>
    </message>
    <message>
        <source>模式：</source>
        <translation>Mode:</translation>
    </message>
    <message>
        <source>输入设备：</source>
        <translation>Input device:</translation>
    </message>
    <message>
        <source>时间偏移：</source>
        <translation>Offset:</translation>
    </message>
    <message>
        <source>秒</source>
        <translation>s</translation>
    </message>
    <message>
        <source>时间码发送</source>
        <translation>Time-code output</translation>
    </message>
    <message>
        <source>发送对象：</source>
        <translation>Follows:</translation>
    </message>
    <message>
        <source>输出设备：</source>
        <translation>Output devices:</translation>
    </message>
    <message>
        <source>输出帧率：</source>
        <translation>Frame rate:</translation>
    </message>
    <message>
        <source>无</source>
        <translation>None</translation>
    </message>
    <message>
        <source>预案计时</source>
        <translation>Pre-plan timing</translation>
    </message>
    <message>
        <source>文件播放进度</source>
        <translation>File playback</translation>
    </message>
    <message>
        <source>时间码</source>
        <translation>Time code</translation>
    </message>
    <message>
        <source>以下设备无法打开：%1</source>
        <translation>These devices could not be opened: %1</translation>
    </message>
</context>
<context>
    <name>OvGlobalUserManageSet</name>
    <message>
        <source>用户管理</source>
        <translation>Users</translation>
    </message>
    <message>
        <source>新增用户</source>
        <translation>Add user</translation>
    </message>
    <message>
        <source>用户名</source>
        <translation>User name</translation>
    </message>
    <message>
        <source>模块</source>
        <translation>Rights</translation>
    </message>
    <message>
        <source>操作</source>
        <translation>Actions</translation>
    </message>
    <message>
        <source>远程控制用户的权限管理</source>
        <translation>The rights of remote-control users</translation>
    </message>
    <message>
        <source>编辑</source>
        <translation>Edit</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>错误</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>该用户名不能为空</source>
        <translation>The user name must not be empty</translation>
    </message>
    <message>
        <source>该用户名已存在</source>
        <translation>This user name exists already</translation>
    </message>
    <message>
        <source>有权限的用户必须设置密码</source>
        <translation>A user with rights needs a password</translation>
    </message>
    <message>
        <source>新增用户信息</source>
        <translation>New user</translation>
    </message>
    <message>
        <source>编辑用户信息</source>
        <translation>Edit user</translation>
    </message>
</context>
<context>
    <name>OvGroupNaviWidget</name>
    <message>
        <source>添加资源标签</source>
        <translation>Add tab</translation>
    </message>
</context>
<context>
    <name>OvHSLAEffectPanelBody</name>
    <message>
        <source>亮度：</source>
        <translation>Brightness:</translation>
    </message>
    <message>
        <source>饱和度：</source>
        <translation>Saturation:</translation>
    </message>
    <message>
        <source>对比度：</source>
        <translation>Contrast:</translation>
    </message>
</context>
<context>
    <name>OvHeaderView</name>
    <message>
        <source>%1像素</source>
        <translation>%1 pixels</translation>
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
    <name>OvHostSetDlg</name>
    <message>
        <source>OvHostSetDlg</source>
        <translation>Master settings</translation>
    </message>
    <message>
        <source>备端IP:</source>
        <translation>Backup IP:</translation>
    </message>
    <message>
        <source>备端密码：</source>
        <translation>Backup password:</translation>
    </message>
    <message>
        <source>发现</source>
        <translation>Find</translation>
    </message>
    <message>
        <source>测试</source>
        <translation>Test</translation>
    </message>
    <message>
        <source>预案联动:</source>
        <translation>Plans:</translation>
    </message>
    <message>
        <source>从端管理</source>
        <translation>Slaves</translation>
    </message>
    <message>
        <source>启动程序时自动连接从端</source>
        <translation>Connect to the slaves at start</translation>
    </message>
    <message>
        <source>允许控制端控制</source>
        <translation>Let control ends control this master</translation>
    </message>
    <message>
        <source>发现设备</source>
        <translation>Discover devices</translation>
    </message>
    <message>
        <source>密码错误!</source>
        <translation>Wrong password!</translation>
    </message>
    <message>
        <source>密码验证成功!</source>
        <translation>Password verified!</translation>
    </message>
</context>
<context>
    <name>OvIPadConnectWidget</name>
    <message>
        <source>断开连接</source>
        <translation>Disconnect</translation>
    </message>
    <message>
        <source>&lt;p&gt;远程设备&lt;font color=#8befdb&gt;(id:%1)&lt;/font&gt;接入&lt;/p&gt;</source>
        <translation>&lt;p&gt;Remote device &lt;font color=#8befdb&gt;(id:%1)&lt;/font&gt; connected&lt;/p&gt;</translation>
    </message>
</context>
<context>
    <name>OvInputPwd</name>
    <message>
        <source>密码:</source>
        <translation>Password:</translation>
    </message>
    <message>
        <source>测试</source>
        <translation>Test</translation>
    </message>
    <message>
        <source>密码正确!</source>
        <translation>Correct password!</translation>
    </message>
    <message>
        <source>密码错误!</source>
        <translation>Wrong password!</translation>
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
    <name>OvLinkageDeviceWidget</name>
    <message>
        <source>联动设置</source>
        <translation>Linkage</translation>
    </message>
    <message>
        <source>连接方式:</source>
        <translation>Connection:</translation>
    </message>
    <message>
        <source>网络</source>
        <translation>Network</translation>
    </message>
    <message>
        <source>COM</source>
        <translation>COM</translation>
    </message>
    <message>
        <source>IP地址</source>
        <translation>IP address</translation>
    </message>
    <message>
        <source>端口</source>
        <translation>Port</translation>
    </message>
    <message>
        <source>用户模式：</source>
        <translation>User mode:</translation>
    </message>
    <message>
        <source>用户设置 %1</source>
        <translation>User mode %1</translation>
    </message>
    <message>
        <source>切换</source>
        <translation>Recall</translation>
    </message>
    <message>
        <source>先选择用户模式</source>
        <translation>Choose a user mode first</translation>
    </message>
    <message>
        <source>请填写有效的IP地址和端口</source>
        <translation>Enter a valid IP address and port</translation>
    </message>
    <message>
        <source>已发送用户设置 %1</source>
        <translation>User mode %1 sent</translation>
    </message>
    <message>
        <source>发送失败</source>
        <translation>Sending failed</translation>
    </message>
    <message>
        <source>没有拼接器: 请先选择COM口</source>
        <translation>No splicer: choose its COM port first</translation>
    </message>
    <message>
        <source>已请求用户设置 %1</source>
        <translation>User mode %1 requested</translation>
    </message>
    <message>
        <source>未知</source>
        <translation>Unknown</translation>
    </message>
</context>
<context>
    <name>OvLogInfomation</name>
    <message>
        <source>日志信息</source>
        <translation>Log information</translation>
    </message>
    <message>
        <source>目录：</source>
        <translation>Folder:</translation>
    </message>
    <message>
        <source>名称</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>修改日期</source>
        <translation>Modified</translation>
    </message>
    <message>
        <source>类型</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>大小</source>
        <translation>Size</translation>
    </message>
    <message>
        <source>文件夹</source>
        <translation>Folder</translation>
    </message>
    <message>
        <source>文本文档</source>
        <translation>Text document</translation>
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
    <name>OvLoopScrollEffectBody</name>
    <message>
        <source>速度：</source>
        <translation>Speed:</translation>
    </message>
    <message>
        <source>方向：</source>
        <translation>Direction:</translation>
    </message>
    <message>
        <source>向左</source>
        <translation>Leftward</translation>
    </message>
    <message>
        <source>向右</source>
        <translation>Rightward</translation>
    </message>
    <message>
        <source>向上</source>
        <translation>Upward</translation>
    </message>
    <message>
        <source>向下</source>
        <translation>Downward</translation>
    </message>
</context>
<context>
    <name>OvLotteryComboBoxModel</name>
    <message>
        <source>[剩余%1名]</source>
        <translation>[%1 left]</translation>
    </message>
</context>
<context>
    <name>OvLotteryControlWidget</name>
    <message>
        <source>当前显示：</source>
        <translation>Showing:</translation>
    </message>
    <message>
        <source>显示抽奖过程</source>
        <translation>The draw</translation>
    </message>
    <message>
        <source>显示当前中奖结果</source>
        <translation>Current winners</translation>
    </message>
    <message>
        <source>显示全部中奖结果</source>
        <translation>All winners</translation>
    </message>
    <message>
        <source>本轮抽取：</source>
        <translation>Drawing:</translation>
    </message>
    <message>
        <source>抽奖(F7)</source>
        <translation>Draw (F7)</translation>
    </message>
    <message>
        <source>无可参与人员</source>
        <translation>No one left to draw</translation>
    </message>
    <message>
        <source>名额+1</source>
        <translation>Place +1</translation>
    </message>
    <message>
        <source>重置</source>
        <translation>Reset</translation>
    </message>
    <message>
        <source>导出抽奖纪录</source>
        <translation>Export the draw records</translation>
    </message>
    <message>
        <source>停止(F7)</source>
        <translation>Stop (F7)</translation>
    </message>
    <message>
        <source>该奖项已全部抽完</source>
        <translation>Every place of this prize is drawn</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Note</translation>
    </message>
    <message>
        <source>重置后所有抽奖纪录作废，是否继续重置抽奖？</source>
        <translation>A reset voids every draw record. Reset the draw?</translation>
    </message>
    <message>
        <source>弃奖后，该中奖纪录作废， 名额可重新抽取，
但中奖人不能参与后续抽奖，是否继续弃奖?</source>
        <translation>Giving up voids this win and frees the place,
but the winner cannot take part in later draws. Give up the prize?</translation>
    </message>
    <message>
        <source>放弃</source>
        <translation>Give up</translation>
    </message>
    <message>
        <source>设置保存路径</source>
        <translation>Choose the folder to save in</translation>
    </message>
    <message>
        <source>抽奖纪录未能保存到 %1：%2</source>
        <translation>The draw records could not be saved to %1: %2</translation>
    </message>
</context>
<context>
    <name>OvLotteryMediaItem</name>
    <message>
        <source>特等奖</source>
        <translation>Grand prize</translation>
    </message>
    <message>
        <source>%1名</source>
        <translation>%1 winners</translation>
    </message>
    <message>
        <source>抽奖</source>
        <translation>Prize draw</translation>
    </message>
    <message>
        <source>一等奖</source>
        <translation>First prize</translation>
    </message>
    <message>
        <source>二等奖</source>
        <translation>Second prize</translation>
    </message>
</context>
<context>
    <name>OvLotteryPersonModel</name>
    <message>
        <source>照片缺失</source>
        <translation>Photo missing</translation>
    </message>
    <message>
        <source>编号</source>
        <translation>No.</translation>
    </message>
    <message>
        <source>姓名</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>图片</source>
        <translation>Picture</translation>
    </message>
</context>
<context>
    <name>OvLotteryRecordExport</name>
    <message>
        <source>抽奖纪录</source>
        <translation>Draw records </translation>
    </message>
    <message>
        <source>(已放弃)</source>
        <translation>(given up)</translation>
    </message>
</context>
<context>
    <name>OvLotteryWardModel</name>
    <message>
        <source>等奖</source>
        <translation>Prize</translation>
    </message>
    <message>
        <source>奖项名称不能为空！</source>
        <translation>The prize needs a name!</translation>
    </message>
    <message>
        <source>奖项名称不能重复！</source>
        <translation>Another prize has this name!</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Note</translation>
    </message>
    <message>
        <source>奖项名称</source>
        <translation>Prize</translation>
    </message>
    <message>
        <source>名额</source>
        <translation>Places</translation>
    </message>
    <message>
        <source>已抽取</source>
        <translation>Drawn</translation>
    </message>
    <message>
        <source>操作</source>
        <translation>Actions</translation>
    </message>
    <message numerus="yes">
        <source>%n名</source>
        <translation>
            <numerusform>%n place</numerusform>
            <numerusform>%n places</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>OvLotteryWidget</name>
    <message>
        <source>名称：</source>
        <translation>Name:</translation>
    </message>
    <message>
        <source>年会抽奖</source>
        <translation>Annual draw</translation>
    </message>
    <message>
        <source>名称不能为空</source>
        <translation>The name must not be empty</translation>
    </message>
    <message>
        <source>参与人员</source>
        <translation>Participants</translation>
    </message>
    <message>
        <source>奖项设置</source>
        <translation>Prizes</translation>
    </message>
    <message>
        <source>设置参与人员目录</source>
        <translation>Choose the participants folder</translation>
    </message>
    <message>
        <source>刷新参与人员</source>
        <translation>Refresh the participants</translation>
    </message>
    <message>
        <source>添加奖项</source>
        <translation>Add a prize</translation>
    </message>
    <message>
        <source>总人数:</source>
        <translation>Total:</translation>
    </message>
    <message>
        <source>照片预览</source>
        <translation>Photo preview</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Note</translation>
    </message>
    <message>
        <source>a)照片仅支持jpg、png，建议照片大小&lt;1M。</source>
        <translation>a) Photos: jpg and png only, best under 1 MB.</translation>
    </message>
    <message>
        <source>b)若已开始抽奖，不建议更新参与人员。若需要更新，请重置抽奖。</source>
        <translation>b) Once the draw has started, better not change the participants; reset the draw first.</translation>
    </message>
    <message>
        <source>可点击奖项名称和名额修改。已抽取的奖项不支持修改和删除，若需修改和删除，请通过抽奖窗口重置抽奖。</source>
        <translation>Click a prize name or its places to change them. A prize already drawn cannot be changed or deleted until the draw is reset in the prize-draw panel.</translation>
    </message>
    <message>
        <source>总人数：%1</source>
        <translation>Total: %1</translation>
    </message>
    <message>
        <source>刷新</source>
        <translation>refreshing</translation>
    </message>
    <message>
        <source>重新导入</source>
        <translation>importing again</translation>
    </message>
    <message>
        <source>抽奖已开始，不建议%1名单，
继续操作将重置抽奖，是否继续？</source>
        <translation>The draw has started; %1 the list is not advised.
Going on resets the draw. Go on?</translation>
    </message>
    <message>
        <source>名称不能为空!</source>
        <translation>The name must not be empty!</translation>
    </message>
    <message>
        <source>打开目录</source>
        <translation>Open a folder</translation>
    </message>
    <message>
        <source>名</source>
        <translation> places</translation>
    </message>
    <message>
        <source>该奖项已使用%1名，总奖项不能低于%1名，
继续操作将重置抽奖，是否继续？</source>
        <translation>%1 places of this prize are drawn; it cannot have fewer than %1.
Going on resets the draw. Go on?</translation>
    </message>
    <message>
        <source>该奖项已使用， 不能重命名，
继续操作将重置抽奖，是否继续？</source>
        <translation>This prize has been drawn and cannot be renamed.
Going on resets the draw. Go on?</translation>
    </message>
    <message>
        <source>删除奖项</source>
        <translation>Delete the prize</translation>
    </message>
    <message>
        <source>该奖项已使用，不建议删除此奖项，
继续操作将重置抽奖，是否继续？</source>
        <translation>This prize has been drawn; deleting it is not advised.
Going on resets the draw. Go on?</translation>
    </message>
</context>
<context>
    <name>OvLotteryWinnerModel</name>
    <message>
        <source>中奖奖项</source>
        <translation>Prize</translation>
    </message>
    <message>
        <source>姓名</source>
        <translation>Name</translation>
    </message>
</context>
<context>
    <name>OvMagnifyEffectPanelBody</name>
    <message>
        <source>中心点X：</source>
        <translation>Centre X:</translation>
    </message>
    <message>
        <source>中心点Y：</source>
        <translation>Centre Y:</translation>
    </message>
    <message>
        <source>半径：</source>
        <translation>Radius:</translation>
    </message>
    <message>
        <source>倍数：</source>
        <translation>Zoom:</translation>
    </message>
    <message>
        <source>羽化：</source>
        <translation>Feather:</translation>
    </message>
</context>
<context>
    <name>OvMakeVideoPage</name>
    <message>
        <source>名称：</source>
        <translation>Name:</translation>
    </message>
    <message>
        <source>RTMP直播推流</source>
        <translation>RTMP live push</translation>
    </message>
    <message>
        <source>录制</source>
        <translation>Record</translation>
    </message>
    <message>
        <source>合成节目</source>
        <translation>Compose program</translation>
    </message>
    <message>
        <source>合成预案</source>
        <translation>Compose cue chain</translation>
    </message>
    <message>
        <source>截图</source>
        <translation>Screenshot</translation>
    </message>
    <message>
        <source>类型：</source>
        <translation>Kind:</translation>
    </message>
    <message>
        <source>推流地址：</source>
        <translation>Push address:</translation>
    </message>
    <message>
        <source>存储路径：</source>
        <translation>Save to:</translation>
    </message>
    <message>
        <source>节目内容区域</source>
        <translation>Program content area</translation>
    </message>
    <message>
        <source>自定义区域</source>
        <translation>Custom area</translation>
    </message>
    <message>
        <source>录制区域：</source>
        <translation>Region:</translation>
    </message>
    <message>
        <source>显示录制框</source>
        <translation>Show frame</translation>
    </message>
    <message>
        <source>编辑录制框</source>
        <translation>Edit frame</translation>
    </message>
    <message>
        <source>位置：</source>
        <translation>Position:</translation>
    </message>
    <message>
        <source>大小：</source>
        <translation>Size:</translation>
    </message>
    <message>
        <source>节目时长</source>
        <translation>Program length</translation>
    </message>
    <message>
        <source>自定义时长</source>
        <translation>Custom length</translation>
    </message>
    <message>
        <source>时长：</source>
        <translation>Length:</translation>
    </message>
    <message>
        <source>自定义</source>
        <translation>Custom</translation>
    </message>
    <message>
        <source>分辨率：</source>
        <translation>Resolution:</translation>
    </message>
    <message>
        <source>自定义：</source>
        <translation>Custom:</translation>
    </message>
    <message>
        <source>低</source>
        <translation>Low</translation>
    </message>
    <message>
        <source>中</source>
        <translation>Medium</translation>
    </message>
    <message>
        <source>高</source>
        <translation>High</translation>
    </message>
    <message>
        <source>超高</source>
        <translation>Very high</translation>
    </message>
    <message>
        <source>质量：</source>
        <translation>Quality:</translation>
    </message>
    <message>
        <source>质量等级</source>
        <translation>Quality steps</translation>
    </message>
    <message>
        <source>码率</source>
        <translation>Bit rate</translation>
    </message>
    <message>
        <source>码率模式：</source>
        <translation>Rate mode:</translation>
    </message>
    <message>
        <source>码率(kbps)：</source>
        <translation>Bit rate (kbps):</translation>
    </message>
    <message>
        <source>帧率：</source>
        <translation>Frame rate:</translation>
    </message>
    <message>
        <source>自定义帧率：</source>
        <translation>Custom rate:</translation>
    </message>
    <message>
        <source>声卡输出</source>
        <translation>Sound card output</translation>
    </message>
    <message>
        <source>默认声音</source>
        <translation>Default sound</translation>
    </message>
    <message>
        <source>音频来源：</source>
        <translation>Audio source:</translation>
    </message>
    <message>
        <source>音频编码：</source>
        <translation>Audio codec:</translation>
    </message>
    <message>
        <source>音频码率：</source>
        <translation>Audio bit rate:</translation>
    </message>
    <message>
        <source>采样率：</source>
        <translation>Sample rate:</translation>
    </message>
    <message>
        <source>精简</source>
        <translation>Compact</translation>
    </message>
    <message>
        <source>开始合成</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>合成</source>
        <translation>Compose</translation>
    </message>
    <message>
        <source>合成区域内没有可录制对象</source>
        <translation>Nothing to record in the region</translation>
    </message>
    <message>
        <source>合成名不能为空</source>
        <translation>The name may not be empty</translation>
    </message>
    <message>
        <source>路径不存在，请重新选择存储路径</source>
        <translation>The folder does not exist. Please choose another folder</translation>
    </message>
    <message>
        <source>磁盘空间不足，请重新选择存储路径</source>
        <translation>Not enough disk space. Please choose another folder</translation>
    </message>
    <message>
        <source>磁盘空间不足200M，请重新选择存储路径</source>
        <translation>Less than 200 MB of disk space. Please choose another folder</translation>
    </message>
    <message>
        <source>直播推流正在运行（%1），请先停止推流再录制。</source>
        <translation>A live push is running (%1). Stop it before recording.</translation>
    </message>
    <message>
        <source>推流</source>
        <translation>Push</translation>
    </message>
    <message>
        <source>直播平台路径不存在</source>
        <translation>The push address is empty</translation>
    </message>
    <message>
        <source>推流失败，请检查平台地址是否错误或不支持rtmp</source>
        <translation>The push failed. Check the address: it must be an RTMP address</translation>
    </message>
    <message>
        <source>目标文件夹不可写,
请修改目标文件夹!</source>
        <translation>The folder cannot be written to,
please choose another folder!</translation>
    </message>
    <message>
        <source>录制失败，无法开始编码。</source>
        <translation>The recording failed: the encode could not start.</translation>
    </message>
    <message>
        <source>停止</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>磁盘空间不够200M，已停止录制。</source>
        <translation>Less than 200 MB of disk space: the recording was stopped.</translation>
    </message>
    <message>
        <source>确定结束RTMP直播推流？</source>
        <translation>End the RTMP live push?</translation>
    </message>
    <message>
        <source>确定结束录制？</source>
        <translation>End the recording?</translation>
    </message>
    <message>
        <source>RTMP直播推流结束</source>
        <translation>RTMP live push ended</translation>
    </message>
    <message>
        <source>录制结束</source>
        <translation>Recording ended</translation>
    </message>
    <message>
        <source>合成只支持实时画布！</source>
        <translation>Only the real-time stage can be recorded!</translation>
    </message>
    <message>
        <source>需要占用部分系统资源，</source>
        <translation> takes system resources,</translation>
    </message>
    <message>
        <source>可能影响输出，确定继续？</source>
        <translation>which may affect the output. Continue?</translation>
    </message>
    <message>
        <source>无法创建推流输出，推流未开始。</source>
        <translation>The push output could not be made; the push did not start.</translation>
    </message>
    <message>
        <source>无法创建录制输出，录制未开始。</source>
        <translation>The recording output could not be made; the recording did not start.</translation>
    </message>
    <message>
        <source>合成名不能超过32个字符</source>
        <translation>The name may be at most 32 characters long</translation>
    </message>
    <message>
        <source>打开存储路径</source>
        <translation>Open folder</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>已连接其他站点，合成会停止并重播实时画布而不通知它们，请先断开站点再合成。</source>
        <translation>Other stations are connected: a compose stops and replays the live stage without telling them. Disconnect the stations first.</translation>
    </message>
    <message>
        <source>合成时实时画布将停止并从头播放。</source>
        <translation>The live stage stops and plays again from the start while it is composed.</translation>
    </message>
    <message>
        <source>截图成功</source>
        <translation>Screenshot taken</translation>
    </message>
    <message>
        <source>合成完成</source>
        <translation>Compose finished</translation>
    </message>
</context>
<context>
    <name>OvMappingEditorBase</name>
    <message>
        <source> 指令</source>
        <translation> Command</translation>
    </message>
    <message>
        <source> 模式</source>
        <translation> Mode</translation>
    </message>
    <message>
        <source> 键值</source>
        <translation> Key</translation>
    </message>
    <message>
        <source> 预案序号</source>
        <translation> Pre-plan No.</translation>
    </message>
    <message>
        <source>当前模式</source>
        <translation>Current</translation>
    </message>
    <message>
        <source>实时模式</source>
        <translation>Real-time</translation>
    </message>
    <message>
        <source>预编辑模式</source>
        <translation>Pre-edit</translation>
    </message>
    <message>
        <source>清除</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>键值%2已被&quot;%1&quot;指令占用！</source>
        <translation>Key %2 is already taken by command &quot;%1&quot;!</translation>
    </message>
</context>
<context>
    <name>OvMarkScreen</name>
    <message>
        <source>版本 : </source>
        <translation>Version : </translation>
    </message>
    <message>
        <source>设备名称 : </source>
        <translation>Device name : </translation>
    </message>
    <message>
        <source>IP : </source>
        <translation>IP : </translation>
    </message>
    <message>
        <source>屏幕 : </source>
        <translation>Screen : </translation>
    </message>
    <message>
        <source>OvMarkScreen</source>
        <translation>OvMarkScreen</translation>
    </message>
</context>
<context>
    <name>OvMarqueeEffectBody</name>
    <message>
        <source>灯带长度：</source>
        <translation>Run length:</translation>
    </message>
    <message>
        <source>灯带宽度：</source>
        <translation>Strip width:</translation>
    </message>
    <message>
        <source>速度：</source>
        <translation>Speed:</translation>
    </message>
    <message>
        <source>循环方向：</source>
        <translation>Direction:</translation>
    </message>
    <message>
        <source>顺时针</source>
        <translation>Clockwise</translation>
    </message>
    <message>
        <source>逆时针</source>
        <translation>Anticlockwise</translation>
    </message>
    <message>
        <source>颜色：</source>
        <translation>Colour:</translation>
    </message>
    <message>
        <source>添加</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>清空</source>
        <translation>Clear</translation>
    </message>
</context>
<context>
    <name>OvMatteEffectPanelBody</name>
    <message>
        <source>容差：</source>
        <translation>Tolerance:</translation>
    </message>
    <message>
        <source>红：</source>
        <translation>Red:</translation>
    </message>
    <message>
        <source>绿：</source>
        <translation>Green:</translation>
    </message>
    <message>
        <source>蓝：</source>
        <translation>Blue:</translation>
    </message>
</context>
<context>
    <name>OvMediaContainerBase</name>
    <message>
        <source>文件夹中的文件超过 %1 个，是否只导入前 %1 个?</source>
        <translation>The folder holds more than %1 files. Import only the first %1?</translation>
    </message>
    <message>
        <source>导入文件</source>
        <translation>Import files</translation>
    </message>
</context>
<context>
    <name>OvMediaDisplayWidget</name>
    <message>
        <source>属性</source>
        <translation>Properties</translation>
    </message>
    <message>
        <source>播放列表 [引用中]</source>
        <translation>Play list [in use]</translation>
    </message>
    <message>
        <source>播放列表</source>
        <translation>Play list</translation>
    </message>
    <message>
        <source>设置</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>本地截屏</source>
        <translation>Screen capture</translation>
    </message>
    <message>
        <source>采集卡设备</source>
        <translation>Capture device</translation>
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
        <source>模拟时钟</source>
        <translation>Analogue clock</translation>
    </message>
    <message>
        <source>抽奖</source>
        <translation>Prize draw</translation>
    </message>
    <message>
        <source>箱体图</source>
        <translation>Cabinet pattern</translation>
    </message>
    <message>
        <source>数字时钟</source>
        <translation>Digital clock</translation>
    </message>
    <message>
        <source>天气</source>
        <translation>Weather</translation>
    </message>
    <message>
        <source>访问文件位置</source>
        <translation>Open file location</translation>
    </message>
    <message>
        <source>无法打开文件位置: %1</source>
        <translation>Cannot open the file location: %1</translation>
    </message>
    <message>
        <source>启动图片优化</source>
        <translation>Optimise picture</translation>
    </message>
    <message>
        <source>图片文件不存在: %1</source>
        <translation>The picture file is missing: %1</translation>
    </message>
    <message>
        <source>图片不大于%1*%2，无需优化</source>
        <translation>The picture is not larger than %1*%2; it needs no optimisation</translation>
    </message>
    <message>
        <source>GIF动图不做优化</source>
        <translation>Animated GIF pictures are not optimised</translation>
    </message>
    <message>
        <source>删除素材</source>
        <translation>Delete media</translation>
    </message>
    <message>
        <source>删除主KV</source>
        <translation>Delete main KV</translation>
    </message>
    <message>
        <source>删除预案</source>
        <translation>Delete pre-plan</translation>
    </message>
    <message>
        <source>是否删除主KV?</source>
        <translation>Delete the main KV?</translation>
    </message>
    <message>
        <source>是否删除预案?</source>
        <translation>Delete the pre-plan?</translation>
    </message>
    <message>
        <source>删除完成，其中所选对象中包含的已引用素材不支持删除!</source>
        <translation>Deleted. Media in use among the selection cannot be deleted!</translation>
    </message>
    <message>
        <source>正在使用</source>
        <translation>in use</translation>
    </message>
    <message>
        <source>正在加载</source>
        <translation>loading</translation>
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
    <name>OvMediaInfoItem</name>
    <message>
        <source>提示</source>
        <translation>Notice</translation>
    </message>
    <message>
        <source>已设置预案跳转文件，不支持设置其它文件为主文件</source>
        <translation>A pre-plan jump file is set; no other file can be the main file</translation>
    </message>
</context>
<context>
    <name>OvMediaInfoWidget</name>
    <message>
        <source>延续上一次的播放进度</source>
        <translation>Continue from the last position</translation>
    </message>
    <message>
        <source>从头开始播放</source>
        <translation>Play from the start</translation>
    </message>
    <message>
        <source>无</source>
        <translation>None</translation>
    </message>
    <message>
        <source>切换到:</source>
        <translation>Switch to:</translation>
    </message>
    <message>
        <source>循环播放</source>
        <translation>Loop</translation>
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
    <name>OvMediaLibWidget</name>
    <message>
        <source>全部</source>
        <translation>All</translation>
    </message>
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
        <translation>Pictures</translation>
    </message>
    <message>
        <source>字幕</source>
        <translation>Subtitles</translation>
    </message>
    <message>
        <source>截屏</source>
        <translation>Screen capture</translation>
    </message>
    <message>
        <source>Office</source>
        <translation>Office</translation>
    </message>
    <message>
        <source>网络媒体</source>
        <translation>Network media</translation>
    </message>
    <message>
        <source>网站</source>
        <translation>Web pages</translation>
    </message>
    <message>
        <source>采集设备</source>
        <translation>Capture devices</translation>
    </message>
    <message>
        <source>自动优化</source>
        <translation>Optimise automatically</translation>
    </message>
    <message>
        <source>优化图片</source>
        <translation>Optimise pictures</translation>
    </message>
    <message>
        <source>取消优化</source>
        <translation>Undo optimisation</translation>
    </message>
    <message>
        <source>添加素材</source>
        <translation>Add media</translation>
    </message>
    <message>
        <source>删除素材</source>
        <translation>Delete media</translation>
    </message>
    <message>
        <source>添加标签</source>
        <translation>Add tab</translation>
    </message>
    <message>
        <source>列表模式</source>
        <translation>List mode</translation>
    </message>
    <message>
        <source>图表模式</source>
        <translation>Grid mode</translation>
    </message>
    <message>
        <source>图片式</source>
        <translation>Picture style</translation>
    </message>
    <message>
        <source>放大缩略图</source>
        <translation>Larger thumbnails</translation>
    </message>
    <message>
        <source>缩小缩略图</source>
        <translation>Smaller thumbnails</translation>
    </message>
    <message>
        <source>保存预案</source>
        <translation>Save pre-plan</translation>
    </message>
    <message>
        <source>保存图片式主KV</source>
        <translation>Save picture-style main KV</translation>
    </message>
    <message>
        <source>保存主KV</source>
        <translation>Save main KV</translation>
    </message>
    <message>
        <source>启动图片优化</source>
        <translation>Start picture optimisation</translation>
    </message>
    <message>
        <source>转码助手</source>
        <translation>Transcoding assistant</translation>
    </message>
    <message>
        <source>清除已使用标记</source>
        <translation>Clear used marks</translation>
    </message>
    <message>
        <source>确认清除所有预案的已使用标记?</source>
        <translation>Clear the used mark of every pre-plan?</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>当前无选中素材！</source>
        <translation>No media is selected!</translation>
    </message>
    <message>
        <source>媒体库</source>
        <translation>Media library</translation>
    </message>
    <message>
        <source>缩略图</source>
        <translation>Thumbnails</translation>
    </message>
    <message>
        <source>列表</source>
        <translation>List</translation>
    </message>
    <message>
        <source>添加分组</source>
        <translation>Add group</translation>
    </message>
    <message>
        <source>支持的文件</source>
        <translation>Supported files</translation>
    </message>
    <message>
        <source>所有文件</source>
        <translation>All files</translation>
    </message>
    <message>
        <source>选择文件</source>
        <translation>Choose files</translation>
    </message>
    <message>
        <source>添加PDF</source>
        <translation>Add PDF</translation>
    </message>
    <message>
        <source>此版本不能将PDF文件添加为素材。</source>
        <translation>This build cannot add PDF files as media.</translation>
    </message>
    <message>
        <source>选择文件夹</source>
        <translation>Choose a folder</translation>
    </message>
    <message>
        <source>添加采集设备</source>
        <translation>Add capture device</translation>
    </message>
    <message>
        <source>无可用采集设备</source>
        <translation>No capture device is available</translation>
    </message>
    <message>
        <source>采集卡设备</source>
        <translation>Capture device</translation>
    </message>
    <message>
        <source>添加NDI网络屏幕</source>
        <translation>Add NDI network screen</translation>
    </message>
    <message>
        <source>添加Spout输入</source>
        <translation>Add Spout input</translation>
    </message>
    <message>
        <source>网络地址</source>
        <translation>Network address</translation>
    </message>
    <message>
        <source>格式错误</source>
        <translation>Format error</translation>
    </message>
    <message>
        <source>网络媒体链接错误，无法添加！</source>
        <translation>The network media address is wrong and cannot be added!</translation>
    </message>
    <message>
        <source>本地截屏</source>
        <translation>Screen capture</translation>
    </message>
    <message>
        <source>添加播放列表</source>
        <translation>Add play list</translation>
    </message>
    <message>
        <source>添加序列帧</source>
        <translation>Add picture sequence</translation>
    </message>
    <message>
        <source>没有可用的标签名称：标签%1到标签99都已使用。</source>
        <translation>No tab name is free: 标签%1 to 标签99 are all taken.</translation>
    </message>
    <message>
        <source>删除标签</source>
        <translation>Delete tab</translation>
    </message>
    <message>
        <source>标签下存在素材，无法删除!</source>
        <translation>The tab still holds media and cannot be deleted!</translation>
    </message>
    <message>
        <source>本机</source>
        <translation>This machine</translation>
    </message>
    <message>
        <source>素材替换</source>
        <translation>Replace media</translation>
    </message>
    <message>
        <source>站点未应答（%1），素材未替换。</source>
        <translation>A station did not answer (%1); the media was not replaced.</translation>
    </message>
    <message>
        <source>选择</source>
        <translation>Choose </translation>
    </message>
    <message>
        <source>素材替换：等待各站点空闲…</source>
        <translation>Replace media: waiting for every station to be idle…</translation>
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
    <name>OvMediaListContainer</name>
    <message>
        <source>  缩略图-名称</source>
        <translation>  Thumbnail - name</translation>
    </message>
    <message>
        <source>类型</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>分辨率</source>
        <translation>Resolution</translation>
    </message>
    <message>
        <source>时长</source>
        <translation>Duration</translation>
    </message>
    <message>
        <source>路径</source>
        <translation>Path</translation>
    </message>
    <message>
        <source>  缩略图-预案</source>
        <translation>  Thumbnail - pre-plan</translation>
    </message>
    <message>
        <source>快捷键</source>
        <translation>Shortcut</translation>
    </message>
    <message>
        <source>操作</source>
        <translation>Actions</translation>
    </message>
    <message>
        <source>文件夹</source>
        <translation>Folder</translation>
    </message>
    <message>
        <source>另存为主KV</source>
        <translation>Save as main KV</translation>
    </message>
    <message>
        <source>另存为播放预案</source>
        <translation>Save as pre-plan</translation>
    </message>
    <message>
        <source>主KV名称为空</source>
        <translation>The main KV name is empty</translation>
    </message>
    <message>
        <source>预案名称为空</source>
        <translation>The pre-plan name is empty</translation>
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
    <name>OvMediaPlayContainer</name>
    <message>
        <source>点击添加资源文件</source>
        <translation>Click to add media files</translation>
    </message>
    <message>
        <source>点击添加播放列表</source>
        <translation>Click to add a play list</translation>
    </message>
    <message>
        <source>保存主KV</source>
        <translation>Save main KV</translation>
    </message>
    <message>
        <source>保存预案</source>
        <translation>Save pre-plan</translation>
    </message>
</context>
<context>
    <name>OvMediaPlayerWidget</name>
    <message>
        <source>上一页</source>
        <translation>Previous page</translation>
    </message>
    <message>
        <source>下一页</source>
        <translation>Next page</translation>
    </message>
    <message>
        <source>播放预案</source>
        <translation>Play pre-plan</translation>
    </message>
    <message>
        <source>素材正在加载，加载完成后才能删除</source>
        <translation>The media is still loading; it can be deleted once it has loaded</translation>
    </message>
    <message>
        <source>删除素材</source>
        <translation>Delete media</translation>
    </message>
    <message>
        <source>另存为主KV</source>
        <translation>Save as main KV</translation>
    </message>
    <message>
        <source>另存为播放预案</source>
        <translation>Save as pre-plan</translation>
    </message>
    <message>
        <source>主KV名称为空</source>
        <translation>The main KV name is empty</translation>
    </message>
    <message>
        <source>预案名称为空</source>
        <translation>The pre-plan name is empty</translation>
    </message>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>正在加载...</source>
        <translation>Loading...</translation>
    </message>
    <message>
        <source>节目不能在缩略图中预览</source>
        <translation>A program cannot be previewed in its tile</translation>
    </message>
    <message>
        <source>推送节目尚不可用</source>
        <translation>Pushing a program is not available yet</translation>
    </message>
</context>
<context>
    <name>OvMidiExtrnalControlManager</name>
    <message>
        <source>绑定</source>
        <translation>Bound</translation>
    </message>
    <message>
        <source>未使用</source>
        <translation>Unused</translation>
    </message>
    <message>
        <source>实时中</source>
        <translation>Live</translation>
    </message>
    <message>
        <source>预编中</source>
        <translation>Pre-editing</translation>
    </message>
    <message>
        <source>实时&amp;预编</source>
        <translation>Live &amp; pre-edit</translation>
    </message>
    <message>
        <source>已使用</source>
        <translation>In use</translation>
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
        <source>未停止</source>
        <translation>Not stopped</translation>
    </message>
    <message>
        <source>停止</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>静音</source>
        <translation>Mute</translation>
    </message>
    <message>
        <source>未静音</source>
        <translation>Not muted</translation>
    </message>
    <message>
        <source>全局音量</source>
        <translation>Master volume</translation>
    </message>
    <message>
        <source>实时</source>
        <translation>Live</translation>
    </message>
    <message>
        <source>预编</source>
        <translation>Pre-edit</translation>
    </message>
    <message>
        <source>已锁定</source>
        <translation>Locked</translation>
    </message>
    <message>
        <source>未锁定</source>
        <translation>Unlocked</translation>
    </message>
    <message>
        <source>已黑屏</source>
        <translation>Black</translation>
    </message>
    <message>
        <source>未黑屏</source>
        <translation>Not black</translation>
    </message>
    <message>
        <source>预案调用</source>
        <translation>Pre-plan call</translation>
    </message>
    <message>
        <source>闪屏</source>
        <translation>Screen blink</translation>
    </message>
    <message>
        <source>自动缩放</source>
        <translation>Auto zoom</translation>
    </message>
    <message>
        <source>自动抖动</source>
        <translation>Auto shake</translation>
    </message>
    <message>
        <source>其他</source>
        <translation>Other</translation>
    </message>
</context>
<context>
    <name>OvMidiKeyEditWidget</name>
    <message>
        <source>MIDI映射</source>
        <translation>MIDI Mapping</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>Note</translation>
    </message>
    <message>
        <source>CC</source>
        <translation>CC</translation>
    </message>
    <message>
        <source>亮灯：</source>
        <translation>Light:</translation>
    </message>
    <message>
        <source>值：</source>
        <translation>Value:</translation>
    </message>
    <message>
        <source>反转</source>
        <translation>Invert</translation>
    </message>
    <message>
        <source>学习</source>
        <translation>Learn</translation>
    </message>
    <message>
        <source>模式：</source>
        <translation>Mode:</translation>
    </message>
    <message>
        <source>注：面向当前选中预案组</source>
        <translation>Note: applies to the selected pre-plan group</translation>
    </message>
    <message>
        <source>相对值</source>
        <translation>Relative</translation>
    </message>
    <message>
        <source>绝对值</source>
        <translation>Absolute</translation>
    </message>
    <message>
        <source>范围： </source>
        <translation>Range: </translation>
    </message>
    <message>
        <source>通道：</source>
        <translation>Channel:</translation>
    </message>
    <message>
        <source>钢琴模式</source>
        <translation>Piano mode</translation>
    </message>
    <message>
        <source>颜色选择</source>
        <translation>Choose Colour</translation>
    </message>
</context>
<context>
    <name>OvMidiOutColorsWidget</name>
    <message>
        <source>颜色</source>
        <translation>Colour</translation>
    </message>
</context>
<context>
    <name>OvMirrorEffectPanelBody</name>
    <message>
        <source>水平</source>
        <translation>H flip</translation>
    </message>
    <message>
        <source>垂直</source>
        <translation>V flip</translation>
    </message>
</context>
<context>
    <name>OvMonitorCustomSplitWidget</name>
    <message>
        <source>OvMonitorCustomSplitWidget</source>
        <translation>Custom split</translation>
    </message>
    <message>
        <source>行:</source>
        <translation>Rows:</translation>
    </message>
    <message>
        <source>列:</source>
        <translation>Columns:</translation>
    </message>
    <message>
        <source>屏幕过多会影响渲染性能</source>
        <translation>Many screens slow down rendering</translation>
    </message>
</context>
<context>
    <name>OvMonitorEditWidget</name>
    <message>
        <source>添加显示口</source>
        <translation>Add output</translation>
    </message>
    <message>
        <source>显示口</source>
        <translation>Outputs</translation>
    </message>
    <message>
        <source>屏幕</source>
        <translation>Screen</translation>
    </message>
    <message>
        <source>  显示口与屏映射关系编辑  </source>
        <translation>  Outputs and screen mapping  </translation>
    </message>
    <message>
        <source>  屏实际布局编辑  </source>
        <translation>  Screen layout  </translation>
    </message>
    <message>
        <source>名称:</source>
        <translation>Name:</translation>
    </message>
    <message>
        <source>本地</source>
        <translation>Local</translation>
    </message>
    <message>
        <source>显示标识</source>
        <translation>Show marks</translation>
    </message>
    <message>
        <source>显示机:</source>
        <translation>Machine:</translation>
    </message>
    <message>
        <source>密码:</source>
        <translation>Password:</translation>
    </message>
    <message>
        <source>发现</source>
        <translation>Find</translation>
    </message>
    <message>
        <source>显卡输出:</source>
        <translation>Output:</translation>
    </message>
    <message>
        <source>拼接模式：</source>
        <translation>Splicing:</translation>
    </message>
    <message>
        <source>位置:</source>
        <translation>Position:</translation>
    </message>
    <message>
        <source>物理显示</source>
        <translation>Physical</translation>
    </message>
    <message>
        <source>旋转:</source>
        <translation>Rotation:</translation>
    </message>
    <message>
        <source>校正:</source>
        <translation>Correction:</translation>
    </message>
    <message>
        <source>校正(Alt+双击)</source>
        <translation>Correct (Alt+double-click)</translation>
    </message>
    <message>
        <source>融合文件:</source>
        <translation>Blend file:</translation>
    </message>
    <message>
        <source>选择</source>
        <translation>Choose</translation>
    </message>
    <message>
        <source> 度</source>
        <translation> °</translation>
    </message>
    <message>
        <source>显示尺寸:</source>
        <translation>Size:</translation>
    </message>
    <message>
        <source>无</source>
        <translation>None</translation>
    </message>
    <message>
        <source>本机</source>
        <translation>this machine</translation>
    </message>
    <message>
        <source>未绑定</source>
        <translation>unbound</translation>
    </message>
    <message>
        <source>屏幕联动</source>
        <translation>Link screens</translation>
    </message>
    <message>
        <source>实时画布预览</source>
        <translation>Live canvas preview</translation>
    </message>
    <message>
        <source>显示口设备名称最多为15个字符</source>
        <translation>An output name has at most 15 characters</translation>
    </message>
    <message>
        <source>按左边重置</source>
        <translation>Reset from the mapping</translation>
    </message>
    <message>
        <source>Monitor</source>
        <translation>Monitor</translation>
    </message>
    <message>
        <source>W2</source>
        <translation>W2</translation>
    </message>
    <message>
        <source>W</source>
        <translation>W</translation>
    </message>
    <message>
        <source>H</source>
        <translation>H</translation>
    </message>
    <message>
        <source>X</source>
        <translation>X</translation>
    </message>
    <message>
        <source>Y</source>
        <translation>Y</translation>
    </message>
    <message>
        <source>屏幕名称重复</source>
        <translation>Duplicate screen name</translation>
    </message>
    <message>
        <source>显示口名称重复</source>
        <translation>The output name is already taken</translation>
    </message>
    <message>
        <source>设备名称为空</source>
        <translation>Empty device name</translation>
    </message>
    <message>
        <source>修改后的设备名称为空,系统已置为原名称</source>
        <translation>The new device name is empty; the previous name has been restored</translation>
    </message>
    <message>
        <source>-已绑定</source>
        <translation>-bound</translation>
    </message>
    <message>
        <source>主屏,不推荐</source>
        <translation>primary,not advised</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Notice</translation>
    </message>
    <message>
        <source>请选中显示口再分屏!</source>
        <translation>Select an output before splitting it!</translation>
    </message>
    <message>
        <source>自定义分屏</source>
        <translation>Custom split</translation>
    </message>
    <message>
        <source>Scalable融合</source>
        <translation>Scalable blending</translation>
    </message>
    <message>
        <source>当前未选择屏幕</source>
        <translation>No screen is selected</translation>
    </message>
    <message>
        <source>导入</source>
        <translation>Import</translation>
    </message>
    <message>
        <source>Scalable</source>
        <translation>Scalable</translation>
    </message>
    <message>
        <source>显示端</source>
        <translation>Display station</translation>
    </message>
    <message>
        <source>关闭标识</source>
        <translation>Hide marks</translation>
    </message>
    <message>
        <source>几何校正与融合编辑</source>
        <translation>the warp and blend editor</translation>
    </message>
    <message>
        <source>异形LED编辑</source>
        <translation>the special-shape LED editor</translation>
    </message>
    <message>
        <source>校正</source>
        <translation>Correction</translation>
    </message>
    <message>
        <source>四点编辑</source>
        <translation>Corner editing</translation>
    </message>
    <message>
        <source>几何校正融合</source>
        <translation>Warp and blend</translation>
    </message>
    <message>
        <source>异形LED</source>
        <translation>Special-shape LED</translation>
    </message>
    <message>
        <source>屏幕</source>
        <comment>stem of default screen names</comment>
        <translation>Screen</translation>
    </message>
</context>
<context>
    <name>OvMonitorEditWidgetW6</name>
    <message>
        <source>选择W6端口</source>
        <translation>W6 ports</translation>
    </message>
    <message>
        <source>输入</source>
        <translation>Inputs</translation>
    </message>
    <message>
        <source>输出</source>
        <translation>Outputs</translation>
    </message>
    <message>
        <source>监视</source>
        <translation>Mon</translation>
    </message>
    <message>
        <source>控制</source>
        <translation>Control</translation>
    </message>
    <message>
        <source>输出分辨率</source>
        <translation>Resolution</translation>
    </message>
    <message>
        <source>W</source>
        <translation>W</translation>
    </message>
    <message>
        <source>H</source>
        <translation>H</translation>
    </message>
    <message>
        <source>X</source>
        <translation>X</translation>
    </message>
    <message>
        <source>Y</source>
        <translation>Y</translation>
    </message>
    <message>
        <source>输出口布局设计</source>
        <translation>Output layout</translation>
    </message>
    <message>
        <source>当前选中：</source>
        <translation>Selected:</translation>
    </message>
    <message>
        <source>输入1-C</source>
        <translation>Input 1-C</translation>
    </message>
    <message>
        <source>设置本口为备份口 备份对象：</source>
        <translation>Backup of:</translation>
    </message>
    <message>
        <source>无绑定</source>
        <translation>None</translation>
    </message>
    <message>
        <source>显示口1</source>
        <translation>Output 1</translation>
    </message>
    <message>
        <source>显示口2</source>
        <translation>Output 2</translation>
    </message>
    <message>
        <source>设置有效区域</source>
        <translation>Valid area</translation>
    </message>
    <message>
        <source>亮度:</source>
        <translation>Brightness:</translation>
    </message>
    <message>
        <source>对比度:</source>
        <translation>Contrast:</translation>
    </message>
    <message>
        <source>启用输出</source>
        <translation>Enable output</translation>
    </message>
    <message>
        <source>显示名称:</source>
        <translation>Name:</translation>
    </message>
    <message>
        <source>左侧屏幕</source>
        <translation>Left screen</translation>
    </message>
    <message>
        <source>显示位置：</source>
        <translation>Position:</translation>
    </message>
    <message>
        <source>显示尺寸：</source>
        <translation>Size:</translation>
    </message>
    <message>
        <source>分辨率 1920*1080</source>
        <translation>Resolution 1920*1080</translation>
    </message>
    <message>
        <source>分辨率 %1*%2</source>
        <translation>Resolution %1*%2</translation>
    </message>
    <message>
        <source>输入模式：</source>
        <translation>Input mode:</translation>
    </message>
    <message>
        <source>普通接入</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>J4接入</source>
        <translation>J4</translation>
    </message>
    <message>
        <source>显示口</source>
        <translation>Output</translation>
    </message>
    <message>
        <source>信号有效模式：</source>
        <translation>Signal mode:</translation>
    </message>
    <message>
        <source>Orvane模式</source>
        <translation>Orvane mode</translation>
    </message>
    <message>
        <source>OviR模式</source>
        <translation>OviR mode</translation>
    </message>
    <message>
        <source>设置热备份</source>
        <translation>Hot backup</translation>
    </message>
    <message>
        <source>选择备份口</source>
        <translation>Choose the backup port</translation>
    </message>
    <message>
        <source>输入口</source>
        <translation>Input port</translation>
    </message>
    <message>
        <source>自定义EDID</source>
        <translation>Custom EDID</translation>
    </message>
    <message>
        <source>默认模式</source>
        <translation>Default mode</translation>
    </message>
    <message>
        <source>分辨率模式</source>
        <translation>Resolution mode</translation>
    </message>
    <message>
        <source>OvIR模式</source>
        <translation>OvIR mode</translation>
    </message>
    <message>
        <source>所有输入口</source>
        <translation>All inputs</translation>
    </message>
</context>
<context>
    <name>OvMonitorManager</name>
    <message>
        <source>Monitor</source>
        <translation>Monitor</translation>
    </message>
    <message>
        <source>屏幕</source>
        <translation>Screen</translation>
    </message>
    <message>
        <source>NDI发送</source>
        <translation>NDI send</translation>
    </message>
    <message>
        <source>Spout发送</source>
        <translation>Spout send</translation>
    </message>
    <message>
        <source>直播推流-rtmp</source>
        <translation>Live stream - RTMP</translation>
    </message>
</context>
<context>
    <name>OvMonitorNDISettingPanel</name>
    <message>
        <source>名称</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>分辨率</source>
        <translation>Resolution</translation>
    </message>
    <message>
        <source>帧率</source>
        <translation>Frame rate</translation>
    </message>
    <message>
        <source>发送</source>
        <translation>Send</translation>
    </message>
    <message>
        <source>OvMonitorNDISettingDlg</source>
        <translation>OvMonitorNDISettingDlg</translation>
    </message>
    <message>
        <source>显示口列表</source>
        <translation>Display port list</translation>
    </message>
</context>
<context>
    <name>OvMonitorPushStreamItem</name>
    <message>
        <source>错误</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>无法连接到服务器</source>
        <translation>Cannot connect to the server</translation>
    </message>
</context>
<context>
    <name>OvMonitorRowDelegate</name>
    <message>
        <source>删除屏幕</source>
        <translation>Delete screen</translation>
    </message>
    <message>
        <source>删除显示口</source>
        <translation>Delete output</translation>
    </message>
    <message>
        <source>显示口可视</source>
        <translation>Output shown</translation>
    </message>
    <message>
        <source>显示口不可视</source>
        <translation>Output hidden</translation>
    </message>
</context>
<context>
    <name>OvMosaicEffectPanelBody</name>
    <message>
        <source>X：</source>
        <translation>X:</translation>
    </message>
    <message>
        <source>Y：</source>
        <translation>Y:</translation>
    </message>
    <message>
        <source>宽：</source>
        <translation>Width:</translation>
    </message>
    <message>
        <source>高：</source>
        <translation>Height:</translation>
    </message>
    <message>
        <source>水平块数：</source>
        <translation>Columns:</translation>
    </message>
    <message>
        <source>垂直块数：</source>
        <translation>Rows:</translation>
    </message>
</context>
<context>
    <name>OvNDISenderDlg</name>
    <message>
        <source>资源名称：</source>
        <translation>Media name:</translation>
    </message>
    <message>
        <source>选择设备</source>
        <translation>Source</translation>
    </message>
    <message>
        <source>刷新</source>
        <translation>Refresh</translation>
    </message>
    <message>
        <source>NDI runtime not available</source>
        <translation>NDI runtime not available</translation>
    </message>
    <message>
        <source>IP</source>
        <translation>Address</translation>
    </message>
    <message>
        <source>名称</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>NDI网络屏幕</source>
        <translation>NDI network screen</translation>
    </message>
</context>
<context>
    <name>OvNetData</name>
    <message>
        <source>控制端</source>
        <translation>Control station</translation>
    </message>
    <message>
        <source>主端</source>
        <translation>Master</translation>
    </message>
    <message>
        <source>备端</source>
        <translation>Backup</translation>
    </message>
    <message>
        <source>从端</source>
        <translation>Slave</translation>
    </message>
    <message>
        <source>显示端</source>
        <translation>Display station</translation>
    </message>
</context>
<context>
    <name>OvNetwrokStatusPanel</name>
    <message>
        <source>多联机</source>
        <translation>Stations</translation>
    </message>
    <message>
        <source>网内其他发现</source>
        <translation>Others on the network</translation>
    </message>
    <message>
        <source>身份</source>
        <translation>Identity</translation>
    </message>
    <message>
        <source>设备名</source>
        <translation>Device name</translation>
    </message>
    <message>
        <source>IP</source>
        <translation>IP</translation>
    </message>
    <message>
        <source>当前工作模式</source>
        <translation>Current work mode</translation>
    </message>
    <message>
        <source>工作模式</source>
        <translation>Work mode</translation>
    </message>
    <message>
        <source>版本</source>
        <translation>Version</translation>
    </message>
    <message>
        <source>状态</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>操作</source>
        <translation>Actions</translation>
    </message>
    <message>
        <source>本机</source>
        <translation>This machine</translation>
    </message>
    <message>
        <source>正常</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>本机伺服器未连接，操作没有发出。请确认本机伺服器正在运行。</source>
        <translation>The local daemon is not linked, so nothing was sent. Make sure the local daemon is running.</translation>
    </message>
    <message>
        <source>远程重启设备</source>
        <translation>Restart the machine</translation>
    </message>
    <message>
        <source>确认重启?</source>
        <translation>Restart it?</translation>
    </message>
    <message>
        <source>远程关闭设备</source>
        <translation>Shut the machine down</translation>
    </message>
    <message>
        <source>确认关闭?</source>
        <translation>Shut it down?</translation>
    </message>
    <message>
        <source>远程重启程序</source>
        <translation>Restart the program</translation>
    </message>
    <message>
        <source>远程启动程序</source>
        <translation>Start the program</translation>
    </message>
    <message>
        <source>远程启动VNC</source>
        <translation>Start VNC</translation>
    </message>
    <message>
        <source>远程关闭VNC</source>
        <translation>Stop VNC</translation>
    </message>
    <message>
        <source>确认启动?</source>
        <translation>Start it?</translation>
    </message>
    <message>
        <source>录入访问密码</source>
        <translation>Enter access password</translation>
    </message>
    <message>
        <source>查看日志</source>
        <translation>View logs</translation>
    </message>
    <message>
        <source>无法打开日志文件夹“%1”。</source>
        <translation>The log folder “%1” could not be opened.</translation>
    </message>
    <message>
        <source>日志信息面板</source>
        <translation>Log browser</translation>
    </message>
    <message>
        <source>远程升级</source>
        <translation>Remote upgrade</translation>
    </message>
    <message>
        <source>请选择安装包</source>
        <translation>Choose the installer</translation>
    </message>
    <message>
        <source>安装包 (*.run)</source>
        <translation>Installers (*.run)</translation>
    </message>
    <message>
        <source>安装包“%1”旁没有它的签名文件（%2），对方不会安装未签名的安装包。</source>
        <translation>The installer “%1” has no signature file (%2) beside it; the other machine installs no unsigned installer.</translation>
    </message>
    <message>
        <source>当前版本V%1, 确认升级到V%2?</source>
        <translation>Current version V%1. Upgrade to V%2?</translation>
    </message>
    <message>
        <source>远程升级中</source>
        <translation>Upgrading</translation>
    </message>
    <message>
        <source>远程唤醒</source>
        <translation>Wake up</translation>
    </message>
    <message>
        <source>不知道该设备的网卡地址，无法唤醒。</source>
        <translation>The machine&apos;s hardware address is unknown, so it cannot be woken.</translation>
    </message>
    <message>
        <source>网卡地址“%1”无效，唤醒包没有发出。</source>
        <translation>The hardware address “%1” is not valid; no wake-up packet was sent.</translation>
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
    <name>OvOfficeTransfer</name>
    <message>
        <source>未找到OvOfficeRunner.exe</source>
        <translation>OvOfficeRunner not found</translation>
    </message>
</context>
<context>
    <name>OvOffsetEffectPanelBody</name>
    <message>
        <source>X偏移：</source>
        <translation>X offset:</translation>
    </message>
    <message>
        <source>Y偏移：</source>
        <translation>Y offset:</translation>
    </message>
    <message>
        <source>融合：</source>
        <translation>Blend:</translation>
    </message>
</context>
<context>
    <name>OvOscKeyEditWidget</name>
    <message>
        <source>OSC映射</source>
        <translation>OSC Mapping</translation>
    </message>
    <message>
        <source>复制</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>设置</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>键值：</source>
        <translation>Address:</translation>
    </message>
</context>
<context>
    <name>OvPasswordDetectionDlg</name>
    <message>
        <source>密码：</source>
        <translation>Password:</translation>
    </message>
    <message>
        <source>提示语：</source>
        <translation>Hint:</translation>
    </message>
    <message>
        <source>密码错误!</source>
        <translation>Wrong password!</translation>
    </message>
</context>
<context>
    <name>OvPerformanceTool</name>
    <message>
        <source>(控制端)</source>
        <translation>(control end)</translation>
    </message>
    <message>
        <source>(主端)</source>
        <translation>(master)</translation>
    </message>
    <message>
        <source>(备端)</source>
        <translation>(backup)</translation>
    </message>
    <message>
        <source>(从端)</source>
        <translation>(slave)</translation>
    </message>
    <message>
        <source>(显示端)</source>
        <translation>(display end)</translation>
    </message>
    <message>
        <source>OvPerformanceTool</source>
        <translation>OvPerformanceTool</translation>
    </message>
    <message>
        <source>左移</source>
        <translation>Left</translation>
    </message>
    <message>
        <source>右移</source>
        <translation>Right</translation>
    </message>
    <message>
        <source>停止刷新</source>
        <translation>Stop refresh</translation>
    </message>
    <message>
        <source>最大化</source>
        <translation>Maximise</translation>
    </message>
    <message>
        <source>本机</source>
        <translation>This machine</translation>
    </message>
    <message>
        <source>还原</source>
        <translation>Restore</translation>
    </message>
    <message>
        <source>开始刷新</source>
        <translation>Start refresh</translation>
    </message>
</context>
<context>
    <name>OvPictureOpt</name>
    <message>
        <source>最大分辨率</source>
        <translation>Largest size</translation>
    </message>
    <message>
        <source>低于该分辨率不优化，高于该分辨率将保持比例优化，优化完成自动刷新当前输出，可能出现闪烁</source>
        <translation>Pictures up to this size are left alone; larger ones are reduced keeping their aspect ratio. Outputs refresh when done and may flicker.</translation>
    </message>
    <message>
        <source>目标分辨率</source>
        <translation>Target size</translation>
    </message>
    <message>
        <source>优化完成自动刷新当前输出,可能出现闪烁</source>
        <translation>Outputs refresh when done and may flicker.</translation>
    </message>
</context>
<context>
    <name>OvPictureProgress</name>
    <message>
        <source>素材优化</source>
        <translation>Picture optimisation</translation>
    </message>
    <message>
        <source>正在优化</source>
        <translation>Optimising</translation>
    </message>
    <message>
        <source>取消优化</source>
        <translation>Cancelling</translation>
    </message>
    <message>
        <source>优化完成</source>
        <translation>Done</translation>
    </message>
    <message>
        <source>图片源文件已丢失，无法优化</source>
        <translation>The picture&apos;s file is missing; it cannot be optimised.</translation>
    </message>
</context>
<context>
    <name>OvPlanButtons</name>
    <message>
        <source>名称:</source>
        <translation>Name:</translation>
    </message>
    <message>
        <source>名称不能为空</source>
        <translation>The name cannot be empty</translation>
    </message>
    <message>
        <source>上移</source>
        <translation>Move up</translation>
    </message>
    <message>
        <source>下移</source>
        <translation>Move down</translation>
    </message>
</context>
<context>
    <name>OvPlanRowLook</name>
    <message>
        <source>未知</source>
        <translation>Unknown</translation>
    </message>
</context>
<context>
    <name>OvPlayListPropertyWidget</name>
    <message>
        <source>次</source>
        <translation> times</translation>
    </message>
    <message>
        <source>新建列</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>时长</source>
        <translation>Duration</translation>
    </message>
</context>
<context>
    <name>OvPlayListSettingDlg</name>
    <message>
        <source>无</source>
        <translation>None</translation>
    </message>
    <message>
        <source>随机</source>
        <translation>Random</translation>
    </message>
    <message>
        <source>轮子</source>
        <translation>Wheel</translation>
    </message>
    <message>
        <source>十字</source>
        <translation>Cross</translation>
    </message>
    <message>
        <source>百叶窗-水平</source>
        <translation>Blinds - horizontal</translation>
    </message>
    <message>
        <source>百叶窗-垂直</source>
        <translation>Blinds - vertical</translation>
    </message>
    <message>
        <source>圆形</source>
        <translation>Circle</translation>
    </message>
    <message>
        <source>闭合-水平</source>
        <translation>Close - horizontal</translation>
    </message>
    <message>
        <source>闭合-垂直</source>
        <translation>Close - vertical</translation>
    </message>
    <message>
        <source>向左展开</source>
        <translation>Unfold to the left</translation>
    </message>
    <message>
        <source>向右展开</source>
        <translation>Unfold to the right</translation>
    </message>
    <message>
        <source>向下展开</source>
        <translation>Unfold downwards</translation>
    </message>
    <message>
        <source>向上展开</source>
        <translation>Unfold upwards</translation>
    </message>
    <message>
        <source>棋盘</source>
        <translation>Checkerboard</translation>
    </message>
    <message>
        <source>扇形</source>
        <translation>Fan</translation>
    </message>
    <message>
        <source>淡入</source>
        <translation>Fade in</translation>
    </message>
    <message>
        <source>淡出</source>
        <translation>Fade out</translation>
    </message>
    <message>
        <source>播放列表</source>
        <translation>Play list</translation>
    </message>
    <message>
        <source>当前进度匹配系统时间</source>
        <translation>Match the position to the system time</translation>
    </message>
    <message>
        <source>资源</source>
        <translation>Media</translation>
    </message>
    <message>
        <source>当前选中：</source>
        <translation>Selected:</translation>
    </message>
    <message>
        <source>按次数</source>
        <translation>By count</translation>
    </message>
    <message>
        <source>按时间</source>
        <translation>By duration</translation>
    </message>
    <message>
        <source>次</source>
        <translation> times</translation>
    </message>
    <message>
        <source>播放时长：</source>
        <translation>Duration:</translation>
    </message>
    <message>
        <source>统一设置后面同类素材</source>
        <translation>Same for the pictures after it</translation>
    </message>
    <message>
        <source>进场效果:</source>
        <translation>Enter effect:</translation>
    </message>
    <message>
        <source>出场效果:</source>
        <translation>Leave effect:</translation>
    </message>
    <message>
        <source>时长:</source>
        <translation>Length:</translation>
    </message>
    <message>
        <source>秒</source>
        <translation>s</translation>
    </message>
    <message>
        <source>未知</source>
        <translation>Unknown</translation>
    </message>
</context>
<context>
    <name>OvPlayerExTestDlg</name>
    <message>
        <source>媒体文件路径</source>
        <translation>Media file path</translation>
    </message>
    <message>
        <source>浏览...</source>
        <translation>Browse...</translation>
    </message>
    <message>
        <source>选择媒体文件</source>
        <translation>Choose a media file</translation>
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
        <source>播放器内核不可用</source>
        <translation>The player core is not available</translation>
    </message>
    <message>
        <source>无法打开：%1</source>
        <translation>Cannot open: %1</translation>
    </message>
</context>
<context>
    <name>OvPositiveTime</name>
    <message>
        <source>倒计时长：</source>
        <translation>Count-down length:</translation>
    </message>
    <message>
        <source>停止</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>分</source>
        <translation>min</translation>
    </message>
    <message>
        <source>分钟</source>
        <translation>min</translation>
    </message>
    <message>
        <source>到达时间已过，计时将从零开始；可改为以后的时间。</source>
        <translation>The arrival time has passed: the timer starts from zero. Choose a later time to change it.</translation>
    </message>
    <message>
        <source>到达时间：</source>
        <translation>Arrival time:</translation>
    </message>
    <message>
        <source>加粗:</source>
        <translation>Bold:</translation>
    </message>
    <message>
        <source>单行显示</source>
        <translation>Single line</translation>
    </message>
    <message>
        <source>名称：     </source>
        <translation>Name:</translation>
    </message>
    <message>
        <source>固定文字： </source>
        <translation>Fixed text:</translation>
    </message>
    <message>
        <source>天</source>
        <translation>d</translation>
    </message>
    <message>
        <source>天 00:00:00</source>
        <translation>d 00:00:00</translation>
    </message>
    <message>
        <source>天 00小时00分钟00秒</source>
        <translation>d 00h00min00s</translation>
    </message>
    <message>
        <source>将文本加粗</source>
        <translation>Makes the text bold</translation>
    </message>
    <message>
        <source>小时</source>
        <translation>h</translation>
    </message>
    <message>
        <source>已开始</source>
        <translation>Started</translation>
    </message>
    <message>
        <source>时</source>
        <translation>h</translation>
    </message>
    <message>
        <source>显示模式：</source>
        <translation>Display:</translation>
    </message>
    <message>
        <source>显示风格：</source>
        <translation>Style:</translation>
    </message>
    <message>
        <source>正计时长：</source>
        <translation>Count-up length:</translation>
    </message>
    <message>
        <source>相对时间</source>
        <translation>Relative time</translation>
    </message>
    <message>
        <source>秒</source>
        <translation>s</translation>
    </message>
    <message>
        <source>结束模式：</source>
        <translation>At the end:</translation>
    </message>
    <message>
        <source>绝对时间</source>
        <translation>Absolute time</translation>
    </message>
    <message>
        <source>继续</source>
        <translation>Continue</translation>
    </message>
    <message>
        <source>背景</source>
        <translation>Background</translation>
    </message>
    <message>
        <source>自定义</source>
        <translation>Custom</translation>
    </message>
    <message>
        <source>计时</source>
        <translation>Timer</translation>
    </message>
    <message>
        <source>计时方式：</source>
        <translation>Timing:</translation>
    </message>
    <message>
        <source>起始时间在以后，计时尚未开始；可改为以前的时间。</source>
        <translation>The start time lies ahead: the timer has not started. Choose an earlier time to change it.</translation>
    </message>
    <message>
        <source>起始时间：</source>
        <translation>Start time:</translation>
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
    <name>OvPrePlanGroupWidget</name>
    <message>
        <source>主KV</source>
        <translation>Main KV</translation>
    </message>
    <message>
        <source>预案组%1</source>
        <translation>Pre-plan group %1</translation>
    </message>
    <message>
        <source>播放预案</source>
        <translation>Play pre-plans</translation>
    </message>
    <message>
        <source>删除预案分组</source>
        <translation>Delete pre-plan group</translation>
    </message>
    <message>
        <source>删除分组</source>
        <translation>Delete group</translation>
    </message>
    <message>
        <source>删除分组将同时删除其下预案，
是否继续执行?</source>
        <translation>Deleting the group also deletes its pre-plans.
Go on?</translation>
    </message>
    <message>
        <source>删除分组将同时删除其下媒体资源，
是否继续执行?</source>
        <translation>Deleting the group also deletes its media.
Go on?</translation>
    </message>
    <message>
        <source>新建分组</source>
        <translation>New group</translation>
    </message>
</context>
<context>
    <name>OvPrePlanInfoPage</name>
    <message>
        <source>节目名称</source>
        <translation>Program name</translation>
    </message>
    <message>
        <source>子节目名称</source>
        <translation>Sub-program name</translation>
    </message>
    <message>
        <source>主KV名称</source>
        <translation>Main KV name</translation>
    </message>
    <message>
        <source>预案名称</source>
        <translation>Pre-plan name</translation>
    </message>
    <message>
        <source>快捷键&#x3000;</source>
        <translation>Shortcut</translation>
    </message>
    <message>
        <source>淡入</source>
        <translation>Fade in</translation>
    </message>
    <message>
        <source>秒</source>
        <translation>s</translation>
    </message>
    <message>
        <source>淡出</source>
        <translation>Fade out</translation>
    </message>
    <message>
        <source>播放模式</source>
        <translation>Play mode</translation>
    </message>
    <message>
        <source>主节目</source>
        <translation>Main program</translation>
    </message>
    <message>
        <source>插播</source>
        <translation>Insert</translation>
    </message>
    <message>
        <source>发送时间码</source>
        <translation>Send time code</translation>
    </message>
    <message>
        <source>偏移时间：</source>
        <translation>Offset:</translation>
    </message>
    <message>
        <source>循环，周期：</source>
        <translation>Loop, period:</translation>
    </message>
    <message>
        <source>文件列表</source>
        <translation>File list</translation>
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
    <name>OvProduceVideoDlg</name>
    <message>
        <source>OvProduceVideoDlg</source>
        <translation>Make video</translation>
    </message>
    <message>
        <source>导出成功!</source>
        <translation>Exported!</translation>
    </message>
    <message>
        <source>截图失败!</source>
        <translation>Screenshot failed!</translation>
    </message>
    <message>
        <source>存在无效对象</source>
        <translation>Invalid objects</translation>
    </message>
    <message>
        <source>生成视频参数错误，无法生成影片!</source>
        <translation>The video settings are wrong: no video can be made!</translation>
    </message>
    <message>
        <source>合成只支持实时画布！</source>
        <translation>Only the real-time stage can be recorded!</translation>
    </message>
    <message>
        <source>没有当前节目，无法合成。</source>
        <translation>There is no current program to compose.</translation>
    </message>
    <message>
        <source>播放核心无法开始编码，合成已停止。</source>
        <translation>The player core could not start encoding: the compose has stopped.</translation>
    </message>
    <message>
        <source>节目未能在3秒内加载，合成已停止。</source>
        <translation>The program did not load within 3 seconds: the compose has stopped.</translation>
    </message>
    <message>
        <source>打开目录</source>
        <translation>Open folder</translation>
    </message>
    <message>
        <source>生成的影片文件不存在!</source>
        <translation>The video file does not exist!</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>OvProgFileQuickSettingDlg</name>
    <message>
        <source>参数设置</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>更新</source>
        <translation>Update</translation>
    </message>
</context>
<context>
    <name>OvProgStatePanel</name>
    <message>
        <source>OvProgStatePanel</source>
        <translation>Program state</translation>
    </message>
    <message>
        <source>节目名称</source>
        <translation>Program name</translation>
    </message>
</context>
<context>
    <name>OvProgramDeviceFileItem</name>
    <message>
        <source>默认</source>
        <translation>Default</translation>
    </message>
</context>
<context>
    <name>OvProgramEchoContainer</name>
    <message>
        <source>复制输出到预编</source>
        <translation>Copy output to pre-edit</translation>
    </message>
    <message>
        <source>暂停</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>播放</source>
        <translation>Play</translation>
    </message>
    <message>
        <source>停止</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>静音</source>
        <translation>Mute</translation>
    </message>
    <message>
        <source>黑屏</source>
        <translation>Black screen</translation>
    </message>
</context>
<context>
    <name>OvProgramEditWidget</name>
    <message>
        <source>屏幕管理</source>
        <translation>Screen management</translation>
    </message>
    <message>
        <source>屏幕列表</source>
        <translation>Screen list</translation>
    </message>
    <message>
        <source>实时模式</source>
        <translation>Live mode</translation>
    </message>
    <message>
        <source>预编模式</source>
        <translation>Pre-edit mode</translation>
    </message>
    <message>
        <source>节目名称</source>
        <translation>Program name</translation>
    </message>
    <message>
        <source>MTC发送:</source>
        <translation>MTC send:</translation>
    </message>
    <message>
        <source>已打开合成区域编辑</source>
        <translation>Composition area editing is on</translation>
    </message>
    <message>
        <source>自动填充屏幕</source>
        <translation>Fill screens</translation>
    </message>
    <message>
        <source>拖拽画布</source>
        <translation>Drag the canvas</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Notice</translation>
    </message>
    <message>
        <source>当前黑屏中，请解除黑屏后再操作!</source>
        <translation>The output is black: release the black screen first!</translation>
    </message>
    <message>
        <source>本机</source>
        <translation>This machine</translation>
    </message>
    <message>
        <source>黑屏</source>
        <translation>Black screen</translation>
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
        <source>静音</source>
        <translation>Mute</translation>
    </message>
    <message>
        <source>音量</source>
        <translation>Volume</translation>
    </message>
    <message>
        <source>另存为主KV</source>
        <translation>Save as main KV</translation>
    </message>
    <message>
        <source>主KV名称 :</source>
        <translation>Main KV name :</translation>
    </message>
    <message>
        <source>另存为节目</source>
        <translation>Save as program</translation>
    </message>
    <message>
        <source>节目名称 :</source>
        <translation>Program name :</translation>
    </message>
    <message>
        <source>另存为播放预案</source>
        <translation>Save as pre-plan</translation>
    </message>
    <message>
        <source>预案名称 :</source>
        <translation>Pre-plan name :</translation>
    </message>
    <message>
        <source>输出并播放</source>
        <translation>Output and play</translation>
    </message>
    <message>
        <source>输出并暂停</source>
        <translation>Output and pause</translation>
    </message>
    <message>
        <source>W6屏幕管理</source>
        <translation>W6 screen management</translation>
    </message>
    <message>
        <source>无屏幕</source>
        <translation>No screen</translation>
    </message>
    <message>
        <source>调用%1%2</source>
        <translation>Call %1%2</translation>
    </message>
    <message>
        <source>未关联主KV</source>
        <translation>No main KV bound</translation>
    </message>
    <message>
        <source>主KV</source>
        <translation>Main KV</translation>
    </message>
    <message>
        <source>节目</source>
        <translation>program</translation>
    </message>
    <message>
        <source>预案</source>
        <translation>pre-plan</translation>
    </message>
    <message>
        <source>批量生成%1</source>
        <translation>Make %1s in a batch</translation>
    </message>
    <message>
        <source>目标位置不支持批量替换生成%1</source>
        <translation>The target does not support making %1s in a batch</translation>
    </message>
    <message>
        <source>目前仅支持图片、视频、office、采集卡、NDI、截屏、自定义表格、
网络流素材类型批量生成%3,您当前选中了%1个素材,支持批量替换的素材个数为%2,
是否批量生成%4?</source>
        <translation>Only pictures, videos, office documents, capture cards, NDI, screen captures, custom tables and
network streams can be made into %3s in a batch. You chose %1 media, %2 of which can be used;
make %4s in a batch?</translation>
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
        <source>素材</source>
        <translation>Media</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>画布处于锁定状态，不能执行删除操作!</source>
        <translation>The canvas is locked; nothing can be deleted!</translation>
    </message>
    <message>
        <source>媒体被锁定，无法删除!</source>
        <translation>The media is locked and cannot be deleted!</translation>
    </message>
    <message>
        <source>删除完成，锁定状态媒体不支持删除!</source>
        <translation>Deleted; locked media cannot be deleted!</translation>
    </message>
    <message>
        <source>更新预案</source>
        <translation>Update pre-plan</translation>
    </message>
    <message>
        <source>当前无关联的预案，无法快捷更新</source>
        <translation>No pre-plan is associated; no quick update</translation>
    </message>
    <message>
        <source>已设置预案跳转文件，不支持设置其它文件为主文件</source>
        <translation>A pre-plan jump file is set; no other file can be the main file</translation>
    </message>
    <message>
        <source>该入口未能生成媒体，未添加</source>
        <translation>This entry made no media item: nothing was added</translation>
    </message>
    <message>
        <source>当前画布没有节目，未添加媒体</source>
        <translation>The canvas has no program: the media was not added</translation>
    </message>
    <message>
        <source>当前节目没有图层，未添加媒体</source>
        <translation>The current program has no layer: the media was not added</translation>
    </message>
    <message>
        <source>本进程不能编辑节目，未添加媒体</source>
        <translation>This process cannot edit programs: the media was not added</translation>
    </message>
    <message>
        <source>本进程不能编辑节目，未替换媒体</source>
        <translation>This process cannot edit programs: the media was not replaced</translation>
    </message>
    <message>
        <source>没有可替换的媒体</source>
        <translation>No media to replace with</translation>
    </message>
    <message>
        <source>当前画布没有节目，未保存预案</source>
        <translation>The canvas has no program: no cue was saved</translation>
    </message>
    <message>
        <source>请先在媒体库中选择预案组，再保存预案</source>
        <translation>Choose a cue group in the media library first, then save the cue</translation>
    </message>
    <message>
        <source>预案“%1”未能保存</source>
        <translation>The cue &quot;%1&quot; could not be saved</translation>
    </message>
    <message>
        <source>切换进行中，请稍等！</source>
        <translation>A switch is running, please wait!</translation>
    </message>
    <message>
        <source>放下的位置不在画布上，未添加媒体</source>
        <translation>The drop was off the canvas: the media was not added</translation>
    </message>
</context>
<context>
    <name>OvProgramFileArgPage</name>
    <message>
        <source>声卡</source>
        <translation>Sound card</translation>
    </message>
    <message>
        <source>暂停</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>播放</source>
        <translation>Play</translation>
    </message>
    <message>
        <source>预案内已有节目发送时间码！</source>
        <translation>Another file of this cue already sends time code!</translation>
    </message>
    <message>
        <source>解锁</source>
        <translation>Unlock</translation>
    </message>
    <message>
        <source>锁定</source>
        <translation>Lock</translation>
    </message>
    <message>
        <source>上移一层</source>
        <translation>Up one layer</translation>
    </message>
    <message>
        <source>下移一层</source>
        <translation>Down one layer</translation>
    </message>
    <message>
        <source>置顶</source>
        <translation>To top</translation>
    </message>
    <message>
        <source>置底</source>
        <translation>To bottom</translation>
    </message>
    <message>
        <source>旋转设置还原</source>
        <translation>Reset rotation</translation>
    </message>
    <message>
        <source>获取当前时间</source>
        <translation>Take current time</translation>
    </message>
    <message>
        <source>还原</source>
        <translation>Reset</translation>
    </message>
    <message>
        <source>声道映射</source>
        <translation>Channels</translation>
    </message>
    <message>
        <source>设置错误</source>
        <translation>Setting error</translation>
    </message>
    <message>
        <source>该类型不支持设置播放次数！</source>
        <translation>This kind of media cannot play a set number of times!</translation>
    </message>
    <message>
        <source>播放列表不支持设置指定时长！</source>
        <translation>A play list cannot play for a set duration!</translation>
    </message>
    <message>
        <source>结束时间不能大于媒体时长！</source>
        <translation>The end time cannot be after the end of the media!</translation>
    </message>
    <message>
        <source>结束时间不能小于等于开始时间！</source>
        <translation>The end time must be after the start time!</translation>
    </message>
    <message>
        <source>开始时间不能大于结束时间！</source>
        <translation>The start time cannot be after the end time!</translation>
    </message>
    <message>
        <source>起始时间不能大于结束时间！</source>
        <translation>The start time cannot be after the end time!</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Notice</translation>
    </message>
    <message>
        <source>已设置预案跳转文件，不支持设置其它文件为主文件</source>
        <translation>A file already switches to a cue; no other file can become the main file</translation>
    </message>
    <message>
        <source>未设置声卡，请在&quot;系统设置-音频&quot;中完成</source>
        <translation>No sound card is set up; set one up in &quot;System settings - Audio&quot;</translation>
    </message>
    <message>
        <source>当前文件无音轨信息，不支持设置</source>
        <translation>This file has no audio track to map</translation>
    </message>
    <message>
        <source>媒体名称 :</source>
        <translation>Name:</translation>
    </message>
    <message>
        <source>层级调整 :</source>
        <translation>Layers:</translation>
    </message>
    <message>
        <source>媒体翻页 :</source>
        <translation>Pages:</translation>
    </message>
    <message>
        <source>上一页</source>
        <translation>Prev</translation>
    </message>
    <message>
        <source>下一页</source>
        <translation>Next</translation>
    </message>
    <message>
        <source>跳转到</source>
        <translation>Go</translation>
    </message>
    <message>
        <source>页</source>
        <translation>pg</translation>
    </message>
    <message>
        <source>基础</source>
        <translation>Base</translation>
    </message>
    <message>
        <source>已是主文件</source>
        <translation>Main file</translation>
    </message>
    <message>
        <source>设为主文件</source>
        <translation>Make main file</translation>
    </message>
    <message>
        <source>切换时从头开始播放</source>
        <translation>Play from the start when switched to</translation>
    </message>
    <message>
        <source>启用时间裁剪</source>
        <translation>Cut in time</translation>
    </message>
    <message>
        <source>输出页码,字号</source>
        <translation>Page no., size</translation>
    </message>
    <message>
        <source>显示模式:</source>
        <translation>Display:</translation>
    </message>
    <message>
        <source>实时画面</source>
        <translation>Live picture</translation>
    </message>
    <message>
        <source>预览下一页</source>
        <translation>Preview next page</translation>
    </message>
    <message>
        <source>开始页码 :</source>
        <translation>1st page:</translation>
    </message>
    <message>
        <source>自动</source>
        <translation>Auto</translation>
    </message>
    <message>
        <source>指定</source>
        <translation>Set</translation>
    </message>
    <message>
        <source>第</source>
        <translation>Page</translation>
    </message>
    <message>
        <source>开始时间 :</source>
        <translation>Start:</translation>
    </message>
    <message>
        <source>结束时间 :</source>
        <translation>End:</translation>
    </message>
    <message>
        <source>开播时间 :</source>
        <translation>Begins:</translation>
    </message>
    <message>
        <source>播放时长 :</source>
        <translation>Length:</translation>
    </message>
    <message>
        <source>播放倍速:</source>
        <translation>Speed:</translation>
    </message>
    <message>
        <source>播放模式 :</source>
        <translation>Play:</translation>
    </message>
    <message>
        <source>结束模式 :</source>
        <translation>At end:</translation>
    </message>
    <message>
        <source>音量调节 :</source>
        <translation>Volume:</translation>
    </message>
    <message>
        <source>位置 :</source>
        <translation>Position:</translation>
    </message>
    <message>
        <source>大小 :</source>
        <translation>Size:</translation>
    </message>
    <message>
        <source>旋转 :</source>
        <translation>Rotate:</translation>
    </message>
    <message>
        <source>度</source>
        <translation>°</translation>
    </message>
    <message>
        <source>透明度 :</source>
        <translation>Opacity:</translation>
    </message>
    <message>
        <source>保持比例</source>
        <translation>Keep aspect</translation>
    </message>
    <message>
        <source>透明</source>
        <translation>Transparent</translation>
    </message>
    <message>
        <source>启用Y/C伸张</source>
        <translation>Y/C stretch</translation>
    </message>
    <message>
        <source>启用透明通道</source>
        <translation>Alpha channel</translation>
    </message>
    <message>
        <source>色度调整</source>
        <translation>Colour</translation>
    </message>
    <message>
        <source>镜像</source>
        <translation>Mirror</translation>
    </message>
    <message>
        <source>裁剪</source>
        <translation>Clip</translation>
    </message>
    <message>
        <source>发送时间码</source>
        <translation>Time code</translation>
    </message>
    <message>
        <source>声卡 :</source>
        <translation>Sound card:</translation>
    </message>
    <message>
        <source>声道 :</source>
        <translation>Channels:</translation>
    </message>
    <message>
        <source>亮度：</source>
        <translation>Bright:</translation>
    </message>
    <message>
        <source>饱和度：</source>
        <translation>Satur.:</translation>
    </message>
    <message>
        <source>对比度：</source>
        <translation>Contr.:</translation>
    </message>
    <message>
        <source>水平</source>
        <translation>Horizontal</translation>
    </message>
    <message>
        <source>垂直</source>
        <translation>Vertical</translation>
    </message>
    <message>
        <source>拉伸</source>
        <translation>Fit</translation>
    </message>
    <message>
        <source>方式：</source>
        <translation>By:</translation>
    </message>
    <message>
        <source>按比例</source>
        <translation>Rate</translation>
    </message>
    <message>
        <source>按像素</source>
        <translation>Pixels</translation>
    </message>
    <message>
        <source>上：</source>
        <translation>Top:</translation>
    </message>
    <message>
        <source>下：</source>
        <translation>Bottom:</translation>
    </message>
    <message>
        <source>左：</source>
        <translation>Left:</translation>
    </message>
    <message>
        <source>右：</source>
        <translation>Right:</translation>
    </message>
    <message>
        <source>偏移时间：</source>
        <translation>Offset:</translation>
    </message>
</context>
<context>
    <name>OvProgramItem</name>
    <message>
        <source>图层</source>
        <translation>Layer</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Notice</translation>
    </message>
    <message>
        <source>节目时长不能低于%1。</source>
        <translation>The program cannot be shorter than %1.</translation>
    </message>
    <message>
        <source>修改节目时长</source>
        <translation>Change Program Duration</translation>
    </message>
    <message>
        <source>节目时长</source>
        <translation>Program duration</translation>
    </message>
</context>
<context>
    <name>OvProgramLibItemWidget</name>
    <message>
        <source>删除节目</source>
        <translation>Delete program</translation>
    </message>
    <message>
        <source>是否确定删除节目</source>
        <translation>Delete the program?</translation>
    </message>
    <message>
        <source>删除节目分组</source>
        <translation>Delete program group</translation>
    </message>
    <message>
        <source>删除子节目分组</source>
        <translation>Delete sub-program group</translation>
    </message>
    <message>
        <source>删除该分组将同时删除该分组下的节
目，是否继续删除？</source>
        <translation>Deleting this group also deletes its
programs. Delete it anyway?</translation>
    </message>
    <message>
        <source>删除该分组将同时删除该分组下的
子节目，是否继续删除？</source>
        <translation>Deleting this group also deletes its
sub-programs. Delete it anyway?</translation>
    </message>
</context>
<context>
    <name>OvProgramListItemWidget</name>
    <message>
        <source>节目名称不能为空</source>
        <translation>The program name must not be empty</translation>
    </message>
    <message>
        <source>节目组名称重复</source>
        <translation>Duplicate program group name</translation>
    </message>
    <message>
        <source>与其他节目组名称相同</source>
        <translation>Another program group has this name</translation>
    </message>
</context>
<context>
    <name>OvProgramListWidget</name>
    <message>
        <source>新建分组</source>
        <translation>New group</translation>
    </message>
    <message>
        <source>另存为节目</source>
        <translation>Save as program</translation>
    </message>
    <message>
        <source>添加子节目</source>
        <translation>Add sub-program</translation>
    </message>
</context>
<context>
    <name>OvProgramManager</name>
    <message>
        <source>预编节目</source>
        <translation>Pre-edit program</translation>
    </message>
    <message>
        <source>实时节目</source>
        <translation>Real-time program</translation>
    </message>
</context>
<context>
    <name>OvProgreamListDispItem</name>
    <message>
        <source>插播</source>
        <translation>Insert</translation>
    </message>
    <message>
        <source>调用</source>
        <translation>Call</translation>
    </message>
    <message>
        <source>停用</source>
        <translation>Revoke</translation>
    </message>
    <message>
        <source>节目名称不能为空</source>
        <translation>The program name must not be empty</translation>
    </message>
    <message>
        <source>节目名称重复</source>
        <translation>Duplicate program name</translation>
    </message>
    <message>
        <source>与其他节目名称相同</source>
        <translation>Another program has this name</translation>
    </message>
</context>
<context>
    <name>OvProject</name>
    <message>
        <source>关闭工程</source>
        <translation>Close project</translation>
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
        <source>工程名称不能包含&quot;..&quot;</source>
        <translation>The project name cannot contain &quot;..&quot;</translation>
    </message>
    <message>
        <source>新建工程</source>
        <translation>New project</translation>
    </message>
    <message>
        <source>工程模板</source>
        <translation>Template</translation>
    </message>
    <message>
        <source>选择路径</source>
        <translation>Choose folder</translation>
    </message>
    <message>
        <source>文件名称不能包含特殊字符</source>
        <translation>A file name cannot contain the characters </translation>
    </message>
    <message>
        <source>工程名称:</source>
        <translation>Project name:</translation>
    </message>
    <message>
        <source>存储路径:</source>
        <translation>Save folder:</translation>
    </message>
    <message>
        <source>工程-</source>
        <translation>Project-</translation>
    </message>
    <message>
        <source>工程名不能为空.</source>
        <translation>The project name cannot be empty.</translation>
    </message>
    <message>
        <source>工程路径不能为空.</source>
        <translation>The project folder cannot be empty.</translation>
    </message>
    <message>
        <source> 请选择文件夹</source>
        <translation> Choose a folder</translation>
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
    <name>OvPushSreamItem</name>
    <message>
        <source>无法连接到服务器</source>
        <translation>Cannot connect to the server</translation>
    </message>
</context>
<context>
    <name>OvPushStreamDlg</name>
    <message>
        <source>平台地址:</source>
        <translation>Server address:</translation>
    </message>
    <message>
        <source>推送对象:</source>
        <translation>Output:</translation>
    </message>
    <message>
        <source>分辨率:</source>
        <translation>Resolution:</translation>
    </message>
    <message>
        <source>帧率:</source>
        <translation>Frame rate:</translation>
    </message>
    <message>
        <source>码率:</source>
        <translation>Bit rate:</translation>
    </message>
    <message>
        <source>推流开关:</source>
        <translation>Push:</translation>
    </message>
    <message>
        <source>请确保地址正确, 网络正常, 防火墙不会阻止连接</source>
        <translation>Make sure the address is right, the network works and no firewall blocks the connection</translation>
    </message>
    <message>
        <source>请填写推流地址</source>
        <translation>Enter the address to push to</translation>
    </message>
    <message>
        <source>推流地址须以 rtmp:// 或 rtmps:// 开头</source>
        <translation>The push address must begin with rtmp:// or rtmps://</translation>
    </message>
    <message>
        <source>直播推流-rtmp</source>
        <translation>Live stream - RTMP</translation>
    </message>
    <message>
        <source>无</source>
        <translation>None</translation>
    </message>
</context>
<context>
    <name>OvRemoteModuleList</name>
    <message>
        <source>服务器</source>
        <translation>Server</translation>
    </message>
</context>
<context>
    <name>OvRemoteStartApp</name>
    <message>
        <source>重启后程序运行：</source>
        <translation>After the restart run:</translation>
    </message>
    <message>
        <source>启动：</source>
        <translation>Start:</translation>
    </message>
    <message>
        <source>主程序</source>
        <translation>Main program</translation>
    </message>
    <message>
        <source>显示端</source>
        <translation>Display end</translation>
    </message>
    <message>
        <source>工作模式：</source>
        <translation>Work mode:</translation>
    </message>
    <message>
        <source>主端</source>
        <translation>Master</translation>
    </message>
    <message>
        <source>备端</source>
        <translation>Backup</translation>
    </message>
    <message>
        <source>从端</source>
        <translation>Slave</translation>
    </message>
</context>
<context>
    <name>OvRemoteUpgradeApp</name>
    <message>
        <source>传输失败</source>
        <translation>Transfer failed</translation>
    </message>
    <message>
        <source>对方未安装：%1</source>
        <translation>Not installed there: %1</translation>
    </message>
    <message>
        <source>安装包被拒绝</source>
        <translation>the installer was refused</translation>
    </message>
    <message>
        <source>安装包传输中 %1%</source>
        <translation>Sending the installer %1%</translation>
    </message>
    <message>
        <source>安装预处理...</source>
        <translation>Preparing the installation...</translation>
    </message>
    <message>
        <source>安装中，请等待安装完成.</source>
        <translation>Installing; wait for the installation to finish.</translation>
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
        <translation>Own:</translation>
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
        <translation>Switch:</translation>
    </message>
    <message>
        <source>停留时长：</source>
        <translation>Stay:</translation>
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
    <name>OvScaleshakeEffectPanelBody</name>
    <message>
        <source>频率：</source>
        <translation>Frequency:</translation>
    </message>
    <message>
        <source>倍数：</source>
        <translation>Strength:</translation>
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
    <name>OvScreenCapatureWidget</name>
    <message>
        <source>本地截屏</source>
        <translation>Screen capture</translation>
    </message>
    <message>
        <source>名称：</source>
        <translation>Name:</translation>
    </message>
    <message>
        <source>屏幕：</source>
        <translation>Screen:</translation>
    </message>
    <message>
        <source>区域：</source>
        <translation>Area:</translation>
    </message>
    <message>
        <source>全屏</source>
        <translation>Full screen</translation>
    </message>
    <message>
        <source>选中区域</source>
        <translation>Region</translation>
    </message>
    <message>
        <source>捕获</source>
        <translation>Capture</translation>
    </message>
    <message>
        <source>捕获区域:</source>
        <translation>Captured area:</translation>
    </message>
    <message>
        <source>-主屏</source>
        <translation>-primary</translation>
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
    <name>OvScreenblinkEffectPanelBody</name>
    <message>
        <source>红：</source>
        <translation>Red:</translation>
    </message>
    <message>
        <source>绿：</source>
        <translation>Green:</translation>
    </message>
    <message>
        <source>蓝：</source>
        <translation>Blue:</translation>
    </message>
    <message>
        <source>频率：</source>
        <translation>Frequency:</translation>
    </message>
    <message>
        <source>持续：</source>
        <translation>Duration:</translation>
    </message>
    <message>
        <source>渐变：</source>
        <translation>Fade:</translation>
    </message>
</context>
<context>
    <name>OvSelectScreenRegion</name>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>鼠标双击,确定选区!</source>
        <translation>Double-click to confirm the selection!</translation>
    </message>
</context>
<context>
    <name>OvSelectSheetDlg</name>
    <message>
        <source>Excel文档有</source>
        <translation>The workbook has </translation>
    </message>
    <message>
        <source>页,选择导入的页数!</source>
        <translation> sheets; choose the sheet to import:</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>OvSeniorRGBEffectPanelBody</name>
    <message>
        <source>中心点：</source>
        <translation>Centre:</translation>
    </message>
    <message>
        <source>左上角：</source>
        <translation>Top L:</translation>
    </message>
    <message>
        <source>右上角：</source>
        <translation>Top R:</translation>
    </message>
    <message>
        <source>左下角：</source>
        <translation>Bottom L:</translation>
    </message>
    <message>
        <source>右下角：</source>
        <translation>Bottom R:</translation>
    </message>
</context>
<context>
    <name>OvSerialPort</name>
    <message>
        <source>串口%1读错误</source>
        <translation>Serial port %1: read error</translation>
    </message>
    <message>
        <source>串口%1写错误</source>
        <translation>Serial port %1: write error</translation>
    </message>
    <message>
        <source>串口%1连接异常</source>
        <translation>Serial port %1: connection lost</translation>
    </message>
</context>
<context>
    <name>OvShadowEffectPanelBody</name>
    <message>
        <source>红：</source>
        <translation>Red:</translation>
    </message>
    <message>
        <source>绿：</source>
        <translation>Green:</translation>
    </message>
    <message>
        <source>蓝：</source>
        <translation>Blue:</translation>
    </message>
    <message>
        <source>透明度：</source>
        <translation>Opacity:</translation>
    </message>
    <message>
        <source>大小：</source>
        <translation>Size:</translation>
    </message>
    <message>
        <source>虚化值：</source>
        <translation>Softness:</translation>
    </message>
    <message>
        <source>旋转角度：</source>
        <translation>Angle:</translation>
    </message>
    <message>
        <source>距离：</source>
        <translation>Distance:</translation>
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
    <name>OvSlaveSetDlg</name>
    <message>
        <source>OvSlaveSetDlg</source>
        <translation>Slave settings</translation>
    </message>
    <message>
        <source>预案执行:</source>
        <translation>Plans:</translation>
    </message>
    <message>
        <source>按序号同步</source>
        <translation>Match by number</translation>
    </message>
    <message>
        <source>按名称同步</source>
        <translation>Match by name</translation>
    </message>
</context>
<context>
    <name>OvSoundCardWidget</name>
    <message>
        <source>第一声卡:</source>
        <translation>First sound card:</translation>
    </message>
    <message>
        <source>无</source>
        <translation>None</translation>
    </message>
    <message>
        <source>默认</source>
        <translation>Default</translation>
    </message>
    <message>
        <source>声道数</source>
        <translation>Channels</translation>
    </message>
</context>
<context>
    <name>OvSpliceProtocol</name>
    <message>
        <source>拼接器%1未确认用户设置 %2</source>
        <translation>The splicer on %1 did not confirm user mode %2</translation>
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
    <name>OvStartupWritability</name>
    <message>
        <source>磁盘已满或只读，无法保存：%1</source>
        <translation>The disk is full or read-only; these cannot be saved: %1</translation>
    </message>
</context>
<context>
    <name>OvStationWaits</name>
    <message>
        <source>本机</source>
        <translation>this station</translation>
    </message>
    <message>
        <source>%1：站点请求%2超时（%3）</source>
        <translation>%1: station request %2 timed out (%3)</translation>
    </message>
</context>
<context>
    <name>OvStatusWords</name>
    <message>
        <source>网络异常</source>
        <translation>Network fault</translation>
    </message>
    <message>
        <source>未检测到程序和伺服器</source>
        <translation>Neither program nor daemon seen</translation>
    </message>
    <message>
        <source>密码错误</source>
        <translation>Wrong password</translation>
    </message>
    <message>
        <source>未检测到程序</source>
        <translation>Program not seen</translation>
    </message>
    <message>
        <source>工作模式不匹配</source>
        <translation>Work mode does not match</translation>
    </message>
    <message>
        <source>已被%1连接</source>
        <translation>Held by %1</translation>
    </message>
    <message>
        <source>版本不匹配</source>
        <translation>Version does not match</translation>
    </message>
    <message>
        <source>未启动连接</source>
        <translation>Connection not started</translation>
    </message>
    <message>
        <source>不允许控制端接入</source>
        <translation>Control ends not allowed</translation>
    </message>
    <message>
        <source>未检测到本地伺服器</source>
        <translation>Local daemon not seen</translation>
    </message>
    <message>
        <source>未检测到伺服器</source>
        <translation>Daemon not seen</translation>
    </message>
    <message>
        <source>时钟未同步</source>
        <translation>Clock not synchronised</translation>
    </message>
    <message>
        <source>空闲</source>
        <translation>Idle</translation>
    </message>
    <message>
        <source>正常(CPU:%1% 内存:%2%)</source>
        <translation>Normal (CPU:%1% memory:%2%)</translation>
    </message>
    <message>
        <source>正常</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>参数设置</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>查看日志</source>
        <translation>View logs</translation>
    </message>
    <message>
        <source>远程升级</source>
        <translation>Remote upgrade</translation>
    </message>
    <message>
        <source>远程重启设备</source>
        <translation>Restart the machine</translation>
    </message>
    <message>
        <source>远程关闭设备</source>
        <translation>Shut the machine down</translation>
    </message>
    <message>
        <source>远程重启程序</source>
        <translation>Restart the program</translation>
    </message>
    <message>
        <source>远程启动程序</source>
        <translation>Start the program</translation>
    </message>
    <message>
        <source>远程唤醒</source>
        <translation>Wake up</translation>
    </message>
    <message>
        <source>关闭VNC-server</source>
        <translation>Stop VNC server</translation>
    </message>
    <message>
        <source>启动VNC-server</source>
        <translation>Start VNC server</translation>
    </message>
    <message>
        <source>录入访问密码</source>
        <translation>Enter access password</translation>
    </message>
</context>
<context>
    <name>OvSubGroupWidget</name>
    <message>
        <source>OvSubGroupWidget</source>
        <translation>Sub-groups</translation>
    </message>
    <message>
        <source>＋</source>
        <translation>＋</translation>
    </message>
    <message>
        <source>添加分组</source>
        <translation>Add group</translation>
    </message>
    <message>
        <source>上一页</source>
        <translation>Previous page</translation>
    </message>
    <message>
        <source>下一页</source>
        <translation>Next page</translation>
    </message>
</context>
<context>
    <name>OvSubtitle</name>
    <message>
        <source>从上往下</source>
        <translation>Top to bottom</translation>
    </message>
    <message>
        <source>从下往上</source>
        <translation>Bottom to top</translation>
    </message>
    <message>
        <source>从右向左</source>
        <translation>Right to left</translation>
    </message>
    <message>
        <source>从左向右</source>
        <translation>Left to right</translation>
    </message>
    <message>
        <source>像素</source>
        <translation>px</translation>
    </message>
    <message>
        <source>像素。</source>
        <translation> px high.</translation>
    </message>
    <message>
        <source>像素，高度为</source>
        <translation> px wide and </translation>
    </message>
    <message>
        <source>右对齐</source>
        <translation>Align right</translation>
    </message>
    <message>
        <source>固定显示</source>
        <translation>Fixed</translation>
    </message>
    <message>
        <source>宽：</source>
        <translation>W:</translation>
    </message>
    <message>
        <source>对齐文本,使其在单元格中上下居中</source>
        <translation>Centres the text vertically</translation>
    </message>
    <message>
        <source>将文本居中</source>
        <translation>Centres the text</translation>
    </message>
    <message>
        <source>将文本靠右对齐</source>
        <translation>Aligns the text to the right</translation>
    </message>
    <message>
        <source>将文本靠左对齐</source>
        <translation>Aligns the text to the left</translation>
    </message>
    <message>
        <source>居中</source>
        <translation>Centre</translation>
    </message>
    <message>
        <source>居中对齐</source>
        <translation>Middle</translation>
    </message>
    <message>
        <source>左对齐</source>
        <translation>Align left</translation>
    </message>
    <message>
        <source>底端对齐</source>
        <translation>Align bottom</translation>
    </message>
    <message>
        <source>提示：</source>
        <translation>Note:</translation>
    </message>
    <message>
        <source>提示：当前文字宽度为</source>
        <translation>Note: the text is </translation>
    </message>
    <message>
        <source>显示</source>
        <translation>Display</translation>
    </message>
    <message>
        <source>水平折叠</source>
        <translation>Fold</translation>
    </message>
    <message>
        <source>沿着底端对齐文字</source>
        <translation>Aligns the text to the bottom</translation>
    </message>
    <message>
        <source>沿顶端对齐文字</source>
        <translation>Aligns the text to the top</translation>
    </message>
    <message>
        <source>滚动方式</source>
        <translation>Scrolling</translation>
    </message>
    <message>
        <source>滚动速度</source>
        <translation>Speed</translation>
    </message>
    <message>
        <source>环形幕</source>
        <translation>Ring screen</translation>
    </message>
    <message>
        <source>背景</source>
        <translation>Background</translation>
    </message>
    <message>
        <source>自动</source>
        <translation>Automatic</translation>
    </message>
    <message>
        <source>超大字幕仅支持预览字体样式</source>
        <translation>Oversized subtitle: only the font style is previewed</translation>
    </message>
    <message>
        <source>静止</source>
        <translation>Still</translation>
    </message>
    <message>
        <source>顶端对齐</source>
        <translation>Align top</translation>
    </message>
    <message>
        <source>首尾衔接间隔</source>
        <translation>Gap between repeats</translation>
    </message>
    <message>
        <source>高：</source>
        <translation>H:</translation>
    </message>
    <message>
        <source>默认播放时长</source>
        <translation>Default duration</translation>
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
    <name>OvSwirlEffectPanelBody</name>
    <message>
        <source>中心点X：</source>
        <translation>Centre X:</translation>
    </message>
    <message>
        <source>中心点Y：</source>
        <translation>Centre Y:</translation>
    </message>
    <message>
        <source>半径：</source>
        <translation>Radius:</translation>
    </message>
    <message>
        <source>角度：</source>
        <translation>Angle:</translation>
    </message>
</context>
<context>
    <name>OvSwitchDetector</name>
    <message>
        <source>预案切换中，请稍等！</source>
        <translation>Switching pre-plans, please wait!</translation>
    </message>
    <message>
        <source>文件替换中，请稍等！</source>
        <translation>Replacing files, please wait!</translation>
    </message>
    <message>
        <source>输出切换中，请稍等！</source>
        <translation>Switching outputs, please wait!</translation>
    </message>
    <message>
        <source>黑屏切换中，请稍等！</source>
        <translation>Switching to black, please wait!</translation>
    </message>
</context>
<context>
    <name>OvSystemSettings</name>
    <message>
        <source>系统设置</source>
        <translation>System settings</translation>
    </message>
    <message>
        <source>“%1”没有回答，无法读取它的设置。</source>
        <translation>&quot;%1&quot; did not answer; its settings could not be read.</translation>
    </message>
    <message>
        <source>无法把设置发送给“%1”。</source>
        <translation>The settings could not be sent to &quot;%1&quot;.</translation>
    </message>
</context>
<context>
    <name>OvTabContainerWidget</name>
    <message>
        <source>OvTabContainerWidget</source>
        <translation>Group page</translation>
    </message>
</context>
<context>
    <name>OvTabNaviWidget</name>
    <message>
        <source>添加素材</source>
        <translation>Add media</translation>
    </message>
</context>
<context>
    <name>OvTableCellLimit</name>
    <message>
        <source>提示</source>
        <translation>Note</translation>
    </message>
</context>
<context>
    <name>OvTableEditDialog</name>
    <message>
        <source>表格</source>
        <translation>Table</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Note</translation>
    </message>
    <message>
        <source>表格无法保存：%1</source>
        <translation>The table cannot be stored: %1</translation>
    </message>
    <message>
        <source>表格数据已损坏，显示新表格：%1</source>
        <translation>The stored table is damaged; a new table is shown: %1</translation>
    </message>
</context>
<context>
    <name>OvTableForm</name>
    <message>
        <source>行列设置</source>
        <translation>Rows, columns</translation>
    </message>
    <message>
        <source>行数</source>
        <translation>Rows</translation>
    </message>
    <message>
        <source>行高</source>
        <translation>Height</translation>
    </message>
    <message>
        <source>列数</source>
        <translation>Columns</translation>
    </message>
    <message>
        <source>列宽</source>
        <translation>Width</translation>
    </message>
    <message>
        <source>其它设置</source>
        <translation>Other settings</translation>
    </message>
    <message>
        <source>插入</source>
        <translation>Insert</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>前插入行</source>
        <translation>Insert row above</translation>
    </message>
    <message>
        <source>后插入行</source>
        <translation>Insert row below</translation>
    </message>
    <message>
        <source>前插入列</source>
        <translation>Insert column left</translation>
    </message>
    <message>
        <source>后插入列</source>
        <translation>Insert column right</translation>
    </message>
    <message>
        <source>删除行</source>
        <translation>Delete rows</translation>
    </message>
    <message>
        <source>删除列</source>
        <translation>Delete columns</translation>
    </message>
    <message>
        <source>单元格数量不能高于2000</source>
        <translation>A table holds at most 2000 cells</translation>
    </message>
    <message>
        <source>表格的高度不能超过%1像素</source>
        <translation>A table is at most %1 pixels high</translation>
    </message>
    <message>
        <source>表格的宽度不能超过%1像素</source>
        <translation>A table is at most %1 pixels wide</translation>
    </message>
    <message>
        <source>字体设置</source>
        <translation>Font</translation>
    </message>
    <message>
        <source>加粗</source>
        <translation>Bold</translation>
    </message>
    <message>
        <source>将文本加粗</source>
        <translation>Make the text bold</translation>
    </message>
    <message>
        <source>斜体</source>
        <translation>Italic</translation>
    </message>
    <message>
        <source>将文本变为斜体</source>
        <translation>Make the text italic</translation>
    </message>
    <message>
        <source>下划线</source>
        <translation>Underline</translation>
    </message>
    <message>
        <source>为文本添加下划线</source>
        <translation>Underline the text</translation>
    </message>
    <message>
        <source>自动换行</source>
        <translation>Wrap</translation>
    </message>
    <message>
        <source>垂直拉伸单元格,是否启用自动换行</source>
        <translation>Whether the text wraps, stretching the cells vertically</translation>
    </message>
    <message>
        <source>颜色设置</source>
        <translation>Colours</translation>
    </message>
    <message>
        <source>背景</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>字体</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>边框</source>
        <translation>Grid</translation>
    </message>
    <message>
        <source>背景颜色</source>
        <translation>Background colour</translation>
    </message>
    <message>
        <source>点击设置背景颜色</source>
        <translation>Click to set the background colour</translation>
    </message>
    <message>
        <source>字体颜色</source>
        <translation>Text colour</translation>
    </message>
    <message>
        <source>点击设置字体颜色</source>
        <translation>Click to set the text colour</translation>
    </message>
    <message>
        <source>边框颜色</source>
        <translation>Grid colour</translation>
    </message>
    <message>
        <source>设置边框颜色</source>
        <translation>Sets the colour of the grid lines</translation>
    </message>
    <message>
        <source>对齐设置</source>
        <translation>Alignment</translation>
    </message>
    <message>
        <source>顶端对齐</source>
        <translation>Top</translation>
    </message>
    <message>
        <source>沿顶端对齐文字</source>
        <translation>Align the text to the top</translation>
    </message>
    <message>
        <source>居中对齐</source>
        <translation>Middle</translation>
    </message>
    <message>
        <source>对齐文本,使其在单元格中上下居中</source>
        <translation>Centre the text vertically in the cell</translation>
    </message>
    <message>
        <source>底端对齐</source>
        <translation>Bottom</translation>
    </message>
    <message>
        <source>沿着底端对齐文字</source>
        <translation>Align the text to the bottom</translation>
    </message>
    <message>
        <source>左对齐</source>
        <translation>Left</translation>
    </message>
    <message>
        <source>将文本靠左对齐</source>
        <translation>Align the text to the left</translation>
    </message>
    <message>
        <source>居中</source>
        <translation>Centre</translation>
    </message>
    <message>
        <source>将文本居中</source>
        <translation>Centre the text</translation>
    </message>
    <message>
        <source>右对齐</source>
        <translation>Right</translation>
    </message>
    <message>
        <source>将文本靠右对齐</source>
        <translation>Align the text to the right</translation>
    </message>
    <message>
        <source>点击按钮，可选择在当前位置插入一行或一列单元格</source>
        <translation>Insert a row or a column beside the current cell</translation>
    </message>
    <message>
        <source>点击按钮，可选择删除当前行或列</source>
        <translation>Delete the selected rows or columns</translation>
    </message>
    <message>
        <source>合并</source>
        <translation>Merge</translation>
    </message>
    <message>
        <source>合并选中的单元格</source>
        <translation>Merge the selected cells, or split a merged block</translation>
    </message>
    <message>
        <source>预览</source>
        <translation>Preview</translation>
    </message>
    <message>
        <source>预览当前编辑的表格</source>
        <translation>Preview the table being edited</translation>
    </message>
    <message>
        <source>加载</source>
        <translation>Load</translation>
    </message>
    <message>
        <source>从外部加载表格文件</source>
        <translation>Load a table file or import a workbook</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>保持当前表格数据</source>
        <translation>Save the table to a table file</translation>
    </message>
    <message>
        <source>打开文件</source>
        <translation>Open file</translation>
    </message>
    <message>
        <source>保存文件</source>
        <translation>Save file</translation>
    </message>
    <message>
        <source>表格</source>
        <translation>Tables</translation>
    </message>
    <message>
        <source>宋体</source>
        <translation>宋体</translation>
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
    <name>OvTableModel</name>
    <message>
        <source>宋体</source>
        <translation>宋体</translation>
    </message>
</context>
<context>
    <name>OvTableView</name>
    <message>
        <source>复制</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>粘贴</source>
        <translation>Paste</translation>
    </message>
    <message>
        <source>剪切</source>
        <translation>Cut</translation>
    </message>
    <message>
        <source>撤销</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>重做</source>
        <translation>Redo</translation>
    </message>
    <message>
        <source>前插入行</source>
        <translation>Insert row above</translation>
    </message>
    <message>
        <source>后插入行</source>
        <translation>Insert row below</translation>
    </message>
    <message>
        <source>前插入列</source>
        <translation>Insert column left</translation>
    </message>
    <message>
        <source>后插入列</source>
        <translation>Insert column right</translation>
    </message>
    <message>
        <source>删除行</source>
        <translation>Delete rows</translation>
    </message>
    <message>
        <source>删除列</source>
        <translation>Delete columns</translation>
    </message>
    <message>
        <source>单元格数量不能大于2000</source>
        <translation>A table holds at most 2000 cells</translation>
    </message>
    <message>
        <source>表格的高度不能超过%1像素</source>
        <translation>A table is at most %1 pixels high</translation>
    </message>
    <message>
        <source>表格的宽度不能超过%1像素</source>
        <translation>A table is at most %1 pixels wide</translation>
    </message>
    <message>
        <source>无法保存表格文件 %1：%2</source>
        <translation>Cannot save the table file %1: %2</translation>
    </message>
    <message>
        <source>无法打开表格文件 %1：%2</source>
        <translation>Cannot open the table file %1: %2</translation>
    </message>
    <message>
        <source>表格文件 %1 无法读取：%2</source>
        <translation>The table file %1 cannot be read: %2</translation>
    </message>
    <message>
        <source>表格之后还有数据</source>
        <translation>data follows the table</translation>
    </message>
    <message>
        <source>无法打开Excel</source>
        <translation>The workbook cannot be opened</translation>
    </message>
    <message>
        <source>内容过大，无法导入！！</source>
        <translation>There is too much content to import!</translation>
    </message>
    <message>
        <source>Excel文档中没有可导入的内容</source>
        <translation>The workbook holds nothing to import</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Note</translation>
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
    <name>OvTextMediaLook</name>
    <message>
        <source>下划线</source>
        <translation>Underline</translation>
    </message>
    <message>
        <source>为文本添加下划线</source>
        <translation>Underlines the text</translation>
    </message>
    <message>
        <source>加粗</source>
        <translation>Bold</translation>
    </message>
    <message>
        <source>将文本加粗</source>
        <translation>Makes the text bold</translation>
    </message>
    <message>
        <source>将文本变为斜体</source>
        <translation>Makes the text italic</translation>
    </message>
    <message>
        <source>斜体</source>
        <translation>Italic</translation>
    </message>
</context>
<context>
    <name>OvTimeClipboardPack</name>
    <message>
        <source>复制的单元没有整数的 layerIndex 或 offsettime</source>
        <translation>A copied cell has no whole-number layerIndex or offsettime</translation>
    </message>
    <message>
        <source>复制的单元早于节目开始</source>
        <translation>A copied cell starts before the program</translation>
    </message>
    <message>
        <source>复制的指令类型未知</source>
        <translation>A copied instruction is of no known kind</translation>
    </message>
    <message>
        <source>复制的单元既不是文件也不是指令</source>
        <translation>A copied cell is neither a placed file nor an instruction</translation>
    </message>
    <message>
        <source>复制的文件所用的媒体不在媒体库中</source>
        <translation>A copied file names media the library does not hold</translation>
    </message>
    <message>
        <source>复制的内容无法读取：%1</source>
        <translation>The copied cells do not read: %1</translation>
    </message>
    <message>
        <source>剪贴板中没有复制的单元</source>
        <translation>The clipboard holds no copied cell</translation>
    </message>
    <message>
        <source>剪贴板中有 %1 个单元，超过 %2 个</source>
        <translation>The clipboard holds %1 cells, more than %2</translation>
    </message>
</context>
<context>
    <name>OvTimeCodeListSetDlg</name>
    <message>
        <source>序列</source>
        <translation>Sequence</translation>
    </message>
    <message>
        <source>预案列表</source>
        <translation>Pre-plans</translation>
    </message>
    <message>
        <source>已选择预案</source>
        <translation>Chosen pre-plans</translation>
    </message>
    <message>
        <source>导入</source>
        <translation>Import</translation>
    </message>
    <message>
        <source>导入文件</source>
        <translation>Import file</translation>
    </message>
    <message>
        <source>保存时间码序列</source>
        <translation>Save time-code sequence</translation>
    </message>
    <message>
        <source>序列名称为空</source>
        <translation>The sequence name is empty</translation>
    </message>
    <message>
        <source>与其他时间码序列名称相同</source>
        <translation>Another time-code sequence has this name</translation>
    </message>
    <message>
        <source>无法读取文件</source>
        <translation>The file cannot be read</translation>
    </message>
    <message>
        <source>导入 %1 个时间，跳过 %2 行</source>
        <translation>%1 times imported, %2 lines skipped</translation>
    </message>
</context>
<context>
    <name>OvTimeCodeManager</name>
    <message>
        <source>预案序列%1</source>
        <translation>Cue sequence %1</translation>
    </message>
    <message>
        <source>预案序列</source>
        <translation>Cue sequence</translation>
    </message>
</context>
<context>
    <name>OvTimeEffect</name>
    <message>
        <source>位置</source>
        <translation>Position</translation>
    </message>
    <message>
        <source>大小</source>
        <translation>Size</translation>
    </message>
    <message>
        <source>旋转</source>
        <translation>Rotation</translation>
    </message>
    <message>
        <source>音量</source>
        <translation>Volume</translation>
    </message>
    <message>
        <source>裁剪</source>
        <translation>Crop</translation>
    </message>
    <message>
        <source>色度调整</source>
        <translation>Chroma</translation>
    </message>
    <message>
        <source>透明度</source>
        <translation>Transparency</translation>
    </message>
    <message>
        <source>羽化</source>
        <translation>Feather</translation>
    </message>
    <message>
        <source>边框</source>
        <translation>Border</translation>
    </message>
    <message>
        <source>闪屏</source>
        <translation>Screen Blink</translation>
    </message>
    <message>
        <source>自动抖动</source>
        <translation>Auto Shake</translation>
    </message>
    <message>
        <source>自动缩放</source>
        <translation>Auto Zoom</translation>
    </message>
    <message>
        <source>抠像</source>
        <translation>Keying</translation>
    </message>
    <message>
        <source>RGB校色</source>
        <translation>RGB Correction</translation>
    </message>
    <message>
        <source>万花筒</source>
        <translation>Kaleidoscope</translation>
    </message>
    <message>
        <source>鱼眼</source>
        <translation>Fisheye</translation>
    </message>
    <message>
        <source>旋涡</source>
        <translation>Swirl</translation>
    </message>
    <message>
        <source>马赛克</source>
        <translation>Mosaic</translation>
    </message>
    <message>
        <source>放大</source>
        <translation>Magnify</translation>
    </message>
    <message>
        <source>偏移</source>
        <translation>Offset</translation>
    </message>
    <message>
        <source>模糊</source>
        <translation>Blur</translation>
    </message>
    <message>
        <source>缩放模糊</source>
        <translation>Zoom Blur</translation>
    </message>
    <message>
        <source>旋转模糊</source>
        <translation>Radial Blur</translation>
    </message>
    <message>
        <source>阴影</source>
        <translation>Shadow</translation>
    </message>
    <message>
        <source>高级RGB校色</source>
        <translation>Advanced RGB Correction</translation>
    </message>
    <message>
        <source>跑马灯</source>
        <translation>Marquee</translation>
    </message>
    <message>
        <source>更多</source>
        <translation>More</translation>
    </message>
    <message>
        <source>淡入淡出</source>
        <translation>Fade In/Out</translation>
    </message>
    <message>
        <source>淡入淡出：切换效果时长为 0</source>
        <translation>Fade in/out: the switch effect length is 0</translation>
    </message>
</context>
<context>
    <name>OvTimeEffectView</name>
    <message>
        <source>无法粘贴关键点：%1</source>
        <translation>Cannot paste key points: %1</translation>
    </message>
    <message>
        <source>效果类型 %1 没有参数 %2</source>
        <translation>Effect kind %1 has no parameter %2</translation>
    </message>
</context>
<context>
    <name>OvTimeFileItem</name>
    <message>
        <source>微软雅黑</source>
        <translation>Microsoft YaHei</translation>
    </message>
</context>
<context>
    <name>OvTimeLayerItem</name>
    <message>
        <source>效果</source>
        <translation>Effects</translation>
    </message>
    <message>
        <source>显示/隐藏图层</source>
        <translation>Show/Hide Layer</translation>
    </message>
    <message>
        <source>静音/取消静音</source>
        <translation>Mute/Unmute</translation>
    </message>
    <message>
        <source>%1（%2）放在 %3</source>
        <translation>%1 (%2) lands at %3</translation>
    </message>
    <message>
        <source>停止</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>删除图层</source>
        <translation>Delete Layer</translation>
    </message>
    <message>
        <source>剪切</source>
        <translation>Cut</translation>
    </message>
    <message>
        <source>图层名不能为空！</source>
        <translation>The layer name cannot be empty!</translation>
    </message>
    <message>
        <source>图层名已经存在！</source>
        <translation>The layer name already exists!</translation>
    </message>
    <message>
        <source>复制</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Notice</translation>
    </message>
    <message>
        <source>插入图层</source>
        <translation>Insert Layer</translation>
    </message>
    <message>
        <source>插入指令</source>
        <translation>Insert Instruction</translation>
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
        <source>添加图层</source>
        <translation>Add Layer</translation>
    </message>
    <message>
        <source>粘贴</source>
        <translation>Paste</translation>
    </message>
    <message>
        <source>跳转</source>
        <translation>Jump</translation>
    </message>
</context>
<context>
    <name>OvTimeLineLayer</name>
    <message>
        <source>放下的媒体不在媒体库中，未添加</source>
        <translation>The dropped media is not in the media library; nothing was added</translation>
    </message>
</context>
<context>
    <name>OvTimeLineProgram</name>
    <message>
        <source>删除失败</source>
        <translation>Delete Failed</translation>
    </message>
    <message>
        <source>节目必须有一个图层, 无法删除！</source>
        <translation>A program must keep one layer; this layer cannot be deleted!</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Notice</translation>
    </message>
    <message>
        <source>图层非空，是否强制删除</source>
        <translation>The layer is not empty. Delete it anyway?</translation>
    </message>
    <message>
        <source>保存节目</source>
        <translation>Save Program</translation>
    </message>
    <message>
        <source>当前无关联的节目，无法保存</source>
        <translation>No program is linked to this one; it cannot be saved</translation>
    </message>
</context>
<context>
    <name>OvTimeLineWidget</name>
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
        <source>停止</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>折叠节目</source>
        <translation>Collapse Program</translation>
    </message>
    <message>
        <source>弹出节目</source>
        <translation>Pop Out Program</translation>
    </message>
</context>
<context>
    <name>OvTimePointsClipboard</name>
    <message>
        <source>剪贴板中的关键点数据不完整</source>
        <translation>The key points on the clipboard are incomplete</translation>
    </message>
    <message>
        <source>剪贴板中的关键点数据在第 %1 条记录处中断</source>
        <translation>The key points on the clipboard break off at record %1</translation>
    </message>
    <message>
        <source>第 %1 条记录的关键点数 %2 超出剩余数据</source>
        <translation>Record %1 claims %2 key points, more than the data left holds</translation>
    </message>
    <message>
        <source>第 %1 条记录的效果类型 %2 不存在</source>
        <translation>Record %1 names effect kind %2, which does not exist</translation>
    </message>
    <message>
        <source>第 %1 条记录的参数 %2 不属于效果类型 %3</source>
        <translation>Record %1 names parameter %2, which effect kind %3 does not have</translation>
    </message>
</context>
<context>
    <name>OvTimeProgramWidget</name>
    <message>
        <source>无法粘贴：%1</source>
        <translation>Cannot paste: %1</translation>
    </message>
    <message>
        <source>图层 %1 超出节目的图层范围</source>
        <translation>Layer %1 lies outside the program&apos;s layers</translation>
    </message>
    <message>
        <source>停止所有插播</source>
        <translation>Stop All Inserts</translation>
    </message>
    <message>
        <source>折叠</source>
        <translation>Collapse</translation>
    </message>
    <message>
        <source>[插播]</source>
        <translation>[Insert]</translation>
    </message>
    <message>
        <source>预案名称</source>
        <translation>Pre-plan name</translation>
    </message>
    <message>
        <source>播放</source>
        <translation>Play</translation>
    </message>
    <message>
        <source>停止</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>停止插播</source>
        <translation>Stop Insert</translation>
    </message>
    <message>
        <source>弹出</source>
        <translation>Pop Out</translation>
    </message>
    <message>
        <source>添加图层</source>
        <translation>Add Layer</translation>
    </message>
    <message>
        <source>插入图层</source>
        <translation>Insert Layer</translation>
    </message>
    <message>
        <source>删除图层</source>
        <translation>Delete Layer</translation>
    </message>
    <message>
        <source>设置</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>放大时间间隔[+]</source>
        <translation>Zoom in [+]</translation>
    </message>
    <message>
        <source>缩小时间间隔[-]</source>
        <translation>Zoom out [-]</translation>
    </message>
    <message>
        <source>添加效果</source>
        <translation>Add Effect</translation>
    </message>
    <message>
        <source>弹出需要自由布局</source>
        <translation>Popping out needs the free layout</translation>
    </message>
    <message>
        <source>收回</source>
        <translation>Take Back</translation>
    </message>
    <message>
        <source>时间轴-%1</source>
        <translation>Time Line - %1</translation>
    </message>
    <message>
        <source>暂停</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>另存为</source>
        <translation>Save As</translation>
    </message>
</context>
<context>
    <name>OvTimecodeToolBox</name>
    <message>
        <source>新建序列...</source>
        <translation>New sequence...</translation>
    </message>
</context>
<context>
    <name>OvTimecodeToolBoxButton</name>
    <message>
        <source>编辑序列...</source>
        <translation>Edit sequence...</translation>
    </message>
    <message>
        <source>删除序列</source>
        <translation>Delete sequence</translation>
    </message>
    <message>
        <source>新建序列...</source>
        <translation>New sequence...</translation>
    </message>
</context>
<context>
    <name>OvTimecodeWidget</name>
    <message>
        <source>%1[%2个]</source>
        <translation>%1 [%2]</translation>
    </message>
    <message>
        <source>预案#%1</source>
        <translation>Cue #%1</translation>
    </message>
    <message>
        <source>%1:%2:%3</source>
        <translation>%1:%2:%3</translation>
    </message>
    <message>
        <source>新建时间序列码</source>
        <translation>New time-code sequence</translation>
    </message>
    <message>
        <source>编辑时间序列码</source>
        <translation>Edit time-code sequence</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>是否确定删除当前预案序列?</source>
        <translation>Delete the current cue sequence?</translation>
    </message>
    <message>
        <source>时间序列码对话框 (OvTimeCodeListSetDlg) 尚未提供</source>
        <translation>The time-code sequence dialog (OvTimeCodeListSetDlg) is not available yet</translation>
    </message>
</context>
<context>
    <name>OvToolBar</name>
    <message>
        <source>连接受控端</source>
        <translation>Connect controlled ends</translation>
    </message>
    <message>
        <source>断开受控端</source>
        <translation>Disconnect controlled ends</translation>
    </message>
    <message>
        <source>连接从端</source>
        <translation>Connect slaves</translation>
    </message>
    <message>
        <source>断开主从连接</source>
        <translation>Break master-slave connection</translation>
    </message>
    <message>
        <source>连接备端</source>
        <translation>Connect backups</translation>
    </message>
    <message>
        <source>断开主备连接</source>
        <translation>Break master-backup connection</translation>
    </message>
    <message>
        <source>多机联网</source>
        <translation>Station network</translation>
    </message>
    <message>
        <source>隐藏帧率</source>
        <translation>Hide frame rate</translation>
    </message>
    <message>
        <source>显示帧率</source>
        <translation>Show frame rate</translation>
    </message>
    <message>
        <source>新建工程</source>
        <translation>New project</translation>
    </message>
    <message>
        <source>打开工程</source>
        <translation>Open project</translation>
    </message>
    <message>
        <source>保存工程</source>
        <translation>Save project</translation>
    </message>
    <message>
        <source>画布+</source>
        <translation>Canvas +</translation>
    </message>
    <message>
        <source>画布-</source>
        <translation>Canvas -</translation>
    </message>
    <message>
        <source>回原点</source>
        <translation>Back to origin</translation>
    </message>
    <message>
        <source>全局输出亮度/对比度</source>
        <translation>Global output brightness/contrast</translation>
    </message>
    <message>
        <source>打开全部显示口</source>
        <translation>Open all display outputs</translation>
    </message>
    <message>
        <source>关闭全部显示口</source>
        <translation>Close all display outputs</translation>
    </message>
    <message>
        <source>更新从端</source>
        <translation>Update slaves</translation>
    </message>
    <message>
        <source>更新[F6]</source>
        <translation>Update[F6]</translation>
    </message>
    <message>
        <source>选择从端</source>
        <translation>Choose slaves</translation>
    </message>
    <message>
        <source>此版本没有亮度/对比度面板</source>
        <translation>This version has no brightness/contrast panel</translation>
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
    <name>OvUpdatePrePlanAskDlg</name>
    <message>
        <source>不再提醒</source>
        <translation>Do not ask again</translation>
    </message>
</context>
<context>
    <name>OvUpdatePrePlanWidget</name>
    <message>
        <source>更新预案</source>
        <translation>Update pre-plan</translation>
    </message>
    <message>
        <source>使用当前配置覆盖原预案?</source>
        <translation>Overwrite the pre-plan with the current configuration?</translation>
    </message>
    <message>
        <source>更新主KV</source>
        <translation>Update main KV</translation>
    </message>
    <message>
        <source>使用当前配置覆盖原配置?</source>
        <translation>Overwrite the configuration with the current one?</translation>
    </message>
    <message>
        <source>更新图片式KV</source>
        <translation>Update picture KV</translation>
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
    <name>OvVideoRecordManager</name>
    <message>
        <source>合成</source>
        <translation>Compose</translation>
    </message>
</context>
<context>
    <name>OvVideoSetWidget</name>
    <message>
        <source>反交错：</source>
        <translation>De-interlace:</translation>
    </message>
    <message>
        <source>自动</source>
        <translation>Automatic</translation>
    </message>
    <message>
        <source>上场</source>
        <translation>Top field first</translation>
    </message>
    <message>
        <source>下场</source>
        <translation>Bottom field first</translation>
    </message>
    <message>
        <source>HDR转SDR</source>
        <translation>HDR to SDR</translation>
    </message>
</context>
<context>
    <name>OvW2CfgDlg</name>
    <message>
        <source>OvW2CfgDlg</source>
        <translation>W2 settings</translation>
    </message>
    <message>
        <source>内置W2</source>
        <translation>Built-in W2</translation>
    </message>
    <message>
        <source>外置W2</source>
        <translation>External W2</translation>
    </message>
    <message>
        <source>此处分辨率需与windows显示设置需保持一致</source>
        <translation>The resolution here must match the system display settings</translation>
    </message>
    <message>
        <source>COM</source>
        <translation>COM</translation>
    </message>
    <message>
        <source>名称</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>开关</source>
        <translation>Switch</translation>
    </message>
    <message>
        <source>显示口名称</source>
        <translation>Display port name</translation>
    </message>
    <message>
        <source>分辨率</source>
        <translation>Resolution</translation>
    </message>
</context>
<context>
    <name>OvWaveEffectPanelBody</name>
    <message>
        <source>频率：</source>
        <translation>Frequency:</translation>
    </message>
    <message>
        <source>X偏移：</source>
        <translation>X offset:</translation>
    </message>
    <message>
        <source>Y偏移：</source>
        <translation>Y offset:</translation>
    </message>
</context>
<context>
    <name>OvWeatherDlg</name>
    <message>
        <source>为背景设置颜色</source>
        <translation>Sets the background colour</translation>
    </message>
    <message>
        <source>单行显示</source>
        <translation>Single line</translation>
    </message>
    <message>
        <source>固定文字</source>
        <translation>Fixed text</translation>
    </message>
    <message>
        <source>地点输入有误！</source>
        <translation>The place is not known!</translation>
    </message>
    <message>
        <source>天气</source>
        <translation>Weather</translation>
    </message>
    <message>
        <source>天气设置</source>
        <translation>Weather settings</translation>
    </message>
    <message>
        <source>温度</source>
        <translation>Temperature</translation>
    </message>
    <message>
        <source>温度：</source>
        <translation>Temperature:</translation>
    </message>
    <message>
        <source>湿度</source>
        <translation>Humidity</translation>
    </message>
    <message>
        <source>湿度：</source>
        <translation>Humidity:</translation>
    </message>
    <message>
        <source>空气指数</source>
        <translation>Air index</translation>
    </message>
    <message>
        <source>穿衣指数</source>
        <translation>Clothing</translation>
    </message>
    <message>
        <source>穿衣指数：</source>
        <translation>Clothing:</translation>
    </message>
    <message>
        <source>背景：</source>
        <translation>Background:</translation>
    </message>
    <message>
        <source>颜色:</source>
        <translation>Colour:</translation>
    </message>
    <message>
        <source>风力</source>
        <translation>Wind</translation>
    </message>
    <message>
        <source>风力：</source>
        <translation>Wind:</translation>
    </message>
    <message>
        <source>北京</source>
        <translation>Beijing</translation>
    </message>
    <message>
        <source>上海</source>
        <translation>Shanghai</translation>
    </message>
    <message>
        <source>天津</source>
        <translation>Tianjin</translation>
    </message>
    <message>
        <source>重庆</source>
        <translation>Chongqing</translation>
    </message>
    <message>
        <source>黑龙江</source>
        <translation>Heilongjiang</translation>
    </message>
    <message>
        <source>吉林</source>
        <translation>Jilin</translation>
    </message>
    <message>
        <source>辽宁</source>
        <translation>Liaoning</translation>
    </message>
    <message>
        <source>内蒙古</source>
        <translation>Inner Mongolia</translation>
    </message>
    <message>
        <source>河北</source>
        <translation>Hebei</translation>
    </message>
    <message>
        <source>山西</source>
        <translation>Shanxi</translation>
    </message>
    <message>
        <source>陕西</source>
        <translation>Shaanxi</translation>
    </message>
    <message>
        <source>山东</source>
        <translation>Shandong</translation>
    </message>
    <message>
        <source>新疆</source>
        <translation>Xinjiang</translation>
    </message>
    <message>
        <source>西藏</source>
        <translation>Tibet</translation>
    </message>
    <message>
        <source>青海</source>
        <translation>Qinghai</translation>
    </message>
    <message>
        <source>甘肃</source>
        <translation>Gansu</translation>
    </message>
    <message>
        <source>宁夏</source>
        <translation>Ningxia</translation>
    </message>
    <message>
        <source>河南</source>
        <translation>Henan</translation>
    </message>
    <message>
        <source>江苏</source>
        <translation>Jiangsu</translation>
    </message>
    <message>
        <source>湖北</source>
        <translation>Hubei</translation>
    </message>
    <message>
        <source>浙江</source>
        <translation>Zhejiang</translation>
    </message>
    <message>
        <source>安徽</source>
        <translation>Anhui</translation>
    </message>
    <message>
        <source>福建</source>
        <translation>Fujian</translation>
    </message>
    <message>
        <source>江西</source>
        <translation>Jiangxi</translation>
    </message>
    <message>
        <source>湖南</source>
        <translation>Hunan</translation>
    </message>
    <message>
        <source>贵州</source>
        <translation>Guizhou</translation>
    </message>
    <message>
        <source>四川</source>
        <translation>Sichuan</translation>
    </message>
    <message>
        <source>广东</source>
        <translation>Guangdong</translation>
    </message>
    <message>
        <source>云南</source>
        <translation>Yunnan</translation>
    </message>
    <message>
        <source>广西</source>
        <translation>Guangxi</translation>
    </message>
    <message>
        <source>海南</source>
        <translation>Hainan</translation>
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
    <name>OvWeek</name>
    <message>
        <source>星期一 </source>
        <translation>Monday </translation>
    </message>
    <message>
        <source>星期二 </source>
        <translation>Tuesday </translation>
    </message>
    <message>
        <source>星期三 </source>
        <translation>Wednesday </translation>
    </message>
    <message>
        <source>星期四 </source>
        <translation>Thursday </translation>
    </message>
    <message>
        <source>星期五 </source>
        <translation>Friday </translation>
    </message>
    <message>
        <source>星期六 </source>
        <translation>Saturday </translation>
    </message>
    <message>
        <source>星期日 </source>
        <translation>Sunday </translation>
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
        <source>文档转换未完成</source>
        <translation>The document conversion did not finish</translation>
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
    <message>
        <source>无</source>
        <translation>None</translation>
    </message>
    <message>
        <source>未知</source>
        <translation>Unknown</translation>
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
        <source>插入指令</source>
        <translation>Insert Instruction</translation>
    </message>
    <message>
        <source>暂停</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>点播设置</source>
        <translation>Click-to-play settings</translation>
    </message>
</context>
<context>
    <name>QSpyServer</name>
    <message>
        <source>捕捉</source>
        <translation>Capture</translation>
    </message>
    <message>
        <source>退出</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>另一个检查器正在使用 %1</source>
        <translation>Another inspector is using %1</translation>
    </message>
    <message>
        <source>检查器未能监听：%1</source>
        <translation>The inspector could not listen: %1</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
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
    <name>SimulateClock</name>
    <message>
        <source>微软雅黑</source>
        <translation>Microsoft YaHei</translation>
    </message>
    <message>
        <source>/</source>
        <translation>/</translation>
    </message>
</context>
<context>
    <name>TimeCodePreplan__</name>
    <message>
        <source>未知预案名</source>
        <translation>Unknown cue</translation>
    </message>
</context>
<context>
    <name>W2Manager</name>
    <message>
        <source>W2配置</source>
        <translation>W2 settings</translation>
    </message>
</context>
<context>
    <name>W6InputSrcArgPage</name>
    <message>
        <source>解锁</source>
        <translation>Unlock</translation>
    </message>
    <message>
        <source>锁定</source>
        <translation>Lock</translation>
    </message>
    <message>
        <source>源尺寸未知，只能按比例裁剪</source>
        <translation>The source size is unknown: crop by proportion only</translation>
    </message>
    <message>
        <source>名称：</source>
        <translation>Name:</translation>
    </message>
    <message>
        <source>层级调整：</source>
        <translation>Layers:</translation>
    </message>
    <message>
        <source>信号丢失：</source>
        <translation>Signal lost:</translation>
    </message>
    <message>
        <source>黑屏</source>
        <translation>Black</translation>
    </message>
    <message>
        <source>定格最后一帧</source>
        <translation>Freeze last frame</translation>
    </message>
    <message>
        <source>位置：</source>
        <translation>Position:</translation>
    </message>
    <message>
        <source>显示尺寸：</source>
        <translation>Size:</translation>
    </message>
    <message>
        <source>透明度：</source>
        <translation>Opacity:</translation>
    </message>
    <message>
        <source>裁剪：</source>
        <translation>Crop:</translation>
    </message>
    <message>
        <source>按比例</source>
        <translation>Percent</translation>
    </message>
    <message>
        <source>按像素</source>
        <translation>Pixels</translation>
    </message>
    <message>
        <source>上：</source>
        <translation>Top:</translation>
    </message>
    <message>
        <source>下：</source>
        <translation>Bottom:</translation>
    </message>
    <message>
        <source>左：</source>
        <translation>Left:</translation>
    </message>
    <message>
        <source>右：</source>
        <translation>Right:</translation>
    </message>
    <message>
        <source>置顶</source>
        <translation>Bring to front</translation>
    </message>
    <message>
        <source>置底</source>
        <translation>Send to back</translation>
    </message>
    <message>
        <source>上移一层</source>
        <translation>Bring forward</translation>
    </message>
    <message>
        <source>下移一层</source>
        <translation>Send backward</translation>
    </message>
    <message>
        <source>裁剪复位</source>
        <translation>Reset crop</translation>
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
