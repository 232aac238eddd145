// The work page's setting panel: its two tabs, the page each message
// brings forward, and the edit lock it follows outside pre-edit mode.
#include "PropertyPanelsTestSupport.h"

#include "ui/propertypanels/OvProgFileQuickSettingDlg.h"

#include "project/OvFileTransferPage.h"
#include "programs/OvProgramFileKinds.h"
#include "programs/OvProgramManager.h"
#include "programs/OvProgramSingleFile.h"

#include "msgbus/OvMsgEngine.h"
#include "support/OvScopedSetting.h"

#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>

namespace QuickSettingCases {

using namespace PropertyPanelsTest;

struct QuickSettingTest : PanelTest
{
    static void send(int id, const std::any &value) { OvMsgEngine::instance()->sendMessage(id, value, false); }
    bool tabPagesEnabled() const
    {
        bool all = true;
        for (int index = 0; index < panel.tabs()->count(); ++index)
            all = all && panel.tabs()->widget(index)->isEnabled();
        return all;
    }
    bool tabPagesDisabled() const
    {
        bool none = true;
        for (int index = 0; index < panel.tabs()->count(); ++index)
            none = none && !panel.tabs()->widget(index)->isEnabled();
        return none;
    }
    OvProgFileQuickSettingDlg panel;
};

TEST_F(QuickSettingTest, TheSettingTabStartsOnTheFilePageBesideTheUpdateTab)
{
    QTabWidget *tabs = panel.findChild<QTabWidget *>(QStringLiteral("tabWidget"));
    ASSERT_EQ(tabs, panel.tabs());
    ASSERT_EQ(tabs->count(), 2);
    EXPECT_EQ(tabs->tabText(0), QStringLiteral("   参数设置   "));
    EXPECT_EQ(tabs->tabText(1), QStringLiteral("更新"));
    EXPECT_EQ(tabs->currentIndex(), 0);
    EXPECT_EQ(tabs->widget(1), panel.transferPage());
    EXPECT_TRUE(qobject_cast<OvFileTransferPage *>(tabs->widget(1)));
    EXPECT_TRUE(tabs->tabBar()->changeCurrentOnDrag());
    auto *stack = panel.findChild<QStackedWidget *>(QStringLiteral("stackedWidget_setting"));
    ASSERT_TRUE(stack);
    EXPECT_EQ(stack->count(), 3);
    EXPECT_EQ(panel.currentPage(), OvProgFileQuickSettingDlg::ProgramFilePage);
}

TEST_F(QuickSettingTest, AskedPagesShowAndTheProjectsCloseReturnsToTheFilePage)
{
    const struct
    {
        int index;
        int shown;
    } cases[] = {{2, 2}, {1, 1}, {7, 1}, {-1, 1}, {0, 0}};
    for (const auto &asked : cases) {
        send(OvProgFileQuickSettingDlg::ShowPage, asked.index);
        EXPECT_EQ(panel.currentPage(), asked.shown) << asked.index;
    }
    send(OvProgFileQuickSettingDlg::ShowPage, 1);
    send(OvProgFileQuickSettingDlg::ProjectClosed, std::any());
    EXPECT_EQ(panel.currentPage(), OvProgFileQuickSettingDlg::ProgramFilePage);
}

TEST_F(QuickSettingTest, ANonPrePlanNodeOrANullFileLeavesThePage)
{
    OvMediaItemBase *video = addMedia(QStringLiteral("clip"), MT_Video);
    send(OvProgFileQuickSettingDlg::ShowPage, 2);
    OvMsgEngine::instance()->sendPointer(OvProgFileQuickSettingDlg::ItemSelected, static_cast<void *>(video), false);
    EXPECT_EQ(panel.currentPage(), 2);
    OvMsgEngine::instance()->sendPointer(OvProgFileQuickSettingDlg::CurrentFileChanged, nullptr, false);
    EXPECT_EQ(panel.currentPage(), 2);
}

TEST_F(QuickSettingTest, TheEditLockHoldsOnlyOnTheRealStage)
{
    const struct
    {
        bool realMode;
        int message;
        bool forbidden;
        bool enabledAfter;
    } cases[] = {
        {true, OvProgFileQuickSettingDlg::EditForbidden, true, false},
        {true, OvProgFileQuickSettingDlg::EditForbidden, false, true},
        {true, OvProgFileQuickSettingDlg::BlackSwitchEnded, true, false},
        {false, OvProgFileQuickSettingDlg::EditForbidden, true, true},
        {false, OvProgFileQuickSettingDlg::BlackSwitchEnded, true, true},
    };
    for (const auto &lock : cases) {
        OvScopedSetting realMode(QStringLiteral("RealMode"), lock.realMode);
        send(lock.message, lock.forbidden);
        if (lock.enabledAfter)
            EXPECT_TRUE(tabPagesEnabled()) << lock.realMode << lock.message << lock.forbidden;
        else
            EXPECT_TRUE(tabPagesDisabled()) << lock.realMode << lock.message << lock.forbidden;
        send(lock.message, false);
    }
}

TEST_F(QuickSettingTest, LeavingForPreEditReleasesTheLock)
{
    {
        OvScopedSetting realMode(QStringLiteral("RealMode"), true);
        send(OvProgFileQuickSettingDlg::EditForbidden, true);
        send(OvProgFileQuickSettingDlg::WorkModeChanged, true);
        EXPECT_TRUE(tabPagesDisabled()) << "the real stage keeps its lock";
    }
    OvScopedSetting preEdit(QStringLiteral("RealMode"), false);
    send(OvProgFileQuickSettingDlg::WorkModeChanged, false);
    EXPECT_TRUE(tabPagesEnabled());
    // A release in pre-edit mode is followed too.
    send(OvProgFileQuickSettingDlg::EditForbidden, false);
    EXPECT_TRUE(tabPagesEnabled());
}

TEST_F(QuickSettingTest, AChangedPrePlanShowsItsPageAndOneOutsideTheLibraryLetsTheFileGo)
{
    OvMediaItemBase *video = addMedia(QStringLiteral("clip"), MT_Video);
    auto file = OvProgramFileKinds::makeFile(OvProgramSingleFile::newRecord(createGuid(), video), video, nullptr);
    ASSERT_TRUE(file);
    OvMediaGroup *hidden = manager.createGroup(createGuid(), QStringLiteral("隐藏"), 8, prePlanRoot, -1, false, true);
    hidden->setVisible(false);
    const struct
    {
        OvPrePlanMediaItem *prePlan;
        bool fileKept;
    } cases[] = {{prePlan(QStringLiteral("shown"), {}), true}, {prePlan(QStringLiteral("apart"), {}, hidden), false}};
    for (const auto &changed : cases) {
        ASSERT_TRUE(changed.prePlan);
        OvProgramManager::instance()->setCurrentFile(file.get());
        send(OvProgFileQuickSettingDlg::ShowPage, 0);
        OvMsgEngine::instance()->sendPointer(OvProgFileQuickSettingDlg::PrePlanChanged,
                                             static_cast<void *>(static_cast<OvMediaItemBase *>(changed.prePlan)),
                                             false);
        EXPECT_EQ(panel.currentPage(), OvProgFileQuickSettingDlg::PrePlanPage) << changed.prePlan->name().toStdString();
        EXPECT_EQ(OvProgramManager::instance()->currentFile() == file.get(), changed.fileKept)
            << changed.prePlan->name().toStdString();
    }
    OvProgramManager::instance()->setCurrentFile(nullptr);
}

} // namespace QuickSettingCases
