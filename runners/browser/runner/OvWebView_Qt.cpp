#include "runner/OvWebView_Qt.h"

#include "office/shared/OvOfficeLogger.h"
#include "dialogs/OvTipDlg.h"
#include "runner/OvEngineFrameWatch.h"
#include "runner/OvEngineView.h"
#include "runner/OvPageUnderlay.h"
#include "runner/OvPaintedLoadReport.h"
#include "runner/OvSceneGraphChoice.h"
#include "runner/OvScenePacer.h"
#include "runner/TabWidget.h"
#include "runner/WebPage.h"

#include <QAction>
#include <QPointer>
#include <QWebEngineCookieStore>
#include <QWebEngineProfile>
#include <QWebEngineSettings>

static const WebViewRegistration qtViewRegistration(
    1, [](TabWidget *owner) -> WebView * { return new OvWebView_Qt(owner); }, &applyWebEngineSettings);

void applyWebEngineSettings()
{
    OvSceneGraphChoice::choose();
    for (QWebEngineSettings *settings : {QWebEngineSettings::globalSettings(), QWebEngineSettings::defaultSettings()}) {
        settings->setAttribute(QWebEngineSettings::JavascriptEnabled, true);
        settings->setAttribute(QWebEngineSettings::PluginsEnabled, true);
    }
}

OvWebView_Qt::OvWebView_Qt(TabWidget *owner)
    : WebView(owner), engine(new OvEngineView(this)), frameWatch(new OvEngineFrameWatch(engine, frameInterval)), frameTimer(this),
      loadReport(new OvPaintedLoadReport(engine))
{
    connect(&frameTimer, &QTimer::timeout, this, [this] {
        frameWatch->follow();
        // An unchanged page is not grabbed again: the frame memory holds it.
        if (this->owner()->isCurrentView(this) && frameWatch->hasNewPicture())
            emit this->owner()->totalUpdate();
    });
    frameTimer.start(frameInterval);
    // A load report waits for the loaded page's picture, which it carries:
    // the page is drawn for it, read or not.
    frameWatch->scenePacer()->setFrameWanted([this, owner] { return loadReport->isWaiting() || owner->frameWanted(); });
    connect(loadReport, &OvPaintedLoadReport::due, this, &OvWebView_Qt::reportLoad);
    connect(frameWatch, &OvEngineFrameWatch::pictureArrived, loadReport, &OvPaintedLoadReport::onPicture);
    // A new picture is taken as it arrives (the load report above may have
    // taken it already): the widget draws at the frames' pace, so a frame
    // waiting for the timer's next beat would only be older.
    connect(frameWatch, &OvEngineFrameWatch::pictureArrived, this, [this] {
        if (this->owner()->isCurrentView(this) && frameWatch->hasNewPicture())
            emit this->owner()->totalUpdate();
    });
    engine->resize(owner->pageSize().isValid() ? owner->pageSize() : QSize(1920, 1080));
    setWidget(engine);
    setWidgetResizable(false);
    engine->setNewWindow([this](QWebEnginePage::WebWindowType type) { return openWindow(type); });
    auto *page = new WebPage(QWebEngineProfile::defaultProfile(), engine);
    const std::pair<QWebEnginePage::WebAction, int> actions[] = {
        {QWebEnginePage::Forward, Forward}, {QWebEnginePage::Back, Back},
        {QWebEnginePage::Reload, Reload}, {QWebEnginePage::Stop, Stop}};
    for (const auto &[action, number] : actions) {
        QAction *entry = page->action(action);
        connect(entry, &QAction::changed, this, [this, entry, number = number] {
            this->owner()->setViewActionEnabled(this, number, entry->isEnabled());
        });
    }
    engine->setPage(page);
    page->profile()->cookieStore()->loadAllCookies();
    connectEngine();
}

void OvWebView_Qt::connectEngine()
{
    connect(engine, &QWebEngineView::loadStarted, this, [this] { owner()->setViewIcon(this, icon()); });
    connect(engine, &QWebEngineView::loadProgress, this, [this](int p) { owner()->setViewProgress(this, p); });
    connect(engine, &QWebEngineView::loadFinished, this, [this](bool ok) {
        owner()->setViewIcon(this, icon());
        if (ok)
            reloadAttempts = 0;
        // The report carries a picture of the page loaded, which the engine
        // draws after it tells the load.
        frameWatch->follow();
        if (frameWatch->isWatching())
            loadReport->start(ok);
        else
            loadReport->tellNow(ok);
    });
    connect(engine, &QWebEngineView::iconChanged, this, [this] { owner()->setViewIcon(this, icon()); });
    connect(engine, &QWebEngineView::urlChanged, this,
            [this](const QUrl &u) { owner()->setViewUrl(this, u.toString(QUrl::PrettyDecoded)); });
    connect(engine, &QWebEngineView::titleChanged, this, [this](const QString &t) { owner()->setViewTitle(this, t); });
    connect(engine, &QWebEngineView::renderProcessTerminated, this,
            [this](QWebEnginePage::RenderProcessTerminationStatus status, int exitCode) {
                onRenderProcessTerminated(int(status), exitCode);
            });
}

