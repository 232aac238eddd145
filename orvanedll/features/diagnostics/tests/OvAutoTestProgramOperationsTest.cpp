#include "AutoTestSupport.h"
#include "features/diagnostics/OvAutoTestOperations.h"

#include <QSet>
#include <gtest/gtest.h>

namespace AutoTestProgramOperationsTest {

using AutoTestSupport::LogHost;
using AutoTestSupport::mediaItems;

const QString mediaGroup = QStringLiteral("{media-group}");

QList<OvAutoTestProgramFile> files(int count, int mediaType = 0x1, qint64 duration = 10000)
{
    QList<OvAutoTestProgramFile> made;
    for (int i = 0; i < count; ++i)
        made << OvAutoTestProgramFile{QStringLiteral("{f%1}").arg(i), QStringLiteral("file%1").arg(i),
                                      QStringLiteral("{m%1}").arg(i), mediaType, duration};
    return made;
}

QString kindOfChange(const OvAutoTestRecordingTarget &target)
{
    return target.calls.isEmpty() ? QStringLiteral("none") : target.calls.last().name;
}

TEST(AutoTestProgramOperations, AddDeleteAlternatesBelowTenFilesAndOtherwiseKeepsOneWay)
{
    LogHost host;
    host.recording.mediaByGroup[mediaGroup] = mediaItems(3);
    host.recording.programFiles = files(3);
    QStringList kinds;
    for (int run = 0; run < 4; ++run) {
        OvAutoTestOperations(host).programFileAddDelete();
        kinds << kindOfChange(host.recording);
    }
    EXPECT_NE(kinds[0], kinds[1]);
    EXPECT_EQ(kinds[0], kinds[2]);
    EXPECT_EQ(kinds[1], kinds[3]);
    for (const auto &[count, only] : {std::pair{10, "removeProgramFile"}, std::pair{0, "addMediaToProgram"}}) {
        host.recording.programFiles = files(count);
        for (int run = 0; run < 3; ++run) {
            host.recording.calls.clear();
            OvAutoTestOperations(host).programFileAddDelete();
            EXPECT_EQ(kindOfChange(host.recording), QLatin1String(only)) << count;
        }
    }
}

TEST(AutoTestProgramOperations, AddedFilesLieOnTheCanvasAndUseTheToolsOnlyWhenTicked)
{
    LogHost host;
    host.recording.groupsByType.insert(16, QStringLiteral("{tools}"));
    host.recording.mediaByGroup[QStringLiteral("{tools}")] = {OvAutoTestMedia{"{tool}", "clock", "", 0x100}};
    for (int run = 0; run < 30; ++run)
        OvAutoTestOperations(host).addRandomProgramFile();
    EXPECT_TRUE(host.recording.calls.isEmpty()) << "no media group items, tools unticked";
    host.tools = true;
    OvAutoTestOperations(host).addRandomProgramFile();
    const auto added = host.recording.callsNamed(QStringLiteral("addMediaToProgram"));
    ASSERT_EQ(added.size(), 1);
    EXPECT_EQ(added[0].args[0], QStringLiteral("{tool}"));
    EXPECT_LT(added[0].args[1].toDouble(), 3840);
    EXPECT_LT(added[0].args[2].toDouble(), 2160);
    EXPECT_EQ(host.lines.last(), QStringLiteral("添加节目文件：clock"));
}

TEST(AutoTestProgramOperations, ReplaceAddsAFileFirstOrSaysWhatIsMissing)
{
    LogHost host;
    host.recording.mediaByGroup[mediaGroup] = mediaItems(2);
    OvAutoTestOperations(host).programFileReplace();
    EXPECT_TRUE(host.lines.contains(QStringLiteral("替换目标未找到，先加一个")));
    EXPECT_EQ(host.recording.callNames(), QStringList{"addMediaToProgram"});
    host.recording.programFiles = files(2);
    host.recording.calls.clear();
    OvAutoTestOperations(host).programFileReplace();
    const auto replaced = host.recording.callsNamed(QStringLiteral("replaceFiles"));
    ASSERT_EQ(replaced.size(), 1);
    EXPECT_EQ(replaced[0].args.size(), 2) << "one target, one source";
    host.recording.mediaByGroup.clear();
    host.lines.clear();
    OvAutoTestOperations(host).programFileReplace();
    EXPECT_EQ(host.lines.last(), QStringLiteral("替换源未找到"));
}

TEST(AutoTestProgramOperations, SeeksStayInsideTheMediaAndSkipFilesWithoutDuration)
{
    LogHost host;
    host.recording.programFiles = files(3, 0x1, 10000);
    OvAutoTestOperations(host).programFileSeek();
    const auto seeks = host.recording.callsNamed(QStringLiteral("seekProgramFile"));
    ASSERT_EQ(seeks.size(), 5);
    for (const auto &seek : seeks) {
        EXPECT_GE(seek.args[1].toLongLong(), 0);
        EXPECT_LT(seek.args[1].toLongLong(), 10000);
    }
    host.recording.calls.clear();
    host.recording.programFiles = files(3, 0x4, 0);
    OvAutoTestOperations(host).programFileSeek();
    EXPECT_TRUE(host.recording.calls.isEmpty());
    // A file longer than a draw reaches (7 hours and more overflowed the
    // draw's arithmetic) is sought within it.
    host.recording.programFiles = files(1, 0x1, qint64(30) * 24 * 3600 * 1000);
    OvAutoTestOperations(host).programFileSeek();
    for (const auto &seek : host.recording.callsNamed(QStringLiteral("seekProgramFile")))
        EXPECT_GE(seek.args[1].toLongLong(), 0);
}

TEST(AutoTestProgramOperations, VolumeOpacityAndPlayModeStayInTheirRanges)
{
    LogHost host;
    host.recording.programFiles = files(4);
    host.recording.programFiles[3].mediaType = 0x4;   // a picture keeps its play mode
    for (int run = 0; run < 20; ++run) {
        OvAutoTestOperations ops(host);
        ops.programFileVolume();
        ops.programFileOpacity();
        ops.programFilePlayMode();
    }
    for (const auto &call : host.recording.callsNamed(QStringLiteral("setProgramFileVolume"))) {
        EXPECT_GE(call.args[1].toInt(), 0);
        EXPECT_LE(call.args[1].toInt(), 100);
    }
    for (const auto &call : host.recording.callsNamed(QStringLiteral("setProgramFileOpacity"))) {
        EXPECT_GE(call.args[1].toDouble(), 0.0);
        EXPECT_LE(call.args[1].toDouble(), 0.99);
    }
    const auto modes = host.recording.callsNamed(QStringLiteral("setProgramFilePlayMode"));
    EXPECT_EQ(modes.size(), 20 * 3);
    for (const auto &call : modes) {
        EXPECT_NE(call.args[0], QStringLiteral("{f3}"));
        const int mode = call.args[1].toInt();
        EXPECT_TRUE(mode >= 0 && mode <= 2);
        EXPECT_EQ(call.args[2].toLongLong(), mode == 1 ? 10000 : 0);
    }
}

TEST(AutoTestProgramOperations, TimeCutOfATenSecondVideoStaysInItsHalves)
{
    LogHost host;
    host.recording.programFiles = files(2, 0x1, 10000);
    host.recording.programFiles << files(1, 0x4, 0);   // a picture has no cut
    for (int run = 0; run < 30; ++run)
        OvAutoTestOperations(host).programFileTimeCut();
    const auto cuts = host.recording.callsNamed(QStringLiteral("setProgramFileTimeCut"));
    ASSERT_EQ(cuts.size(), 60);
    for (const auto &cut : cuts) {
        const qint64 start = cut.args[1].toLongLong();
        const qint64 end = cut.args[2].toLongLong();
        const qint64 playtime = cut.args[3].toLongLong();
        EXPECT_TRUE(start >= 0 && start <= 4999) << start;
        EXPECT_TRUE(end >= 5001 && end <= 10000) << end;
        EXPECT_EQ(playtime % 1000, 0);
        EXPECT_TRUE(playtime >= 1000 && playtime <= 36000 * 1000) << playtime;
    }
    // A video shorter than 2 ms gives the edge cut the file refuses.
    host.recording.calls.clear();
    host.recording.programFiles = files(1, 0x1, 1);
    OvAutoTestOperations(host).programFileTimeCut();
    EXPECT_EQ(host.recording.calls.last().args.mid(1, 2), (QStringList{"-1", "0"}));
}

TEST(AutoTestProgramOperations, ClipsAreSharesInModeZeroAndPixelsBelowTheSizeInModeOne)
{
    LogHost host;
    host.recording.programFiles = files(3);
    for (OvAutoTestProgramFile &file : host.recording.programFiles) {
        file.width = 640;
        file.height = 360;
    }
    QSet<int> modes;
    for (int run = 0; run < 30; ++run)
        OvAutoTestOperations(host).programFileClip();
    for (const auto &clip : host.recording.callsNamed(QStringLiteral("setProgramFileClip"))) {
        const int mode = clip.args[1].toInt();
        modes.insert(mode);
        for (int edge = 2; edge <= 5; ++edge) {
            const double value = clip.args[edge].toDouble();
            EXPECT_GE(value, 0);
            if (mode == 0) {
                EXPECT_LE(value, 1.0);
            } else {
                EXPECT_EQ(value, double(qint64(value)));
                EXPECT_LT(value, edge <= 3 ? 360 : 640);
            }
        }
    }
    EXPECT_EQ(modes, (QSet<int>{0, 1}));
}

TEST(AutoTestProgramOperations, EndModeLeavesAFileThatDrawsItsOwnModeAndGivesUnlimitedFilesACount)
{
    LogHost host;
    host.recording.groupsByType.insert(8, QStringLiteral("{library}"));
    host.recording.mediaByGroup[QStringLiteral("{library}")] = mediaItems(2, 0x20000);
    host.recording.programFiles = files(1);
    host.recording.programFiles[0].endMode = 2;
    int left = 0;
    for (int run = 0; run < 60; ++run) {
        host.recording.calls.clear();
        OvAutoTestOperations(host).programFileEndMode();
        const auto set = host.recording.callsNamed(QStringLiteral("setProgramFileEndMode"));
        if (set.isEmpty()) {
            ++left;
            continue;
        }
        const int endMode = set[0].args[1].toInt();
        const int playMode = set[0].args[2].toInt();
        EXPECT_NE(endMode, 2);
        if (endMode == 4) {
            EXPECT_EQ(playMode, 0);
        } else {
            // Play mode 0 on a video: a count from 1 to 100, no jump target.
            EXPECT_EQ(playMode, 2);
            EXPECT_TRUE(set[0].args[3].toInt() >= 1 && set[0].args[3].toInt() <= 100);
            EXPECT_TRUE(set[0].args[5].isEmpty());
        }
    }
    EXPECT_GT(left, 0) << "drawing 2 leaves the file alone";
    // A file that plays a time already takes a pre-plan as its jump target
    // when it draws 3.
    host.recording.programFiles[0].playMode = 1;
    bool jumped = false;
    for (int run = 0; run < 80 && !jumped; ++run) {
        host.recording.calls.clear();
        OvAutoTestOperations(host).programFileEndMode();
        const auto set = host.recording.callsNamed(QStringLiteral("setProgramFileEndMode"));
        if (!set.isEmpty() && set[0].args[1] == QLatin1String("3")) {
            jumped = true;
            EXPECT_TRUE(set[0].args[5] == QLatin1String("{m0}") || set[0].args[5] == QLatin1String("{m1}"));
        }
    }
    EXPECT_TRUE(jumped);
}

} // namespace AutoTestProgramOperationsTest
