// A browser kit for the tests: every entry the runner resolves, views with a
// native window of their own, and pages drawn from their address. An address
// may carry "color=RRGGBB", "title=..." and "result=N" (the loading result,
// 0 by default) in its query, and "noicon" for a page without an icon. All
// callbacks come on the GUI thread, from the event loop, as the kit's do.
// Extra entries (fakeKit*) let a test paint, open windows and read back.
#include <QBuffer>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QRasterWindow>
#include <QScreen>
#include <QTimer>
#include <QUrl>
#include <QUrlQuery>

#include <cstdint>
#include <cstring>
#include <string>

#define OV_KIT_EXPORT extern "C" __attribute__((visibility("default")))

namespace fakekit {

std::uint64_t initVersion = 0;
char16_t initPath[1024] = {};

// The kit window: shows its picture.
class KitWindow : public QRasterWindow
{
public:
    explicit KitWindow(const QImage &picture) : picture(picture) {}

protected:
    void paintEvent(QPaintEvent *) override { QPainter(this).drawImage(0, 0, picture); }

private:
    const QImage &picture;
};

struct View
{
    QImage picture;
    KitWindow *window = nullptr;
    std::string url, title, debug;
    bool muted = false;
    bool newWindows = false;
    int locks = 0;
    int navigations[4] = {};
    void (*onTitle)(void *, void *, const char *) = nullptr;
    void *titleContext = nullptr;
    void (*onUrl)(void *, void *, const char *, int, int) = nullptr;
    void *urlContext = nullptr;
    int (*onNavigation)(void *, void *, int, const char *) = nullptr;
    void *navigationContext = nullptr;
    void *(*onCreateView)(void *, void *, int, const char *, const void *) = nullptr;
    void *createContext = nullptr;
    void (*onLoaded)(void *, void *, void *, const char *, int, const char *) = nullptr;
    void *loadedContext = nullptr;
    void (*onPaint)(void *, void *, const void *, int, int, int, int) = nullptr;
    void *paintContext = nullptr;
};

QColor pageColour(const QUrlQuery &query)
{
    const QString colour = query.queryItemValue(QStringLiteral("color"));
    return colour.isEmpty() ? QColor(Qt::white) : QColor(QLatin1Char('#') + colour);
}

void paint(View *view, const QRect &rect, const QColor &colour)
{
    QPainter(&view->picture).fillRect(rect, colour);
    if (view->window)
        view->window->requestUpdate();
    if (view->onPaint)
        view->onPaint(view, view->paintContext, &view->picture, rect.x(), rect.y(), rect.width(), rect.height());
}

void showPage(View *view)
{
    const QUrl url(QString::fromStdString(view->url));
    const QUrlQuery query(url);
    const QString title = query.queryItemValue(QStringLiteral("title"), QUrl::FullyDecoded);
    view->title = (title.isEmpty() ? url.toString() : title).toStdString();
    if (view->onUrl)
        view->onUrl(view, view->urlContext, view->url.c_str(), 0, 0);
    if (view->onTitle)
        view->onTitle(view, view->titleContext, view->title.c_str());
    paint(view, view->picture.rect(), pageColour(query));
    if (view->onLoaded)
        view->onLoaded(view, view->loadedContext, nullptr, view->url.c_str(),
                       query.queryItemValue(QStringLiteral("result")).toInt(), "");
}

// The icon buffer's layout: bytes at 8, their 32-bit length at 16.
struct IconBuffer
{
    std::uint64_t unused = 0;
    const char *data = nullptr;
    std::uint32_t length = 0;
    std::uint32_t pad = 0;
};

QByteArray iconFile(const QColor &colour)
{
    QImage icon(16, 16, QImage::Format_ARGB32);
    icon.fill(colour);
    QByteArray file;
    QBuffer out(&file);
    out.open(QIODevice::WriteOnly);
    icon.save(&out, "PNG");
    return file;
}

} // namespace fakekit

using fakekit::View;

OV_KIT_EXPORT void mbInit(const unsigned char *settings)
{
    std::memcpy(&fakekit::initVersion, settings + 232, sizeof fakekit::initVersion);
    const char16_t *path = nullptr;
    std::memcpy(&path, settings + 240, sizeof path);
    for (int i = 0; path && path[i] && i < 1023; ++i)
        fakekit::initPath[i] = path[i];
}
OV_KIT_EXPORT std::uint64_t fakeKitInitVersion() { return fakekit::initVersion; }
OV_KIT_EXPORT const char16_t *fakeKitInitPath() { return fakekit::initPath; }

