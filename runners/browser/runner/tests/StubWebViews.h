#pragma once
// Pages without an engine for the runner's widget tests: a stub keeps its
// address, mute state and page size, and paints its page in one byte value.
// StubWebViews puts them in place of the registered engines and puts the
// engines back afterwards.
#include "runner/TabWidget.h"
#include "runner/WebView.h"

#include <algorithm>
#include <map>

class StubView : public WebView
{
public:
    StubView(TabWidget *owner, int type) : WebView(owner), type(type) {}
    int viewType() const override { return type; }
    QString url() const override { return address; }
    void load(const QString &a) override { address = a; }
    QIcon icon() const override { return QIcon(); }
    void forward() override {}
    void back() override {}
    void reload() override { ++reloads; }
    void stop() override {}
    void resizePage(const QSize &size) override { page = size; }
    bool isActionEnabled(int) const override { return false; }
    bool isAudioMuted() const override { return muted; }
    void setAudioMuted(bool m) override { muted = m; }
    void renderTo(uchar *bits) override
    {
        // A watched frame's first header byte, as the main program would see it meanwhile.
        if (watchedFrame)
            consumedWhileDrawn = watchedFrame[0];
        std::fill(bits, bits + qint64(page.width()) * page.height() * 4, paint);
    }
    QString title() const override { return QStringLiteral("  ") + address + QStringLiteral("  "); }

    int type;
    QString address;
    QSize page;
    int reloads = 0;
    bool muted = false;
    uchar paint = 0x5A;
    const uchar *watchedFrame = nullptr;
    int consumedWhileDrawn = -1;
};

class StubWebViews
{
public:
    StubWebViews() : saved(webViewCreators())
    {
        qRegisterMetaType<WebView *>();
        webViewCreators()[1] = [](TabWidget *owner) { return new StubView(owner, 1); };
        webViewCreators()[2] = [](TabWidget *owner) { return new StubView(owner, 2); };
    }
    ~StubWebViews() { webViewCreators() = saved; }

private:
    std::map<int, WebViewCreator> saved;
};
