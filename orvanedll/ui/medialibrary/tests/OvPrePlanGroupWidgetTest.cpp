// The pre-plan group panel on the real library manager and the real media
// commands: rows follow the groups the add button and the library make,
// unique names, the rename rule, reorders through the move command with the
// main KV group kept first, deleting with and without the question, pre-plan
// drops of this process onto a group, and the navigation setting. Layout Y
// names its groups alike.
#include "MediaLibraryWidgetsTestSupport.h"

#include "ui/medialibrary/OvMediaLibWidget.h"
#include "ui/medialibrary/OvMediaPlayContainer.h"
#include "ui/medialibrary/OvTabContainerWidget.h"

#include "ui/medialibrary/OvMediaDragFormat.h"
#include "ui/medialibrary/OvPrePlanGroupWidget.h"

#include "command/OvStationNetwork.h"
#include "datapack/OvDataPack.h"
#include "kit/OvOrderListWidget.h"
#include "library/OvPrePlanMediaItem.h"
#include "stage/OvStageItem.h"
#include "support/OvBusRecorder.h"
#include "support/OvDialogAutoAnswer.h"
#include "support/OvWaitUntil.h"
#include "widgets/OvToolButton.h"

#include <QDropEvent>
#include <QMimeData>
#include <QLineEdit>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>
#include <QTranslator>

