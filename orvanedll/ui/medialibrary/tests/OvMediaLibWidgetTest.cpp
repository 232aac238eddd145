// The media library panel on a real library and the real message bus:
// pages per accepted top-level group, the filters, the buttons by group
// type, one thumbnail step followed by every panel, the picture
// optimisation through its commands, and the transcoding assistant as a
// real program.
#include "MediaLibraryWidgetsTestSupport.h"

#include "ui/OvButtonGroup.h"
#include "ui/mainwindow/OvSlider.h"
#include "ui/medialibrary/OvGroupNaviItem.h"
#include "ui/medialibrary/OvGroupNaviWidget.h"
#include "ui/medialibrary/OvMediaLibWidget.h"
#include "ui/medialibrary/OvMediaLibWidgetUi.h"
#include "ui/medialibrary/OvMediaListContainer.h"
#include "ui/medialibrary/OvMediaPlayContainer.h"
#include "ui/medialibrary/OvMediaTreeWidget.h"
#include "ui/medialibrary/OvSubGroupWidget.h"
#include "ui/medialibrary/OvTabContainerWidget.h"
#include "ui/medialibrary/OvTabNaviWidget.h"

#include "commands/MediaMoveMediaNodes.h"
#include "features/creation/OvPictureOpt.h"
#include "media/OvPictureOptimize.h"
#include "media/OvPictureProgressRunner.h"
#include "support/OvDialogAutoAnswer.h"
#include "support/OvRecordingPictureProgress.h"
#include "support/OvWaitUntil.h"
#include "widgets/OvToolButton.h"
#include "widgets/OvWidgetReaper.h"

#include "command/OvCommandManager.h"
#include "msgbus/OvAnyDataEvent.h"
#include "msgbus/OvMsgEngine.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QFile>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabBar>
#include <QTest>

#include <algorithm>
#include <utility>

using namespace MediaLibraryWidgetsTest;

namespace {

using RecordingProgress = OvRecordingPictureProgress;

struct PanelTest : LibraryTest
{
    void SetUp() override
    {
        LibraryTest::SetUp();
        OvConfiger::instance()->setConfigValue(OvMediaLibWidget::thumbSizeKey, 1);
    }
    void TearDown() override
    {
        for (const char *key : {"MediaThumbSize", "ImageOptimize", "PreplanIDShow"})
            OvConfiger::instance()->removeConfigValue(QLatin1String(key));
        LibraryTest::TearDown();
    }
    OvMediaGroup *group(const QString &name, int type)
    {
        return manager.createGroup(createGuid(), name, type, nullptr, -1, false, true);
    }
    OvMediaItemBase *picture(const QString &name, OvMediaGroup *into = nullptr)
    {
        OvMediaItemBase *item = manager.addPicture(into ? into : media, name, file(name + QStringLiteral(".png")), 16);
        settle();
        return item;
    }
    static QAbstractButton *filter(OvMediaLibWidget &panel, quint32 id)
    {
        return qobject_cast<QAbstractButton *>(panel.form()->filterWidget->buttonById(int(id)));
    }
    static QList<quint32> checkedFilters(OvMediaLibWidget &panel)
    {
        QList<quint32> ids;
        for (quint32 id : {0x80000000u, 0x1u, 0x2u, 0x4u, 0x10u, 0x8u, 0xE040u, 0x80u, 0x1000u, 0x20u})
            if (filter(panel, id)->isChecked())
                ids.append(id);
        return ids;
    }
    static int placed(OvTabContainerWidget *page)
    {
        auto *grid = dynamic_cast<OvMediaPlayContainer *>(page->container(OvTabContainerWidget::ThumbView));
        return grid ? grid->placedCount() : -1;
    }
    static OvMediaPlayContainer *gridOf(OvTabContainerWidget *page)
    {
        return dynamic_cast<OvMediaPlayContainer *>(page->container(OvTabContainerWidget::ThumbView));
    }
};

} // namespace

TEST_F(PanelTest, GroupsGetPagesAndListRowsButPrePlanGroupsNone)
{
    OvMediaLibWidget panel;
    runPosted();
    panel.setCatalogMode(OvMediaLibWidget::GroupListMode);
    OvMediaGroup *lists = group(QStringLiteral("播放列表"), 2);
    OvMediaGroup *user = group(QStringLiteral("标签1"), 32);
    OvMediaGroup *plans = group(QStringLiteral("预案组2"), 8);
    EXPECT_EQ(panel.tabContainers().size(), 3);
    for (OvMediaGroup *shown : {media, lists, user})
        EXPECT_NE(panel.getTabContainerWidget(shown), nullptr) << shown->name().toStdString();
    EXPECT_EQ(panel.getTabContainerWidget(prePlans), nullptr);
    EXPECT_EQ(panel.getTabContainerWidget(plans), nullptr);
    ASSERT_EQ(panel.form()->groupNavi->tabs().size(), 3);
    EXPECT_EQ(panel.currentGroup(), media);
    EXPECT_EQ(panel.form()->containerStacked->currentWidget(), panel.getTabContainerWidget(media));
    EXPECT_EQ(panel.form()->groupNavi->currentGroupName(), media->name());
    // Only a user tab's row renames in place.
    EXPECT_FALSE(panel.form()->groupNavi->tabs().at(1)->isEditable());
    EXPECT_TRUE(panel.form()->groupNavi->tabs().at(2)->isEditable());
    EXPECT_EQ(panel.getShowMode(media), 0);
    EXPECT_EQ(panel.getShowMode(user), 0);
}

