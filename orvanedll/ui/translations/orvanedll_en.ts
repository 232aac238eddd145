<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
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
</context>
</TS>
