// The editors of the drawn media on the operator's path: the test host on its own
// Xvfb display with the real player core, each item placed on the work
// page's stage and its dialog opened from its display widget and driven by
// xdotool. "幻彩字设置": Apply puts new text on the stage's picture while the
// dialog stays open, Cancel afterwards keeps it. "Excel设置" over a generated
// 2000 x 20,000 sheet of 100-pixel rows: five pages at page height 4,000,
// then scroll mode, whose frames the core holds are the pager's frames.
// "模拟时钟": new hand colours; on two stations the backup's core draws the
// same hands. In Chinese and English at 1024 x 768 and 1920 x 1080; the
// shots stay in the build's drawn-media-shots folder for a person to look at.
#include "HostSceneRun.h"
#include "HostStationScene.h"

#include <QImage>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace DrawnMediaEditorsScene {

QString libraryAnswer(const QString &out, const char *command, int nth = 0)
{
    return HostSceneRun::answer(out, QStringLiteral("LIBRARY"), QString::fromLatin1(command), nth);
}

QString shotsFolder()
{
    const QString shots = OvTest::buildDir() + QStringLiteral("/drawn-media-shots/");
    QDir().mkpath(shots);
    return shots;
}

struct Run
{
    QString locale;
    int width;
    int height;
    const char *name;
};

} // namespace DrawnMediaEditorsScene

TEST(HostDrawnMediaEditorsScene, TheOperatorEditsWordArtSheetAndClockInTheirDialogs)
{
    if (!OvXvfbDisplay::isAvailable())
        GTEST_SKIP() << "no Xvfb";
    if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
        GTEST_SKIP() << "no xdotool";
    const DrawnMediaEditorsScene::Run runs[] = {
        {QStringLiteral("zh_CN.UTF-8"), 1920, 1080, "zh-1920"},
        {QStringLiteral("en_US.UTF-8"), 1024, 768, "en-1024"},
        {QStringLiteral("zh_CN.UTF-8"), 1024, 768, "zh-1024"},
        {QStringLiteral("en_US.UTF-8"), 1920, 1080, "en-1920"},
    };
    for (const DrawnMediaEditorsScene::Run &run : runs) {
        SCOPED_TRACE(run.name);
        QTemporaryDir home;
        OvXvfbDisplay display;
        ASSERT_TRUE(display.start(run.width, run.height, 24)) << qPrintable(display.lastError());
        QString why;
        ASSERT_TRUE(HostSceneRun::storeHostSettings(home, QStringLiteral("DrawnMediaScene"),
                                                    HostSceneRun::glPaintSettings(10), &why))
            << qPrintable(why);
        const QString prefix = DrawnMediaEditorsScene::shotsFolder() + QString::fromLatin1(run.name);
        QDir().mkpath(home.filePath(QStringLiteral("project")));
        const QStringList arguments{
            "--product", "DrawnMediaScene", "--project", "create=" + home.filePath(QStringLiteral("project/drawn.y4")),
            "--library", "wordartadd=原文", "--library", "drawnplace", "--library", "wordartedit=" + prefix + "-wordart",
            "--library", "sheetadd=" + home.path(), "--library", "drawnplace", "--library",
            "sheetedit=" + prefix + "-sheet", "--library", "sheetframes=" + home.filePath(QStringLiteral("sheet")),
            "--library", "clockadd=", "--library", "clockedit=" + prefix + "-clock", "--editor", "quit",
            "--quit-after", "220000"};
        const QString out = HostSceneRun::runHost(display, home, arguments, run.locale);

        EXPECT_EQ(DrawnMediaEditorsScene::libraryAnswer(out, "drawnplace", 0), QStringLiteral("playing=1"))
            << qPrintable(out);
        const QString word = DrawnMediaEditorsScene::libraryAnswer(out, "wordartedit");
        EXPECT_EQ(word, QStringLiteral("operated=1 applied=APPLIED open=1 after=APPLIED changed=1 kept=1 untabbed=- onscreen=1"))
            << qPrintable(out);

        EXPECT_TRUE(DrawnMediaEditorsScene::libraryAnswer(out, "sheetadd").endsWith(QStringLiteral(" ready=1 pages=20")))
            << "1080-pixel pages of 100-pixel rows end at 1000: " << qPrintable(out);
        const QString pageText = run.locale.startsWith(QLatin1String("en")) ? QStringLiteral("/5 pages")
                                                                             : QStringLiteral("/5页");
        EXPECT_EQ(DrawnMediaEditorsScene::libraryAnswer(out, "sheetedit"),
                  QStringLiteral("operated=1 untabbed=- onscreen=1 pages4000=%1 turn=0 page=2000x1000 speed=7").arg(pageText))
            << qPrintable(out);
        EXPECT_EQ(DrawnMediaEditorsScene::libraryAnswer(out, "sheetframes").section(QLatin1Char(' '), 0, 1),
                  QStringLiteral("frames=3 matched=3"))
            << "the core's frames are the pager's: " << qPrintable(out);

        EXPECT_EQ(DrawnMediaEditorsScene::libraryAnswer(out, "clockedit"),
                  QStringLiteral("operated=1 untabbed=- onscreen=1 hour=255,140,0 minute=0,200,255 state=8 fixed=-"))
            << qPrintable(out);
        for (const char *shot : {"-wordart-dialog.png", "-sheet-dialog.png", "-sheet-scroll.png", "-clock-dialog.png"})
            EXPECT_FALSE(QImage(prefix + QString::fromLatin1(shot)).isNull()) << shot;
    }
}

