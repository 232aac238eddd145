<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>ExLineEdit</name>
    <message>
        <source>按Enter键结束输入</source>
        <translation>Press Enter to finish</translation>
    </message>
    <message>
        <source>清除</source>
        <translation>Clear</translation>
    </message>
</context>
<context>
    <name>OvBrowserFrames</name>
    <message>
        <source>网页共享内存的名称无效: %1</source>
        <translation>Invalid name of the web page shared memory: %1</translation>
    </message>
    <message>
        <source>网页共享内存创建失败: %1</source>
        <translation>The web page shared memory could not be made: %1</translation>
    </message>
    <message>
        <source>网页共享内存太小: %1 字节</source>
        <translation>The web page shared memory is too small: %1 bytes</translation>
    </message>
</context>
<context>
    <name>OvBrowserRunner</name>
    <message>
        <source>提示</source>
        <translation>Notice</translation>
    </message>
    <message>
        <source>网站分辨率不能大于%1X%2!</source>
        <translation>The page resolution cannot exceed %1X%2!</translation>
    </message>
</context>
<context>
    <name>OvBrowserRunnerClass</name>
    <message>
        <source>网站编辑</source>
        <translation>Edit website</translation>
    </message>
    <message>
        <source>网页尺寸</source>
        <translation>Page size</translation>
    </message>
</context>
<context>
    <name>OvWebView_Qt</name>
    <message>
        <source>渲染过程正常退出</source>
        <translation>The render process ended normally</translation>
    </message>
    <message>
        <source>渲染过程异常退出</source>
        <translation>The render process ended abnormally</translation>
    </message>
    <message>
        <source>渲染过程崩溃了</source>
        <translation>The render process crashed</translation>
    </message>
    <message>
        <source>渲染过程被杀死</source>
        <translation>The render process was killed</translation>
    </message>
    <message>
        <source>使用代码退出渲染过程：%1
你想重新加载页面吗？</source>
        <translation>The render process ended with code %1
Do you want to reload the page?</translation>
    </message>
</context>
<context>
    <name>PasswordWidget</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Icon</source>
        <translation>Icon</translation>
    </message>
    <message>
        <source>Info</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>用户名：</source>
        <translation>User name:</translation>
    </message>
    <message>
        <source>密  码：</source>
        <translation>Password:</translation>
    </message>
</context>
<context>
    <name>QWebEngineView</name>
    <message>
        <source>打开链接</source>
        <translation>Open link</translation>
    </message>
    <message>
        <source>复制链接</source>
        <translation>Copy link</translation>
    </message>
    <message>
        <source>后退</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>前进</source>
        <translation>Forward</translation>
    </message>
    <message>
        <source>刷新</source>
        <translation>Reload</translation>
    </message>
</context>
<context>
    <name>TabWidget</name>
    <message>
        <source>新建标签</source>
        <translation>New tab</translation>
    </message>
    <message>
        <source>添加新标签页(&amp;T)</source>
        <translation>New &amp;Tab</translation>
    </message>
    <message>
        <source>克隆标签页</source>
        <translation>Clone tab</translation>
    </message>
    <message>
        <source>关闭标签页(&amp;C)</source>
        <translation>&amp;Close tab</translation>
    </message>
    <message>
        <source>关闭其他标签页(&amp;O)</source>
        <translation>Close &amp;other tabs</translation>
    </message>
    <message>
        <source>重新加载</source>
        <translation>Reload</translation>
    </message>
    <message>
        <source>重新加载所有标签页</source>
        <translation>Reload all tabs</translation>
    </message>
</context>
<context>
    <name>WebPage</name>
    <message>
        <source>允许%1打开所有%2链接？</source>
        <translation>Allow %1 to open all %2 links?</translation>
    </message>
    <message>
        <source>许可请求</source>
        <translation>Permission request</translation>
    </message>
    <message>
        <source>在%2输入%1的用户名和密码</source>
        <translation>Enter the user name and password for %1 at %2</translation>
    </message>
    <message>
        <source>使用以下参数连接到代理&quot;%1&quot;：</source>
        <translation>Connect to the proxy &quot;%1&quot; with:</translation>
    </message>
    <message>
        <source>要求身份验证</source>
        <translation>Authentication required</translation>
    </message>
    <message>
        <source>要求代理身份验证</source>
        <translation>Proxy authentication required</translation>
    </message>
</context>
</TS>
