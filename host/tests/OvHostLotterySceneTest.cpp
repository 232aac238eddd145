// The prize draw on the operator's path, on two test hosts of one group on
// 127.0.0.1 with the real player core: a draw of twelve photos on a program
// of each; selecting the master's program file binds the prize-draw panel
// and brings it forward, xdotool draws with "抽奖(F7)" / "停止(F7)", chooses
// the second prize, gives a winner up (Yes) and declines a reset (No), and
// exports the records through the folder dialog; the library item's "抽奖"
// editor first agrees to a reset and cancels, then imports a folder, adds a
// prize and confirms. The backup lists the same winners and takes the new
// setting. The shots stay in the build's lottery-shots folder; one station
// pictures the panel's four states and the editor's tabs in the other
// language and at the other screen size.
#include "HostSceneRun.h"
#include "HostStationScene.h"

#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace LotteryScene {

QString libraryAnswer(const QString &out, const char *command)
{
    return HostSceneRun::answer(out, QStringLiteral("LIBRARY"), QString::fromLatin1(command));
}

QString shotsFolder()
{
    const QString shots = OvTest::buildDir() + QStringLiteral("/lottery-shots/");
    QDir().mkpath(shots);
    return shots;
}

bool makePhotos(const QString &folder, const QString &stem, int count)
{
    QDir().mkpath(folder);
    for (int i = 0; i < count; ++i) {
        QProcess ffmpeg;
        ffmpeg.start(QStringLiteral("ffmpeg"),
                     {"-v", "error", "-y", "-f", "lavfi", "-i", QStringLiteral("testsrc2=s=240x320:d=1"), "-frames:v", "1",
                      QStringLiteral("%1/%2%3.jpg").arg(folder, stem).arg(i, 2, 10, QLatin1Char('0'))});
        if (!ffmpeg.waitForFinished(30000) || ffmpeg.exitCode() != 0)
            return false;
    }
    return true;
}

// The lines python3 reads from the file as UTF-8 with its byte-order mark.
QStringList pythonLines(const QString &path)
{
    QProcess python;
    python.start(QStringLiteral("python3"),
                 {"-c", "import sys; t = open(sys.argv[1], encoding='utf-8-sig', newline='').read(); "
                        "sys.stdout.buffer.write('\\n'.join(t.split('\\r\\n')).encode('utf-8'))",
                  path});
    python.waitForFinished(30000);
    return QString::fromUtf8(python.readAllStandardOutput()).split(QLatin1Char('\n'));
}

using HostSceneRun::PicturedCase;

class HostLotteryShots : public ::testing::TestWithParam<PicturedCase>
{
};

} // namespace LotteryScene

