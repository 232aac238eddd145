<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>DisplayPage</name>
    <message>
        <location filename="../DisplayPage.cpp" line="14"/>
        <source>显示端</source>
        <translation>Display station</translation>
    </message>
</context>
<context>
    <name>PlayPageWidget</name>
    <message>
        <location filename="../PlayPageWidget.cpp" line="20"/>
        <source>媒体库</source>
        <translation>Media library</translation>
    </message>
    <message>
        <location filename="../PlayPageWidget.cpp" line="20"/>
        <source>尚无媒体</source>
        <translation>No media yet</translation>
    </message>
    <message>
        <location filename="../PlayPageWidget.cpp" line="21"/>
        <source>舞台</source>
        <translation>Stage</translation>
    </message>
    <message>
        <location filename="../PlayPageWidget.cpp" line="21"/>
        <source>未打开工程</source>
        <translation>No project open</translation>
    </message>
    <message>
        <location filename="../PlayPageWidget.cpp" line="22"/>
        <source>属性</source>
        <translation>Properties</translation>
    </message>
    <message>
        <location filename="../PlayPageWidget.cpp" line="27"/>
        <source>时间线</source>
        <translation>Timeline</translation>
    </message>
</context>
</TS>
