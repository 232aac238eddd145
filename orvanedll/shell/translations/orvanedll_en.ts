<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>OrvaneApplication</name>
    <message>
        <location filename="../OrvaneApplication.cpp" line="221"/>
        <source>程序实例正在运行!</source>
        <translation>The program is already running!</translation>
    </message>
    <message>
        <location filename="../OrvaneDllExports.cpp" line="40"/>
        <source>库版本不匹配，无法启动程序!</source>
        <translation>The library version does not match; the program cannot start!</translation>
    </message>
</context>
<context>
    <name>OrvaneWindow</name>
    <message>
        <location filename="../OrvaneWindow.cpp" line="92"/>
        <source>版本：%1</source>
        <translation>Version: %1</translation>
    </message>
    <message>
        <location filename="../OrvaneWindow.cpp" line="107"/>
        <source>就绪</source>
        <translation>Ready</translation>
    </message>
</context>
<context>
    <name>OvLogMsgManage</name>
    <message>
        <location filename="../OvLogCategories.cpp" line="33"/>
        <source>调试</source>
        <translation>Debug</translation>
    </message>
    <message>
        <location filename="../OvLogCategories.cpp" line="34"/>
        <source>信息</source>
        <translation>Information</translation>
    </message>
    <message>
        <location filename="../OvLogCategories.cpp" line="35"/>
        <source>警告</source>
        <translation>Warning</translation>
    </message>
    <message>
        <location filename="../OvLogCategories.cpp" line="36"/>
        <source>错误</source>
        <translation>Error</translation>
    </message>
    <message>
        <location filename="../OvLogCategories.cpp" line="37"/>
        <location filename="../OvLogCategories.cpp" line="56"/>
        <source>全部</source>
        <translation>All</translation>
    </message>
    <message>
        <location filename="../OvLogCategories.cpp" line="44"/>
        <source>全局</source>
        <translation>Global</translation>
    </message>
    <message>
        <location filename="../OvLogCategories.cpp" line="45"/>
        <source>工程</source>
        <translation>Project</translation>
    </message>
    <message>
        <location filename="../OvLogCategories.cpp" line="46"/>
        <source>媒体</source>
        <translation>Media</translation>
    </message>
    <message>
        <location filename="../OvLogCategories.cpp" line="47"/>
        <source>预案</source>
        <translation>Cue</translation>
    </message>
    <message>
        <location filename="../OvLogCategories.cpp" line="48"/>
        <source>节目</source>
        <translation>Program</translation>
    </message>
    <message>
        <location filename="../OvLogCategories.cpp" line="49"/>
        <source>节目文件</source>
        <translation>Program file</translation>
    </message>
    <message>
        <location filename="../OvLogCategories.cpp" line="50"/>
        <source>画布</source>
        <translation>Canvas</translation>
    </message>
    <message>
        <location filename="../OvLogCategories.cpp" line="51"/>
        <source>屏幕管理</source>
        <translation>Screen management</translation>
    </message>
    <message>
        <location filename="../OvLogCategories.cpp" line="52"/>
        <source>主从</source>
        <translation>Master/slave</translation>
    </message>
    <message>
        <location filename="../OvLogCategories.cpp" line="53"/>
        <source>主备</source>
        <translation>Master/backup</translation>
    </message>
    <message>
        <location filename="../OvLogCategories.cpp" line="54"/>
        <source>内核</source>
        <translation>Core</translation>
    </message>
    <message>
        <location filename="../OvLogCategories.cpp" line="55"/>
        <source>W6协控</source>
        <translation>W6 control</translation>
    </message>
</context>
<context>
    <name>OvShellHelpers</name>
    <message>
        <location filename="../OvShellHelpers.cpp" line="13"/>
        <source>未知</source>
        <translation>Unknown</translation>
    </message>
</context>
<context>
    <name>OvUpdateManager</name>
    <message>
        <location filename="../OvUpdateManager.cpp" line="123"/>
        <location filename="../OvUpdateManager.cpp" line="129"/>
        <location filename="../OvUpdateManager.cpp" line="137"/>
        <source>检测更新</source>
        <translation>Check for updates</translation>
    </message>
    <message>
        <location filename="../OvUpdateManager.cpp" line="123"/>
        <source>检测更新失败，请检测网络是否正常，然后重试！</source>
        <translation>The update check failed. Please check the network connection and try again!</translation>
    </message>
    <message>
        <location filename="../OvUpdateManager.cpp" line="129"/>
        <source>当前版本是最新版本，不需要升级！</source>
        <translation>This is the latest version; no upgrade is needed!</translation>
    </message>
    <message>
        <location filename="../OvUpdateManager.cpp" line="137"/>
        <source>检测到软件新版本%1，是否要升级?</source>
        <translation>A new version %1 is available. Upgrade now?</translation>
    </message>
    <message>
        <location filename="../OvUpdateManager.cpp" line="250"/>
        <source>在线升级</source>
        <translation>Online upgrade</translation>
    </message>
</context>
</TS>
