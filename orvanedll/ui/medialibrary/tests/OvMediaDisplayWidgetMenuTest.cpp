// The media item menu of a display widget on a real media library: which
// entries show, which are checked, and what the commands do (deletion with
// items in use, the pre-plan entries, the panel's fallback).
#include "MediaLibraryWidgetsTestSupport.h"

#include "ui/medialibrary/OvMediaNodeActions.h"

#include "features/creation/OvPictureOpt.h"
#include "library/OvPrePlanMediaItem.h"
#include "media/OvImageMediaItem.h"
#include "media/E_MediaType.h"
#include "media/OvCoreMediaUser.h"
#include "programs/OvProgramItem.h"

#include "command/OvCommandFactory.h"
#include "command/OvCommandManager.h"
#include "support/OvDialogAutoAnswer.h"
#include "support/OvRecordingPictureProgress.h"
#include "support/OvWaitUntil.h"

#include <QFile>
#include <QImage>
#include <QLabel>
#include <QSpinBox>

using namespace MediaLibraryWidgetsTest;

namespace {

struct MenuTest : LibraryTest
{
    void SetUp() override
    {
        LibraryTest::SetUp();
        view.show(media);
        view.setMenuExecHandler([this](int id) { panelCommands.append(id); });
        view.setMenuCheckedHandler([](int id) { return id == 9999; });
    }
    TestRow *rowFor(OvMediaNode *node)
    {
        auto *row = new TestRow(&view);
        row->setNode(node);
        rows.append(row);
        return row;
    }

    TestView view;
    QList<TestRow *> rows;
    QList<int> panelCommands;
};

struct VisibilityCase
{
    const char *kind;
    bool single;
    int id;
    bool visible;
};

class MenuVisibility : public MenuTest, public ::testing::WithParamInterface<VisibilityCase>
{
};

} // namespace

TEST_P(MenuVisibility, FollowsTheKindAndTheSelection)
{
    const VisibilityCase c = GetParam();
    OvMediaItemBase *item = nullptr;
    const QString kind = QLatin1String(c.kind);
    if (kind == QLatin1String("video"))
        item = video(QStringLiteral("clip"));
    else if (kind == QLatin1String("picture"))
        item = manager.addPicture(media, QStringLiteral("pic"), file(QStringLiteral("pic.png")), 16);
    else if (kind == QLatin1String("debug"))
        item = manager.addDebug(media, QStringLiteral("dbg"));
    else if (kind == QLatin1String("clock"))
        item = manager.addNumClock(media, QStringLiteral("clock"));
    else if (kind == QLatin1String("preplan"))
        item = prePlan(QStringLiteral("cue"));
    ASSERT_TRUE(item) << c.kind;
    TestRow *row = rowFor(item);
    QList<OvMediaDisplayWidget *> selected{row};
    if (!c.single)
        selected.append(rowFor(video(QStringLiteral("other"))));
    view.select(selected);
    EXPECT_EQ(row->menuVisibled(c.id), c.visible) << c.kind << " id " << c.id << " single " << c.single;
}

