// The program library panel on the real media library: pages, folders and
// rows follow the library's bus messages, the folder and save-as dialogs,
// the bottom bar's buttons and tool tips.
#include "ProgramLibraryTestSupport.h"

#include "ui/programeditor/OvAddPrePlanDlg.h"
#include "ui/programeditor/OvAddProgramDlg.h"
#include "ui/programeditor/OvProgramListWidget.h"
#include "ui/programeditor/OvTabContainer.h"
#include "ui/medialibrary/OvTabNaviWidget.h"

#include "programs/OvProgramItem.h"
#include "widgets/OvToolButton.h"

#include "msgbus/OvAnyDataEvent.h"
#include "msgbus/OvMsgEngine.h"
#include "support/OvWaitUntil.h"

#include <QLineEdit>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTest>

using namespace ProgramLibraryTest;

namespace {

// Keeps the int values of one bus message.
class IntRecorder : public QObject
{
public:
    explicit IntRecorder(int id) { OvMsgEngine::instance()->subscribe(this, id); }
    ~IntRecorder() override { OvMsgEngine::instance()->removeReceiver(this); }
    QList<int> values;

protected:
    void customEvent(QEvent *event) override
    {
        if (auto *any = dynamic_cast<OvAnyDataEvent *>(event); any && any->valueAs<int>())
            values.append(*any->valueAs<int>());
    }
};

// Creates the panel before the library has its program libraries, so that
// everything it shows came through the bus.
struct ProgramLibPanelTest : MediaLibraryWidgetsTest::LibraryTest
{
    void SetUp() override
    {
        LibraryTest::SetUp();
        panel = std::make_unique<OvProgramListWidget>();
        panel->resize(500, 700);
        programs = manager.createGroup(createGuid(), QStringLiteral("节目"), 0x100, nullptr, -1, false, true);
        subPrograms = manager.createGroup(createGuid(), QStringLiteral("子节目"), 0x4, nullptr, -1, false, true);
        first = folder(QStringLiteral("节目-文件夹1"), programs);
        second = folder(QStringLiteral("节目-文件夹2"), programs);
    }
    void TearDown() override
    {
        panel.reset();
        LibraryTest::TearDown();
    }
    OvMediaGroup *folder(const QString &name, OvMediaGroup *root)
    {
        return manager.createGroup(createGuid(), name, root->groupType(), root, -1, false, true);
    }
    OvContainerListViewWidget *page(OvMediaGroup *root) const
    {
        return qobject_cast<OvContainerListViewWidget *>(panel->tabContainer()->pageOfRoot(root));
    }
    OvPrePlanMediaItem *program(const QString &name, OvMediaGroup *into)
    {
        return addProgram(manager, into, name, PPDT_Program, PPIT_MainProgram);
    }
    int rowsOf(OvMediaGroup *group) const
    {
        OvProgramListItemWidget *widget = page(programs)->folderWidgetOf(group);
        return widget ? widget->rows().size() : -1;
    }

    std::unique_ptr<OvProgramListWidget> panel;
    OvMediaGroup *programs = nullptr;
    OvMediaGroup *subPrograms = nullptr;
    OvMediaGroup *first = nullptr;
    OvMediaGroup *second = nullptr;
};

} // namespace

TEST_F(ProgramLibPanelTest, EachLibraryGetsOnePageAndTheFirstStaysOnShow)
{
    ASSERT_TRUE(page(programs));
    ASSERT_TRUE(page(subPrograms));
    EXPECT_NE(page(programs), page(subPrograms));
    EXPECT_EQ(panel->tabContainer()->tabNavi()->count(), 2);
    EXPECT_EQ(panel->tabContainer()->stack()->currentWidget(), page(programs));
    EXPECT_FALSE(page(media)) << "the media library is not one of the panel's libraries";
    // Each folder was announced twice (put in, then created) and shows once.
    EXPECT_EQ(page(programs)->folderWidgets().size(), 2);
}

