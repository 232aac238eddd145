// What a media view takes: the drag acceptance table, the panel's menu
// entries by group type, and files dropped from the desktop (one add-file
// command for a whole folder, with bounds, and the new items announced).
#include "MediaLibraryWidgetsTestSupport.h"

#include "ui/medialibrary/OvMediaLibWidget.h"

#include "media/OvMediaItemBase.h"
#include "support/OvBusRecorder.h"
#include "support/OvDialogAutoAnswer.h"

#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QLabel>
#include <QMimeData>
#include <QUrl>

using namespace MediaLibraryWidgetsTest;

namespace {

struct AcceptCase
{
    int groupType;
    int acceptedTypes;
    const char *format;
    bool urls;
    bool accepted;
};

class DragAcceptance : public LibraryTest, public ::testing::WithParamInterface<AcceptCase>
{
};

struct ContainerTest : LibraryTest
{
    void makeFile(const QString &path)
    {
        QDir().mkpath(QFileInfo(path).path());
        QFile out(path);
        out.open(QIODevice::WriteOnly);
        out.write("x");
    }
    TestView view;
};

} // namespace

TEST_P(DragAcceptance, FollowsTheGroupAndTheFormat)
{
    const AcceptCase c = GetParam();
    OvMediaGroup *group = manager.createGroup(createGuid(), QStringLiteral("g"), c.groupType, nullptr, -1, false, true);
    group->setAcceptedTypes(c.acceptedTypes);
    TestView view;
    view.show(group);
    const QStringList formats = c.format ? QStringList{QLatin1String(c.format)} : QStringList();
    EXPECT_EQ(view.acceptsDrag(formats, c.urls), c.accepted) << c.groupType << " " << (c.format ? c.format : "-");
}

INSTANTIATE_TEST_SUITE_P(
    Table, DragAcceptance,
    ::testing::Values(AcceptCase{1, int(0xFFFCFBFF), "ovmedia/video", false, true},
                      AcceptCase{1, int(0xFFFCFBFF), "ovmedia/effect", false, false},
                      AcceptCase{1, int(0xFFFCFBFF), "ovmedia/entrance", false, false},
                      AcceptCase{1, int(0xFFFCFBFF), "ovmedia/effect;ovnode", false, true},
                      AcceptCase{1, int(0xFFFCFBFF), "ovmedia/preplan", false, false},
                      AcceptCase{8, 0x20000, "ovmedia/preplan", false, true},
                      AcceptCase{8, 0x20000, "ovmedia/video", false, false},
                      AcceptCase{128, -1, "ovmedia/video", true, false},
                      AcceptCase{16, 0x10000, "ovmedia/video", false, false},
                      AcceptCase{64, 0x2000000, "ovmedia/video", false, false},
                      AcceptCase{1, int(0xFFFCFBFF), nullptr, true, true},
                      AcceptCase{2, 0x400, nullptr, true, false}));

TEST_F(ContainerTest, ThePanelsEntriesFollowTheGroupType)
{
    EXPECT_FALSE(view.menuVisibled(1362));   // no group
    view.show(media);
    EXPECT_TRUE(view.menuVisibled(1362));
    EXPECT_FALSE(view.menuVisibled(1395));
    EXPECT_FALSE(view.menuVisibled(1437));
    view.show(prePlans);
    EXPECT_FALSE(view.menuVisibled(1362));
    EXPECT_TRUE(view.menuVisibled(1437));
    EXPECT_TRUE(view.menuVisibled(1440));
    EXPECT_FALSE(view.menuVisibled(1439));
    OvMediaGroup *playLists = manager.createGroup(createGuid(), QStringLiteral("播放列表"), 2, nullptr, -1, false, true);
    view.show(playLists);
    EXPECT_TRUE(view.menuVisibled(1395));
}

TEST_F(ContainerTest, ADroppedFolderBecomesOneAddFileCommandAndIsAnnounced)
{
    const QString root = dir.filePath(QStringLiteral("drop"));
    makeFile(root + QStringLiteral("/b.MP4"));
    makeFile(root + QStringLiteral("/a.mp4"));
    makeFile(root + QStringLiteral("/notes.txt"));
    makeFile(root + QStringLiteral("/c/x.mp4"));
    makeFile(dir.filePath(QStringLiteral("outside/secret.mp4")));
    // A link out of the tree is not followed.
    QFile::link(dir.filePath(QStringLiteral("outside")), root + QStringLiteral("/link"));
    const QString single = dir.filePath(QStringLiteral("single.png"));
    makeFile(single);

    bool cut = true;
    const QStringList paths = OvMediaContainerBase::importPaths(
        {QUrl::fromLocalFile(root), QUrl(QStringLiteral("http://example.invalid/a.mp4")), QUrl::fromLocalFile(single)},
        &cut);
    EXPECT_FALSE(cut);
    EXPECT_EQ(paths, QStringList({root + "/a.mp4", root + "/b.MP4", root + "/c/x.mp4", single}));

    view.show(media);
    OvBusRecorder bus{OvMediaContainerBase::MediaItemsAdded};
    const QList<OvMediaItemBase *> added = view.importFiles(paths);
    ASSERT_EQ(added.size(), 4);
    EXPECT_EQ(added.at(0)->path(), root + QStringLiteral("/a.mp4"));
    EXPECT_EQ(added.at(3)->path(), single);
    EXPECT_EQ(bus.ids, QList<int>{OvMediaContainerBase::MediaItemsAdded});
    for (OvMediaItemBase *item : added)
        EXPECT_EQ(item->parent(), media);
}