INSTANTIATE_TEST_SUITE_P(
    Entries, MenuVisibility,
    ::testing::Values(VisibilityCase{"video", true, 1385, true}, VisibilityCase{"video", false, 1385, false},
                      VisibilityCase{"video", true, 1386, true}, VisibilityCase{"video", false, 1386, false},
                      VisibilityCase{"video", false, 1387, true}, VisibilityCase{"video", true, 1405, true},
                      VisibilityCase{"video", false, 1405, false}, VisibilityCase{"video", true, 1411, true},
                      VisibilityCase{"video", true, 1435, true}, VisibilityCase{"video", true, 1428, false},
                      VisibilityCase{"video", true, 1400, false}, VisibilityCase{"video", true, 1361, true},
                      VisibilityCase{"picture", true, 1386, false}, VisibilityCase{"picture", true, 1385, true},
                      VisibilityCase{"picture", true, 1413, true}, VisibilityCase{"picture", false, 1413, false},
                      VisibilityCase{"video", true, 1413, false}, VisibilityCase{"clock", true, 1413, false},
                      VisibilityCase{"clock", true, 1407, true}, VisibilityCase{"clock", true, 1411, false},
                      // A debug item has no editor: hidden rather than silent.
                      VisibilityCase{"debug", true, 1407, false},
                      VisibilityCase{"preplan", true, 1400, true}, VisibilityCase{"preplan", true, 1401, true},
                      VisibilityCase{"preplan", true, 1414, false}, VisibilityCase{"preplan", true, 1436, true},
                      VisibilityCase{"preplan", true, 1361, false}, VisibilityCase{"preplan", true, 4130, true},
                      // Add entries of a pre-plan group are not offered (its type is 8).
                      VisibilityCase{"preplan", true, 1362, false}, VisibilityCase{"video", true, 1362, true}));

TEST_F(MenuTest, AFolderOffersItsEntriesOnlyWhenAloneSelected)
{
    OvMediaGroup *folder = manager.createGroup(createGuid(), QStringLiteral("f"), 1, media, -1, false, true);
    TestRow *row = rowFor(folder);
    view.select({row});
    for (int id : {1361, 1362, 1363, 1364, 1365, 1375, 1376, 1387, 1396, 1405})
        EXPECT_TRUE(row->menuVisibled(id)) << id;
    for (int id : {1385, 1386, 1411, 1400})
        EXPECT_FALSE(row->menuVisibled(id)) << id;
    view.select({row, rowFor(video(QStringLiteral("v")))});
    EXPECT_TRUE(row->menuVisibled(1387));
    EXPECT_FALSE(row->menuVisibled(1405));
    // A widget without a node shows nothing.
    TestRow empty(&view);
    EXPECT_FALSE(empty.menuVisibled(1387));
}

TEST_F(MenuTest, UnknownEntriesReachThePanelAndItsCheckedHandler)
{
    TestRow *row = rowFor(video(QStringLiteral("v")));
    view.select({row});
    EXPECT_TRUE(row->menuExec(1362));
    EXPECT_EQ(panelCommands, QList<int>{1362});
    EXPECT_TRUE(row->menuChecked(9999));
    EXPECT_FALSE(row->menuChecked(1412));
}

TEST_F(MenuTest, KvKeyEntriesBindAndUnbindThroughTheBindCommand)
{
    OvPrePlanMediaItem *cue = prePlan(QStringLiteral("cue"));
    TestRow *row = rowFor(cue);
    view.select({row});
    RecordedCommand bind(320);
    row->menuExec(1415);    // green, not bound yet
    ASSERT_EQ(bind.packs.size(), 1);
    EXPECT_EQ(bind.packs.at(0).value("_key0").toString(), cue->safeId());
    EXPECT_EQ(bind.packs.at(0).value("_key1").toInt(), 1);
    EXPECT_EQ(bind.runs, 1);
    RecordedCommand used(327);
    row->menuExec(1436);
    ASSERT_EQ(used.packs.size(), 1);
    EXPECT_EQ(used.packs.at(0).value("_key0").toString(), cue->safeId());
}

