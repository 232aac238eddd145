#include "runner/WebView_VIPMini.h"

#include "browserkit/OvBrowserKit.h"
#include "browserkit/OvKitIconBuffer.h"
#include "office/shared/OvOfficeLogger.h"
#include "runner/TabWidget.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPixmap>
#include <QSet>
#include <QWindow>

namespace {

OvBrowserKitApi &kitEntries()
{
    static OvBrowserKitApi api;
    return api;
}

void keepExit()
{
}

// Navigation types whose new windows become tabs: a link opened in a new
// window and one a script opened.
bool opensTab(int navigationType)
{
    return navigationType == 0 || navigationType == 5;
}

const WebViewRegistration kitViewRegistration(
    WebView_VIPMini::viewTypeNumber, [](TabWidget *owner) -> WebView * { return new WebView_VIPMini(owner); },
    &loadBrowserKit, &keepExit);

// Views the kit may still call back: it keeps a view's callbacks (and an
// icon it was asked for) after the view's tab has closed.
QSet<const void *> &liveViews()
{
    static QSet<const void *> views;
    return views;
}

} // namespace

WebView_VIPMini *WebView_VIPMini::alive(void *context)
{
    return liveViews().contains(context) ? static_cast<WebView_VIPMini *>(context) : nullptr;
}

WebView_VIPMini::~WebView_VIPMini()
{
    liveViews().remove(this);
}

const OvBrowserKitApi &browserKitApi()
{
    return kitEntries();
}

bool loadBrowserKitFrom(const QString &folder)
{
    // Loaded once and never shut down: its engine may still hold threads.
    static OvBrowserKit kit;
    if (!kit.isAvailable() && !kit.load(folder)) {
        OvOfficeLogger::log("browser kit:", kit.error());
        return false;
    }
    if (!kitEntries().resolve(kit)) {
        OvOfficeLogger::log("browser kit: entries missing");
        return false;
    }
    browserKitAvailable() = true;
    return true;
}

void loadBrowserKit()
{
    loadBrowserKitFrom(QCoreApplication::applicationDirPath());
}

WebView_VIPMini::WebView_VIPMini(TabWidget *owner) : WebView(owner)
{
    const QSize size = owner->pageSize().isValid() ? owner->pageSize() : QSize(1920, 1080);
    const OvBrowserKitApi &kit = kitEntries();
    handle = kit.mbCreateWebWindow(0, nullptr, 0, 0, size.width(), size.height());
    kit.mbMoveToCenter(handle);
    embedKitWindow(size);
    kit.mbSetNavigationToNewWindowEnable(handle, 1);
    liveViews().insert(this);
    registerCallbacks();
}

void WebView_VIPMini::embedKitWindow(const QSize &size)
{
    QWindow *window = QWindow::fromWinId(WId(kitEntries().mbGetHostHWND(handle)));
    // A platform without foreign windows still gets a page of the right
    // size: its pictures come from the kit's, not from the window.
    QWidget *container = window ? QWidget::createWindowContainer(window) : new QWidget;
    container->resize(size);
    setWidget(container);
}

void WebView_VIPMini::registerCallbacks()
{
    const OvBrowserKitApi &kit = kitEntries();
    kit.mbOnTitleChanged(handle, &WebView_VIPMini::onTitle, this);
    kit.mbOnURLChanged(handle, &WebView_VIPMini::onUrl, this);
    kit.mbOnNavigation(handle, &WebView_VIPMini::onNavigation, this);
    kit.mbOnCreateView(handle, &WebView_VIPMini::onCreateView, this);
    kit.mbOnLoadingFinish(handle, &WebView_VIPMini::onLoadingFinish, this);
    kit.mbOnPaintUpdated(handle, &WebView_VIPMini::onPaint, this);
    kit.mbOnAcceleratedPaint(handle, &WebView_VIPMini::onAcceleratedPaint, this);
}

QString WebView_VIPMini::url() const
{
    const QUrl address(QString::fromUtf8(kitEntries().mbGetUrl(handle)), QUrl::TolerantMode);
    return address.toDisplayString(QUrl::PrettyDecoded);
}

void WebView_VIPMini::load(const QString &address)
{
    kitEntries().mbLoadURL(handle, address.toUtf8().constData());
}

void WebView_VIPMini::forward()
{
    kitEntries().mbGoForward(handle);
}

void WebView_VIPMini::back()
{
    kitEntries().mbGoBack(handle);
}

void WebView_VIPMini::reload()
{
    kitEntries().mbReload(handle);
}

void WebView_VIPMini::stop()
{
    kitEntries().mbStopLoading(handle);
}

