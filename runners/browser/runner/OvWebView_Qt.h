#pragma once
// The type-1 page: Qt WebEngine. The engine's widget draws the page at most
// once a frame interval (30 ms); while this is the current view, each new
// picture is asked for as a whole frame as it arrives (a 30 ms timer also
// asks when the page drew and its picture went unnoticed). A frame is a
// copy of the engine's picture where the scene graph holds it as the whole
// page (OvPageUnderlay); otherwise the page is drawn into the frame with
// QWidget::render.
#include "runner/WebView.h"

#include <QTimer>
#include <QWebEnginePage>

class QWebEngineView;

class OvEngineFrameWatch;
class OvEngineView;
class OvPaintedLoadReport;

class OvWebView_Qt : public WebView
{
    Q_OBJECT
public:
    static constexpr int frameInterval = 30;
    static constexpr int longestReloadDelay = 60;

    explicit OvWebView_Qt(TabWidget *owner);

    int viewType() const override { return 1; }
    QString url() const override;
    void load(const QString &address) override;
    QIcon icon() const override;
    void forward() override;
    void back() override;
    void reload() override;
    void stop() override;
    void resizePage(const QSize &size) override;
    bool isActionEnabled(int action) const override;
    bool isAudioMuted() const override;
    void setAudioMuted(bool muted) override;
    void renderTo(uchar *bits) override;
    QString title() const override;

    OvEngineView *engineView() const { return engine; }
    // The question's title for a render process status; empty for others.
    static QString renderProcessTitle(int status);
    // Seconds before the n-th reload of a parked page (0 first): 1, 2, 4 ... 60.
    static int reloadDelay(int attempt);

private:
    void connectEngine();
    QWebEngineView *openWindow(QWebEnginePage::WebWindowType type);
    void onRenderProcessTerminated(int status, int exitCode);
    void reportLoad(bool succeeded);

    OvEngineView *engine;
    OvEngineFrameWatch *frameWatch;
    QTimer frameTimer;
    OvPaintedLoadReport *loadReport;
    int reloadAttempts = 0;
};

// The start hook of type 1.
void applyWebEngineSettings();