TEST_F(MenuTest, DeletingKeepsItemsInUseAndNamesThem)
{
    OvMediaItemBase *played = video(QStringLiteral("played"));
    OvMediaItemBase *loose = video(QStringLiteral("loose"));
    OvMediaItemBase *loading = video(QStringLiteral("loading"));
    const QString looseId = loose->safeId();
    settle();
    loading->setInitState(IS_Initialising);
    OvCoreMediaUser user;
    user.attach(played);
    QList<OvMediaDisplayWidget *> selected{rowFor(played), rowFor(loose), rowFor(loading)};
    view.select(selected);

    OvConfiger::instance()->setConfigValue(QStringLiteral("RT_AutoTesting"), false);
    QString warning;
    OvDialogAutoAnswer answers;
    answers.run([&warning](QWidget *dialog) {
        for (QLabel *label : dialog->findChildren<QLabel *>())
            warning += label->text();
        OvDialogAutoAnswer::sendKey(dialog, Qt::Key_Escape);
    });
    selected.first()->menuExec(1387);
    runPosted();
    EXPECT_EQ(answers.answered(), 1);
    EXPECT_TRUE(warning.contains(QStringLiteral("played"))) << warning.toStdString();
    EXPECT_TRUE(warning.contains(QStringLiteral("loading"))) << warning.toStdString();
    EXPECT_FALSE(warning.contains(QStringLiteral("loose")));
    EXPECT_TRUE(manager.itemById(played->safeId()));
    EXPECT_TRUE(manager.itemById(loading->safeId()));
    EXPECT_FALSE(manager.itemById(looseId));
    user.detach(played);
}

TEST_F(MenuTest, DeletingASelectionTellsTheShownGroupOnceAfterTheLastRemoval)
{
    QList<OvMediaDisplayWidget *> selected;
    QStringList ids;
    for (const char *name : {"one", "two", "three", "four"}) {
        OvMediaItemBase *item = video(QString::fromLatin1(name));
        selected << rowFor(item);
        ids << item->safeId();
    }
    settle();
    view.select(selected);
    int told = 0;
    int leftWhenTold = -1;
    QObject::connect(media, &OvMediaNode::childrenChanged, [&] {
        ++told;
        leftWhenTold = 0;
        for (const QString &id : ids)
            leftWhenTold += manager.itemById(id) ? 1 : 0;
    });
    selected.first()->menuExec(1387);
    runPosted();
    EXPECT_EQ(told, 1);
    EXPECT_EQ(leftWhenTold, 0) << "told after every removal ran";
    for (const QString &id : ids)
        EXPECT_FALSE(manager.itemById(id));
}

TEST_F(MenuTest, AFolderGoesOnlyWhenNothingInItWasKept)
{
    OvMediaGroup *kept = manager.createGroup(createGuid(), QStringLiteral("kept"), 1, media, -1, false, true);
    OvMediaGroup *gone = manager.createGroup(createGuid(), QStringLiteral("gone"), 1, media, -1, false, true);
    OvMediaItemBase *played = video(QStringLiteral("played"), kept);
    video(QStringLiteral("free"), gone);
    OvCoreMediaUser user;
    user.attach(played);
    const QString keptId = kept->safeId();
    const QString goneId = gone->safeId();
    EXPECT_TRUE(OvMediaNodeActions::removeMediaNode(kept));
    EXPECT_FALSE(OvMediaNodeActions::removeMediaNode(gone));
    runPosted();
    EXPECT_TRUE(OvSafeObject::castGet<OvMediaGroup>(keptId));
    EXPECT_FALSE(OvSafeObject::castGet<OvMediaGroup>(goneId));
    user.detach(played);
}

