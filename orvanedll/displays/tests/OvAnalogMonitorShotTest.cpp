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
#include "process/OvXvfbDisplay.h"
#include "programs/OvStageItem.h"
#include "project/OvProjectManager.h"
#include "ovconfig/OvConfiger.h"
#include "support/OvCoreCanvas.h"
#include "support/OvFixedCanvas.h"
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
QImage grabWindow(unsigned long window)
{
    Display *display = XOpenDisplay(nullptr);
    if (!display)
        return {};
    QImage shot;
    if (XImage *image = XGetImage(display, window, 0, 0, kShotWidth, kShotHeight, AllPlanes, ZPixmap)) {
        shot = QImage(kShotWidth, kShotHeight, QImage::Format_RGB32);
        for (int y = 0; y < kShotHeight; ++y)
            for (int x = 0; x < kShotWidth; ++x)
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

} // namespace

TEST_F(MonitorManagerTest, AWindowShowsTheScreensOfItsOutput)
{
    const QString shotPath = qEnvironmentVariable("OV_MONITOR_SHOT");
    if (!shotPath.isEmpty()) {
        // The window's side, on the private display.
        InvokerHelper::initOnLoad();
        QString error;
        IVideoPlayerCOM *player = OvTest::PlayerCoreLibrary::player(&error);
        ASSERT_NE(player, nullptr) << qPrintable(error);
        PlayerLoader loader(player);
        QTemporaryDir dir;
        const QString cardPath = dir.filePath(QStringLiteral("card.png"));
        ASSERT_TRUE(fourColourCard().save(cardPath));
        IOrvaneFile *file = nullptr;
        ASSERT_EQ(player->CreateFile(&file), S_OK);
        ASSERT_EQ(file->OpenFile(cardPath.toStdWString().c_str()), S_OK);
        ASSERT_EQ(file->Open(1), S_OK);
        InvokerHelper::waitUntil(kShotWaitMs, [&] { return file->CheckReady() == S_OK; });
        ASSERT_EQ(file->CheckReady(), S_OK);
        OvTest::CoreCanvas canvas(player, kShotWidth, kShotHeight);
        const PointRect whole = OvTest::canvasRect(0, 0, kShotWidth, kShotHeight);
        ASSERT_TRUE(canvas.place(file, whole, whole));
        canvas.program()->Play(0);
        OvTest::FixedCanvas stageCanvas(canvas.target(), QStringLiteral("Main"));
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
        canvas.program()->Stop(0);
        manager()->clearAll();
        OvRealStageCanvases::install(nullptr);
        player->RemoveFile(file);
        file->Release();
        return;
    }

    if (!OvXvfbDisplay::isAvailable())
        GTEST_SKIP() << "no Xvfb";
    OvXvfbDisplay display;
    ASSERT_TRUE(display.start(1280, 720, 24)) << display.lastError().toStdString();
    QTemporaryDir dir;
    const QString keep = qEnvironmentVariable("OV_KEEP_SHOTS");
    const QString keptShot = (keep.isEmpty() ? dir.path() : keep) + QStringLiteral("/analog_monitor.png");
    QProcess window;
    QProcessEnvironment environment = display.environment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QStringLiteral("OV_MONITOR_SHOT"), keptShot);
    window.setProcessEnvironment(environment);
    window.setProcessChannelMode(QProcess::MergedChannels);
    window.start(QCoreApplication::applicationFilePath(),
                 {QStringLiteral("--gtest_filter=MonitorManagerTest.AWindowShowsTheScreensOfItsOutput")});
    ASSERT_TRUE(window.waitForFinished(120000));
    const QByteArray output = window.readAll();
    EXPECT_EQ(window.exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << output.toStdString();
    EXPECT_TRUE(showsSwappedHalves(QImage(keptShot).convertToFormat(QImage::Format_RGB32)));
    EXPECT_TRUE(showsSlogan(QImage(pictureShotOf(keptShot)).convertToFormat(QImage::Format_RGB32)));
}