TEST_F(PanelTest, ARemovedGroupTakesItsPageAndLeavesNoCurrentGroup)
{
    OvMediaLibWidget panel;
    runPosted();
    OvMediaGroup *user = group(QStringLiteral("标签1"), 32);
    panel.onSwitchTab(user);
    QPointer<OvTabContainerWidget> page = panel.getTabContainerWidget(user);
    ASSERT_FALSE(page.isNull());
    manager.removeNodeTree(user);
    // Out of sight and out of the panel at once, deleted in a later turn.
    ASSERT_FALSE(page.isNull());
    EXPECT_FALSE(page->isVisible());
    EXPECT_EQ(panel.form()->containerStacked->indexOf(page), -1);
    EXPECT_FALSE(panel.tabContainers().contains(page.data()));
    EXPECT_TRUE(OvTest::turnEventsUntil([&] { return page.isNull(); }));
    EXPECT_EQ(panel.currentGroup(), nullptr);
    EXPECT_EQ(panel.form()->groupNavi->tabs().size(), 1);
    EXPECT_FALSE(panel.menuVisibled(4131));
}

TEST_F(PanelTest, FilterButtonsFollowTheirTable)
{
    for (int i = 0; i < 2; ++i)
        video(QStringLiteral("v%1").arg(i));
    picture(QStringLiteral("p"));
    OvMediaLibWidget panel;
    runPosted();
    OvTabContainerWidget *page = panel.getTabContainerWidget(media);
    EXPECT_EQ(panel.mediaFilter(), 0x80000000u);
    EXPECT_EQ(checkedFilters(panel), QList<quint32>{0x80000000u});
    EXPECT_EQ(placed(page), 3);

    filter(panel, 0x1)->click();
    EXPECT_EQ(panel.mediaFilter(), 0x1u);
    EXPECT_EQ(checkedFilters(panel), QList<quint32>{0x1u});
    EXPECT_EQ(placed(page), 2);
    filter(panel, 0x4)->click();
    EXPECT_EQ(panel.mediaFilter(), 0x5u);
    EXPECT_EQ(placed(page), 3);
    filter(panel, 0x4)->click();
    filter(panel, 0x1)->click();
    EXPECT_EQ(panel.mediaFilter(), 0x80000000u);
    EXPECT_EQ(checkedFilters(panel), QList<quint32>{0x80000000u});

    // "全部" unchecked alone lets nothing through until a type is chosen.
    filter(panel, 0x80000000u)->click();
    EXPECT_EQ(panel.mediaFilter(), 0u);
    EXPECT_TRUE(checkedFilters(panel).isEmpty());
    EXPECT_EQ(placed(page), 0);
    filter(panel, 0xE040)->click();
    EXPECT_EQ(panel.mediaFilter(), 0xE040u);
    EXPECT_EQ(filter(panel, 0xE040)->toolTip(), QStringLiteral("Office"));
    filter(panel, 0x80000000u)->click();
    EXPECT_EQ(checkedFilters(panel), QList<quint32>{0x80000000u});
    EXPECT_EQ(placed(page), 3);
}

TEST_F(PanelTest, SwitchingToAnotherGroupResetsTheFilterAndShowsItAll)
{
    video(QStringLiteral("v"));
    picture(QStringLiteral("p"));
    OvMediaGroup *user = group(QStringLiteral("标签1"), 32);
    OvMediaLibWidget panel;
    runPosted();
    filter(panel, 0x1)->click();
    EXPECT_EQ(placed(panel.getTabContainerWidget(media)), 1);
    panel.onSwitchTab(user);
    EXPECT_EQ(panel.mediaFilter(), 0x80000000u);
    EXPECT_EQ(checkedFilters(panel), QList<quint32>{0x80000000u});
    panel.onSwitchTab(media);
    EXPECT_EQ(placed(panel.getTabContainerWidget(media)), 2);
}

struct SwitchCase
{
    int type;
    bool filters;
    bool add;
    bool remove;
    bool tabAdd;
    bool toolBar;
    int selection;
};

class PanelSwitchTable : public PanelTest, public ::testing::WithParamInterface<SwitchCase>
{
};