QString OvWebView_Qt::url() const
{
    return engine->url().toString(QUrl::PrettyDecoded);
}

void OvWebView_Qt::load(const QString &address)
{
    engine->load(QUrl(address, QUrl::TolerantMode));
}

QIcon OvWebView_Qt::icon() const
{
    return engine->icon();
}

void OvWebView_Qt::forward()
{
    engine->forward();
}

void OvWebView_Qt::back()
{
    engine->back();
}

void OvWebView_Qt::reload()
{
    engine->reload();
}

void OvWebView_Qt::stop()
{
    engine->stop();
}

void OvWebView_Qt::resizePage(const QSize &size)
{
    engine->resize(size);
    frameWatch->markChanged();
}

void OvWebView_Qt::reportLoad(bool succeeded)
{
    emit owner()->loadFinished(succeeded);
}

bool OvWebView_Qt::isActionEnabled(int action) const
{
    switch (action) {
    case Forward: return engine->page()->action(QWebEnginePage::Forward)->isEnabled();
    case Back: return engine->page()->action(QWebEnginePage::Back)->isEnabled();
    case Reload: return engine->page()->action(QWebEnginePage::Reload)->isEnabled();
    case Stop: return engine->page()->action(QWebEnginePage::Stop)->isEnabled();
    default: return false;
    }
}

bool OvWebView_Qt::isAudioMuted() const
{
    return engine->page()->isAudioMuted();
}

void OvWebView_Qt::setAudioMuted(bool muted)
{
    engine->page()->setAudioMuted(muted);
}

void OvWebView_Qt::renderTo(uchar *bits)
{
    const QSize size = owner()->pageSize();
    frameWatch->markTaken();
    // The engine's picture, where it is the whole page, is the frame: one
    // copy, where drawing the widget would take the scene graph's drawing of
    // it into the widget's image and a second pass from there.
    OvPageUnderlay *underlay = frameWatch->underlay();
    if (underlay && underlay->copyPicture(bits, size)) {
        // No one sees a parked window: its widget need not draw the page.
        underlay->setPageDrawn(!window()->property("parked").toBool());
        return;
    }
    // The widget's image is read instead, so it must hold the page. Where the
    // widget had left the page out, this frame holds what it showed last;
    // the widget draws the page at its next turn and that is a new frame.
    if (underlay)
        underlay->setPageDrawn(true);
    // The page is opaque, so its premultiplied pixels are the frame's ARGB32
    // bytes; drawing them as they are spares a conversion of every pixel.
    QImage frame(bits, size.width(), size.height(), size.width() * 4, QImage::Format_ARGB32_Premultiplied);
    OvScenePacer *pacer = frameWatch->scenePacer();
    pacer->setDrawingFrame(true);
    // The page covers the frame: the window's background, which render()
    // would fill in first, is left out, one pass over the frame fewer.
    engine->render(&frame, QPoint(), QRegion(), QWidget::DrawChildren);
    pacer->setDrawingFrame(false);
}

QString OvWebView_Qt::title() const
{
    return engine->title();
}

QWebEngineView *OvWebView_Qt::openWindow(QWebEnginePage::WebWindowType type)
{
    if (int(type) < 0 || int(type) > 3)
        return nullptr;
    auto *view = qobject_cast<OvWebView_Qt *>(owner()->createTabLike(this));
    return view ? view->engineView() : nullptr;
}

QString OvWebView_Qt::renderProcessTitle(int status)
{
    switch (status) {
    case 0: return tr("渲染过程正常退出");
    case 1: return tr("渲染过程异常退出");
    case 2: return tr("渲染过程崩溃了");
    case 3: return tr("渲染过程被杀死");
    default: return QString();
    }
}

int OvWebView_Qt::reloadDelay(int attempt)
{
    return attempt >= 6 ? longestReloadDelay : qMin(longestReloadDelay, 1 << attempt);
}

void OvWebView_Qt::onRenderProcessTerminated(int status, int exitCode)
{
    QPointer<OvWebView_Qt> self(this);
    // No one sees a question on a parked window: the page comes back by itself.
    if (window()->property("parked").toBool()) {
        const int delay = reloadDelay(reloadAttempts++);
        OvOfficeLogger::log("render process ended, status", status, "exit code", exitCode, "reload in", delay, "s");
        QTimer::singleShot(delay * 1000, this, [self] {
            if (self)
                self->reload();
        });
        return;
    }
    const QString text = tr("使用代码退出渲染过程：%1\n你想重新加载页面吗？").arg(exitCode);
    const auto answer = OvTipDlg::question(window(), renderProcessTitle(status), text,
                                           OvFrameDialog::StandardButtons(OvFrameDialog::Yes | OvFrameDialog::No),
                                           OvFrameDialog::NoButton);
    if (answer == OvFrameDialog::Yes) {
        QTimer::singleShot(0, this, [self] {
            if (self)
                self->reload();
        });
    }
}
