// Three test hosts as three machines of one show (one station secret): each
// in a network namespace of its own, the three on one bridge, each with a
// display of its own, as a master, its backup and its slave with the
// lock-step on. Every station keeps the same generated numbered clip as the
// same pre-plan, as the project sync leaves them, and the master opens it:
// the lock-step points meet without a time-out, and every station's output
// window, read back from its X server, shows the clip from its first frame.
// When each showed that frame on the wall clock the three machines share
// (the frame number read from the picture) is printed for each.
#include "HostStationScene.h"

#include "support/OvStationLan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace HostPreplanStationsScene {

constexpr int clipBits = 8;
constexpr int clipFrames = 200;
// The output's rate (the scenes' GlPaint settings) and the clip's: clip
// frame n is due at output frame n.
constexpr int framePeriodMs = 100;
constexpr int reads = 30;

// The clip frame a read of the output's middle row shows: bit b of its
// number as bar b from the left; -1 for a picture between two frames or
// none of the clip's.
int frameNumber(const QImage &row)
{
    if (row.isNull() || row.width() < 2 * clipBits)
        return -1;
    int number = 0;
    for (int bit = 0; bit < clipBits; ++bit) {
        const int grey = qGray(row.pixel((2 * bit + 1) * row.width() / (2 * clipBits), 0));
        if (grey > 160)
            number |= 1 << bit;
        else if (grey > 90)
            return -1;
    }
    return number;
}

// What a station's reads of its output told.
struct Reads
{
    int told = 0;
    int lowest = INT_MAX;
    int highest = -1;
    // When the station showed the clip's frame 0, on the wall clock: the
    // median over the reads of each read's moment less its frame's place.
    qint64 start = 0;
};

Reads readsOf(const QString &answer, const QString &folder)
{
    Reads result;
    QList<qint64> starts;
    const QStringList times = answer.split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (int k = 0; k < times.size(); ++k) {
        const int number = frameNumber(QImage(QStringLiteral("%1/%2.png").arg(folder).arg(k)));
        if (number < 0)
            continue;
        const qint64 at = times[k].section(QLatin1Char('+'), 0, 0).toLongLong();
        const qint64 took = times[k].section(QLatin1Char('+'), 1).toLongLong();
        result.lowest = std::min(result.lowest, number);
        result.highest = std::max(result.highest, number);
        starts.append(at + took / 2 - qint64(framePeriodMs) * number);
    }
    result.told = starts.size();
    std::sort(starts.begin(), starts.end());
    result.start = starts.isEmpty() ? 0 : starts.at(starts.size() / 2);
    return result;
}