TEST_P(PanelSwitchTable, ButtonsFollowTheGroupType)
{
    const SwitchCase c = GetParam();
    OvMediaLibWidget panel;
    runPosted();
    OvMediaGroup *shown = c.type == 1 ? media : group(QStringLiteral("g%1").arg(c.type), c.type);
    OvTabContainerWidget *page = panel.getTabContainerWidget(shown);
    if (c.type == 8)
        page = panel.addTabContainer(shown);
    ASSERT_NE(page, nullptr);
    page->setShowMode(OvTabContainerWidget::ListView);
    panel.setGroupViewMode(c.type, OvTabContainerWidget::ListView);
    panel.onSwitchTab(shown);
    OvMediaLibWidgetUi *ui = panel.form();
    EXPECT_EQ(filter(panel, 0x1)->isEnabled(), c.filters);
    EXPECT_EQ(filter(panel, 0x80000000u)->isEnabled(), c.filters);
    EXPECT_EQ(ui->addAndDelete->buttonById(12)->isEnabled(), c.remove);
    EXPECT_EQ(ui->addAndDelete->buttonById(11)->isEnabled(), c.add);
    EXPECT_EQ(ui->tabNavi->addButton()->isEnabled(), c.tabAdd);
    // Nothing adds sub-groups: disabled, with the reason.
    EXPECT_FALSE(ui->groupSub->addButton()->isEnabled());
    EXPECT_FALSE(ui->groupSub->addButton()->toolTip().isEmpty());
    QWidget *addGroup = ui->groupNavi->findChild<QWidget *>(QStringLiteral("btnAddGroup"));
    ASSERT_NE(addGroup, nullptr);
    EXPECT_TRUE(addGroup->isEnabled());
    EXPECT_EQ(!ui->tabNavi->addButton()->isHidden(), c.tabAdd);
    EXPECT_EQ(!ui->frame_6->isHidden(), c.toolBar);
    auto *list = dynamic_cast<OvMediaListContainer *>(page->container(OvTabContainerWidget::ListView));
    EXPECT_EQ(list->getMediaTreeWidget()->selectionMode(), c.selection);
    if (c.type != 8)
        EXPECT_EQ(manager.currentLibrary(), shown);
    else
        EXPECT_NE(manager.currentLibrary(), shown);
}

constexpr int single = QAbstractItemView::SingleSelection;
constexpr int extended = QAbstractItemView::ExtendedSelection;

INSTANTIATE_TEST_SUITE_P(GroupTypes, PanelSwitchTable,
                         ::testing::Values(SwitchCase{1, true, true, true, true, true, extended},
                                           SwitchCase{2, false, true, true, true, false, single},
                                           SwitchCase{4, false, false, true, true, true, single},
                                           SwitchCase{8, false, false, true, true, false, extended},
                                           SwitchCase{16, false, false, false, false, false, single},
                                           SwitchCase{32, true, true, true, true, true, single},
                                           SwitchCase{64, false, false, false, false, false, single},
                                           SwitchCase{128, true, true, true, true, false, single},
                                           SwitchCase{256, true, true, true, true, true, single},
                                           SwitchCase{512, true, true, true, true, true, single}));

// Two panels of one process follow one step: the slider of one runs the
// step's menu command, which the bus hands to every panel.
TEST_F(PanelTest, TwoPanelsFollowOneThumbnailStep)
{
    video(QStringLiteral("v"));
    OvMediaLibWidget first;
    OvMediaLibWidget second;
    runPosted();
    first.setThumbViewSliderVisible(true);
    second.setThumbViewSliderVisible(true);
    QSignalSpy secondSlider(second.form()->layoutSizeSlider, &QSlider::valueChanged);
    const struct {
        int step;
        QSize size;
    } steps[] = {{2, {185, 150}}, {0, {109, 88}}, {1, {138, 112}}};
    for (const auto &s : steps) {
        first.form()->layoutSizeSlider->setValue(s.step);
        EXPECT_EQ(OvConfiger::instance()->getConfigInt(OvMediaLibWidget::thumbSizeKey), s.step);
        for (OvMediaLibWidget *panel : {&first, &second}) {
            EXPECT_EQ(panel->form()->layoutSizeSlider->value(), s.step);
            OvMediaPlayContainer *grid = gridOf(panel->getTabContainerWidget(media));
            ASSERT_EQ(grid->tiles().size(), 1);
            EXPECT_EQ(grid->tiles().first()->size(), s.size) << s.step;
            EXPECT_EQ(panel->menuChecked(4132 - s.step), true);
        }
    }
    EXPECT_EQ(secondSlider.count(), 0);
    EXPECT_FALSE(first.form()->btnSub->isEnabled() && first.form()->layoutSizeSlider->value() == 0);
}