TEST_F(ContainerTest, TheFolderWalkStopsAtItsBoundAndSaysSo)
{
    const QString root = dir.filePath(QStringLiteral("many"));
    for (int i = 0; i < 12; ++i)
        makeFile(root + QStringLiteral("/f%1.mp4").arg(i, 2, 10, QLatin1Char('0')));
    const int bound = OvMediaLibWidget::walkEntryLimit;
    OvMediaLibWidget::walkEntryLimit = 5;
    bool cut = false;
    QList<QString> out{QStringLiteral("kept")};
    OvMediaLibWidget::resolverDir(root, {QStringLiteral("*.mp4")}, out, &cut);
    OvMediaLibWidget::walkEntryLimit = bound;
    EXPECT_TRUE(cut);
    ASSERT_EQ(out.size(), 6);
    EXPECT_EQ(out.first(), QStringLiteral("kept"));   // appended, not emptied
    EXPECT_EQ(out.at(1), root + QStringLiteral("/f00.mp4"));
    EXPECT_TRUE(OvMediaLibWidget::getFileList(QString(), {QStringLiteral("*.mp4")}).isEmpty());
}

namespace {

TEST_F(ContainerTest, TheFolderWalkStopsAtItsDepthAndSaysSo)
{
    const QString root = dir.filePath(QStringLiteral("deep"));
    makeFile(root + QStringLiteral("/top.mp4"));
    makeFile(root + QStringLiteral("/a/mid.mp4"));
    makeFile(root + QStringLiteral("/a/b/deep.mp4"));
    const int bound = OvMediaLibWidget::walkDepthLimit;
    OvMediaLibWidget::walkDepthLimit = 1;
    bool cut = false;
    QList<QString> out;
    OvMediaLibWidget::resolverDir(root, {QStringLiteral("*.mp4")}, out, &cut);
    OvMediaLibWidget::walkDepthLimit = bound;
    EXPECT_TRUE(cut);
    EXPECT_EQ(out, (QList<QString>{root + QStringLiteral("/top.mp4"), root + QStringLiteral("/a/mid.mp4")}));
    out.clear();
    OvMediaLibWidget::resolverDir(root, {QStringLiteral("*.mp4")}, out, &cut);
    EXPECT_FALSE(cut) << "within the usual depth";
    EXPECT_EQ(out.size(), 3);
}

// A drop of a folder over the bound asks first: "no" imports nothing,
// "yes" the first files up to the bound, in one command.
struct FolderDropCase
{
    const char *answer;
    int imported;
};

class FolderDropQuestion : public ContainerTest, public ::testing::WithParamInterface<FolderDropCase>
{
};

TEST_P(FolderDropQuestion, AsksBeforeImportingTheFirstFiles)
{
    const FolderDropCase c = GetParam();
    const QString root = dir.filePath(QStringLiteral("crowd"));
    for (int i = 0; i < 8; ++i)
        makeFile(root + QStringLiteral("/f%1.mp4").arg(i));
    const int bound = OvMediaLibWidget::walkEntryLimit;
    OvMediaLibWidget::walkEntryLimit = 3;
    view.show(media);
    const int before = media->children().size();
    QString asked;
    OvDialogAutoAnswer answers;
    const QString answer = QString::fromUtf8(c.answer);
    answers.run([&asked, answer](QWidget *dialog) {
        for (const QLabel *label : dialog->findChildren<QLabel *>())
            asked += label->text();
        OvDialogAutoAnswer::click(dialog, answer);
    });
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(root)});
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    // The drop reaches the view that took the drag.
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&view, &enter);
    ASSERT_TRUE(enter.isAccepted());
    QCoreApplication::sendEvent(&view, &drop);
    OvMediaLibWidget::walkEntryLimit = bound;
    EXPECT_EQ(answers.timedOut(), 0);
    EXPECT_TRUE(asked.contains(QStringLiteral("是否只导入前 3 个"))) << qPrintable(asked);
    EXPECT_EQ(media->children().size() - before, c.imported);
}

INSTANTIATE_TEST_SUITE_P(Answers, FolderDropQuestion,
                         ::testing::Values(FolderDropCase{"否", 0}, FolderDropCase{"是", 3}));

} // namespace
