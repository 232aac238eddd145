<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>MiniAVPlayerWidget</name>
    <message>
        <source>加载中...</source>
        <translation>Loading...</translation>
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
        <source>替换同名项</source>
        <translation>Replace the item of the same name</translation>
    </message>
    <message>
        <source>主节目</source>
        <translation>Main program</translation>
    </message>
    <message>
        <source>插播</source>
        <translation>Insert</translation>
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
    <name>OvEffectPanelBase</name>
    <message>
        <source>启用</source>
        <translation>On</translation>
    </message>
    <message>
        <source>关键帧</source>
        <translation>Key frames</translation>
    </message>
    <message>
        <source>效果 %1</source>
        <translation>Effect %1</translation>
    </message>
</context>
<context>
    <name>OvFileSoundChannelSetDlg</name>
    <message>
        <source>声卡声道%1</source>
        <translation>Card channel %1</translation>
    </message>
    <message>
        <source>音轨声道%1</source>
        <translation>Track channel %1</translation>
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
    <name>OvGlobalDisplayParamWidget</name>
    <message>
        <source>亮度</source>
        <translation>Brightness</translation>
    </message>
    <message>
        <source>对比度</source>
        <translation>Contrast</translation>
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
    <name>QObject</name>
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
</TS>