TEST_F(PanelTest, SizeButtonsStopAtTheEnds)
{
    OvMediaLibWidget panel;
    runPosted();
    OvMediaLibWidgetUi *ui = panel.form();
    ui->btnSub->click();
    ui->btnSub->click();
    EXPECT_EQ(ui->layoutSizeSlider->value(), 0);
    EXPECT_FALSE(ui->btnSub->isEnabled());
    EXPECT_TRUE(ui->btnAdd->isEnabled());
    for (int i = 0; i < 3; ++i)
        panel.onLayoutSizeAdd();
    EXPECT_EQ(ui->layoutSizeSlider->value(), 2);
    EXPECT_FALSE(ui->btnAdd->isEnabled());
    EXPECT_EQ(OvMediaLibWidget::storedThumbStep(), 2);
}

struct StoredStep
{
    int stored;
    int step;
};

class StoredThumbStep : public PanelTest, public ::testing::WithParamInterface<StoredStep>
{
};

// A stored step outside 0..2 would have sized tiles from outside the table.
TEST_P(StoredThumbStep, IsHeldWithinTheTableWhenRead)
{
    OvConfiger::instance()->setConfigValue(OvMediaLibWidget::thumbSizeKey, GetParam().stored);
    OvMediaLibWidget panel;
    runPosted();
    EXPECT_EQ(panel.form()->layoutSizeSlider->value(), GetParam().step);
    EXPECT_EQ(panel.getThumbItemSize(), OvMediaLibWidget::thumbSizeOf(GetParam().step));
    EXPECT_TRUE(panel.menuChecked(4132 - GetParam().step) || !panel.menuChecked(4131));
}

INSTANTIATE_TEST_SUITE_P(Values, StoredThumbStep,
                         ::testing::Values(StoredStep{-4, 0}, StoredStep{0, 0}, StoredStep{2, 2}, StoredStep{9, 2}));

TEST_F(PanelTest, TheListAndGridSwitchShowsTheSameGroupInTheOtherView)
{
    for (int i = 0; i < 4; ++i)
        video(QStringLiteral("v%1").arg(i));
    OvMediaLibWidget panel;
    runPosted();
    panel.setListThumbCanChanged(true);
    OvTabContainerWidget *page = panel.getTabContainerWidget(media);
    EXPECT_EQ(page->showMode(), 2);
    panel.form()->btnList->click();
    EXPECT_EQ(page->showMode(), 1);
    auto *list = dynamic_cast<OvMediaListContainer *>(page->currentContainer());
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->getMediaTreeWidget()->topLevelItemCount(), 4);
    EXPECT_FALSE(panel.form()->btnThumb->isChecked());
    EXPECT_TRUE(panel.form()->frame_9->isHidden());
    panel.form()->btnThumb->click();
    EXPECT_EQ(page->showMode(), 2);
    EXPECT_EQ(page->gridsMade(), 1);
    EXPECT_FALSE(panel.form()->frame_9->isHidden());
}

TEST_F(PanelTest, CatalogModeOneMakesTabsForAcceptedGroupsAndFiltersThere)
{
    OvMediaLibWidget panel;
    panel.setCatalogMode(OvMediaLibWidget::TabBarMode);
    panel.setAcceptGroupType(32);
    runPosted();
    OvMediaGroup *user = group(QStringLiteral("标签1"), 32);
    group(QStringLiteral("播放列表"), 2);
    video(QStringLiteral("v"), user);
    picture(QStringLiteral("p"), user);
    EXPECT_EQ(panel.form()->tabNavi->count(), 1);
    EXPECT_EQ(panel.currentGroup(), user);
    EXPECT_FALSE(panel.form()->tabNavi->isHidden());
    EXPECT_TRUE(panel.form()->groupNavi->isHidden());
    EXPECT_TRUE(panel.form()->frame_4->isHidden());
    OvTabContainerWidget *page = panel.getTabContainerWidget(user);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(placed(page), 2);
    filter(panel, 0x4)->click();
    EXPECT_EQ(placed(page), 1);
    panel.setCatalogMode(OvMediaLibWidget::GroupListMode);
    EXPECT_FALSE(panel.form()->frame->isHidden());
    EXPECT_FALSE(panel.form()->groupNavi->isHidden());
    EXPECT_TRUE(panel.form()->tabNavi->isHidden());
}

TEST_F(PanelTest, DeleteWithNothingSelectedSaysSo)
{
    OvMediaLibWidget panel;
    runPosted();
    OvDialogAutoAnswer answers;
    QString title;
    QString text;
    answers.run([&](QWidget *dialog) {
        title = dialogTitle(dialog);
        for (QLabel *label : dialog->findChildren<QLabel *>())
            if (label->text().contains(QStringLiteral("无选中")))
                text = label->text();
        OvDialogAutoAnswer::sendKey(dialog, Qt::Key_Return);
    });
    panel.ctrlBtnClickFun(12);
    EXPECT_EQ(answers.answered(), 1);
    EXPECT_EQ(title, QStringLiteral("删除"));
    EXPECT_EQ(text, QStringLiteral("当前无选中素材！"));
}

