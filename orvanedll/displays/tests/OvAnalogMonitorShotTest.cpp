// A simulated monitor window on a real X display: the player core draws the
// views of the screens laid over the output into the window, each screen
// showing its region of a real-stage canvas. The canvas shows a card of
// four colours (red, green / blue, yellow); the two screens on the output
// show its bottom half on the window's top and its top half below, so the
// window reads blue, yellow over red, green. Before a program holds a file
// the window shows the output picture with the slogan instead (while a
// project is open). The window is read back from
// the X server. The test program runs offscreen, so the window's side is a
// second run of it on a private display (the xcb platform).
#include "MonitorManagerFixture.h"

#include "displays/OvAnalogMonitor.h"
#include "OvHostContext.h"
#include "shell/OrvaneDllProvider.h"
#include "process/OvXvfbDisplay.h"
#include "programs/OvStageItem.h"
#include "project/OvProjectManager.h"
#include "ovconfig/OvConfiger.h"
#include "support/OvCoreCanvas.h"
#include "support/OvProgramCanvas.h"
#include "support/OvPlayerCoreLibrary.h"

#include "interfaces/IOrvaneFile.h"
#include "invoker/InvokerHelper.h"
#include "msgbus/OvMsgEngine.h"

#include <QCoreApplication>
#include <QFrame>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>

#include <functional>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

using namespace MonitorTest;

