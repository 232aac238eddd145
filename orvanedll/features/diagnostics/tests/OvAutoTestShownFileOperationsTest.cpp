// The operations on the files shown and on pre-plans made from them: the
// effects, rectangles and office pages of the current program's files, and
// pre-plans saved, made from media, reordered and given file end modes.
#include "AutoTestSupport.h"
#include "features/diagnostics/OvAutoTestOperations.h"

#include <QSet>
#include <gtest/gtest.h>

namespace AutoTestShownFileOperationsTest {

using AutoTestSupport::LogHost;
using AutoTestSupport::mediaItems;

const QString library = QStringLiteral("{preplan-library}");
const QString mediaGroup = QStringLiteral("{media-group}");

OvAutoTestProgramFile shownFile(const QString &guid, int mediaType)
{
    OvAutoTestProgramFile file;
    file.guid = guid;
    file.name = guid;
    file.mediaGuid = guid + QStringLiteral("-media");
    file.mediaType = mediaType;
    file.position.pt[0] = DPOINT{100, 200};
    return file;
}

QList<OvAutoTestEffectType> effectTypes(int count)
{
    QList<OvAutoTestEffectType> table;
    for (int i = 0; i < count; ++i)
        table << OvAutoTestEffectType{10 + i, QStringLiteral("effect%1").arg(i)};
    return table;
}

QList<OvAutoTestEffect> effects(std::initializer_list<int> types, bool enabled)
{
    QList<OvAutoTestEffect> made;
    for (int type : types)
        made << OvAutoTestEffect{type, enabled};
    return made;
}

// --- effects -----------------------------------------------------------------

struct EffectCase
{
    const char *what;
    QList<int> held;       // the file's effect types before the run
    int tableSize;
    int inverted;          // enable-flag inversions
    int removed;
    int added;
};

class EffectRuns : public ::testing::TestWithParam<EffectCase>
{
};

TEST_P(EffectRuns, InvertEveryFlagThenClearFiveOrFillUpToFiveDistinctTypes)
{
    const EffectCase &test = GetParam();
    LogHost host;
    const QString file = QStringLiteral("{f0}");
    host.recording.programFiles = {shownFile(file, 0x1)};
    host.recording.effectTypes = effectTypes(test.tableSize);
    for (int type : test.held)
        host.recording.effectsByFile[file] << OvAutoTestEffect{type, true};
    OvAutoTestOperations(host).programFileEffects();

    int inverted = 0;
    for (const auto &call : host.recording.callsNamed(QStringLiteral("enableEffect")))
        inverted += call.args[2] == QLatin1String("0");
    EXPECT_EQ(inverted, test.inverted) << test.what;
    EXPECT_EQ(host.recording.callsNamed(QStringLiteral("removeEffect")).size(), test.removed) << test.what;
    EXPECT_EQ(host.recording.callsNamed(QStringLiteral("addEffect")).size(), test.added) << test.what;
    // What the file ends with: no effects, or distinct types, the added
    // ones switched on.
    QSet<int> types;
    for (const OvAutoTestEffect &effect : host.recording.effectsByFile.value(file)) {
        EXPECT_FALSE(types.contains(effect.type)) << test.what;
        types.insert(effect.type);
        if (!test.held.contains(effect.type))
            EXPECT_TRUE(effect.enabled) << test.what;
    }
    EXPECT_EQ(types.size(), test.removed > 0 ? 0 : qMin(5, qMax(test.held.size(), test.tableSize))) << test.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EffectRuns,
    ::testing::Values(EffectCase{"five effects are inverted and then all removed", {10, 11, 12, 13, 14}, 8, 5, 5, 0},
                      EffectCase{"two effects are inverted and three others added", {10, 11}, 8, 2, 0, 3},
                      EffectCase{"a table of three types fills the file to three and stops", {}, 3, 0, 0, 3},
                      EffectCase{"a file that holds the whole table gets nothing more", {10, 11}, 2, 2, 0, 0}));

TEST(AutoTestShownFileOperations, EffectsPassOverAFileWithoutARectangleAndNeedAProject)
{
    LogHost host;
    host.recording.programFiles = {shownFile(QStringLiteral("{f0}"), 0x1)};
    host.recording.filesWithoutRect = QStringList{QStringLiteral("{f0}")};
    host.recording.effectTypes = effectTypes(6);
    OvAutoTestOperations(host).programFileEffects();
    EXPECT_TRUE(host.recording.calls.isEmpty());
    EXPECT_EQ(host.lines, (QStringList{"特效添加与删除...", "特效添加与删除..."}));
    host.lines.clear();
    host.recording.projectOpen = false;
    OvAutoTestOperations(host).programFileEffects();
    EXPECT_EQ(host.lines, QStringList{"工程未运行..."});
}

// --- rectangles and office pages ---------------------------------------------

TEST(AutoTestShownFileOperations, RectanglesKeepTheirFirstCornerAndSoundKeepsItsArea)
{
    LogHost host;
    OvAutoTestProgramFile sound = shownFile(QStringLiteral("{sound}"), 0x2);
    sound.position.pt[2] = DPOINT{300, 400};
    host.recording.programFiles = {shownFile(QStringLiteral("{video}"), 0x1), sound};
    QSet<bool> zeroSized;
    for (int run = 0; run < 40; ++run)
        OvAutoTestOperations(host).renderRect();
    const auto changes = host.recording.callsNamed(QStringLiteral("changeRenderRect"));
    ASSERT_EQ(changes.size(), 80);
    for (const auto &change : changes) {
        const double angle = change.args[1].toDouble();
        EXPECT_TRUE(angle >= 0 && angle < 360 && angle == double(int(angle))) << angle;
        EXPECT_EQ(change.args.mid(2, 2), (QStringList{"100", "200"})) << "the first corner stays";
        if (change.args[0] == QLatin1String("{sound}")) {
            EXPECT_EQ(change.args.mid(6, 2), (QStringList{"300", "400"})) << "sound keeps its area";
            continue;
        }
        // Unturned: the opposite corner lies the drawn size away.
        const double width = change.args[6].toDouble() - 100;
        const double height = change.args[7].toDouble() - 200;
        EXPECT_TRUE(width >= 0 && width < 7680) << width;
        EXPECT_TRUE(height >= 0 && height < 4320) << height;
    }
}

TEST(AutoTestShownFileOperations, OfficeFilesJumpToAPageOfTheirDocument)
{
    LogHost host;
    OvAutoTestProgramFile office = shownFile(QStringLiteral("{ppt}"), 0x40);
    office.officePages = 12;
    office.mediaPath = QStringLiteral("/media/talk.pptx");
    OvAutoTestProgramFile uncounted = shownFile(QStringLiteral("{doc}"), 0x2000);
    uncounted.officePages = 0;
    host.recording.programFiles = {shownFile(QStringLiteral("{video}"), 0x1), office, uncounted};
    QSet<int> pages;
    for (int run = 0; run < 60; ++run)
        OvAutoTestOperations(host).officeStartPage();
    for (const auto &call : host.recording.callsNamed(QStringLiteral("setProgramFileOfficePage"))) {
        EXPECT_NE(call.args[0], QStringLiteral("{video}"));
        const int page = call.args[1].toInt();
        if (call.args[0] == QLatin1String("{doc}"))
            EXPECT_EQ(page, 0) << "a document not counted yet";
        else
            pages.insert(page);
    }
    EXPECT_EQ(host.recording.callsNamed(QStringLiteral("setProgramFileOfficePage")).size(), 120);
    for (int page : pages)
        EXPECT_TRUE(page >= 1 && page <= 12) << page;
    EXPECT_GT(pages.size(), 6);
    EXPECT_TRUE(host.lines.contains(QStringLiteral("office跳到 .../media/talk.pptx-->") + QString::number(*pages.begin())));
}

// --- pre-plans ---------------------------------------------------------------

TEST(AutoTestShownFileOperations, SavingPreplansAlternatesWithDeletingAndWaitsForAQuietSwitch)
{
    LogHost host;
    host.recording.groupsByType.insert(8, library);
    host.recording.childrenByGroup[library] = {OvAutoTestNode{"{kv}", "主KV", true, true}};
    // The toggle lives as long as the process: find the phase first.
    OvAutoTestOperations(host).savePreplan();
    if (host.lines.last() != QStringLiteral("删除预案or主KV...没有预案可以删除")) {
        host.lines.clear();
        host.recording.calls.clear();
        OvAutoTestOperations(host).savePreplan();
    }
    EXPECT_EQ(host.lines.last(), QStringLiteral("删除预案or主KV...没有预案可以删除"));
    // A busy switch: the saving turn ends at once and comes again.
    host.recording.idle = false;
    OvAutoTestOperations(host).savePreplan();
    EXPECT_TRUE(host.recording.calls.isEmpty());
    host.recording.idle = true;
    OvAutoTestOperations(host).savePreplan();
    const auto saved = host.recording.callsNamed(QStringLiteral("savePreplanFromStage"));
    ASSERT_EQ(saved.size(), 1);
    EXPECT_EQ(saved[0].args, (QStringList{"{stage}", "主KV1", "{kv}", "2"}));
    EXPECT_EQ(host.lines.last(), QStringLiteral("保存主KV...主KV1"));
    // Deleting, then saving into a plain group as a pre-plan.
    host.recording.mediaByGroup[library] = mediaItems(3, 0x20000);
    host.recording.childrenByGroup[library] = {OvAutoTestNode{"{g}", "预案组", true, false}};
    OvAutoTestOperations(host).savePreplan();
    ASSERT_EQ(host.recording.callsNamed(QStringLiteral("removeMedia")).size(), 1);
    EXPECT_TRUE(host.lines.last().startsWith(QStringLiteral("预案删除...media")));
    OvAutoTestOperations(host).savePreplan();
    EXPECT_EQ(host.recording.callsNamed(QStringLiteral("savePreplanFromStage")).last().args,
              (QStringList{"{stage}", "预案1", "{g}", "0"}));
}

struct BulkCase
{
    int candidates;
    int chosen;
};

class BulkPreplans : public ::testing::TestWithParam<BulkCase>
{
};

TEST_P(BulkPreplans, DrawUpToFiveMediaForTheLastSwappableFileShown)
{
    LogHost host;
    host.recording.programFiles = {shownFile(QStringLiteral("{video}"), 0x1), shownFile(QStringLiteral("{pic}"), 0x4),
                                   shownFile(QStringLiteral("{sound}"), 0x2)};
    auto items = mediaItems(GetParam().candidates, 0x4);
    items << mediaItems(2, 0x2);   // sound cannot stand in for a picture
    host.recording.mediaByGroup[mediaGroup] = items;
    OvAutoTestOperations(host).preplansFromMedia();
    const auto made = host.recording.callsNamed(QStringLiteral("batchProducePreplans"));
    ASSERT_EQ(made.size(), GetParam().chosen > 0 ? 1 : 0);
    if (made.isEmpty())
        return;
    EXPECT_EQ(made[0].args[0], QStringLiteral("{pic}")) << "the last shown file that media can replace";
    EXPECT_EQ(made[0].args.size() - 1, GetParam().chosen);
    EXPECT_EQ(host.lines.size(), 1 + GetParam().chosen);
    EXPECT_TRUE(host.lines.last().startsWith(QStringLiteral("预案批量生成...") + QString::number(GetParam().chosen - 1)));
}

INSTANTIATE_TEST_SUITE_P(Counts, BulkPreplans,
                         ::testing::Values(BulkCase{0, 0}, BulkCase{3, 3}, BulkCase{5, 5}, BulkCase{9, 5}));

TEST(AutoTestShownFileOperations, BulkPreplansNeedASwappableFileShown)
{
    LogHost host;
    host.recording.programFiles = {shownFile(QStringLiteral("{sound}"), 0x2)};
    host.recording.mediaByGroup[mediaGroup] = mediaItems(4, 0x1);
    OvAutoTestOperations(host).preplansFromMedia();
    EXPECT_TRUE(host.recording.calls.isEmpty());
    EXPECT_EQ(host.lines, QStringList{"预案批量生成..."});
}

TEST(AutoTestShownFileOperations, SortingMovesUpToFiveDistinctPrePlansOfTheActiveGroupsKind)
{
    LogHost host;
    host.recording.groupsByType.insert(8, library);
    auto prePlans = mediaItems(9, 0x20000);
    for (int i = 0; i < 3; ++i)
        prePlans[i].inReservedGroup = true;   // main KVs
    prePlans[8].visible = false;
    host.recording.mediaByGroup[library] = prePlans;
    OvAutoTestOperations(host).preplanSort();
    EXPECT_TRUE(host.recording.calls.isEmpty()) << "no active group";
    for (const bool reserved : {false, true}) {
        host.recording.calls.clear();
        host.recording.active = OvAutoTestGroup{reserved ? "{kv}" : "{plans}", "group", true, false, reserved};
        OvAutoTestOperations(host).preplanSort();
        const auto moved = host.recording.callsNamed(QStringLiteral("moveMediaNodes"));
        ASSERT_EQ(moved.size(), 1);
        EXPECT_EQ(moved[0].args.mid(0, 2), (QStringList{reserved ? "{kv}" : "{plans}", "2"}));
        const QStringList nodes = moved[0].args.mid(2);
        EXPECT_EQ(nodes.size(), reserved ? 3 : 5);
        EXPECT_EQ(QSet<QString>(nodes.begin(), nodes.end()).size(), nodes.size()) << "each pre-plan once";
        for (const QString &node : nodes) {
            const int index = node.mid(2, node.size() - 3).toInt();
            EXPECT_EQ(index < 3, reserved) << qPrintable(node);
            EXPECT_NE(index, 8) << "a hidden pre-plan stays";
        }
    }
}

TEST(AutoTestShownFileOperations, FileEndModesComeFromTheMenusActions)
{
    LogHost host;
    host.recording.groupsByType.insert(8, library);
    host.recording.mediaByGroup[library] = mediaItems(1, 0x20000);
    OvAutoTestOperations(host).preplanEndMode();
    EXPECT_TRUE(host.recording.calls.isEmpty()) << "a pre-plan without files changes nothing";
    host.recording.prePlanFiles[QStringLiteral("{m0}")] = QStringList{"{a}", "{b}"};
    host.recording.prePlanTargets = 3;
    QSet<int> actions;
    for (int run = 0; run < 200; ++run)
        OvAutoTestOperations(host).preplanEndMode();
    for (const auto &call : host.recording.callsNamed(QStringLiteral("setPreplanFileEndMode"))) {
        EXPECT_EQ(call.args[0], QStringLiteral("{m0}"));
        EXPECT_TRUE(call.args[1] == QLatin1String("{a}") || call.args[1] == QLatin1String("{b}"));
        actions.insert(call.args[2].toInt());
    }
    EXPECT_EQ(actions, (QSet<int>{1550, 1551, 1552, 1553, 1554, 20480, 20481, 20482}));
}

} // namespace AutoTestShownFileOperationsTest