TEST(HostPreplanStationsScene, EveryMachinesOutputShowsTheMastersPrePlanFromTheClipsFirstFrame)
{
    if (!OvXvfbDisplay::isAvailable())
        GTEST_SKIP() << "no Xvfb";
    OvTest::StationLan lan(3);
    if (!lan.ready())
        GTEST_SKIP() << "no network namespaces here (needs root and ip)";
    QTemporaryDir folder;
    const QString clip = folder.filePath(QStringLiteral("numbered.mp4"));
    ASSERT_TRUE(MediaTest::makeNumberedClip(clip, clipFrames, 320, 180, 1000 / framePeriodMs, clipBits));
    std::vector<std::unique_ptr<OvXvfbDisplay>> displays;
    for (int i = 0; i < 3; ++i) {
        displays.push_back(std::make_unique<OvXvfbDisplay>());
        ASSERT_TRUE(displays.back()->start(1920, 1080, 24)) << qPrintable(displays.back()->lastError());
    }
    StationScene::Station master{QStringLiteral("PreplanMaster"), QStringLiteral("preplan-master"), 2};
    StationScene::Station backup{QStringLiteral("PreplanBackup"), QStringLiteral("preplan-backup"), 4};
    StationScene::Station slave{QStringLiteral("PreplanSlave"), QStringLiteral("preplan-slave"), 8};
    const std::vector<StationScene::Station *> stations{&master, &backup, &slave};
    StationScene::giveFreePorts(stations);
    QStringList shots;
    for (int i = 0; i < 3; ++i) {
        StationScene::Station *station = stations[size_t(i)];
        station->address = lan.address(i);
        station->wrapper = lan.wrapper(i);
        // The pre-plan's opening meets at its points on every station.
        station->extraSettings << QStringLiteral("FrameSynchro=true") << QStringLiteral("PrePlanSysnMode=0");
        // One full-size output whose window shows the real stage.
        station->first << "--editor" << "outputs=1";
        shots << folder.filePath(QStringLiteral("reads-%1").arg(i));
    }
    // The pre-plan and its clip under the same GUIDs and in the same place on
    // every station, as the project sync leaves them.
    const QString prePlan = QStringLiteral("preplan={5C0E2B7A-91D4-4F3B-A6E8-2D7C4B9F1A31}|"
                                           "{5C0E2B7A-91D4-4F3B-A6E8-2D7C4B9F1A30}|")
                            + clip;
    master.commands = QStringList{"key", prePlan, "autobuild=12", "store=4:" + backup.key(),
                                  "store=8:" + slave.key(), "related=12:2:60000",
                                  // Each peer holds its copy of the pre-plan before it opens.
                                  "peername=" + backup.key() + "|ready|60000", "peername=" + slave.key() + "|ready|60000",
                                  // The reads start as the pre-plan opens.
                                  "front", "openpreplan",
                                  QStringLiteral("frames=%1:%2").arg(shots[0]).arg(reads), "related=12:2:1", "clock",
                                  // The peers read their relation while this station still runs.
                                  "wait=5000"};
    for (int i = 1; i < 3; ++i)
        stations[size_t(i)]->commands = QStringList{"key", prePlan, "name=ready",
                                                    QStringLiteral("frames=%1:%2:90000").arg(shots[i]).arg(reads),
                                                    "clock", "independent", "wait=4000"};
    std::vector<OvXvfbDisplay *> screens;
    for (auto &display : displays)
        screens.push_back(display.get());
    QString why;
    ASSERT_TRUE(StationScene::runTogether(screens, stations, &why)) << qPrintable(why);
    const auto failed = [&] {
        QString text;
        for (const StationScene::Station *station : stations)
            text += station->product + QStringLiteral(":\n") + station->out.right(3000) + QStringLiteral("\nerrors:\n")
                    + StationScene::errors(*station).right(3000) + QLatin1Char('\n');
        return text.toStdString();
    };

    for (const StationScene::Station *station : stations)
        ASSERT_TRUE(StationScene::said(*station, "key").startsWith("key=" + station->key())) << failed();
    ASSERT_EQ(StationScene::said(master, "related").split(QLatin1Char(',')).size(), 2) << failed();
    const QString opened = StationScene::said(master, "openpreplan");
    ASSERT_TRUE(opened.startsWith(QStringLiteral("opened "))) << failed();
    std::printf("the master asked to open the pre-plan at %s on the wall clock\n", qPrintable(opened.mid(7)));
    QList<Reads> seen;
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(stations[size_t(i)]->product.toStdString());
        seen.append(readsOf(StationScene::said(*stations[size_t(i)], "frames"), shots[i]));
        EXPECT_GE(seen.last().told, reads / 2) << "reads that show a frame of the clip" << failed();
        // The reads begin as the opened file comes onto the stage, before
        // its push-out: the clip's first frame is among them.
        EXPECT_EQ(seen.last().lowest, 0) << failed();
        // A picture without the clip reads as frame 0 too: the clip plays on.
        EXPECT_GT(seen.last().highest, seen.last().lowest) << failed();
        // The stations share the master's play clock, which the agreed start
        // time is read on.
        EXPECT_EQ(StationScene::said(*stations[size_t(i)], "clock"), QStringLiteral("synced=1")) << failed();
        EXPECT_EQ(StationScene::errors(*stations[size_t(i)]).count(QStringLiteral("Time out!")), 0) << failed();
        // A station that stops its opening says so.
        EXPECT_EQ(StationScene::errors(*stations[size_t(i)]).count(QStringLiteral(" not opened on ")), 0) << failed();
    }
    for (int i = 0; i < 3; ++i)
        std::printf("%s: clip start on the wall clock %lld (%+lld ms from the master's), %d reads told, earliest "
                    "frame %d\n",
                    qPrintable(stations[size_t(i)]->product), static_cast<long long>(seen[i].start),
                    static_cast<long long>(seen[i].start - seen[0].start), seen[i].told, seen[i].lowest);
    for (int i = 1; i < 3; ++i)
        EXPECT_LE(std::abs(seen[i].start - seen[0].start), qint64(framePeriodMs))
            << qPrintable(stations[size_t(i)]->product) << " shows the clip from the master's frame" << failed();
    EXPECT_EQ(StationScene::said(backup, "independent"), QStringLiteral("false")) << failed();
    EXPECT_EQ(StationScene::said(slave, "independent"), QStringLiteral("false")) << failed();
    // The reads stay for a look when something failed.
    if (::testing::Test::HasFailure()) {
        const QString kept = OvTest::buildDir() + QStringLiteral("/shots/preplan-stations");
        QDir().mkpath(OvTest::buildDir() + QStringLiteral("/shots"));
        for (int i = 0; i < 3; ++i) {
            QDir(kept + QStringLiteral("-%1").arg(i)).removeRecursively();
            QDir().mkpath(kept + QStringLiteral("-%1").arg(i));
            for (const QString &name : QDir(shots[i]).entryList(QDir::Files))
                QFile::copy(shots[i] + QLatin1Char('/') + name, kept + QStringLiteral("-%1/").arg(i) + name);
        }
        std::printf("reads kept in %s-N\n", qPrintable(kept));
    }
}

} // namespace HostPreplanStationsScene