namespace {

constexpr int kShotWidth = 640;
constexpr int kShotHeight = 360;
constexpr int kShotWaitMs = 30000;

QImage fourColourCard()
{
    QImage card(kShotWidth, kShotHeight, QImage::Format_RGB32);
    QPainter painter(&card);
    painter.fillRect(0, 0, kShotWidth / 2, kShotHeight / 2, Qt::red);
    painter.fillRect(kShotWidth / 2, 0, kShotWidth / 2, kShotHeight / 2, Qt::green);
    painter.fillRect(0, kShotHeight / 2, kShotWidth / 2, kShotHeight / 2, Qt::blue);
    painter.fillRect(kShotWidth / 2, kShotHeight / 2, kShotWidth / 2, kShotHeight / 2, Qt::yellow);
    return card;
}

// The window's pixels as the X server has them.
QImage grabWindow(unsigned long window, const QSize &size = QSize(kShotWidth, kShotHeight))
{
    Display *display = XOpenDisplay(nullptr);
    if (!display)
        return {};
    QImage shot;
    if (XImage *image = XGetImage(display, window, 0, 0, size.width(), size.height(), AllPlanes, ZPixmap)) {
        shot = QImage(size, QImage::Format_RGB32);
        for (int y = 0; y < size.height(); ++y)
            for (int x = 0; x < size.width(); ++x)
                shot.setPixel(x, y, 0xff000000u | XGetPixel(image, x, y));
        XDestroyImage(image);
    }
    XCloseDisplay(display);
    return shot;
}

// The slogan's colour in the lower part of the window, and the picture's
// dark blue above it.
bool showsSlogan(const QImage &shot)
{
    if (shot.size() != QSize(kShotWidth, kShotHeight))
        return false;
    int slogan = 0;
    for (int y = kShotHeight * 3 / 4; y < kShotHeight; ++y)
        for (int x = 0; x < kShotWidth; ++x)
            if (OvTest::nearColour(shot.pixel(x, y), qRgb(0xFF, 0xDC, 0x5B)))
                ++slogan;
    return slogan > 50 && qBlue(shot.pixel(kShotWidth / 2, 8)) > qRed(shot.pixel(kShotWidth / 2, 8));
}

QString pictureShotOf(const QString &shot)
{
    return QString(shot).replace(QStringLiteral(".png"), QStringLiteral("_picture.png"));
}

bool showsSwappedHalves(const QImage &shot)
{
    if (shot.size() != QSize(kShotWidth, kShotHeight))
        return false;
    const auto at = [&](double u, double v) { return shot.pixel(int(u * kShotWidth), int(v * kShotHeight)); };
    return OvTest::nearColour(at(0.25, 0.25), qRgb(0, 0, 255)) && OvTest::nearColour(at(0.75, 0.25), qRgb(255, 255, 0))
           && OvTest::nearColour(at(0.25, 0.75), qRgb(255, 0, 0)) && OvTest::nearColour(at(0.75, 0.75), qRgb(0, 255, 0));
}

// Pixels away from the card's colour of their quarter: what the core drew
// over the screens (watermark bands, the test line).
int overdrawnPixels(const QImage &shot)
{
    if (shot.size() != QSize(kShotWidth, kShotHeight))
        return -1;
    const QRgb quarters[2][2] = {{qRgb(0, 0, 255), qRgb(255, 255, 0)}, {qRgb(255, 0, 0), qRgb(0, 255, 0)}};
    int count = 0;
    for (int y = 0; y < kShotHeight; ++y)
        for (int x = 0; x < kShotWidth; ++x) {
            const QRgb want = quarters[y * 2 / kShotHeight][x * 2 / kShotWidth];
            const QRgb got = shot.pixel(x, y);
            if (std::abs(qRed(got) - qRed(want)) > 25 || std::abs(qGreen(got) - qGreen(want)) > 25
                || std::abs(qBlue(got) - qBlue(want)) > 25)
                ++count;
        }
    return count;
}

// The core's line of output options for the named window target:
// "heartbeat:frame-sync stamp:visible", e.g. "1:0:1".
QString windowOptions(IVideoPlayerCOM *player, const QString &name)
{
    BSTR text = nullptr;
    if (FAILED(player->GetEngineText(&text)) || !text)
        return {};
    const QStringList lines = QString::fromWCharArray(text).split(QStringLiteral("\r\n"));
    SysFreeString(text);
    for (int i = 0; i + 1 < lines.size(); ++i)
        if (lines.at(i).startsWith(QStringLiteral("WinName:hWnd")) && lines.at(i).contains(name + QLatin1Char(':')))
            return lines.at(i + 1).section(QLatin1Char('='), 1).trimmed();
    return {};
}

// Waits for the window to show the overdrawn state wanted.
QImage shotWhen(unsigned long window, const std::function<bool(int)> &wanted)
{
    QImage shot;
    InvokerHelper::waitUntil(kShotWaitMs, [&] {
        QCoreApplication::processEvents();
        shot = grabWindow(window);
        return wanted(overdrawnPixels(shot));
    });
    return shot;
}

// The four-colour card playing on a canvas of the real core.
struct CardOnCore
{
    explicit CardOnCore(IVideoPlayerCOM *core) : player(core), canvas(core, kShotWidth, kShotHeight)
    {
        const QString cardPath = dir.filePath(QStringLiteral("card.png"));
        if (!fourColourCard().save(cardPath) || player->CreateFile(&file) != S_OK || !file)
            return;
        if (file->OpenFile(cardPath.toStdWString().c_str()) != S_OK || file->Open(1) != S_OK)
            return;
        InvokerHelper::waitUntil(kShotWaitMs, [&] { return file->CheckReady() == S_OK; });
        const PointRect whole = OvTest::canvasRect(0, 0, kShotWidth, kShotHeight);
        playing = file->CheckReady() == S_OK && canvas.place(file, whole, whole);
        if (playing)
            canvas.program()->Play(0);
    }
    ~CardOnCore()
    {
        if (playing)
            canvas.program()->Stop(0);
        if (file) {
            player->RemoveFile(file);
            file->Release();
        }
    }
    IVideoPlayerCOM *player;
    QTemporaryDir dir;
    IOrvaneFile *file = nullptr;
    OvTest::CoreCanvas canvas;
    bool playing = false;
};

// Runs one test of this program as a window process on a private display of
// the size; its shots go into `shotFolder`. Empty when it passed, else why.
QString runOnPrivateDisplay(const QString &test, const QSize &desktop, const QString &shotFolder)
{
    OvXvfbDisplay display;
    if (!display.start(desktop.width(), desktop.height(), 24))
        return display.lastError();
    QProcess window;
    QProcessEnvironment environment = display.environment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QStringLiteral("OV_MONITOR_SHOT"), shotFolder);
    window.setProcessEnvironment(environment);
    window.setProcessChannelMode(QProcess::MergedChannels);
    window.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=") + test});
    if (!window.waitForFinished(120000))
        return QStringLiteral("the window process did not finish");
    const QByteArray output = window.readAll();
    if (window.exitCode() != 0 || !output.contains("[  PASSED  ] 1 test"))
        return QString::fromLocal8Bit(output);
    return {};
}