void WebView_VIPMini::resizePage(const QSize &size)
{
    if (QWidget *container = widget())
        container->resize(size);
}

bool WebView_VIPMini::isAudioMuted() const
{
    return kitEntries().mbIsAudioMuted(handle) != 0;
}

void WebView_VIPMini::setAudioMuted(bool muted)
{
    kitEntries().mbSetAudioMuted(handle, muted ? 1 : 0);
}

void WebView_VIPMini::renderTo(uchar *bits)
{
    const QSize size = owner()->pageSize();
    QImage frame(bits, size.width(), size.height(), size.width() * 4, QImage::Format_ARGB32);
    frame.fill(0);
    const OvBrowserKitApi &kit = kitEntries();
    if (const auto *picture = static_cast<const QImage *>(kit.mbGetLockedViewDC(handle))) {
        QPainter painter(&frame);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(QPoint(0, 0), *picture, QRect(QPoint(0, 0), size));
    }
    kit.mbUnlockViewDC(handle);
}

QString WebView_VIPMini::title() const
{
    return QString::fromUtf8(kitEntries().mbGetTitle(handle));
}

void WebView_VIPMini::showDevTools()
{
    kitEntries().mbSetDebugConfig(handle, "showDevTools", nullptr);
}

void WebView_VIPMini::onTitle(OvKitView, void *context, const char *title)
{
    WebView_VIPMini *self = alive(context);
    if (!self)
        return;
    self->owner()->setViewTitle(self, QString::fromUtf8(title) + QLatin1String(titleSuffix));
}

void WebView_VIPMini::onUrl(OvKitView, void *context, const char *url, int, int)
{
    WebView_VIPMini *self = alive(context);
    if (!self)
        return;
    self->owner()->setViewUrl(self, QString::fromUtf8(url));
}

int WebView_VIPMini::onNavigation(OvKitView, void *, int, const char *)
{
    return 1;
}

OvKitView WebView_VIPMini::onCreateView(OvKitView, void *context, int navigationType, const char *url, const void *)
{
    if (!opensTab(navigationType))
        return nullptr;
    WebView_VIPMini *self = alive(context);
    if (!self)
        return nullptr;
    auto *created = qobject_cast<WebView_VIPMini *>(self->owner()->createTabLike(self));
    if (!created)
        return nullptr;
    created->load(QString::fromUtf8(url));
    return created->handle;
}

void WebView_VIPMini::onLoadingFinish(OvKitView view, void *context, void *, const char *, int result, const char *)
{
    WebView_VIPMini *self = alive(context);
    if (!self)
        return;
    // The kit leaves a load that ended this way to an empty one.
    if (result == 1)
        self->load(QString());
    kitEntries().mbOnNetGetFavicon(view, &WebView_VIPMini::onIcon, self);
    emit self->owner()->loadFinished(result == 0);
}

void WebView_VIPMini::onPaint(OvKitView, void *context, const void *deviceContext, int x, int y, int cx, int cy)
{
    WebView_VIPMini *self = alive(context);
    if (!self)
        return;
    if (!self->owner()->isCurrentView(self) || !deviceContext || cx <= 0 || cy <= 0)
        return;
    const auto &picture = *static_cast<const QImage *>(deviceContext);
    const QRect rectangle(x, y, cx, cy);
    if (picture.rect().contains(rectangle)
        && (picture.format() == QImage::Format_ARGB32 || picture.format() == QImage::Format_RGB32)) {
        // Within the kit's picture the rectangle is its pixels as they are:
        // handed on in place, copied once by the receiver during the call.
        const QImage inPlace(picture.constBits() + qint64(y) * picture.bytesPerLine() + qint64(x) * 4, cx, cy,
                             picture.bytesPerLine(), QImage::Format_ARGB32);
        emit self->owner()->viewUpdate(x, y, inPlace);
        return;
    }
    // White where the kit's picture does not reach, then its pixels.
    QImage changed(cx, cy, QImage::Format_ARGB32);
    changed.fill(Qt::white);
    {
        QPainter painter(&changed);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(QPoint(0, 0), picture, rectangle);
    }
    emit self->owner()->viewUpdate(x, y, changed);
}

void WebView_VIPMini::onAcceleratedPaint(OvKitView, void *, int, const void *, size_t, void *)
{
}

void WebView_VIPMini::onIcon(OvKitView, void *context, const char *, const void *buffer)
{
    WebView_VIPMini *self = alive(context);
    if (!self || !buffer)
        return;
    self->pageIcon = QIcon(QPixmap::fromImage(OvKitIconBuffer::image(buffer)));
    self->owner()->setViewIcon(self, self->pageIcon);
}