OV_KIT_EXPORT void *mbCreateWebWindow(int, void *, int x, int y, int width, int height)
{
    auto *view = new View;
    view->picture = QImage(qMax(1, width), qMax(1, height), QImage::Format_ARGB32);
    view->picture.fill(Qt::white);
    view->window = new fakekit::KitWindow(view->picture);
    view->window->setGeometry(x, y, view->picture.width(), view->picture.height());
    view->window->create();
    return view;
}
OV_KIT_EXPORT void mbMoveToCenter(View *view)
{
    if (QScreen *screen = QGuiApplication::primaryScreen()) {
        QRect frame = view->window->geometry();
        frame.moveCenter(screen->geometry().center());
        view->window->setGeometry(frame);
    }
}
OV_KIT_EXPORT std::uintptr_t mbGetHostHWND(View *view) { return std::uintptr_t(view->window->winId()); }
OV_KIT_EXPORT void mbSetNavigationToNewWindowEnable(View *view, int enable) { view->newWindows = enable != 0; }
OV_KIT_EXPORT void mbOnTitleChanged(View *view, void (*f)(void *, void *, const char *), void *c)
{
    view->onTitle = f;
    view->titleContext = c;
}
OV_KIT_EXPORT void mbOnURLChanged(View *view, void (*f)(void *, void *, const char *, int, int), void *c)
{
    view->onUrl = f;
    view->urlContext = c;
}
OV_KIT_EXPORT void mbOnNavigation(View *view, int (*f)(void *, void *, int, const char *), void *c)
{
    view->onNavigation = f;
    view->navigationContext = c;
}
OV_KIT_EXPORT void mbOnCreateView(View *view, void *(*f)(void *, void *, int, const char *, const void *), void *c)
{
    view->onCreateView = f;
    view->createContext = c;
}
OV_KIT_EXPORT void mbOnLoadingFinish(View *view, void (*f)(void *, void *, void *, const char *, int, const char *),
                                     void *c)
{
    view->onLoaded = f;
    view->loadedContext = c;
}
OV_KIT_EXPORT void mbOnPaintUpdated(View *view, void (*f)(void *, void *, const void *, int, int, int, int), void *c)
{
    view->onPaint = f;
    view->paintContext = c;
}
OV_KIT_EXPORT void mbOnAcceleratedPaint(View *, void *, void *) {}
OV_KIT_EXPORT void mbOnNetGetFavicon(View *view, void (*f)(void *, void *, const char *, const void *), void *c)
{
    const std::string url = view->url;
    QTimer::singleShot(0, QCoreApplication::instance(), [view, f, c, url] {
        if (url.find("noicon") != std::string::npos) {
            f(view, c, url.c_str(), nullptr);
            return;
        }
        const QByteArray file = fakekit::iconFile(fakekit::pageColour(QUrlQuery(QUrl(QString::fromStdString(url)))));
        fakekit::IconBuffer buffer;
        buffer.data = file.constData();
        buffer.length = std::uint32_t(file.size());
        f(view, c, url.c_str(), &buffer);
    });
}
OV_KIT_EXPORT const char *mbGetUrl(View *view) { return view->url.c_str(); }
#ifndef OV_FAKE_KIT_WITHOUT_TITLE
OV_KIT_EXPORT const char *mbGetTitle(View *view) { return view->title.c_str(); }
#endif
OV_KIT_EXPORT void mbLoadURL(View *view, const char *url)
{
    view->url = url ? url : "";
    QTimer::singleShot(0, QCoreApplication::instance(), [view] { fakekit::showPage(view); });
}
OV_KIT_EXPORT void mbGoForward(View *view) { ++view->navigations[0]; }
OV_KIT_EXPORT void mbGoBack(View *view) { ++view->navigations[1]; }
OV_KIT_EXPORT void mbReload(View *view) { ++view->navigations[2]; }
OV_KIT_EXPORT void mbStopLoading(View *view) { ++view->navigations[3]; }
OV_KIT_EXPORT int mbIsAudioMuted(View *view) { return view->muted ? 1 : 0; }
OV_KIT_EXPORT void mbSetAudioMuted(View *view, int muted) { view->muted = muted != 0; }
OV_KIT_EXPORT const void *mbGetLockedViewDC(View *view)
{
    ++view->locks;
    return &view->picture;
}
OV_KIT_EXPORT void mbUnlockViewDC(View *view) { --view->locks; }
OV_KIT_EXPORT void mbSetDebugConfig(View *view, const char *debug, const char *) { view->debug = debug ? debug : ""; }

// Test entries.
OV_KIT_EXPORT void fakeKitPaint(View *view, int x, int y, int width, int height, unsigned rgb)
{
    fakekit::paint(view, QRect(x, y, width, height), QColor(QRgb(rgb)));
}
OV_KIT_EXPORT void *fakeKitOpenWindow(View *view, int navigationType, const char *url)
{
    if (!view->newWindows || !view->onCreateView)
        return nullptr;
    return view->onCreateView(view, view->createContext, navigationType, url, nullptr);
}
OV_KIT_EXPORT int fakeKitAllowsNavigation(View *view, int navigationType, const char *url)
{
    return view->onNavigation ? view->onNavigation(view, view->navigationContext, navigationType, url) : 0;
}
OV_KIT_EXPORT const char *fakeKitDebug(View *view) { return view->debug.c_str(); }
OV_KIT_EXPORT int fakeKitNavigations(View *view, int which) { return view->navigations[which & 3]; }
OV_KIT_EXPORT int fakeKitLocks(View *view) { return view->locks; }
OV_KIT_EXPORT std::uintptr_t fakeKitWindow(View *view) { return std::uintptr_t(view->window->winId()); }
// A paint report of a rectangle the kit's picture already holds.
OV_KIT_EXPORT void fakeKitRepaint(View *view, int x, int y, int width, int height)
{
    if (view->onPaint)
        view->onPaint(view, view->paintContext, &view->picture, x, y, width, height);
}