QString keptShotFolder(const QTemporaryDir &fallback)
{
    const QString keep = qEnvironmentVariable("OV_KEEP_SHOTS");
    return keep.isEmpty() ? fallback.path() : keep;
}

} // namespace

TEST_F(MonitorManagerTest, AWindowShowsTheScreensOfItsOutput)
{
    const QString shotFolder = qEnvironmentVariable("OV_MONITOR_SHOT");
    if (!shotFolder.isEmpty()) {
        // The window's side, on the private display.
        const QString shotPath = shotFolder + QStringLiteral("/analog_monitor.png");
        InvokerHelper::initOnLoad();
        QString error;
        IVideoPlayerCOM *player = OvTest::PlayerCoreLibrary::player(&error);
        ASSERT_NE(player, nullptr) << qPrintable(error);
        PlayerLoader loader(player);
        CardOnCore card(player);
        ASSERT_TRUE(card.playing);
        OvTest::CoreCanvas &canvas = card.canvas;
        OvTest::ProgramCanvas stageCanvas(canvas.target(), QStringLiteral("Main"));
        StageCanvases stage;
        stage.canvases = {&stageCanvas};
        OvRealStageCanvases::install(&stage);

        OvMonitorItem *output = addOutput(QStringLiteral("Hall"), rect(0, 0, kShotWidth, kShotHeight));
        // Top of the output: the canvas's bottom half; below: its top half.
        st_MonitorInfoStru top = record(QStringLiteral("Lower"), rect(0, 0, kShotWidth, kShotHeight / 2.0));
        top.position = rect(0, kShotHeight / 2.0, kShotWidth, kShotHeight / 2.0);
        top.guid = QStringLiteral("{lower}");
        st_MonitorInfoStru bottom = record(QStringLiteral("Upper"), rect(0, kShotHeight / 2.0, kShotWidth, kShotHeight / 2.0));
        bottom.position = rect(0, 0, kShotWidth, kShotHeight / 2.0);
        bottom.guid = QStringLiteral("{upper}");
        manager()->addScreen(top);
        manager()->addScreen(bottom);
        OvAnalogMonitor *window = manager()->acquireAnalogMonitor();
        window->bindOutput(output);
        window->move(0, 0);
        window->show();
        ASSERT_EQ(window->screenViews().size(), 2);
        // Before any program holds a file: the output picture with the
        // slogan, while a project is open.
        QTemporaryDir projectDir;
        OvProjectManager projects;
        projects.createProject(projectDir.filePath(QStringLiteral("Show.y4")), QString());
        OvConfiger::instance()->setConfigValue(QStringLiteral("OutputSlogan"), QStringLiteral("欢迎光临 Welcome"));
        OvMsgEngine::instance()->sendMessage(1102, QStringList{QStringLiteral("OutputSlogan")}, false);
        QImage picture;
        InvokerHelper::waitUntil(kShotWaitMs, [&] {
            QCoreApplication::processEvents();
            picture = grabWindow(window->winId());
            return showsSlogan(picture);
        });
        picture.save(pictureShotOf(shotPath));
        EXPECT_TRUE(showsSlogan(picture)) << "see " << qPrintable(pictureShotOf(shotPath));
        // The play area comes up as a program announces a placed file.
        OvMsgEngine::instance()->sendMessage(1259, std::any(), false);
        ASSERT_TRUE(window->playArea()->isVisible());

        QImage shot;
        InvokerHelper::waitUntil(kShotWaitMs, [&] {
            shot = grabWindow(window->winId());
            return showsSwappedHalves(shot);
        });
        shot.save(shotPath);
        EXPECT_TRUE(showsSwappedHalves(shot)) << "see " << qPrintable(shotPath);
        const auto clean = [](int count) { return count >= 0 && count < 200; };
        const auto overdrawn = [](int count) { return count > 1500; };
        EXPECT_TRUE(clean(overdrawnPixels(shot))) << "the manager switched the watermark off";

        // 1009 with a null value brings the watermark back, with a sender's
        // address it goes again.
        OvMsgEngine::instance()->sendPointer(1009, static_cast<void *>(nullptr), false);
        EXPECT_TRUE(overdrawn(overdrawnPixels(shotWhen(window->winId(), overdrawn)))) << "watermark bands";
        OvMsgEngine::instance()->sendPointer(1009, static_cast<void *>(window), false);
        EXPECT_TRUE(clean(overdrawnPixels(shotWhen(window->winId(), clean))));

        // The test line follows "RT_DrawLine".
        OvConfiger::instance()->setConfigValue(QStringLiteral("RT_DrawLine"), 2);
        OvMsgEngine::instance()->sendMessage(1102, QStringList{QStringLiteral("RT_DrawLine")}, false);
        EXPECT_TRUE(overdrawn(overdrawnPixels(shotWhen(window->winId(), overdrawn)))) << "test line";
        OvConfiger::instance()->setConfigValue(QStringLiteral("RT_DrawLine"), 0);
        OvMsgEngine::instance()->sendMessage(1102, QStringList{QStringLiteral("RT_DrawLine")}, false);
        EXPECT_TRUE(clean(overdrawnPixels(shotWhen(window->winId(), clean))));

        // The heartbeat pixel ("enableBLN") and the frame-sync stamp ("OvFS",
        // through the host) reach the window's target.
        const QString targetName = QStringLiteral("输出窗口");
        QString options;
        InvokerHelper::waitUntil(kShotWaitMs, [&] { return !(options = windowOptions(player, targetName)).isEmpty(); });
        EXPECT_EQ(options.toStdString(), "0:0:1") << "the core lists the target under its name";
        OvHostContext host(QStringLiteral("Orvane"), QStringLiteral("Orvane"));
        OrvaneDllProvider::instance()->setHostContext(&host);
        OvConfiger::instance()->setConfigValue(QStringLiteral("enableBLN"), true);
        OvConfiger::instance()->setConfigValue(QStringLiteral("OvFS"), 1);
        OvMsgEngine::instance()->sendMessage(1102, QStringList{QStringLiteral("enableBLN"), QStringLiteral("OvFS")},
                                             false);
        InvokerHelper::waitUntil(kShotWaitMs, [&] { return windowOptions(player, targetName) == QStringLiteral("1:1:1"); });
        EXPECT_EQ(windowOptions(player, targetName).toStdString(), "1:1:1");
        OrvaneDllProvider::instance()->setHostContext(nullptr);
        OvConfiger::instance()->removeConfigValue(QStringLiteral("enableBLN"));
        OvConfiger::instance()->removeConfigValue(QStringLiteral("OvFS"));
        manager()->clearAll();
        OvRealStageCanvases::install(nullptr);
        return;
    }

    if (!OvXvfbDisplay::isAvailable())
        GTEST_SKIP() << "no Xvfb";
    QTemporaryDir dir;
    const QString folder = keptShotFolder(dir);
    const QString failure = runOnPrivateDisplay(QStringLiteral("MonitorManagerTest.AWindowShowsTheScreensOfItsOutput"),
                                                QSize(1280, 720), folder);
    EXPECT_TRUE(failure.isEmpty()) << failure.toStdString();
    const QString keptShot = folder + QStringLiteral("/analog_monitor.png");
    EXPECT_TRUE(showsSwappedHalves(QImage(keptShot).convertToFormat(QImage::Format_RGB32)));
    EXPECT_TRUE(showsSlogan(QImage(pictureShotOf(keptShot)).convertToFormat(QImage::Format_RGB32)));
}

