<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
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
    <name>OvProgramDeviceFileItem</name>
    <message>
        <source>默认</source>
        <translation>Default</translation>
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
</TS>
