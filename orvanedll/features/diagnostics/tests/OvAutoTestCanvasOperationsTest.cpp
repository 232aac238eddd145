#include "AutoTestSupport.h"
#include "features/diagnostics/OvAutoTestOperations.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace AutoTestCanvasOperationsTest {

using AutoTestSupport::LogHost;
using AutoTestSupport::mediaItems;

const QString library = QStringLiteral("{preplan-library}");

struct RoleCase
{
    int role;
    const char *line;
    bool synced;
};

class SyncByRole : public ::testing::TestWithParam<RoleCase>
{
};

TEST_P(SyncByRole, SyncsOnlyFromTheRolesThatLead)
{
    LogHost host;
    host.recording.role = GetParam().role;
    host.recording.projectOpen = false;   // the sync runs without a project
    OvAutoTestOperations(host).syncUpdate();
    EXPECT_EQ(host.lines, QStringList{QString::fromUtf8(GetParam().line)});
    EXPECT_EQ(host.recording.callsNamed(QStringLiteral("syncProjectToPeers")).size(), GetParam().synced ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Roles, SyncByRole,
                         ::testing::Values(RoleCase{1, "同步...当前为控制端", true}, RoleCase{2, "同步...", true},
                                           RoleCase{8, "同步...当前为从端", true},
                                           RoleCase{4, "同步...当前为被端,不同步", false},
                                           RoleCase{16, "同步...当前为瘦客户端，不同步", false},
                                           RoleCase{3, "同步...未知角色", false}));

TEST(AutoTestCanvasOperations, WorkModeSwitchesToTheOtherMode)
{
    for (const bool real : {false, true}) {
        LogHost host;
        host.recording.real = real;
        OvAutoTestOperations(host).workMode();
        EXPECT_EQ(host.lines.first(), real ? QStringLiteral("模式切换 ...预编") : QStringLiteral("模式切换 ...实时"));
        const auto set = host.recording.callsNamed(QStringLiteral("setWorkMode"));
        ASSERT_EQ(set.size(), 1);
        EXPECT_EQ(set[0].args, QStringList{real ? "0" : "1"});
    }
}

TEST(AutoTestCanvasOperations, BlackoutTogglesWithoutTheBlackoutStep)
{
    LogHost host;
    host.recording.black = true;
    OvAutoTestOperations(host).blackOut();
    EXPECT_EQ(host.lines, QStringList{"取消黑屏 ..."});
    EXPECT_EQ(host.recording.callNames(), QStringList{"setBlackOutput"});
    EXPECT_EQ(host.recording.calls[0].args, QStringList{"0"});
    host.recording.black = false;
    host.recording.calls.clear();
    OvAutoTestOperations(host).blackOut();
    EXPECT_EQ(host.recording.calls[0].args, QStringList{"1"});
}

TEST(AutoTestCanvasOperations, PrePlanSwitchOpensOnTheStageOfTheMode)
{
    LogHost host;
    OvAutoTestOperations(host).switchPreplan();
    EXPECT_EQ(host.lines.last(), QStringLiteral("没有发现预案!"));
    host.recording.mediaByGroup[library] = mediaItems(3, 0x20000);
    for (const bool real : {true, false}) {
        host.recording.real = real;
        host.recording.calls.clear();
        OvAutoTestOperations(host).switchPreplan();
        const auto opened = host.recording.callsNamed(QStringLiteral("openPreplan"));
        ASSERT_EQ(opened.size(), 1);
        EXPECT_EQ(opened[0].args[1], real ? QStringLiteral("{149E763C-327B-4438-A932-65C8D4131485}")
                                          : QStringLiteral("{2C9AD52A-8AD8-42CD-B2AE-22F718A46C62}"));
    }
}

TEST(AutoTestPreplanOperations, BulkDeleteTakesHalfOfTheVisibleDirectPrePlans)
{
    LogHost host;
    host.recording.groupsByType.insert(8, library);
    auto prePlans = mediaItems(7, 0x20000);
    prePlans[1].visible = false;
    host.recording.mediaByGroup[library] = prePlans;
    OvAutoTestOperations(host).deletePreplans();
    EXPECT_EQ(AutoTestSupport::guidsOf(host.recording, QStringLiteral("removeMedia")), (QStringList{"{m0}", "{m2}"}));
    host.recording.calls.clear();
    host.recording.mediaByGroup[library] = mediaItems(1, 0x20000);
    OvAutoTestOperations(host).deletePreplans();
    EXPECT_TRUE(host.recording.calls.isEmpty());
}

TEST(AutoTestPreplanOperations, GroupsKeepTheLastOneAndTheMainKvGroup)
{
    LogHost host;
    host.recording.groupsByType.insert(8, library);
    host.recording.subGroupsByGroup[library] = {OvAutoTestGroup{"{kv}", "主KV", true, false, true},
                                                OvAutoTestGroup{"{a}", "预案组1"}};
    OvAutoTestOperations(host).preplanGroupDel();
    EXPECT_TRUE(host.recording.callsNamed(QStringLiteral("deleteMediaGroup")).isEmpty());
    host.recording.subGroupsByGroup[library] << OvAutoTestGroup{"{b}", "预案组2"} << OvAutoTestGroup{"{c}", "预案组3"};
    OvAutoTestOperations(host).preplanGroupDel();
    const QStringList deleted = AutoTestSupport::guidsOf(host.recording, QStringLiteral("deleteMediaGroup"));
    ASSERT_EQ(deleted.size(), 1);
    EXPECT_NE(deleted[0], QStringLiteral("{kv}"));
    OvAutoTestOperations(host).preplanGroupSort();
    const auto moved = host.recording.callsNamed(QStringLiteral("moveMediaNodes"));
    ASSERT_EQ(moved.size(), 1);
    EXPECT_EQ(moved[0].args[1], QStringLiteral("3"));
    EXPECT_EQ(moved[0].args.size(), 2 + 2) << "the two other groups move into the drawn one";
    EXPECT_FALSE(moved[0].args.mid(2).contains(moved[0].args[0]));
    OvAutoTestOperations(host).preplanGroupAdd();
    const auto added = host.recording.callsNamed(QStringLiteral("addMediaGroup"));
    ASSERT_EQ(added.size(), 1);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^预案组\\d{1,3}$")).match(added[0].args[1]).hasMatch());
    EXPECT_EQ(added[0].args.mid(2), (QStringList{"8", library}));
}

TEST(AutoTestPreplanOperations, UpdateNeedsACurrentStage)
{
    LogHost host;
    host.recording.groupsByType.insert(8, library);
    host.recording.mediaByGroup[library] = mediaItems(2, 0x20000);
    host.recording.stage.clear();
    OvAutoTestOperations(host).preplanUpdate();
    EXPECT_TRUE(host.recording.calls.isEmpty());
    host.recording.stage = QStringLiteral("{stage}");
    OvAutoTestOperations(host).preplanUpdate();
    const auto updated = host.recording.callsNamed(QStringLiteral("updatePreplanFromStage"));
    ASSERT_EQ(updated.size(), 1);
    EXPECT_EQ(updated[0].args[1], QStringLiteral("{stage}"));
}

} // namespace AutoTestCanvasOperationsTest
