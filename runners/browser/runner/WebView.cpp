#include "runner/WebView.h"

#include "runner/TabWidget.h"

WebView::WebView(TabWidget *owner) : QScrollArea(owner), tabs(owner)
{
}

std::map<int, WebViewCreator> &webViewCreators()
{
    static std::map<int, WebViewCreator> creators;
    return creators;
}

std::vector<WebViewHook> &webViewStartHooks()
{
    static std::vector<WebViewHook> hooks;
    return hooks;
}

std::vector<WebViewHook> &webViewExitHooks()
{
    static std::vector<WebViewHook> hooks;
    return hooks;
}

void runWebViewHooks(const std::vector<WebViewHook> &hooks)
{
    for (WebViewHook hook : hooks)
        hook();
}

WebViewRegistration::WebViewRegistration(int viewType, WebViewCreator creator, WebViewHook startHook,
                                         WebViewHook exitHook)
{
    if (exitHook)
        webViewExitHooks().push_back(exitHook);
    if (startHook)
        webViewStartHooks().push_back(startHook);
    webViewCreators()[viewType] = std::move(creator);
}

WebViewHookRegistration::WebViewHookRegistration(WebViewHook startHook, WebViewHook exitHook)
{
    if (exitHook)
        webViewExitHooks().push_back(exitHook);
    if (startHook)
        webViewStartHooks().push_back(startHook);
}

bool &browserKitAvailable()
{
    static bool available = false;
    return available;
}