TEST_F(ProgramLibPanelTest, RowsFollowAddedMovedCopiedAndRemovedItems)
{
    OvPrePlanMediaItem *a = program(QStringLiteral("A"), first);
    EXPECT_EQ(rowsOf(first), 1);
    page(programs)->folderWidgetOf(first)->rows().first()->menuFunc(OvProgramLibItemWidget::NewCopyCommand);
    runPosted();
    EXPECT_EQ(rowsOf(first), 2);
    page(programs)->setClipboard(OvProgramLibItemWidget::CutMode, {a->safeId()});
    page(programs)->folderWidgetOf(second)->menuFunc(OvProgramLibItemWidget::PasteCommand);
    runPosted();
    EXPECT_EQ(rowsOf(first), 1);
    EXPECT_EQ(rowsOf(second), 1);
    ASSERT_TRUE(manager.removeItem(a));
    runPosted();
    EXPECT_EQ(rowsOf(second), 0);
}

TEST_F(ProgramLibPanelTest, ADeletedFolderLeavesThePage)
{
    OvMediaGroup *third = folder(QStringLiteral("节目-文件夹3"), programs);
    ASSERT_TRUE(page(programs)->folderWidgetOf(third));
    page(programs)->folderWidgetOf(third)->menuFunc(OvProgramLibItemWidget::DeleteCommand);
    runPosted();
    EXPECT_FALSE(page(programs)->folderWidgetOf(third));
    EXPECT_EQ(page(programs)->folderWidgets().size(), 2);
}

TEST_F(ProgramLibPanelTest, AFolderLeavesThePageWhetherItWasEverShownOrNot)
{
    QList<OvMediaGroup *> folders{first, second};
    for (int f = 3; f <= 8; ++f)
        folders << folder(QStringLiteral("节目-文件夹%1").arg(f), programs);
    for (OvMediaGroup *group : folders.mid(0, 7))
        for (int p = 0; p < 10; ++p)
            program(QStringLiteral("%1-%2").arg(group->name()).arg(p), group);
    panel->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(panel.get()));
    runPosted();
    OvDialogAutoAnswer answers;
    answers.clickButton(QStringLiteral("是"));
    const int entries = page(programs)->folderWidgets().size();
    struct Case
    {
        OvMediaGroup *group;
        bool shown;
    };
    // The last folder (empty) far below the view, the first one on show.
    for (const Case &c : {Case{folders.last(), false}, Case{first, true}}) {
        QPointer<OvProgramListItemWidget> widget = page(programs)->folderWidgetOf(c.group);
        ASSERT_TRUE(widget);
        EXPECT_EQ(page(programs)->folderList()->viewport()->rect().intersects(widget->headRect()), c.shown);
        const QString id = c.group->safeId();
        widget->menuFunc(OvProgramLibItemWidget::DeleteCommand);
        // Deleted later, as the list releases the widgets it shows.
        EXPECT_TRUE(OvTest::turnEventsUntil(
            [&] {
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                return widget.isNull();
            },
            5000))
            << "the folder widget goes, shown " << c.shown;
        EXPECT_FALSE(OvSafeObject::castGet<OvMediaGroup>(id));
    }
    EXPECT_EQ(page(programs)->folderWidgets().size(), entries - 2);
    EXPECT_EQ(page(programs)->folderWidgets().size(), entries - 2);
    EXPECT_EQ(answers.timedOut(), 0);
}

TEST_F(ProgramLibPanelTest, NewFolderProposesTheFirstFreeNumberOfItsLibrary)
{
    EXPECT_EQ(OvContainerWidgetBase::nextFolderName(programs), QStringLiteral("节目-文件夹3"));
    first->setName(QStringLiteral("Intro"));
    EXPECT_EQ(OvContainerWidgetBase::nextFolderName(programs), QStringLiteral("节目-文件夹1"));
    EXPECT_EQ(OvContainerWidgetBase::nextFolderName(subPrograms), QStringLiteral("子节目-文件夹1"));
    EXPECT_EQ(OvContainerWidgetBase::newFolderTitle(subPrograms), QStringLiteral("新建子节目分组"));
    EXPECT_EQ(OvContainerWidgetBase::newFolderTitle(programs), QStringLiteral("新建节目分组"));

    QString title, proposal;
    OvDialogAutoAnswer answers;
    answers.run([&](QWidget *dialog) {
        title = MediaLibraryWidgetsTest::dialogTitle(dialog);
        auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("lineEdit"));
        proposal = name->text();
        name->setText(QStringLiteral("Encore"));
        OvDialogAutoAnswer::click(dialog, QStringLiteral("确认"));
    });
    panel->addFolderButton()->click();
    runPosted();
    EXPECT_EQ(answers.answered(), 1);
    EXPECT_EQ(title, QStringLiteral("新建节目分组"));
    EXPECT_EQ(proposal, QStringLiteral("节目-文件夹1"));
    ASSERT_EQ(programs->childCount(), 3);
    EXPECT_EQ(programs->childGroupAt(2)->name(), QStringLiteral("Encore"));
    EXPECT_EQ(page(programs)->folderWidgets().size(), 3);
}

