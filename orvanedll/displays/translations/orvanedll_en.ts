<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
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
        <source>屏幕</source>
        <comment>stem of default screen names</comment>
        <translation>Screen</translation>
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
    <name>W2Manager</name>
    <message>
        <source>W2配置</source>
        <translation>W2 settings</translation>
    </message>
</context>
</TS>