// "启动图片优化" on a picture: the size page with the single-picture texts,
// then the optimisation, which switches the picture to its copy; the entry,
// checked then, switches it back; a size the picture does not exceed, a
// GIF, or a missing file is said in a box instead of doing nothing.
TEST_F(MenuTest, OptimisePictureAsksTheSizeThenOptimisesOrSwitchesBack)
{
    OvRecordingPictureProgress progress;
    const QString path = dir.filePath(QStringLiteral("wall.png"));
    QImage wall(640, 480, QImage::Format_RGB32);
    wall.fill(Qt::darkCyan);
    ASSERT_TRUE(wall.save(path));
    // Both files are there before the library watches their folder.
    const QString gifPath = dir.filePath(QStringLiteral("moving.gif"));
    ASSERT_TRUE(QFile::copy(path, gifPath));
    auto *picture = qobject_cast<OvImageMediaItem *>(manager.addPicture(media, QStringLiteral("wall"), path, -1));
    ASSERT_NE(picture, nullptr);
    TestRow *row = rowFor(picture);
    view.select({row});
    EXPECT_FALSE(row->menuChecked(1413));

    struct Asked
    {
        QString label;
        QSize preset;
    } asked;
    OvDialogAutoAnswer answers;
    const auto chooseSize = [&asked](int width, int height) {
        return [&asked, width, height](QWidget *dialog) {
            auto *page = dialog->findChild<OvPictureOpt *>();
            ASSERT_NE(page, nullptr);
            asked = {page->sizeLabel()->text(), QSize(page->widthBox()->value(), page->heightBox()->value())};
            page->widthBox()->setValue(width);
            page->heightBox()->setValue(height);
            OvDialogAutoAnswer::click(dialog, QStringLiteral("确认"));
        };
    };
    QString told;
    const auto readBox = [&told](QWidget *dialog) {
        for (QLabel *label : dialog->findChildren<QLabel *>())
            told += label->text();
        OvDialogAutoAnswer::sendKey(dialog, Qt::Key_Escape);
    };

    // Larger than the size chosen: one picture, on, at that size; once its
    // copy is made the picture plays it at the copy's size.
    answers.run(chooseSize(320, 200));
    EXPECT_TRUE(row->menuExec(1413));
    EXPECT_EQ(asked.label, QStringLiteral("目标分辨率"));
    EXPECT_EQ(asked.preset, QSize(3840, 2160));
    ASSERT_EQ(progress.requests.size(), 1);
    const PictureOptimizeTask task = progress.requests.at(0);
    EXPECT_FALSE(task.all);
    EXPECT_TRUE(task.on);
    EXPECT_EQ(task.item, picture);
    EXPECT_EQ(QSize(task.width, task.height), QSize(320, 200));
    EXPECT_EQ(picture->optSize(), QSize(320, 200));
    ASSERT_TRUE(OvTest::turnEventsUntil([picture] { return picture->pictureOptEnabled(); }));
    EXPECT_EQ(QSize(picture->record()->width, picture->record()->height), QSize(320, 240));

    // Checked now, the entry switches it back at once.
    EXPECT_TRUE(row->menuChecked(1413));
    row->menuExec(1413);
    EXPECT_FALSE(picture->pictureOptEnabled());
    EXPECT_FALSE(row->menuChecked(1413));

    // Not larger: nothing runs, and the box says why.
    answers.run(chooseSize(640, 100)).run(readBox);
    row->menuExec(1413);
    EXPECT_EQ(progress.requests.size(), 1);
    EXPECT_TRUE(told.contains(QStringLiteral("640*100"))) << told.toStdString();

    // A GIF plays as a moving picture: it is never optimised, and the box
    // says so.
    TestRow *gifRow = rowFor(manager.addPicture(media, QStringLiteral("moving"), gifPath, -1));
    view.select({gifRow});
    told.clear();
    answers.run(chooseSize(320, 200)).run(readBox);
    gifRow->menuExec(1413);
    EXPECT_EQ(progress.requests.size(), 1);
    EXPECT_TRUE(told.contains(QStringLiteral("GIF"))) << told.toStdString();
    view.select({row});

    // Cancel on the size page runs nothing.
    answers.clickButton(QStringLiteral("取消"));
    row->menuExec(1413);
    EXPECT_EQ(progress.requests.size(), 1);

    // Its file gone, the entry of an optimised picture says so and keeps
    // the picture as it is.
    picture->setPictureOptRaw(true);
    ASSERT_TRUE(QFile::remove(path));
    told.clear();
    answers.run(readBox);
    row->menuExec(1413);
    EXPECT_TRUE(picture->pictureOptEnabled());
    EXPECT_TRUE(told.contains(path)) << told.toStdString();
    EXPECT_EQ(answers.answered(), 7);
    EXPECT_EQ(answers.timedOut(), 0);
}