TEST_F(ProgramLibPanelTest, AProgramSavedFromTheTimeLineBecomesACallableRowOfTheCurrentFolder)
{
    OvProgramItem timeLine(createGuid(), QStringLiteral("time line"));
    page(programs)->folderList()->setCurrentItem(page(programs)->folderWidgets().at(1)->outerEntry());
    QString title;
    OvDialogAutoAnswer answers;
    answers.run([&](QWidget *dialog) {
        title = MediaLibraryWidgetsTest::dialogTitle(dialog);
        dialog->findChild<QRadioButton *>(QStringLiteral("radioButton_insert"))->setChecked(true);
        OvDialogAutoAnswer::click(dialog, QStringLiteral("确认"));
    });
    OvMsgEngine::instance()->sendMessage(OvProgramListWidget::SaveProgramMessage, timeLine.safeId(), false);
    runPosted();
    EXPECT_EQ(title, QStringLiteral("另存为节目"));
    ASSERT_EQ(second->childCount(), 1) << "saved into the current folder, not the library's root";
    auto *saved = dynamic_cast<OvPrePlanMediaItem *>(second->childAt(0));
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->dataType(), PPDT_Program);
    EXPECT_EQ(saved->invokeType(), PPIT_Insert);
    ASSERT_EQ(rowsOf(second), 1);
    OvProgreamListDispItem *row = page(programs)->folderWidgetOf(second)->rows().first();
    EXPECT_TRUE(row->insertButton()->isVisibleTo(row));
}

TEST_F(ProgramLibPanelTest, TheProgramButtonAsksTheEditingAreaByTheActiveGroup)
{
    IntRecorder bus(1006);
    manager.setActiveGroup(nullptr);
    panel->addProgramButton()->click();
    manager.setActiveGroup(first);
    panel->addProgramButton()->click();
    OvMediaGroup *mainKv =
        manager.createGroup(OvMediaGroup::reservedGroupId(), QStringLiteral("主KV"), 8, prePlans, -1, false, true);
    manager.setActiveGroup(mainKv);
    panel->addProgramButton()->click();
    runPosted();
    EXPECT_EQ(bus.values, (QList<int>{1399, 1422}));
}

TEST_F(ProgramLibPanelTest, TheProgramButtonsToolTipFollowsThePageOnShow)
{
    QEvent enter(QEvent::HoverEnter);
    QCoreApplication::sendEvent(panel->addProgramButton(), &enter);
    EXPECT_EQ(panel->addProgramButton()->toolTip(), QStringLiteral("另存为节目"));
    // The sub-programs' page, as its tab shows it.
    panel->tabContainer()->tabNavi()->setCurrentIndex(1);
    ASSERT_EQ(panel->tabContainer()->currentPage(), page(subPrograms));
    QCoreApplication::sendEvent(panel->addProgramButton(), &enter);
    EXPECT_EQ(panel->addProgramButton()->toolTip(), QStringLiteral("添加子节目"));
    QCoreApplication::sendEvent(panel->addFolderButton(), &enter);
    EXPECT_EQ(panel->addFolderButton()->toolTip(), QStringLiteral("新建分组"));
}

TEST_F(ProgramLibPanelTest, AWorkModeSwitchWithEmptyStagesTellsNoPrePlan)
{
    OvPrePlanMediaItem *a = program(QStringLiteral("A"), first);
    int told = 0;
    QObject::connect(a, &OvPrePlanMediaItem::invokeTypeChanged, [&told] { ++told; });
    OvMsgEngine::instance()->sendMessage(OvProgramListWidget::WorkModeMessage, true, false);
    EXPECT_EQ(told, 0);
}
