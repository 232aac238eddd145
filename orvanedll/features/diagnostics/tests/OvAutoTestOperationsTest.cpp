#include "AutoTestSupport.h"
#include "features/diagnostics/OvAutoTestOperations.h"
#include "features/diagnostics/OvAutoTestMediaListing.h"
#include "features/diagnostics/OvAutoTestRandom.h"

#include <QRegularExpression>
#include <QStandardPaths>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

namespace AutoTestOperationsTest {

using AutoTestSupport::LogHost;
using AutoTestSupport::guidsOf;
using AutoTestSupport::makeFiles;
using AutoTestSupport::mediaItems;
using AutoTestSupport::outputItems;

const QString mediaGroup = QStringLiteral("{media-group}");

TEST(AutoTestRandom, EdgeCountsAndRange)
{
    OvAutoTestRandom::reset(12345);
    EXPECT_EQ(OvAutoTestRandom::randomIndex(0), -1);
    EXPECT_EQ(OvAutoTestRandom::randomIndex(-5), -1);
    EXPECT_EQ(OvAutoTestRandom::state(), 12345) << "a refused draw leaves the state";
    EXPECT_EQ(OvAutoTestRandom::randomIndex(1), 0);
    // Long media and the largest counts: 32-bit arithmetic overflowed here,
    // and n = 2^30 divided by zero.
    for (int n : {3, 1000, 21474837, 1 << 30, INT_MAX}) {
        for (int k = 0; k < 50; ++k) {
            const int drawn = OvAutoTestRandom::randomIndex(n);
            ASSERT_GE(drawn, 0) << n;
            ASSERT_LT(drawn, n) << n;
            ASSERT_GE(OvAutoTestRandom::state(), 0) << n;
        }
    }
}

TEST(AutoTestRandom, DrawsEveryIndexOfASmallRange)
{
    QSet<int> seen;
    for (int k = 0; k < 300; ++k)
        seen.insert(OvAutoTestRandom::randomIndex(3));
    EXPECT_EQ(seen, (QSet<int>{0, 1, 2}));
}

TEST(AutoTestOperations, RegistrationOrderHoldsTheFiftyOneOperations)
{
    const auto &table = OvAutoTestOperations::registrationOrder();
    ASSERT_EQ(table.size(), 51u);
    EXPECT_STREQ(table[0].checkBox, "checkBoxFolderAdd");
    EXPECT_STREQ(table[13].checkBox, "checkBoxMediasDelete");
    EXPECT_STREQ(table[14].checkBox, "checkBoxReplace");
    EXPECT_STREQ(table[23].checkBox, "checkBoxPPTStartPage");
    EXPECT_STREQ(table[31].checkBox, "checkBoxUpdate");
    EXPECT_STREQ(table[40].checkBox, "checkBoxDelMonitor");
    EXPECT_STREQ(table[50].checkBox, "checkBoxDelProject");
    QSet<QString> names;
    for (const auto &entry : table)
        names.insert(QLatin1String(entry.checkBox));
    EXPECT_EQ(names.size(), 51);
    EXPECT_FALSE(names.contains(QStringLiteral("checkBoxTools")));
}

TEST(AutoTestOperations, ListsSubFolderContentsBeforeTheFolderOwnFiles)
{
    QTemporaryDir dir;
    makeFiles(dir.path(), {"b.mp4", "a.png", "skip.txt", "sub/c.mp4", "sub/deeper/d.mp4", "zed/e.png"});
    QStringList files;
    for (const QFileInfo &info : OvAutoTestOperations::listMediaFiles(dir.path(), false, {"*.mp4", "*.png"}))
        files << QDir(dir.path()).relativeFilePath(info.filePath());
    EXPECT_EQ(files, (QStringList{"sub/deeper/d.mp4", "sub/c.mp4", "zed/e.png", "a.png", "b.mp4"}));
    QStringList folders;
    for (const QFileInfo &info : OvAutoTestOperations::listMediaFiles(dir.path(), true, {"*.mp4"}))
        folders << QDir(dir.path()).relativeFilePath(info.filePath());
    EXPECT_EQ(folders, (QStringList{"sub", "sub/deeper", "zed"}));
}

TEST(AutoTestOperations, TheDrawLeavesTheCLibraryGeneratorAlone)
{
    // Other parts of the program draw from rand(); the tester must not
    // re-seed it under them.
    std::srand(77);
    const int first = std::rand();
    const int second = std::rand();
    std::srand(77);
    EXPECT_EQ(std::rand(), first);
    for (int i = 0; i < 10; ++i)
        OvAutoTestRandom::randomIndex(100);
    EXPECT_EQ(std::rand(), second);
}

TEST(AutoTestOperations, FolderListingsAreKeptForTheirAgeOnly)
{
    QTemporaryDir dir;
    makeFiles(dir.path(), {"a.mp4", "sub/b.mp4"});
    OvAutoTestMediaListing kept(3600 * 1000);
    OvAutoTestMediaListing fresh(0);
    EXPECT_EQ(kept.list(dir.path(), false, {"*.mp4"}).size(), 2);
    EXPECT_EQ(fresh.list(dir.path(), false, {"*.mp4"}).size(), 2);
    makeFiles(dir.path(), {"c.mp4", "sub/more/d.mp4"});
    EXPECT_EQ(kept.list(dir.path(), false, {"*.mp4"}).size(), 2) << "within its age";
    EXPECT_EQ(fresh.list(dir.path(), false, {"*.mp4"}).size(), 4) << "past its age";
    // Folders, and other filters, are listings of their own.
    EXPECT_EQ(kept.list(dir.path(), true, {"*.mp4"}).size(), 2);
    EXPECT_EQ(kept.list(dir.path(), false, {"*.png"}).size(), 0);
}

struct AddCase
{
    int files;
    int added;
};

class MediasAdd : public ::testing::TestWithParam<AddCase>
{
};

TEST_P(MediasAdd, AddsTheFileCountModuloFiveOfDistinctFiles)
{
    QTemporaryDir dir;
    QStringList names;
    for (int i = 0; i < GetParam().files; ++i)
        names << QStringLiteral("f%1.mp4").arg(i);
    makeFiles(dir.path(), names);
    LogHost host;
    host.folder = dir.path();
    OvAutoTestOperations(host).mediasAdd();
    const auto posted = host.recording.callsNamed(QStringLiteral("postAddFile"));
    ASSERT_EQ(posted.size(), GetParam().added);
    QSet<QString> paths;
    for (const auto &call : posted) {
        EXPECT_EQ(call.args[0], mediaGroup);
        paths.insert(call.args[1]);
    }
    EXPECT_EQ(paths.size(), GetParam().added);
    EXPECT_EQ(host.lines.first(), QStringLiteral("添加媒体..."));
    EXPECT_EQ(host.lines.size(), 1 + GetParam().added);
}

INSTANTIATE_TEST_SUITE_P(FileCounts, MediasAdd,
                         ::testing::Values(AddCase{7, 2}, AddCase{5, 0}, AddCase{10, 0}, AddCase{4, 4}));

TEST(AutoTestOperations, MediaLimitRemovesTheUnusedItemsAboveAThousand)
{
    QTemporaryDir dir;
    makeFiles(dir.path(), {"one.mp4"});
    for (int count : {1001, 1000}) {
        LogHost host;
        host.folder = dir.path();
        host.recording.mediaByGroup[mediaGroup] = mediaItems(count, 0x1, 10);
        OvAutoTestOperations(host).mediasAdd();
        const int removed = host.recording.callsNamed(QStringLiteral("removeMedia")).size();
        if (count == 1001) {
            EXPECT_TRUE(host.lines.contains(QStringLiteral("素材个数已经超过限制个数...先删除一部分1001")));
            EXPECT_EQ(removed, 1001 - 101) << "items in use stay";
        } else {
            EXPECT_EQ(removed, 0);
        }
    }
}

TEST(AutoTestOperations, FolderLimitDeletesEmptyFoldersAndStillAddsOne)
{
    LogHost host;
    QList<OvAutoTestGroup> groups;
    for (int i = 0; i < 51; ++i)
        groups << OvAutoTestGroup{QStringLiteral("{g%1}").arg(i), QStringLiteral("g%1").arg(i), true, i % 2 == 0};
    host.recording.subGroupsByGroup[mediaGroup] = groups;
    OvAutoTestOperations(host).folderAdd();
    EXPECT_TRUE(host.lines.contains(QStringLiteral("文件夹个数已经超过限制个数...先删除空文件夹51")));
    EXPECT_EQ(host.recording.callsNamed(QStringLiteral("deleteMediaGroup")).size(), 25);
    const auto added = host.recording.callsNamed(QStringLiteral("addMediaGroup"));
    ASSERT_EQ(added.size(), 1);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^文件夹\\d{1,3}$")).match(added[0].args[1]).hasMatch());
    EXPECT_EQ(added[0].args[2], QStringLiteral("1"));
    EXPECT_EQ(added[0].args[3], mediaGroup);
}

TEST(AutoTestOperations, WithoutAProjectOnlyTheOpeningLineAndTheRefusal)
{
    LogHost host;
    host.recording.projectOpen = false;
    host.recording.mediaByGroup[mediaGroup] = mediaItems(3);
    OvAutoTestOperations(host).mediasDelete();
    EXPECT_EQ(host.lines, (QStringList{"媒体删除...", "工程未运行..."}));
    host.lines.clear();
    OvAutoTestOperations(host).folderAdd();
    EXPECT_EQ(host.lines, (QStringList{"工程未运行..."}));
    EXPECT_TRUE(host.recording.calls.isEmpty());
}

TEST(AutoTestOperations, LiftsABlackoutAndGoesOn)
{
    LogHost host;
    host.recording.black = true;
    host.recording.mediaByGroup[mediaGroup] = mediaItems(1);
    OvAutoTestOperations(host).mediasDelete();
    EXPECT_EQ(host.lines, (QStringList{"媒体删除...", "先取消黑屏 ...", "媒体删除...media0"}));
    EXPECT_EQ(host.recording.callNames(), (QStringList{"setBlackOutput", "removeMedia"}));
    EXPECT_EQ(host.recording.calls[0].args, QStringList{"0"});
}

TEST(AutoTestOperations, OnePictureMakesAPlayListOfOneEntry)
{
    LogHost host;
    auto items = mediaItems(1, 0x4);
    items << mediaItems(2, 0x2);   // audio is no candidate
    host.recording.mediaByGroup[mediaGroup] = items;
    OvAutoTestOperations(host).playlistAdd();
    const auto lists = host.recording.callsNamed(QStringLiteral("postAddPlaylist"));
    ASSERT_EQ(lists.size(), 1);
    EXPECT_EQ(lists[0].args.mid(2), QStringList{"{m0}"});
    host.recording.mediaByGroup[mediaGroup] = mediaItems(2, 0x2);
    host.lines.clear();
    OvAutoTestOperations(host).playlistAdd();
    EXPECT_EQ(host.lines.last(), QStringLiteral("添加播放列表...没有可用素材"));
}

TEST(AutoTestOperations, WebPageComesFromTheTargetsSettingNotAPublicSite)
{
    LogHost host;
    host.recording.subGroupsByGroup[mediaGroup] = {OvAutoTestGroup{"{g}", "g"}};
    OvAutoTestOperations(host).httpAdd();
    const auto added = host.recording.callsNamed(QStringLiteral("postAddNetLiveStream"));
    ASSERT_EQ(added.size(), 1);
    EXPECT_EQ(added[0].args[1], QStringLiteral("{g}"));
    EXPECT_EQ(added[0].args[2], host.recording.pageAddress);
}

TEST(AutoTestOperations, NewProjectPathLiesInsideTheFolderWithOrWithoutItsSeparator)
{
    const QRegularExpression stamp(QStringLiteral("自动化工程-\\d{4}-\\d{2}-\\d{2}-\\d{2}-\\d{2}-\\d{2}$"));
    const QString withSlash = OvAutoTestOperations::newProjectPath(QStringLiteral("C:\\work\\projects\\"));
    EXPECT_TRUE(withSlash.startsWith(QStringLiteral("C:/work/projects/自动化工程-"))) << qPrintable(withSlash);
    EXPECT_TRUE(stamp.match(withSlash).hasMatch());
    // As the window keeps the projects' folder: without a separator.
    const QString without = OvAutoTestOperations::newProjectPath(QStringLiteral("/home/a/projects"));
    EXPECT_TRUE(without.startsWith(QStringLiteral("/home/a/projects/自动化工程-"))) << qPrintable(without);
    EXPECT_TRUE(stamp.match(without).hasMatch());
}

TEST(AutoTestOperations, WithoutAProjectsFolderTheProjectGoesOntoTheDesktop)
{
    LogHost host;
    OvAutoTestOperations(host).createProject();
    const auto created = host.recording.callsNamed(QStringLiteral("createProject"));
    ASSERT_EQ(created.size(), 1);
    const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    ASSERT_FALSE(desktop.isEmpty());
    EXPECT_TRUE(created[0].args[0].startsWith(desktop + QStringLiteral("/自动化工程-"))) << qPrintable(created[0].args[0]);
    EXPECT_TRUE(host.guard.isTestProject(created[0].args[0] + QStringLiteral(".y4")));
}

TEST(AutoTestOperations, OpensAndDeletesOnlyTestProjects)
{
    LogHost host;
    OvAutoTestOperations(host).openProject();
    EXPECT_EQ(host.lines.last(), QStringLiteral("打开工程...没有工程了"));
    host.recording.recent = QStringList{"/home/u/show.ovp", "/home/u/自动化工程-2027-01-01-10-00-00/main.ovp",
                                        host.recording.projectPath, "/home/u/concert.ovp"};
    for (int k = 0; k < 20; ++k) {
        OvAutoTestOperations(host).openProject();
        OvAutoTestOperations(host).deleteProject();
    }
    for (const auto &opened : host.recording.callsNamed(QStringLiteral("openProject")))
        EXPECT_TRUE(opened.args[0].contains(QStringLiteral("自动化工程-")));
    for (const auto &deleted : host.recording.callsNamed(QStringLiteral("deleteRecentProject")))
        EXPECT_EQ(deleted.args[0], QStringLiteral("1")) << "neither a user's project nor the open one";
    host.recording.recent = QStringList{"/home/u/show.ovp"};
    host.lines.clear();
    OvAutoTestOperations(host).deleteProject();
    OvAutoTestOperations(host).openProject();
    EXPECT_EQ(host.lines.size(), 2);
    EXPECT_TRUE(host.lines[0].startsWith(QStringLiteral("删除工程...")));
    EXPECT_TRUE(host.lines[1].startsWith(QStringLiteral("打开工程...")));
    EXPECT_EQ(host.recording.callsNamed(QStringLiteral("deleteRecentProject")).size()
                  + host.recording.callsNamed(QStringLiteral("openProject")).size(),
              40);
}

TEST(AutoTestOperations, CreatedProjectsCountAsTestProjects)
{
    LogHost host;
    host.recording.folder = QStringLiteral("/home/u/projects/");
    OvAutoTestOperations(host).createProject();
    const auto created = host.recording.callsNamed(QStringLiteral("createProject"));
    ASSERT_EQ(created.size(), 1);
    EXPECT_TRUE(host.guard.isTestProject(created[0].args[0] + QStringLiteral("/main.ovp")));
    EXPECT_TRUE(host.guard.isTestProject(created[0].args[0] + QStringLiteral(".y4")));
    EXPECT_FALSE(host.guard.isTestProject(QStringLiteral("/home/u/projects/show.ovp")));
    EXPECT_FALSE(host.guard.isTestProject(QStringLiteral("/home/u/自动化工程-old/sub/deeper/show.ovp")))
        << "only the file and its own folder count";
    EXPECT_TRUE(OvAutoTestProjectGuard::hasTestPrefix(QStringLiteral("/home/u/Desktop自动化工程-2027-01-02-04-00-00.y4")));
}

struct OutputCase
{
    bool screens;
    int count;
    int removed;
    int added;
};

class OutputLimits : public ::testing::TestWithParam<OutputCase>
{
};

TEST_P(OutputLimits, RemoveHalfCappedOrAddTwo)
{
    const OutputCase c = GetParam();
    LogHost host;
    const auto items = outputItems(c.count, c.screens ? "s" : "o");
    (c.screens ? host.recording.screenList : host.recording.outputs) = items;
    OvAutoTestOperations ops(host);
    c.screens ? ops.addScreen() : ops.addMonitor();
    const QStringList removed = guidsOf(host.recording, QStringLiteral("removeMonitor"));
    ASSERT_EQ(removed.size(), c.removed);
    for (int i = 0; i < removed.size(); ++i)
        EXPECT_EQ(removed[i], items[i].guid) << "the first of the list, in order";
    const auto added = host.recording.callsNamed(c.screens ? QStringLiteral("addScreen") : QStringLiteral("addMonitor"));
    ASSERT_EQ(added.size(), c.added);
    if (c.added) {
        EXPECT_NE(added[0].args[0], added[1].args[0]);
        const QString base = c.screens ? QStringLiteral("屏幕") : QStringLiteral("显示口");
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^") + base + QStringLiteral("-?\\d+$"))
                        .match(added[0].args[1]).hasMatch());
        for (const st_MonitorInfoStru &record : host.recording.records) {
            EXPECT_FALSE(record.bClosed);
            EXPECT_EQ(record.width, 1920);
            EXPECT_LT(record.position.pt[0].x, 3840);
            EXPECT_LT(record.position.pt[0].y, 2160);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Counts, OutputLimits,
                         ::testing::Values(OutputCase{false, 51, 26, 0}, OutputCase{false, 50, 0, 2},
                                           OutputCase{true, 50, 25, 0}, OutputCase{true, 49, 0, 2},
                                           OutputCase{true, 70, 30, 0}, OutputCase{false, 70, 30, 0}));

TEST(AutoTestOperations, DeletesUpToFiveOutputsFromTheFront)
{
    for (const auto &[count, expected] : {std::pair{3, 3}, std::pair{8, 5}}) {
        LogHost host;
        host.recording.outputs = outputItems(count, "o");
        OvAutoTestOperations(host).delMonitor();
        EXPECT_EQ(host.lines.first(), QStringLiteral("删除显示口...删除个数") + QString::number(expected));
        EXPECT_EQ(guidsOf(host.recording, QStringLiteral("removeMonitor")).size(), expected);
        EXPECT_EQ(guidsOf(host.recording, QStringLiteral("removeMonitor")).first(), QStringLiteral("{o0}"));
    }
    LogHost none;
    none.recording.projectOpen = false;
    OvAutoTestOperations(none).delMonitor();
    EXPECT_EQ(none.lines, (QStringList{"删除显示口...删除个数0", "工程未运行..."}));
}

TEST(AutoTestOperations, ScreenLayersKeepEveryScreen)
{
    LogHost host;
    host.recording.screenList = outputItems(2, "s");
    OvAutoTestOperations(host).updateScreenLayout();
    EXPECT_EQ(host.lines.last(), QStringLiteral("调节屏幕层级关系...2"));
    const auto layers = host.recording.callsNamed(QStringLiteral("updateScreenLayers"));
    ASSERT_EQ(layers.size(), 1);
    QStringList sorted = layers[0].args;
    sorted.sort();
    EXPECT_EQ(sorted, (QStringList{"{s0}", "{s1}"}));
}

TEST(AutoTestOperations, ModifiedOutputsStayInTheirRanges)
{
    LogHost host;
    host.recording.screenList = outputItems(2, "s");
    host.recording.outputs = outputItems(7, "o");
    OvAutoTestOperations(host).monitorModify();
    EXPECT_EQ(host.recording.callsNamed(QStringLiteral("modifyMonitor")).size(), 2 + 5);
    for (const st_MonitorInfoStru &record : host.recording.records) {
        EXPECT_GE(record.width, 1);
        EXPECT_LE(record.width, 7680);
        EXPECT_GE(record.height, 1);
        EXPECT_LE(record.height, 4320);
        EXPECT_GE(record.angle, 0);
        EXPECT_LT(record.angle, 360);
    }
}

} // namespace AutoTestOperationsTest

namespace AutoTestOperationsTest {

struct LibraryStep
{
    const char *what;
    std::function<void(QList<OvAutoTestMedia> &library)> change;
    QString removed;   // the play list the next delete removes
};

// One set of operations lives as long as the dialog: what it picked from
// the library before must not outlive a change of the library.
TEST(AutoTestOperations, PicksFollowEveryChangeOfTheLibrary)
{
    LogHost host;
    OvAutoTestOperations operations(host);
    QList<OvAutoTestMedia> &library = host.recording.mediaByGroup[mediaGroup];
    library = mediaItems(3, 0x1);
    const auto playList = [](const QString &guid) {
        OvAutoTestMedia item = mediaItems(1, 0x400).first();
        item.guid = guid;
        return item;
    };
    const std::vector<LibraryStep> steps = {
        {"the first play list", [&](QList<OvAutoTestMedia> &l) { l << playList("{p1}"); }, "{p1}"},
        {"the same library again", [](QList<OvAutoTestMedia> &) {}, "{p1}"},
        {"a new list handed out", [&](QList<OvAutoTestMedia> &l) { l = mediaItems(2, 0x1) << playList("{p2}"); },
         "{p2}"},
        {"an item changed in place", [](QList<OvAutoTestMedia> &l) { l.last().guid = QStringLiteral("{p3}"); }, "{p3}"},
        {"the play list gone", [](QList<OvAutoTestMedia> &l) { l.removeLast(); }, QString()},
    };
    for (const LibraryStep &step : steps) {
        step.change(library);
        host.recording.calls.clear();
        operations.playlistDelete();
        const auto removed = host.recording.callsNamed(QStringLiteral("removeMedia"));
        if (step.removed.isEmpty()) {
            EXPECT_TRUE(removed.isEmpty()) << step.what;
            continue;
        }
        ASSERT_EQ(removed.size(), 1) << step.what;
        EXPECT_EQ(removed[0].args[0], step.removed) << step.what;
    }
}

TEST(AutoTestOperations, AProjectRememberedLaterCountsAsATestProject)
{
    OvAutoTestProjectGuard guard;
    const QString path = QStringLiteral("/home/u/projects/show.y4");
    EXPECT_FALSE(guard.isTestProject(path));
    EXPECT_FALSE(guard.isTestProject(path)) << "asked again";
    guard.remember(QStringLiteral("/home/u/projects/show"));
    EXPECT_TRUE(guard.isTestProject(path)) << "an earlier answer is not kept past a new project";
    EXPECT_FALSE(guard.isTestProject(QStringLiteral("/home/u/other.y4")));
}

} // namespace AutoTestOperationsTest