// Two outputs side by side on a 3840 x 1080 desktop, each with one screen:
// the west screen shows the card's left half, the east one its right half.
// Each output's monitor covers the output's desktop area and shows its
// screen's half stretched over it.
TEST_F(MonitorManagerTest, TwoOutputsEachGetAMonitorOverTheirDesktopArea)
{
    const QString shotFolder = qEnvironmentVariable("OV_MONITOR_SHOT");
    if (!shotFolder.isEmpty()) {
        InvokerHelper::initOnLoad();
        QString error;
        IVideoPlayerCOM *player = OvTest::PlayerCoreLibrary::player(&error);
        ASSERT_NE(player, nullptr) << qPrintable(error);
        PlayerLoader loader(player);
        CardOnCore card(player);
        ASSERT_TRUE(card.playing);
        OvTest::ProgramCanvas stageCanvas(card.canvas.target(), QStringLiteral("Main"));
        StageCanvases stage;
        stage.canvases = {&stageCanvas};
        OvRealStageCanvases::install(&stage);
        struct Side
        {
            QString name;
            QRect desktop;
            PointRect cardHalf;
            QRgb top, bottom;
        };
        const Side sides[] = {
            {QStringLiteral("West"), QRect(0, 0, 1920, 1080), rect(0, 0, kShotWidth / 2, kShotHeight), qRgb(255, 0, 0),
             qRgb(0, 0, 255)},
            {QStringLiteral("East"), QRect(1920, 0, 1920, 1080), rect(kShotWidth / 2, 0, kShotWidth / 2, kShotHeight),
             qRgb(0, 255, 0), qRgb(255, 255, 0)},
        };
        QList<OvAnalogMonitor *> windows;
        for (const Side &side : sides) {
            const PointRect place = rect(side.desktop.x(), 0, 1920, 1080);
            st_MonitorInfoStru output = record(side.name, place);
            output.sysrect = side.desktop;
            output.guid = QStringLiteral("{out-%1}").arg(side.name);
            st_MonitorInfoStru screen = record(side.name + QStringLiteral(" screen"), place);
            screen.position = side.cardHalf;
            screen.guid = QStringLiteral("{scr-%1}").arg(side.name);
            OvMonitorItem *item = manager()->addMonitor(output);
            manager()->addScreen(screen);
            OvAnalogMonitor *window = manager()->acquireAnalogMonitor();
            window->bindOutput(item);
            window->show();
            windows.append(window);
        }
        OvMsgEngine::instance()->sendMessage(1259, std::any(), false);
        for (int i = 0; i < windows.size(); ++i) {
            const Side &side = sides[i];
            OvAnalogMonitor *window = windows.at(i);
            SCOPED_TRACE(side.name.toStdString());
            EXPECT_EQ(window->geometry(), side.desktop) << "the monitor covers its output";
            EXPECT_EQ(window->screenViews().size(), 1);
            const auto shows = [&](const QImage &shot) {
                return shot.size() == side.desktop.size() && OvTest::nearColour(shot.pixel(960, 270), side.top)
                       && OvTest::nearColour(shot.pixel(960, 810), side.bottom);
            };
            QImage shot;
            InvokerHelper::waitUntil(kShotWaitMs, [&] {
                QCoreApplication::processEvents();
                shot = grabWindow(window->winId(), side.desktop.size());
                return shows(shot);
            });
            shot.save(shotFolder + QStringLiteral("/analog_monitor_%1.png").arg(side.name.toLower()));
            EXPECT_TRUE(shows(shot)) << "its screen's half of the card";
        }
        manager()->clearAll();
        OvRealStageCanvases::install(nullptr);
        return;
    }

    if (!OvXvfbDisplay::isAvailable())
        GTEST_SKIP() << "no Xvfb";
    QTemporaryDir dir;
    const QString failure = runOnPrivateDisplay(
        QStringLiteral("MonitorManagerTest.TwoOutputsEachGetAMonitorOverTheirDesktopArea"), QSize(3840, 1080),
        keptShotFolder(dir));
    EXPECT_TRUE(failure.isEmpty()) << failure.toStdString();
}