TEST_F(PanelTest, HoveringThePrePlanButtonNamesWhatItSaves)
{
    OvMediaLibWidget panel;
    runPosted();
    QEvent enter(QEvent::Enter);
    QCoreApplication::sendEvent(panel.form()->btnAddPrePlan, &enter);
    EXPECT_EQ(panel.form()->btnAddPrePlan->toolTip(), QStringLiteral("保存预案"));
    QCoreApplication::sendEvent(panel.form()->btnKV, &enter);
    EXPECT_EQ(panel.form()->btnKV->toolTip(), QStringLiteral("图片式"));
}

TEST_F(PanelTest, AutoOptimisationAsksTheSizeAndRunsItsCommand)
{
    RecordingProgress progress;
    OvMediaLibWidget panel;
    runPosted();
    OvDialogAutoAnswer answers;
    answers.run([](QWidget *dialog) {
        auto *body = dialog->findChild<OvPictureOpt *>();
        ASSERT_NE(body, nullptr);
        body->widthBox()->setValue(640);
        body->heightBox()->setValue(5);
        OvDialogAutoAnswer::click(dialog, QStringLiteral("确认"));
    });
    panel.form()->picStateBtn->show();
    panel.form()->picStateBtn->click();
    EXPECT_EQ(answers.answered(), 1);
    EXPECT_TRUE(OvConfiger::instance()->getConfigBool(QStringLiteral("ImageOptimize")));
    EXPECT_EQ(OvPictureOptimize::instance()->targetSize(), QSize(640, 20));
    EXPECT_TRUE(panel.form()->picStateBtn->isChecked());

    // The command's message unchecks the button when another station turns
    // it off.
    OvMsgEngine::instance()->sendMessage(1627, false, false);
    EXPECT_FALSE(panel.form()->picStateBtn->isChecked());

    // Cancel puts the button back and runs nothing.
    answers.run([](QWidget *dialog) { OvDialogAutoAnswer::click(dialog, QStringLiteral("取消")); });
    panel.form()->picStateBtn->click();
    EXPECT_EQ(answers.answered(), 2);
    EXPECT_FALSE(panel.form()->picStateBtn->isChecked());
    EXPECT_TRUE(OvConfiger::instance()->getConfigBool(QStringLiteral("ImageOptimize")));
    panel.form()->picStateBtn->setChecked(true);
    panel.form()->picStateBtn->click();
    EXPECT_FALSE(OvConfiger::instance()->getConfigBool(QStringLiteral("ImageOptimize")));
    EXPECT_EQ(answers.answered(), 2);
}

TEST_F(PanelTest, OptimiseAndCancelRunTheirCommands)
{
    RecordingProgress progress;
    OvMediaLibWidget panel;
    runPosted();
    OvDialogAutoAnswer answers;
    answers.run([](QWidget *dialog) {
        dialog->findChild<OvPictureOpt *>()->widthBox()->setValue(800);
        dialog->findChild<OvPictureOpt *>()->heightBox()->setValue(600);
        OvDialogAutoAnswer::click(dialog, QStringLiteral("确认"));
    });
    panel.onPicOptOKClicked();
    ASSERT_EQ(progress.requests.size(), 1);
    EXPECT_EQ(progress.requests.at(0).width, 800);
    EXPECT_EQ(progress.requests.at(0).height, 600);
    EXPECT_TRUE(progress.requests.at(0).on);
    answers.run([](QWidget *dialog) { OvDialogAutoAnswer::click(dialog, QStringLiteral("取消")); });
    panel.onPicOptOKClicked();
    EXPECT_EQ(progress.requests.size(), 1);
    panel.onPicOptCancelClicked();
    ASSERT_EQ(progress.requests.size(), 2);
    EXPECT_FALSE(progress.requests.at(1).on);
}