namespace PrePlanGroupCases {

using namespace MediaLibraryWidgetsTest;

namespace {

struct GroupPanel : LibraryTest
{
    void SetUp() override
    {
        LibraryTest::SetUp();
        panel = std::make_unique<OvPrePlanGroupWidget>();
        panel->resize(630, 376);
    }
    void TearDown() override
    {
        panel.reset();
        OvConfiger::instance()->removeConfigValue(QStringLiteral("PreplanGroupShow"));
        LibraryTest::TearDown();
    }
    void clickAdd()
    {
        panel->addGroupButton->click();
        runPosted();
    }
    QStringList rows() const
    {
        QStringList texts;
        for (int row = 0; row < panel->groupList()->count(); ++row)
            texts << panel->groupList()->item(row)->text();
        return texts;
    }
    QStringList libraryOrder() const
    {
        QStringList names;
        for (OvMediaNode *child : prePlans->children())
            if (auto *group = qobject_cast<OvMediaGroup *>(child))
                names << group->name();
        return names;
    }
    OvMediaGroup *group(const QString &name) const
    {
        for (OvMediaNode *child : prePlans->children())
            if (auto *found = qobject_cast<OvMediaGroup *>(child); found && found->name() == name)
                return found;
        return nullptr;
    }
    OvMediaGroup *mainKv()
    {
        OvMediaGroup *kv = manager.createGroup(OvMediaGroup::reservedGroupId(), OvPrePlanGroupWidget::mainKvName(),
                                               8, prePlans, 0, true, true);
        runPosted();
        return kv;
    }
    void drop(const QList<OvMediaNode *> &items, int row)
    {
        std::unique_ptr<QMimeData> data(OvMediaDragFormat::write(items, OvMediaDragFormat::Source::Tile));
        ASSERT_TRUE(data);
        const QPoint at = panel->groupList()->visualItemRect(panel->groupList()->item(row)).center();
        QWidget *viewport = panel->groupList()->viewport();
        // A drop reaches the widget that took the drag's entry.
        QDragEnterEvent enter(at, Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(viewport, &enter);
        QDragMoveEvent move(at, Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(viewport, &move);
        lastMoveAccepted = move.isAccepted();
        QDropEvent event(at, Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(viewport, &event);
        runPosted();
    }
    bool lastMoveAccepted = false;

    std::unique_ptr<OvPrePlanGroupWidget> panel;
};

} // namespace

TEST_F(GroupPanel, TheAddButtonMakesAGroupByCommandAndTheRowFollowsTheLibrary)
{
    clickAdd();
    clickAdd();
    EXPECT_EQ(libraryOrder(), QStringList({"预案组1", "预案组2"}));
    EXPECT_EQ(rows(), libraryOrder());
    // The name takes the first number no row carries.
    manager.createGroup(createGuid(), QStringLiteral("预案组4"), 8, prePlans, -1, true, true);
    runPosted();
    group(QStringLiteral("预案组2"))->setName(QStringLiteral("别的"));
    panel->setGroupName(QStringLiteral("别的"), 1);
    EXPECT_EQ(panel->uniqueName(), QStringLiteral("预案组2"));
    EXPECT_EQ(panel->getGroupIndex(QStringLiteral("预案组4")), 2);
    EXPECT_EQ(panel->getGroupName(2), QStringLiteral("预案组4"));
    EXPECT_TRUE(panel->getGroupName(9).isEmpty());
}

TEST_F(GroupPanel, RenamingKeepsNamesUniqueAndNeverTheMainKvName)
{
    for (const char *name : {"A", "A_1", "B"})
        manager.createGroup(createGuid(), QString::fromUtf8(name), 8, prePlans, -1, true, true);
    runPosted();
    struct Case
    {
        QString typed;
        int row;
        QString expected;
    };
    const Case cases[] = {
        {"B", 0, "B_1"},           {"A", 2, "A_2"},  {OvPrePlanGroupWidget::mainKvName(), 2, OvPrePlanGroupWidget::mainKvName() + "_1"},
        {"  ", 2, QString()},      {"B", 2, QString()}, {" C ", 2, "C"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(panel->renamedName(c.typed, c.row), c.expected) << c.typed.toStdString();
}

TEST_F(GroupPanel, AReorderMovesTheGroupInTheLibraryAndTheMainKvStaysFirst)
{
    mainKv();
    for (const char *name : {"一", "二", "三"})
        manager.createGroup(createGuid(), QString::fromUtf8(name), 8, prePlans, -1, true, true);
    runPosted();
    const QString kv = OvPrePlanGroupWidget::mainKvName();
    ASSERT_EQ(libraryOrder(), QStringList({kv, "一", "二", "三"}));
    // Row 3 before row 1, then row 1 after row 3.
    emit panel->groupList()->itemPosChanged(3, 1);
    runPosted();
    EXPECT_EQ(libraryOrder(), QStringList({kv, "三", "一", "二"}));
    emit panel->groupList()->itemPosChanged(1, 3);
    runPosted();
    EXPECT_EQ(libraryOrder(), QStringList({kv, "一", "二", "三"}));
    EXPECT_EQ(rows(), libraryOrder()) << "the rows follow the library";
    // Above the main KV group: the list snaps back and nothing moves.
    QListWidgetItem *moved = panel->groupList()->takeItem(2);
    panel->groupList()->insertItem(0, moved);
    emit panel->groupList()->itemPosChanged(2, 0);
    OvTest::turnEventsFor(30);
    EXPECT_EQ(libraryOrder(), QStringList({kv, "一", "二", "三"}));
    EXPECT_EQ(rows(), libraryOrder());
    panel->moveGroup(0, 2);
    runPosted();
    EXPECT_EQ(libraryOrder(), QStringList({kv, "一", "二", "三"})) << "nor through moveGroup";
}

TEST_F(GroupPanel, DeletingAskesOnlyForAGroupThatHoldsPrePlans)
{
    clickAdd();
    clickAdd();
    clickAdd();
    prePlan(QStringLiteral("开场"), group(QStringLiteral("预案组2")));
    runPosted();
    OvDialogAutoAnswer answers;
    QString title;
    answers.run([&](QWidget *dialog) {
        title = dialogTitle(dialog);
        OvDialogAutoAnswer::click(dialog, QStringLiteral("否"));
    });
    panel->groupList()->setCurrentRow(0);
    EXPECT_TRUE(panel->menuExec(OvPrePlanGroupWidget::DeleteGroupMenu));
    runPosted();
    EXPECT_EQ(answers.answered(), 0) << "an empty group goes without a question";
    EXPECT_EQ(libraryOrder(), QStringList({"预案组2", "预案组3"}));
    panel->groupList()->setCurrentRow(0);
    EXPECT_FALSE(panel->menuExec(OvPrePlanGroupWidget::DeleteGroupMenu));
    EXPECT_EQ(answers.answered(), 1);
    EXPECT_EQ(title, QStringLiteral("删除预案分组"));
    EXPECT_EQ(libraryOrder(), QStringList({"预案组2", "预案组3"})) << "No keeps it";
}

TEST_F(GroupPanel, DroppedPrePlansMoveIntoTheRowsGroupOnlyWhereTheyMayGo)
{
    OvConfiger::instance()->setConfigValue(QStringLiteral("PreplanGroupShow"), true);
    OvMsgEngine::instance()->sendSignal(OvPrePlanGroupWidget::NaviSettingChanged, false);
    panel->show();
    OvMediaGroup *kv = mainKv();
    clickAdd();
    clickAdd();
    OvMediaGroup *first = group(QStringLiteral("预案组1"));
    OvMediaGroup *second = group(QStringLiteral("预案组2"));
    OvPrePlanMediaItem *cue = prePlan(QStringLiteral("开场"), first);
    OvPrePlanMediaItem *kvCue = prePlan(QStringLiteral("主画面"), kv);
    runPosted();
    ASSERT_TRUE(cue && kvCue);
    OvBusRecorder bus({OvPrePlanGroupWidget::LocateItems});
    drop({kvCue}, 2);
    EXPECT_FALSE(lastMoveAccepted) << "a main KV over an ordinary group is refused";
    drop({cue}, 1);
    EXPECT_FALSE(lastMoveAccepted) << "a pre-plan over its own group is refused";
    drop({cue, kvCue}, 2);
    EXPECT_TRUE(lastMoveAccepted);
    EXPECT_EQ(cue->parent(), second);
    EXPECT_EQ(kvCue->parent(), kv) << "a main KV stays among the main KVs";
    EXPECT_EQ(bus.ids.size(), 1);
    drop({cue}, 0);
    EXPECT_EQ(cue->parent(), second) << "nothing moves onto the main KV row";
    panel->movePrePlanToGroup(nullptr, {cue}, QStringLiteral("预案组1"));
    runPosted();
    EXPECT_EQ(cue->parent(), first) << "moving by name runs the move command too";
}

TEST_F(GroupPanel, TheNavigationFollowsItsSettingAndLayoutYNamesItsGroupsAlike)
{
    panel->show();
    EXPECT_FALSE(panel->naviWidget->isVisible());
    OvConfiger::instance()->setConfigValue(QStringLiteral("PreplanGroupShow"), true);
    OvMsgEngine::instance()->sendSignal(OvPrePlanGroupWidget::NaviSettingChanged, false);
    EXPECT_TRUE(panel->naviWidget->isVisible());
    OvPrePlanGroupWidget y(nullptr, true);
    EXPECT_TRUE(y.isLayoutY());
    for (int i = 0; i < 2; ++i)
        QMetaObject::invokeMethod(&y, "on_addGroup_clicked");
    runPosted();
    EXPECT_EQ(libraryOrder(), QStringList({"播放预案", "播放预案"}));
    OvMsgEngine::instance()->sendSignal(OvPrePlanGroupWidget::ProjectClosing, false);
    EXPECT_EQ(panel->groupList()->count(), 0);
    EXPECT_EQ(panel->currentGroup(), nullptr);
}

} // namespace PrePlanGroupCases

namespace PrePlanGroupCases {

TEST_F(GroupPanel, ARenameTypedInTheRowRunsTheRenameCommand)
{
    OvConfiger::instance()->setConfigValue(QStringLiteral("PreplanGroupShow"), true);
    OvMsgEngine::instance()->sendSignal(OvPrePlanGroupWidget::NaviSettingChanged, false);
    panel->show();
    clickAdd();
    clickAdd();
    panel->groupList()->setCurrentRow(1);
    ASSERT_TRUE(panel->menuExec(OvPrePlanGroupWidget::RenameGroupMenu));
    auto *editor = panel->groupList()->viewport()->findChild<QLineEdit *>();
    ASSERT_TRUE(editor) << "the row's editor is open";
    EXPECT_EQ(editor->maxLength(), OvPrePlanGroupWidget::nameLength);
    // Punctuation the names may not hold cannot be typed.
    editor->clear();
    QTest::keyClicks(editor, QStringLiteral("act/2.b"));
    EXPECT_EQ(editor->text(), QStringLiteral("act2b"));
    editor->setText(QStringLiteral("预案组1"));
    QTest::keyClick(editor, Qt::Key_Return);
    runPosted();
    EXPECT_EQ(libraryOrder(), QStringList({"预案组1", "预案组1_1"})) << "a clashing name is made unique";
    EXPECT_EQ(rows(), libraryOrder());
}

TEST_F(GroupPanel, PicturesOfBothLayouts)
{
    const QString folder = qEnvironmentVariable("OV_SCREENSHOT_DIR");
    mainKv();
    for (const char *name : {"开场", "第二幕：长名称的预案分组用来看看截断"})
        manager.createGroup(createGuid(), QString::fromUtf8(name), 8, prePlans, -1, true, true);
    // The chosen group's page shows its pre-plans' tiles.
    for (const char *name : {"入场", "致辞", "颁奖"})
        prePlan(QString::fromUtf8(name), group(QStringLiteral("开场")));
    runPosted();
    OvConfiger::instance()->setConfigValue(QStringLiteral("PreplanGroupShow"), true);
    const QString translations = QCoreApplication::applicationDirPath() + QStringLiteral("/../bin/Language/en/");
    for (const char *language : {"zh", "en"}) {
        QTranslator english;
        if (QLatin1String(language) == QLatin1String("en")) {
            if (!english.load(translations + QStringLiteral("orvanedll.qm")))
                continue;
            QCoreApplication::installTranslator(&english);
        }
        for (const QSize &size : {QSize(1024, 768), QSize(1920, 1080)}) {
            for (bool layoutY : {false, true}) {
                OvPrePlanGroupWidget shown(nullptr, layoutY);
                shown.resize(size.width() / 2, size.height() / 3);
                shown.show();
                shown.groupList()->setCurrentRow(1);
                runPosted();
                EXPECT_EQ(shown.naviWidget->isVisible(), !layoutY);
                EXPECT_EQ(shown.frame_2->isVisible(), layoutY);
                if (!layoutY) {
                    EXPECT_EQ(shown.currentGroup(), group(QStringLiteral("开场")));
                }
                QImage canvas(size, QImage::Format_RGB32);
                canvas.fill(QColor(0x26, 0x26, 0x2a));
                QPainter painter(&canvas);
                painter.drawPixmap(0, 0, shown.grab());
                painter.end();
                if (!folder.isEmpty())
                    canvas.save(QStringLiteral("%1/groups_%2_%3_%4x%5.png")
                                    .arg(folder, QLatin1String(language), layoutY ? QStringLiteral("Y") : QStringLiteral("G"))
                                    .arg(size.width())
                                    .arg(size.height()));
            }
        }
        QCoreApplication::removeTranslator(&english);
    }
}

} // namespace PrePlanGroupCases

namespace PrePlanGroupCases {

TEST_F(GroupPanel, TheMenuHidesWhatMustNotBeDoneToTheMainKvOrTheLastGroup)
{
    OvConfiger::instance()->setConfigValue(QStringLiteral("PreplanGroupShow"), true);
    OvMsgEngine::instance()->sendSignal(OvPrePlanGroupWidget::NaviSettingChanged, false);
    panel->show();
    (void)QTest::qWaitForWindowExposed(panel.get());
    mainKv();
    clickAdd();
    struct Case
    {
        int row;
        bool deleteShown;
        bool renameShown;
    };
    // With the main KV group and one other, neither can be deleted.
    for (const Case &c : {Case{0, false, false}, Case{1, false, true}}) {
        panel->groupList()->setCurrentRow(c.row);
        const QRect rect = panel->groupList()->visualItemRect(panel->groupList()->item(c.row));
        QCursor::setPos(panel->groupList()->viewport()->mapToGlobal(rect.center()));
        if (!panel->groupList()->itemAt(panel->groupList()->viewport()->mapFromGlobal(QCursor::pos())))
            GTEST_SKIP() << "this platform does not move the cursor";
        EXPECT_EQ(panel->menuVisibled(OvPrePlanGroupWidget::DeleteGroupMenu), c.deleteShown) << c.row;
        EXPECT_EQ(panel->menuVisibled(OvPrePlanGroupWidget::RenameGroupMenu), c.renameShown) << c.row;
    }
    clickAdd();
    panel->groupList()->setCurrentRow(1);
    const QRect rect = panel->groupList()->visualItemRect(panel->groupList()->item(1));
    QCursor::setPos(panel->groupList()->viewport()->mapToGlobal(rect.center()));
    EXPECT_TRUE(panel->menuVisibled(OvPrePlanGroupWidget::DeleteGroupMenu)) << "two ordinary groups: one may go";
}

TEST_F(GroupPanel, TheKindOfANewPrePlanFollowsTheActiveGroup)
{
    OvMediaGroup *kv = mainKv();
    clickAdd();
    struct Case
    {
        OvMediaGroup *active;
        bool pictureKv;
        int expected;
    };
    for (const Case &c : {Case{nullptr, false, 0}, Case{group(QStringLiteral("预案组1")), true, 0}, Case{kv, false, 1},
                          Case{kv, true, 2}}) {
        manager.setActiveGroup(c.active);
        OvConfiger::instance()->setConfigValue(QStringLiteral("RT_PIC_KV"), c.pictureKv);
        EXPECT_EQ(panel->getCurPrePlanType(), c.expected);
    }
    OvConfiger::instance()->removeConfigValue(QStringLiteral("RT_PIC_KV"));
}

TEST_F(GroupPanel, SelectingARowByMessageMakesItsGroupActiveAndTellsTheLibrary)
{
    clickAdd();
    clickAdd();
    OvBusRecorder bus({OvPrePlanGroupWidget::GroupRowChanged});
    OvMsgEngine::instance()->sendMessage(OvPrePlanGroupWidget::SelectGroupRow, 1, false);
    runPosted();
    OvMediaGroup *second = group(QStringLiteral("预案组2"));
    EXPECT_EQ(panel->currentGroup(), second);
    EXPECT_EQ(manager.activeGroup(), second);
    OvMediaLibWidget *library = panel->getMediaLibWidget();
    ASSERT_TRUE(library->getTabContainerWidget(second));
    EXPECT_EQ(library->currentTabContainer(), library->getTabContainerWidget(second)) << "its page is shown";
    EXPECT_EQ(bus.ids, QList<int>({OvPrePlanGroupWidget::GroupRowChanged}));
    // Deleting it by command forgets it and removes its page.
    panel->menuExec(OvPrePlanGroupWidget::DeleteGroupMenu);
    runPosted();
    EXPECT_EQ(panel->currentGroup(), nullptr);
    EXPECT_EQ(rows(), QStringList({"预案组1"}));
    EXPECT_EQ(library->getTabContainerWidget(second), nullptr) << "its page went with it";
    EXPECT_EQ(library->tabContainers().size(), 1);
}

} // namespace PrePlanGroupCases

namespace PrePlanGroupCases {

TEST_F(GroupPanel, OpeningAProjectChoosesTheRememberedGroupElseTheFirstOrdinaryOne)
{
    mainKv();
    clickAdd();
    clickAdd();
    struct Case
    {
        int remembered;
        int chosen;
    };
    for (const Case &c : {Case{-1, 1}, Case{2, 2}, Case{0, 0}}) {
        for (int row = 0; row < 3; ++row)
            prePlans->childGroupAt(row)->setSelected(row == c.remembered);
        panel->groupList()->setCurrentRow(-1);
        OvMsgEngine::instance()->sendSignal(OvPrePlanGroupWidget::ProjectOpened, false);
        runPosted();
        EXPECT_EQ(panel->groupList()->currentRow(), c.chosen) << c.remembered;
        EXPECT_EQ(panel->currentGroup(), prePlans->childGroupAt(c.chosen)) << c.remembered;
    }
}

} // namespace PrePlanGroupCases

namespace PrePlanGroupCases {

TEST_F(GroupPanel, TheGroupOfThePrePlanOpenedLastCarriesTheMarker)
{
    OvMediaGroup *kv = mainKv();
    clickAdd();
    clickAdd();
    OvPrePlanMediaItem *cue = prePlan(QStringLiteral("开场"), group(QStringLiteral("预案组2")));
    OvPrePlanMediaItem *kvCue = prePlan(QStringLiteral("主画面"), kv);
    runPosted();
    EXPECT_EQ(panel->openedPrePlanRow(), -1);
    struct Case
    {
        OvPrePlanMediaItem *opened;
        int row;
    };
    for (const Case &c : {Case{cue, 2}, Case{kvCue, -1}}) {
        OvMsgEngine::instance()->sendMessage(OvPrePlanGroupWidget::PrePlanOpened,
                                             std::make_pair(static_cast<OvStageItem *>(nullptr), c.opened), false);
        EXPECT_EQ(panel->openedPrePlanRow(), c.row);
    }
    endPrePlanSwitch();
}

} // namespace PrePlanGroupCases

namespace PrePlanGroupCases {

TEST_F(GroupPanel, ADragFromAnotherProgramMovesNothingAndTheHighlightGoesWithIt)
{
    OvConfiger::instance()->setConfigValue(QStringLiteral("PreplanGroupShow"), true);
    OvMsgEngine::instance()->sendSignal(OvPrePlanGroupWidget::NaviSettingChanged, false);
    panel->show();
    clickAdd();
    clickAdd();
    OvMediaGroup *first = group(QStringLiteral("预案组1"));
    OvPrePlanMediaItem *cue = prePlan(QStringLiteral("开场"), first);
    runPosted();
    // The same bytes another program could offer: not a drag of this process.
    QMimeData foreign;
    foreign.setData(QStringLiteral("ovmedia/preplan"), OvMediaDragFormat::payload({cue->safeId()}));
    QWidget *viewport = panel->groupList()->viewport();
    const QPoint at = panel->groupList()->visualItemRect(panel->groupList()->item(1)).center();
    QDragEnterEvent enter(at, Qt::MoveAction, &foreign, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(viewport, &enter);
    QDragMoveEvent move(at, Qt::MoveAction, &foreign, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(viewport, &move);
    EXPECT_FALSE(move.isAccepted());
    QDropEvent drop(at, Qt::MoveAction, &foreign, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(viewport, &drop);
    runPosted();
    EXPECT_EQ(cue->parent(), first);

    // A drag of this process over a row, then away: the row is no longer lit.
    std::unique_ptr<QMimeData> ours(OvMediaDragFormat::write({cue}, OvMediaDragFormat::Source::Tile));
    QDragEnterEvent enterOurs(at, Qt::MoveAction, ours.get(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(viewport, &enterOurs);
    QDragMoveEvent over(at, Qt::MoveAction, ours.get(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(viewport, &over);
    EXPECT_TRUE(over.isAccepted());
    EXPECT_EQ(panel->dropRow(), 1);
    QDragLeaveEvent leave;
    QCoreApplication::sendEvent(viewport, &leave);
    EXPECT_EQ(panel->dropRow(), -1);
    EXPECT_EQ(cue->parent(), first);
}

} // namespace PrePlanGroupCases

namespace PrePlanGroupCases {

// The panel's own library shows the chosen group's pre-plans, and a drop on
// another row shows the moved pre-plan on that group's page.
TEST_F(GroupPanel, ItsLibraryShowsTheChosenGroupsPrePlansAndFollowsADrop)
{
    panel->show();
    clickAdd();
    clickAdd();
    OvMediaGroup *first = group(QStringLiteral("预案组1"));
    OvMediaGroup *second = group(QStringLiteral("预案组2"));
    OvPrePlanMediaItem *cue = prePlan(QStringLiteral("开场"), second);
    runPosted();
    OvMediaLibWidget *library = panel->getMediaLibWidget();
    EXPECT_EQ(library->acceptGroupTypes(), quint64(8));
    EXPECT_EQ(library->acceptMediaTypes(), quint64(0x20000));
    EXPECT_EQ(library->catalogMode(), OvMediaLibWidget::TabBarMode);
    auto tileOn = [library](OvMediaGroup *owner, OvMediaNode *node) {
        OvTabContainerWidget *page = library->getTabContainerWidget(owner);
        auto *grid = page ? qobject_cast<OvMediaPlayContainer *>(page->container(OvTabContainerWidget::ThumbView))
                          : nullptr;
        return grid && grid->tileOf(node);
    };
    panel->groupList()->setCurrentRow(1);
    runPosted();
    EXPECT_EQ(library->currentTabContainer(), library->getTabContainerWidget(second));
    EXPECT_TRUE(tileOn(second, cue));
    EXPECT_FALSE(tileOn(first, cue));
    drop({cue}, 0);
    ASSERT_EQ(cue->parent(), first);
    EXPECT_TRUE(tileOn(first, cue)) << "the moved pre-plan shows on its new group's page";
    EXPECT_FALSE(tileOn(second, cue));
}

} // namespace PrePlanGroupCases

namespace PrePlanGroupCases {

// A project made in another language keeps its main KV group's name there:
// the group is still the main KV group by that name.
TEST_F(GroupPanel, TheMainKvGroupIsKnownByTheNameItCarries)
{
    manager.createGroup(OvMediaGroup::reservedGroupId(), QStringLiteral("main KVs"), 8, prePlans, 0, true, true);
    clickAdd();
    runPosted();
    ASSERT_EQ(rows(), QStringList({"main KVs", "预案组1"}));
    EXPECT_TRUE(panel->isMainKvName(QStringLiteral("main KVs")));
    EXPECT_TRUE(panel->isMainKvName(OvPrePlanGroupWidget::mainKvName()));
    EXPECT_EQ(panel->renamedName(QStringLiteral("main KVs"), 1), QStringLiteral("main KVs_1"));
    panel->groupList()->setCurrentRow(0);
    panel->menuExec(OvPrePlanGroupWidget::RenameGroupMenu);
    EXPECT_EQ(panel->groupList()->findChild<QLineEdit *>(), nullptr) << "no editor opens on the main KV row";
}

} // namespace PrePlanGroupCases

namespace PrePlanGroupCases {

namespace {

// A station that follows another and may not start edits of its own.
struct FollowingStation : OvCMD::OvStationNetwork
{
    FollowingStation() { previous = install(this); }
    ~FollowingStation() override { install(previous); }
    bool hasCore() const override { return true; }
    int localRole() const override { return 8; }
    bool mayOriginateCommands() const override { return false; }
    bool peerCommandsAccepted() const override { return true; }
    void sendCommandToPeers(int, int, const OvDataPack &) override { ++sent; }
    OvCMD::OvStationNetwork *previous = nullptr;
    int sent = 0;
};

} // namespace

// Moves are edits of the library: a station that may not start one moves
// neither a group nor a pre-plan (by name or by a drop), and a row dragged
// there snaps back.
TEST_F(GroupPanel, AStationThatMayNotEditMovesNothing)
{
    clickAdd();
    clickAdd();
    OvMediaGroup *first = group(QStringLiteral("预案组1"));
    OvPrePlanMediaItem *cue = prePlan(QStringLiteral("开场"), first);
    runPosted();
    FollowingStation following;
    panel->moveGroup(0, 1);
    panel->movePrePlanToGroup(nullptr, {cue}, QStringLiteral("预案组2"));
    QListWidgetItem *moved = panel->groupList()->takeItem(1);
    panel->groupList()->insertItem(0, moved);
    emit panel->groupList()->itemPosChanged(1, 0);
    OvTest::turnEventsFor(30);
    runPosted();
    EXPECT_EQ(libraryOrder(), QStringList({"预案组1", "预案组2"}));
    EXPECT_EQ(rows(), libraryOrder()) << "the dragged row went back";
    EXPECT_EQ(cue->parent(), first);
    drop({cue}, 1);
    EXPECT_EQ(cue->parent(), first) << "nor by a drop";
    EXPECT_EQ(following.sent, 0);
}

} // namespace PrePlanGroupCases

namespace PrePlanGroupCases {

// The remote control, a peer station and the automatic tester change the
// groups through the user-operation facade, not through the panel.
TEST_F(GroupPanel, GroupsTheFacadeAddsAndDeletesShowAndGoWhileThePanelShows)
{
    OvConfiger::instance()->setConfigValue(QStringLiteral("PreplanGroupShow"), true);
    OvMsgEngine::instance()->sendSignal(OvPrePlanGroupWidget::NaviSettingChanged, false);
    panel->show();
    clickAdd();
    const QString added = createGuid();
    OvUserCallerImpl::instance()->addMediaGroup(added, QStringLiteral("预案组7"), 8, prePlans->safeId(), -1, false,
                                                true);
    runPosted();
    ASSERT_EQ(libraryOrder(), QStringList({"预案组1", "预案组7"}));
    EXPECT_EQ(rows(), libraryOrder());
    EXPECT_TRUE(panel->prePlanWidget()->getTabContainerWidget(group(QStringLiteral("预案组7"))))
        << "the group has its page of pre-plans";
    OvUserCallerImpl::instance()->deleteMediaGroup(group(QStringLiteral("预案组1"))->safeId());
    runPosted();
    ASSERT_EQ(libraryOrder(), QStringList({"预案组7"}));
    EXPECT_EQ(rows(), libraryOrder());
}

} // namespace PrePlanGroupCases
