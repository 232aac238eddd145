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
        <location filename="../OrvaneWindow.cpp" line="84"/>
        <source>版本：%1</source>
        <translation>Version: %1</translation>
    </message>
    <message>
        <location filename="../OrvaneWindow.cpp" line="99"/>
        <source>就绪</source>
        <translation>Ready</translation>
    </message>
</context>
<context>
    <name>OvLogMsgManage</name>
    <message>
        <location filename="../OvLogCategories.cpp" line="38"/>
        <source>默认</source>
        <translation>Default</translation>
    </message>
    <message>
        <location filename="../OvLogCategories.cpp" line="39"/>
        <source>通用</source>
        <translation>General</translation>
    </message>
    <message>
        <location filename="../OvLogCategories.cpp" line="40"/>
        <source>自组网</source>
        <translation>Station network</translation>
    </message>
    <message>
        <location filename="../OvLogCategories.cpp" line="41"/>
        <source>伺服</source>
        <translation>Daemon</translation>
    </message>
    <message>
        <location filename="../OvLogCategories.cpp" line="42"/>
        <source>组网状态</source>
        <translation>Network status</translation>
    </message>
    <message>
        <location filename="../OvLogCategories.cpp" line="43"/>
        <source>函数耗时</source>
        <translation>Timing</translation>
    </message>
    <message>
        <location filename="../OvLogCategories.cpp" line="55"/>
        <source>调试</source>
        <translation>Debug</translation>
    </message>
    <message>
        <location filename="../OvLogCategories.cpp" line="56"/>
        <source>信息</source>
        <translation>Information</translation>
    </message>
    <message>
        <location filename="../OvLogCategories.cpp" line="57"/>
        <source>警告</source>
        <translation>Warning</translation>
    </message>
    <message>
        <location filename="../OvLogCategories.cpp" line="58"/>
        <source>错误</source>
        <translation>Error</translation>
    </message>
    <message>
        <location filename="../OvLogCategories.cpp" line="59"/>
        <location filename="../OvLogCategories.cpp" line="78"/>
        <source>全部</source>
        <translation>All</translation>
    </message>
    <message>
        <location filename="../OvLogCategories.cpp" line="66"/>
        <source>全局</source>
        <translation>Global</translation>
    </message>
    <message>
        <location filename="../OvLogCategories.cpp" line="67"/>
        <source>工程</source>
        <translation>Project</translation>
    </message>
    <message>
        <location filename="../OvLogCategories.cpp" line="68"/>
        <source>媒体</source>
        <translation>Media</translation>
    </message>
    <message>
        <location filename="../OvLogCategories.cpp" line="69"/>
        <source>预案</source>
        <translation>Cue</translation>
    </message>
    <message>
        <location filename="../OvLogCategories.cpp" line="70"/>
        <source>节目</source>
        <translation>Program</translation>
    </message>
    <message>
        <location filename="../OvLogCategories.cpp" line="71"/>
        <source>节目文件</source>
        <translation>Program file</translation>
    </message>
    <message>
        <location filename="../OvLogCategories.cpp" line="72"/>
        <source>画布</source>
        <translation>Canvas</translation>
    </message>
    <message>
        <location filename="../OvLogCategories.cpp" line="73"/>
        <source>屏幕管理</source>
        <translation>Screen management</translation>
    </message>
    <message>
        <location filename="../OvLogCategories.cpp" line="74"/>
        <source>主从</source>
        <translation>Master/slave</translation>
    </message>
    <message>
        <location filename="../OvLogCategories.cpp" line="75"/>
        <source>主备</source>
        <translation>Master/backup</translation>
    </message>
    <message>
        <location filename="../OvLogCategories.cpp" line="76"/>
        <source>内核</source>
        <translation>Core</translation>
    </message>
    <message>
        <location filename="../OvLogCategories.cpp" line="77"/>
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
        <location filename="../OvUpdateManager.cpp" line="111"/>
        <location filename="../OvUpdateManager.cpp" line="117"/>
        <location filename="../OvUpdateManager.cpp" line="125"/>
        <source>检测更新</source>
        <translation>Check for updates</translation>
    </message>
    <message>
        <location filename="../OvUpdateManager.cpp" line="111"/>
        <source>检测更新失败，请检测网络是否正常，然后重试！</source>
        <translation>The update check failed. Please check the network connection and try again!</translation>
    </message>
    <message>
        <location filename="../OvUpdateManager.cpp" line="117"/>
        <source>当前版本是最新版本，不需要升级！</source>
        <translation>This is the latest version; no upgrade is needed!</translation>
    </message>
    <message>
        <location filename="../OvUpdateManager.cpp" line="125"/>
        <source>检测到软件新版本%1，是否要升级?</source>
        <translation>A new version %1 is available. Upgrade now?</translation>
    </message>
    <message>
        <location filename="../OvUpdateManager.cpp" line="238"/>
        <source>在线升级</source>
        <translation>Online upgrade</translation>
    </message>
</context>
<context>
    <name>OvUpdateWidget</name>
    <message>
        <location filename="../OvUpdateWidget.cpp" line="18"/>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <location filename="../OvUpdateWidget.cpp" line="26"/>
        <source>正在下载升级包...</source>
        <translation>Downloading the upgrade...</translation>
    </message>
    <message>
        <location filename="../OvUpdateWidget.cpp" line="55"/>
        <source>升级失败，请检测网络是否正常，然后重试！</source>
        <translation>The upgrade failed. Please check the network connection and try again!</translation>
    </message>
</context>
</TS>
