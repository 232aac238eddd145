// The screen detector on real screens. On a private X display the desktop's
// output is resized through XRandR and the detector tells the new size; the
// watching side is a second run of this program on that display (the xcb
// platform), since the program itself runs offscreen. A screen plugged in
// and out is announced the way a platform plugin announces it (Xvfb has one
// output, and Qt's xcb screens follow outputs, so an XRandR monitor added
// there never becomes a Qt screen).
#include "process/OvXvfbDisplay.h"
#include "screen/OvScreenDetector.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QSignalSpy>

#include <qpa/qplatformscreen.h>
#include <qpa/qwindowsysteminterface.h>

#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>

#include <gtest/gtest.h>

#include <cstdio>

namespace {

constexpr int kWaitMs = 20000;

void say(const QString &line)
{
    std::printf("%s\n", qPrintable(line));
    std::fflush(stdout);
}

// The next line the watcher printed that starts with the word, or empty.
QString awaitLine(QProcess &watcher, const QString &word, QStringList &seen)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < kWaitMs) {
        while (watcher.canReadLine()) {
            const QString line = QString::fromUtf8(watcher.readLine()).trimmed();
            seen << line;
            if (line.startsWith(word))
                return line;
        }
        if (!watcher.waitForReadyRead(500) && watcher.state() != QProcess::Running)
            break;
    }
    return {};
}

// Shows the display's one output at a new mode of that size.
bool resizeOutput(const QString &displayName, unsigned width, unsigned height)
{
    Display *display = XOpenDisplay(displayName.toLocal8Bit().constData());
    if (!display)
        return false;
    const Window root = DefaultRootWindow(display);
    XRRScreenResources *resources = XRRGetScreenResourcesCurrent(display, root);
    bool done = false;
    if (resources && resources->noutput > 0) {
        RROutput output = resources->outputs[0];
        XRROutputInfo *info = XRRGetOutputInfo(display, resources, output);
        const QByteArray name = QByteArray::number(width) + 'x' + QByteArray::number(height);
        XRRModeInfo mode{};
        mode.width = width;
        mode.height = height;
        mode.dotClock = 60ul * width * height;
        mode.hTotal = width;
        mode.vTotal = height;
        mode.name = const_cast<char *>(name.constData());
        mode.nameLength = unsigned(name.size());
        const RRMode id = XRRCreateMode(display, root, &mode);
        XRRAddOutputMode(display, output, id);
        if (info && info->crtc)
            done = XRRSetCrtcConfig(display, resources, info->crtc, CurrentTime, 0, 0, id, RR_Rotate_0, &output, 1)
                   == RRSetConfigSuccess;
        if (info)
            XRRFreeOutputInfo(info);
    }
    if (resources)
        XRRFreeScreenResources(resources);
    XSync(display, False);
    XCloseDisplay(display);
    return done;
}

class PluggedScreen : public QPlatformScreen
{
public:
    QRect geometry() const override { return QRect(1920, 0, 1280, 720); }
    int depth() const override { return 32; }
    QImage::Format format() const override { return QImage::Format_RGB32; }
};

} // namespace

TEST(ScreenDetectorOnX, AnOutputResizedThroughXRandRTellsItsNewSize)
{
    if (qEnvironmentVariableIsSet("OV_SCREEN_WATCHER")) {
        OvScreenDetector *detector = OvScreenDetector::instance();
        ASSERT_NE(detector, nullptr);
        QSignalSpy sized(detector, &OvScreenDetector::screenSizeChanged);
        const QRect first = QGuiApplication::primaryScreen()->geometry();
        say(QStringLiteral("READY %1 %2x%3").arg(QGuiApplication::screens().size()).arg(first.width()).arg(first.height()));
        ASSERT_TRUE(sized.wait(kWaitMs)) << "no new size";
        say(QStringLiteral("SIZE %1x%2 %3").arg(sized.last().at(1).toInt()).arg(sized.last().at(2).toInt())
                .arg(QGuiApplication::primaryScreen()->geometry().width()));
        return;
    }

    if (!OvXvfbDisplay::isAvailable())
        GTEST_SKIP() << "no Xvfb";
    OvXvfbDisplay display;
    ASSERT_TRUE(display.start(1920, 1080, 24)) << display.lastError().toStdString();
    QProcess watcher;
    QProcessEnvironment environment = display.environment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QStringLiteral("OV_SCREEN_WATCHER"), QStringLiteral("1"));
    watcher.setProcessEnvironment(environment);
    watcher.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    watcher.start(QCoreApplication::applicationFilePath(),
                  {QStringLiteral("--gtest_filter=ScreenDetectorOnX.AnOutputResizedThroughXRandRTellsItsNewSize")});
    QStringList seen;
    const QString ready = awaitLine(watcher, QStringLiteral("READY"), seen);
    ASSERT_EQ(ready, QStringLiteral("READY 1 1920x1080")) << seen.join(QLatin1Char('\n')).toStdString();

    qputenv("XAUTHORITY", display.authorityFile().toLocal8Bit());
    ASSERT_TRUE(resizeOutput(display.displayName(), 1280, 720));
    const QString size = awaitLine(watcher, QStringLiteral("SIZE"), seen);
    EXPECT_EQ(size, QStringLiteral("SIZE 1280x720 1280")) << seen.join(QLatin1Char('\n')).toStdString();
    ASSERT_TRUE(watcher.waitForFinished(kWaitMs));
    EXPECT_EQ(watcher.exitCode(), 0) << seen.join(QLatin1Char('\n')).toStdString();
}

TEST(ScreenDetector, AScreenPluggedInAndOutIsCountedAfterTheListIsRead)
{
    OvScreenDetector *detector = OvScreenDetector::instance();
    ASSERT_NE(detector, nullptr);
    QSignalSpy counted(detector, &OvScreenDetector::screenCountChanged);
    QSignalSpy sized(detector, &OvScreenDetector::screenSizeChanged);
    int listedAtSignal = -1;
    QObject context;
    QObject::connect(detector, &OvScreenDetector::screenCountChanged, &context,
                     [&listedAtSignal] { listedAtSignal = QGuiApplication::screens().size(); });

    auto *plugged = new PluggedScreen;
    QWindowSystemInterface::handleScreenAdded(plugged);
    ASSERT_EQ(counted.count(), 1);
    EXPECT_EQ(counted.at(0).at(0).toInt(), 2);
    EXPECT_EQ(listedAtSignal, 2);
    QScreen *screen = plugged->screen();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(detector->knownSize(screen), QSize(1280, 720));
    QWindowSystemInterface::handleScreenGeometryChange(screen, QRect(1920, 0, 1600, 900), QRect(1920, 0, 1600, 860));
    QCoreApplication::processEvents();
    ASSERT_EQ(sized.count(), 1) << "later sizes of the new screen are told";
    EXPECT_EQ(sized.at(0).at(1).toInt(), 1600);

    QWindowSystemInterface::handleScreenRemoved(plugged);
    ASSERT_EQ(counted.count(), 2);
    EXPECT_EQ(counted.at(1).at(0).toInt(), 1);
}