// Before, a click on a missing assistant did nothing at all.
TEST_F(PanelTest, AMissingAssistantDisablesItsButtonAndAPresentOneStarts)
{
    const QString previous = OvMediaLibWidget::assistantFolder;
    OvMediaLibWidget::assistantFolder = dir.path();
    {
        OvMediaLibWidget panel;
        runPosted();
        EXPECT_FALSE(panel.form()->btn_Assitant->isEnabled());
        EXPECT_TRUE(panel.form()->btn_Assitant->toolTip().contains(QStringLiteral("转码助手")));
        EXPECT_NE(panel.form()->btn_Assitant->toolTip(), QStringLiteral("转码助手"));
    }
    const QString started = dir.filePath(QStringLiteral("started"));
    QFile script(dir.filePath(QStringLiteral("OvAssistant")));
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    // Written aside and renamed: the file is there only once it is whole (a
    // reader that saw the shell's empty file before the echo read nothing).
    script.write(QStringLiteral("#!/bin/sh\necho \"$#\" > '%1.part' && mv '%1.part' '%1'\n").arg(started).toUtf8());
    script.close();
    script.setPermissions(script.permissions() | QFile::ExeOwner);
    {
        OvMediaLibWidget panel;
        runPosted();
        EXPECT_TRUE(panel.form()->btn_Assitant->isEnabled());
        EXPECT_EQ(panel.form()->btn_Assitant->toolTip(), QStringLiteral("转码助手"));
        panel.form()->btn_Assitant->click();
        // Wait for the text itself, not only for the file.
        OvTest::waitUntil([&started] {
            QFile written(started);
            return written.open(QIODevice::ReadOnly) && !written.readAll().trimmed().isEmpty();
        });
        QFile out(started);
        ASSERT_TRUE(out.open(QIODevice::ReadOnly));
        EXPECT_EQ(out.readAll().trimmed(), QByteArray("0"));
    }
    OvMediaLibWidget::assistantFolder = previous;
}

TEST_F(PanelTest, MenuEntriesFollowTheGroupType)
{
    OvMediaLibWidget panel;
    runPosted();
    panel.onSwitchTab(static_cast<OvMediaGroup *>(nullptr));
    OvMediaGroup *lists = group(QStringLiteral("播放列表"), 2);
    OvMediaGroup *subPrograms = group(QStringLiteral("子节目"), 4);
    panel.onSwitchTab(lists);
    EXPECT_TRUE(panel.menuVisibled(1395));
    EXPECT_FALSE(panel.menuVisibled(1362));
    panel.onSwitchTab(subPrograms);
    EXPECT_TRUE(panel.menuVisibled(1384));
    EXPECT_FALSE(panel.menuVisibled(1363));
    panel.addTabContainer(prePlans);
    panel.onSwitchTab(prePlans);
    for (int id : {1362, 1437, 1439, 1440, 4129})
        EXPECT_TRUE(panel.menuVisibled(id)) << id;
    EXPECT_FALSE(panel.menuVisibled(1395));
    const bool shown = panel.menuChecked(1440);
    panel.menuExec(1440);
    EXPECT_EQ(panel.menuChecked(1440), !shown);
}

namespace {

// The menu command ids that reach the bus, in order.
class MenuCommandLog : public QObject
{
public:
    MenuCommandLog() { OvMsgEngine::instance()->subscribe(this, 1006); }
    QList<int> ids;

protected:
    void customEvent(QEvent *event) override
    {
        if (auto *value = dynamic_cast<OvAnyDataEvent *>(event))
            if (const int *id = std::any_cast<int>(&value->value()))
                ids.append(*id);
    }
};

} // namespace

// Before, the save button beside the list did nothing; it saves as the
// pre-plan grid's add tile does: a pre-plan, or the main KV in the chosen
// style while the main KV group is active.
TEST_F(PanelTest, ThePrePlanButtonSavesAsTheGridsAddTileDoes)
{
    OvMediaLibWidget panel;
    runPosted();
    MenuCommandLog log;
    panel.form()->btnAddPrePlan->click();
    OvMediaGroup *kv = manager.createGroup(OvMediaGroup::reservedGroupId(), QStringLiteral("主KV"), 8, prePlans, -1,
                                           false, true);
    manager.setActiveGroup(kv);
    OvConfiger::instance()->setConfigValue(QStringLiteral("RT_PIC_KV"), true);
    panel.form()->btnAddPrePlan->click();
    OvConfiger::instance()->setConfigValue(QStringLiteral("RT_PIC_KV"), false);
    panel.form()->btnAddPrePlan->click();
    EXPECT_EQ(log.ids, (QList<int>{1399, 1421, 1422}));
    QEvent enter(QEvent::Enter);
    QCoreApplication::sendEvent(panel.form()->btnAddPrePlan, &enter);
    EXPECT_EQ(panel.form()->btnAddPrePlan->toolTip(), QStringLiteral("保存主KV"));
    manager.setActiveGroup(nullptr);
}

