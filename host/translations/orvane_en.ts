<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>DisplayPage</name>
    <message>
        <source>显示端</source>
        <translation>Display station</translation>
    </message>
    <message>
        <source>系统设置</source>
        <translation>System settings</translation>
    </message>
    <message>
        <source>点播设置</source>
        <translation>Click-to-play settings</translation>
    </message>
</context>
<context>
    <name>PlayPageWidget</name>
    <message>
        <source>背景音乐</source>
        <translation>Background music</translation>
    </message>
    <message>
        <source>时间码</source>
        <translation>Time code</translation>
    </message>
    <message>
        <source>媒体库</source>
        <translation>Media library</translation>
    </message>
    <message>
        <source>尚无媒体</source>
        <translation>No media yet</translation>
    </message>
    <message>
        <source>舞台</source>
        <translation>Stage</translation>
    </message>
    <message>
        <source>未打开工程</source>
        <translation>No project open</translation>
    </message>
    <message>
        <source>属性</source>
        <translation>Properties</translation>
    </message>
    <message>
        <source>时间线</source>
        <translation>Timeline</translation>
    </message>
    <message>
        <source>输出</source>
        <translation>Output</translation>
    </message>
    <message>
        <source>节目库</source>
        <translation>Program library</translation>
    </message>
    <message>
        <source>预案</source>
        <translation>Cues</translation>
    </message>
    <message>
        <source>抽奖</source>
        <translation>Prize draw</translation>
    </message>
    <message>
        <source>视频制作</source>
        <translation>Video making</translation>
    </message>
</context>
</TS>
