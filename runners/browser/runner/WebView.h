#pragma once
// One page of the runner's tab widget. Back ends (the Qt engine view, type 1;
// a browser kit's view, type 2) implement these operations and register a
// creator for their view type, and start and exit hooks, while the program
// initialises its statics; the registries are only read afterwards.
#include <QIcon>
#include <QScrollArea>
#include <QString>
#include <functional>
#include <map>
#include <vector>

class TabWidget;

enum ViewAction { Forward = 0, Back = 1, Reload = 2, Stop = 3 };

class WebView : public QScrollArea
{
    Q_OBJECT
public:
    explicit WebView(TabWidget *owner);

    TabWidget *owner() const { return tabs; }

    virtual int viewType() const = 0;
    virtual QString url() const = 0;
    virtual void load(const QString &address) = 0;
    virtual QIcon icon() const = 0;
    virtual void forward() = 0;
    virtual void back() = 0;
    virtual void reload() = 0;
    virtual void stop() = 0;
    virtual void resizePage(const QSize &size) = 0;
    virtual bool isActionEnabled(int action) const = 0;
    virtual bool isAudioMuted() const = 0;
    virtual void setAudioMuted(bool muted) = 0;
    // Draws the whole page into `bits`, a buffer of the owner's page size
    // (width x height x 4 bytes, ARGB32).
    virtual void renderTo(uchar *bits) = 0;
    virtual QString title() const = 0;

private:
    TabWidget *tabs;
};

using WebViewCreator = std::function<WebView *(TabWidget *)>;
using WebViewHook = void (*)();

// The view type every runner has.
constexpr int qtViewType = 1;

std::map<int, WebViewCreator> &webViewCreators();
std::vector<WebViewHook> &webViewStartHooks();
std::vector<WebViewHook> &webViewExitHooks();
void runWebViewHooks(const std::vector<WebViewHook> &hooks);

// Static registrars of a back end's source file.
struct WebViewRegistration
{
    WebViewRegistration(int viewType, WebViewCreator creator, WebViewHook startHook = nullptr,
                        WebViewHook exitHook = nullptr);
};

// Hooks of a back end that has no view type of its own.
struct WebViewHookRegistration
{
    WebViewHookRegistration(WebViewHook startHook, WebViewHook exitHook);
};

// Set by the start hook that finds a browser kit beside the runner and has
// views for it; while clear, type 1 is the only engine.
bool &browserKitAvailable();