// A clip moved from a user tab into the media group shows in the media
// group's list at once, and leaves the tab's.
TEST_F(PanelTest, AMovedItemShowsInTheListOfItsNewGroup)
{
    OvMediaGroup *user = group(QStringLiteral("标签1"), 32);
    OvMediaItemBase *clip = video(QStringLiteral("moved"), user);
    video(QStringLiteral("kept"));
    OvMediaLibWidget panel;
    panel.setGroupViewMode(1, OvTabContainerWidget::ListView);
    panel.setGroupViewMode(32, OvTabContainerWidget::ListView);
    runPosted();
    OvMsgEngine::instance()->sendSignal(1158, false);
    const auto rows = [&panel](OvMediaGroup *shown) {
        auto *list = dynamic_cast<OvMediaListContainer *>(
            panel.getTabContainerWidget(shown)->container(OvTabContainerWidget::ListView));
        return list ? list->getMediaTreeWidget()->topLevelItemCount() : -1;
    };
    EXPECT_EQ(rows(media), 1);
    EXPECT_EQ(rows(user), 1);
    OvCMD::executeCommand(std::make_shared<CmdImpl::Media::MoveMediaNodes>(QStringList{clip->safeId()}, media->safeId(), 2));
    runPosted();
    EXPECT_EQ(clip->parent(), media);
    EXPECT_EQ(rows(media), 2);
    EXPECT_EQ(rows(user), 0);
}

// The delete button and the Delete key delete the grid's selection through
// the entry's own delete command; in a tools group the key deletes nothing.
TEST_F(PanelTest, DeleteButtonAndKeyDeleteTheSelectionButNotInATools)
{
    OvMediaItemBase *first = video(QStringLiteral("first"));
    // The deleted item is gone afterwards: it is looked up by its id.
    const QString firstId = first->safeId();
    video(QStringLiteral("second"));
    OvMediaGroup *tools = group(QStringLiteral("小工具"), 16);
    OvMediaItemBase *timer = manager.addTimer(tools, QStringLiteral("计时"), true);
    settle();
    OvMediaLibWidget panel;
    runPosted();
    OvMsgEngine::instance()->sendSignal(1158, false);
    panel.resize(900, 600);
    panel.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
    QApplication::setActiveWindow(&panel);
    OvTabContainerWidget *page = panel.getTabContainerWidget(media);
    page->selectMediaNodes({first});
    panel.ctrlBtnClickFun(12);
    runPosted();
    EXPECT_EQ(manager.itemById(firstId), nullptr);
    ASSERT_EQ(media->children().size(), 1);

    page->selectMediaNodes({media->children().first()});
    page->currentContainer()->setFocus();
    QTest::keyClick(page->currentContainer(), Qt::Key_Delete);
    runPosted();
    EXPECT_TRUE(media->children().isEmpty());

    panel.onSwitchTab(tools);
    OvTabContainerWidget *toolsPage = panel.getTabContainerWidget(tools);
    toolsPage->selectMediaNodes({timer});
    toolsPage->currentContainer()->setFocus();
    QTest::keyClick(toolsPage->currentContainer(), Qt::Key_Delete);
    runPosted();
    EXPECT_NE(manager.itemById(timer->safeId()), nullptr);
}

// Items announced in two libraries: the panel ends in the library of the
// last one and selects the announced items there, once the switch has run;
// an item gone by then is left out.
TEST_F(PanelTest, AnnouncedItemsAreFoundInTheirLibraryAndSelected)
{
    OvMediaGroup *user = group(QStringLiteral("标签1"), 32);
    OvMediaItemBase *here = video(QStringLiteral("here"));
    OvMediaItemBase *there = video(QStringLiteral("there"), user);
    OvMediaItemBase *gone = video(QStringLiteral("gone"), user);
    OvMediaLibWidget panel;
    runPosted();
    OvMsgEngine::instance()->sendSignal(1158, false);
    EXPECT_EQ(panel.currentGroup(), media);
    const QString goneId = gone->safeId();
    OvMsgEngine::instance()->sendMessage(1612, QList<OvMediaItemBase *>{here, there, gone}, false);
    EXPECT_EQ(panel.currentGroup(), user);
    manager.removeItem(gone);
    runPosted();
    ASSERT_EQ(manager.itemById(goneId), nullptr);
    OvMediaContainerBase *view = panel.getTabContainerWidget(user)->currentContainer();
    QList<OvMediaNode *> selected;
    for (OvMediaDisplayWidget *widget : view->selectedNodes())
        selected.append(widget->node());
    EXPECT_EQ(selected, QList<OvMediaNode *>{there});
}

// A peer's group may carry the name of one of this station's: an item
// announced turns the panel to its own group's tab, whichever of the two
// tabs of that name comes first or last.
TEST_F(PanelTest, AnAnnouncedItemTurnsToItsOwnTabAmongTabsOfOneName)
{
    OvMediaGroup *first = group(QStringLiteral("抽奖场景"), 32);
    OvMediaGroup *second = group(QStringLiteral("抽奖场景"), 32);
    OvMediaItemBase *inFirst = video(QStringLiteral("a"), first);
    OvMediaItemBase *inSecond = video(QStringLiteral("b"), second);
    OvMediaLibWidget panel;
    runPosted();
    OvMsgEngine::instance()->sendSignal(1158, false);
    for (OvMediaItemBase *item : {inFirst, inSecond, inFirst}) {
        OvMsgEngine::instance()->sendMessage(1612, QList<OvMediaItemBase *>{item}, false);
        runPosted();
        EXPECT_EQ(panel.currentGroup(), item == inFirst ? first : second) << qPrintable(item->name());
    }
    EXPECT_TRUE(panel.form()->groupNavi->selectTabOf(second));
    EXPECT_EQ(panel.currentGroup(), second);
    EXPECT_FALSE(panel.form()->groupNavi->selectTabOf(nullptr));
}

