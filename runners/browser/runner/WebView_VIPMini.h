#pragma once
// The type-2 page: a view of the browser kit placed beside the runner. The
// kit draws into a window of its own, embedded here; its paint reports
// become changed rectangles of the frame (viewUpdate), for the current view
// only, and whole pictures are read from its locked picture. The kit calls
// back on the GUI thread.
#include "browserkit/OvBrowserKitApi.h"
#include "runner/WebView.h"

class WebView_VIPMini : public WebView
{
    Q_OBJECT
public:
    static constexpr int viewTypeNumber = 2;
    // What the tab shows after a kit page's title.
    static constexpr const char *titleSuffix = "Chrome";

    explicit WebView_VIPMini(TabWidget *owner);
    ~WebView_VIPMini() override;

    int viewType() const override { return viewTypeNumber; }
    QString url() const override;
    void load(const QString &address) override;
    QIcon icon() const override { return pageIcon; }
    void forward() override;
    void back() override;
    void reload() override;
    void stop() override;
    void resizePage(const QSize &size) override;
    bool isActionEnabled(int) const override { return true; }
    bool isAudioMuted() const override;
    void setAudioMuted(bool muted) override;
    void renderTo(uchar *bits) override;
    QString title() const override;

    OvKitView kitView() const { return handle; }
    Q_INVOKABLE void showDevTools();

private:
    // The view a callback's context names, while it lives.
    static WebView_VIPMini *alive(void *context);
    void embedKitWindow(const QSize &size);
    void registerCallbacks();
    static void onTitle(OvKitView, void *context, const char *title);
    static void onUrl(OvKitView, void *context, const char *url, int, int);
    static int onNavigation(OvKitView, void *, int, const char *);
    static OvKitView onCreateView(OvKitView, void *context, int navigationType, const char *url, const void *);
    static void onLoadingFinish(OvKitView view, void *context, void *, const char *, int result, const char *);
    static void onPaint(OvKitView, void *context, const void *deviceContext, int x, int y, int cx, int cy);
    static void onAcceleratedPaint(OvKitView, void *, int, const void *, size_t, void *);
    static void onIcon(OvKitView, void *context, const char *, const void *buffer);

    OvKitView handle = nullptr;
    QIcon pageIcon;
};

// The kit's entries, resolved by the start hook; meaningful only while
// browserKitAvailable() holds.
const OvBrowserKitApi &browserKitApi();
// Loads a kit from `folder` (the runner's own folder at start-up); sets the
// kit-available flag when it loaded whole.
bool loadBrowserKitFrom(const QString &folder);
// The start hook: the kit beside the runner, if there is one.
void loadBrowserKit();