// Two stations of one group on 127.0.0.1, each with the same clock item on
// a program played by its real player core: the look set in the master's
// "模拟时钟" dialog reaches its backup through the clock-setting command,
// and both cores draw the new hand colours at the hands.
TEST(HostDrawnMediaEditorsScene, AClockLookSetOnOneStationShowsOnTheCoresOfBoth)
{
    if (!OvXvfbDisplay::isAvailable())
        GTEST_SKIP() << "no Xvfb";
    if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
        GTEST_SKIP() << "no xdotool";
    OvXvfbDisplay display;
    ASSERT_TRUE(display.start(1920, 1080, 24)) << qPrintable(display.lastError());
    StationScene::Station master{QStringLiteral("ClockMaster"), QStringLiteral("clock-master"), 2};
    StationScene::Station slave{QStringLiteral("ClockBackup"), QStringLiteral("clock-backup"), 4};
    StationScene::giveFreePorts({&master, &slave});
    master.quitAfterMs = slave.quitAfterMs = 260000;
    const QString guid = QStringLiteral("{3c1d7e0a-5b2f-4e61-8a9d-6f0b2c4d8e17}");
    const QString shots = DrawnMediaEditorsScene::shotsFolder();
    master.commands = QStringList{"autobuild=4", "store=4:" + slave.key(), "related=4:1:60000"};
    master.more = QStringList{"--library", "clockadd=" + guid, "--library", "drawnplace", "--library",
                              "clockedit=" + shots + "stations-clock", "--library",
                              "clockframe=" + master.home->filePath(QStringLiteral("face.png"))};
    slave.more = QStringList{"--library", "clockadd=" + guid, "--library", "drawnplace", "--library",
                             "clockwait=180000", "--library",
                             "clockframe=" + slave.home->filePath(QStringLiteral("face.png"))};
    QString why;
    ASSERT_TRUE(StationScene::runTogether(display, {&slave, &master}, &why)) << qPrintable(why);

    EXPECT_EQ(HostSceneRun::answer(master.out, QStringLiteral("STATION"), QStringLiteral("related")), slave.key())
        << qPrintable(master.out);
    EXPECT_TRUE(DrawnMediaEditorsScene::libraryAnswer(master.out, "clockedit").startsWith(QStringLiteral("operated=1 ")))
        << qPrintable(master.out);
    EXPECT_TRUE(DrawnMediaEditorsScene::libraryAnswer(slave.out, "clockwait")
                    .startsWith(QStringLiteral("changed=1 hour=255,140,0 minute=0,200,255 state=8 fixed=-")))
        << qPrintable(slave.out) << qPrintable(StationScene::errors(slave).right(4000));
    for (const StationScene::Station *station : {&master, &slave}) {
        EXPECT_EQ(DrawnMediaEditorsScene::libraryAnswer(station->out, "drawnplace"), QStringLiteral("playing=1"))
            << qPrintable(station->out);
        // When the two hands lie close together the minute hand may cover the
        // hour hand's samples: then only the minute hand's colour is read.
        const QString hands = DrawnMediaEditorsScene::libraryAnswer(station->out, "clockframe");
        const QString expected = hands.endsWith(QStringLiteral("apart=0"))
                                     ? QStringLiteral("captured=1 hour=- minute=0,200,255 apart=0")
                                     : QStringLiteral("captured=1 hour=255,140,0 minute=0,200,255 apart=1");
        EXPECT_EQ(hands, expected) << qPrintable(station->product) << ": the hands at their tips";
        QImage(station->home->filePath(QStringLiteral("face.png"))).save(shots + station->product + "-face.png");
    }
}