TEST(HostLotteryScene, TheOperatorRunsADrawOnTwoStationsFromItsPanelAndEditor)
{
    if (!OvXvfbDisplay::isAvailable())
        GTEST_SKIP() << "no Xvfb";
    if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
        GTEST_SKIP() << "no xdotool";
    QTemporaryDir media;
    const QString photos = media.filePath(QStringLiteral("photos"));
    const QString others = media.filePath(QStringLiteral("others"));
    const QString exported = media.filePath(QStringLiteral("export"));
    ASSERT_TRUE(LotteryScene::makePhotos(photos, QStringLiteral("p"), 12));
    ASSERT_TRUE(LotteryScene::makePhotos(others, QStringLiteral("q"), 5));
    QDir().mkpath(exported);

    OvXvfbDisplay display;
    ASSERT_TRUE(display.start(1920, 1080, 24)) << qPrintable(display.lastError());
    StationScene::Station master{QStringLiteral("LotteryMaster"), QStringLiteral("lottery-master"), 2};
    StationScene::Station slave{QStringLiteral("LotteryBackup"), QStringLiteral("lottery-backup"), 4};
    StationScene::giveFreePorts({&master, &slave});
    master.quitAfterMs = slave.quitAfterMs = 240000;
    const QString guid = QStringLiteral("{6d2a9c41-7e3b-4f58-9a1c-2b8e4d6f0a39}");
    const QString shots = LotteryScene::shotsFolder() + QStringLiteral("zh-1920");
    master.commands = QStringList{"autobuild=4", "store=4:" + slave.key(), "related=4:1:60000"};
    master.more = QStringList{"--library", "lotteryadd=" + guid + "|" + photos, "--library", "lotteryplace",
                              "--library", "lotterypanel=" + shots + "|" + exported,
                              "--library", "lotteryeditor=" + shots + "|" + others};
    slave.more = QStringList{"--library", "lotteryadd=" + guid + "|" + photos, "--library", "lotteryplace",
                             "--library", "lotteryfollow=180000"};
    QString why;
    ASSERT_TRUE(StationScene::runTogether(display, {&slave, &master}, &why)) << qPrintable(why);

    EXPECT_EQ(HostSceneRun::answer(master.out, QStringLiteral("STATION"), QStringLiteral("related")), slave.key())
        << qPrintable(master.out);
    for (const StationScene::Station *station : {&master, &slave}) {
        EXPECT_EQ(LotteryScene::libraryAnswer(station->out, "lotteryadd"), QStringLiteral("shown=1 persons=12"))
            << qPrintable(station->out);
        EXPECT_EQ(LotteryScene::libraryAnswer(station->out, "lotteryplace"), QStringLiteral("playing=1"))
            << qPrintable(station->out);
    }
    const QString panel = LotteryScene::libraryAnswer(master.out, "lotterypanel");
    EXPECT_TRUE(panel.startsWith(QStringLiteral("bound=1 forward=1 enabled=1 untabbed=- stop=停止(F7) full=该奖项已全部抽完 "
                                                "prize=二等奖 giveup=1 resetno=1 records=")))
        << qPrintable(master.out) << qPrintable(StationScene::errors(master).right(3000));
    EXPECT_TRUE(panel.endsWith(QStringLiteral(" exported=1 files=1"))) << qPrintable(panel);
    const QString records = panel.section(QStringLiteral("records="), 1).section(QLatin1Char(' '), 0, 0);
    const QStringList won = records.split(QLatin1Char(','));
    ASSERT_EQ(won.size(), 3) << qPrintable(panel);
    EXPECT_TRUE(won[0].startsWith(QStringLiteral("一等奖:p")));
    EXPECT_TRUE(won[1].startsWith(QStringLiteral("二等奖:p")));
    EXPECT_TRUE(won[2].startsWith(QStringLiteral("二等奖:p")) && won[2].endsWith(QLatin1Char('!')));

    // The backup recorded the winners the master drew, the give-up too.
    const QString follow = LotteryScene::libraryAnswer(slave.out, "lotteryfollow");
    EXPECT_EQ(follow, QStringLiteral("given=1 records=%1 applied=1 persons=5 left=0").arg(records))
        << qPrintable(follow) << qPrintable(StationScene::errors(slave).right(4000));

    const QStringList files = QDir(exported).entryList({QStringLiteral("*.txt")}, QDir::Files);
    ASSERT_EQ(files.size(), 1);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^抽奖纪录\\d\\d-\\d\\d-\\d\\d \\d\\d-\\d\\d-\\d\\d\\.txt$"))
                    .match(files.first())
                    .hasMatch())
        << qPrintable(files.first());
    const QString hyphens(26, QLatin1Char('-'));
    const auto name = [&won](int i) { return won[i].section(QLatin1Char(':'), 1).remove(QLatin1Char('!')); };
    EXPECT_EQ(LotteryScene::pythonLines(QDir(exported).filePath(files.first())),
              (QStringList{QStringLiteral("一等奖"), hyphens, name(0), QString(), QString(), QStringLiteral("二等奖"),
                           hyphens, name(1), name(2) + QStringLiteral("(已放弃)"), QString()}));

    EXPECT_EQ(LotteryScene::libraryAnswer(master.out, "lotteryeditor"),
              QStringLiteral("cancelled=1 kept=1 applied=1 untabbed=-/- prizes=一等奖:1,二等奖:2,三等奖:1 persons=5 "
                             "folder=1 records=0"))
        << qPrintable(master.out);
    for (const char *shot : {"-panel-ready.png", "-panel-rolling.png", "-panel-full.png", "-panel-winners.png",
                             "-giveup.png", "-editor-participants.png", "-editor-imported.png", "-editor-prizes.png"})
        EXPECT_FALSE(QImage(shots + QString::fromLatin1(shot)).isNull()) << shot;
}


namespace LotteryScene {

TEST_P(HostLotteryShots, ThePanelInItsFourStatesAndBothEditorTabsArePictured)
{
    if (!OvXvfbDisplay::isAvailable() || QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
        GTEST_SKIP() << "no Xvfb or xdotool";
    const PicturedCase c = GetParam();
    QTemporaryDir home;
    const QString photos = home.filePath(QStringLiteral("photos"));
    ASSERT_TRUE(makePhotos(photos, QStringLiteral("p"), 4));
    OvXvfbDisplay display;
    ASSERT_TRUE(display.start(c.width, c.height, 24)) << qPrintable(display.lastError());
    const QString product = QStringLiteral("LotteryShots");
    QString why;
    ASSERT_TRUE(HostSceneRun::storeHostSettings(home, product, HostSceneRun::glPaintSettings(10), &why)) << qPrintable(why);
    const QString prefix = shotsFolder() + QLatin1String(c.name);
    const QString out = HostSceneRun::runHost(
        display, home,
        {"--product", product, "--project", "create=" + home.filePath(QStringLiteral("project/") + product), "--library",
         "lotteryadd={3f0c5a1e-9b2d-4c7e-8a61-5d4b2e9f7c13}|" + photos, "--library", "lotteryplace", "--library",
         "lotteryshots=" + prefix, "--editor", "quit", "--quit-after", "200000"},
        QString::fromLatin1(c.locale));
    ASSERT_EQ(libraryAnswer(out, "lotteryadd"), QStringLiteral("shown=1 persons=4")) << qPrintable(out);
    const QStringList shots{"panel-unbound", "panel-ready", "window", "panel-rolling", "panel-full", "editor-participants",
                            "editor-prizes"};
    EXPECT_EQ(libraryAnswer(out, "lotteryshots"), QStringLiteral("saved=") + shots.join(QLatin1Char(',')))
        << qPrintable(out);
    for (const QString &shot : shots)
        EXPECT_FALSE(QImage(prefix + QLatin1Char('-') + shot + QStringLiteral(".png")).isNull()) << qPrintable(shot);
}

INSTANTIATE_TEST_SUITE_P(Languages, HostLotteryShots,
                         ::testing::Values(PicturedCase{"en_US.UTF-8", 1920, 1080, "en-1920"},
                                           PicturedCase{"zh_CN.UTF-8", 1024, 768, "zh-1024"},
                                           PicturedCase{"en_US.UTF-8", 1024, 768, "en-1024"}));

} // namespace LotteryScene