namespace {

QList<QPointer<OvMediaDisplayWidget>> displayWidgetsOf(const QWidget &panel)
{
    QList<QPointer<OvMediaDisplayWidget>> widgets;
    for (OvMediaDisplayWidget *widget : panel.findChildren<OvMediaDisplayWidget *>())
        widgets.append(widget);
    return widgets;
}

int aliveCount(const QList<QPointer<OvMediaDisplayWidget>> &widgets)
{
    return int(std::count_if(widgets.begin(), widgets.end(), [](const auto &w) { return !w.isNull(); }));
}

} // namespace

// A project closes as the project does it: the closing message, then the
// library cleared group by group. Its pages' thousands of tiles and rows
// leave at once, none deleted in the call, each let go of its item; the
// project opened right after shows only its own; the old ones go a slice a
// turn after.
TEST_F(PanelTest, AClosedProjectsTilesLeaveAtOnceAndGoOverTheNextTurns)
{
    using OvUILIB::OvWidgetReaper;
    // Slices bounded by count alone, whatever the machine's load.
    struct CountedSlices
    {
        int savedBudget = std::exchange(OvWidgetReaper::sliceBudgetMs, 1 << 30);
        ~CountedSlices() { OvWidgetReaper::sliceBudgetMs = savedBudget; }
    } countedSlices;
    OvWidgetReaper::instance()->finishAll();
    OvMediaLibWidget panel;
    panel.resize(1900, 1000);
    panel.show();
    runPosted();
    const QList<OvMediaGroup *> groups{media, group(QStringLiteral("标签1"), 32)};
    manager.beginBatch();
    for (OvMediaGroup *shown : groups)
        for (int i = 0; i < 1000; ++i)
            manager.addTimer(shown, QStringLiteral("t%1").arg(i), true);
    manager.endBatch();
    runPosted();
    for (OvMediaGroup *shown : groups) {
        panel.onSwitchTab(shown);
        panel.form()->btnList->click();
        panel.form()->btnThumb->click();
        runPosted();
    }
    const QList<QPointer<OvMediaDisplayWidget>> old = displayWidgetsOf(panel);
    ASSERT_GE(old.size(), 2000) << "every group's list rows and its grid's tiles";

    OvMsgEngine::instance()->sendSignal(OvMediaLibWidget::ProjectClosing, false);
    manager.clear();
    EXPECT_EQ(aliveCount(old), old.size()) << "none deleted in the close";
    EXPECT_TRUE(panel.tabContainers().isEmpty());
    for (const QPointer<OvMediaDisplayWidget> &widget : old) {
        EXPECT_FALSE(widget->isVisible());
        EXPECT_EQ(widget->node(), nullptr) << "no tile keeps a removed item";
    }
    QCoreApplication::processEvents();
    EXPECT_GE(aliveCount(old), old.size() - OvWidgetReaper::sliceSize) << "a slice a turn";

    // The next project at once: its pages hold only its own tiles and rows.
    OvMsgEngine::instance()->sendSignal(OvMediaLibWidget::ProjectOpened, false);
    OvMediaGroup *next = manager.createGroup(createGuid(), QStringLiteral("素材"), 1, nullptr, -1, false, true);
    QList<OvMediaNode *> nextItems;
    for (int i = 0; i < 5; ++i)
        nextItems.append(manager.addTimer(next, QStringLiteral("n%1").arg(i), true));
    panel.onSwitchTab(next);
    panel.form()->btnList->click();
    panel.form()->btnThumb->click();
    QCoreApplication::processEvents();
    int shownOfNext = 0;
    for (OvTabContainerWidget *page : panel.tabContainers())
        for (OvMediaDisplayWidget *widget : page->findChildren<OvMediaDisplayWidget *>()) {
            EXPECT_FALSE(old.contains(widget)) << "an old tile on a new page";
            if (widget->node())
                EXPECT_TRUE(nextItems.contains(widget->node()));
            shownOfNext += widget->isVisible() && widget->node() ? 1 : 0;
        }
    EXPECT_EQ(shownOfNext, 5) << "the new group's tiles show";
    EXPECT_GT(aliveCount(old), 0) << "a slice a turn, not all at once";

    EXPECT_TRUE(OvTest::turnEventsUntil([&] { return aliveCount(old) == 0; })) << aliveCount(old) << " left";
    EXPECT_EQ(OvWidgetReaper::instance()->pending(), 0);
}
