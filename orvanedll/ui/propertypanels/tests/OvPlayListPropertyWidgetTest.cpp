// The read-only view of a play list in use, on media of the real library
// manager (clips made by ffmpeg, a file that fails to open): rows in list
// order without the media that went, counts and durations, red rows with
// the state picture, the fixed tree and its column widths, and the view
// opened from a media item's menu when the play list plays on a program.
#include "W6PageTestSupport.h"

#include "../../medialibrary/tests/MediaLibraryWidgetsTestSupport.h"

#include "ui/propertypanels/OvPlayListPropertyWidget.h"

#include "library/OvMediaLibraryManager.h"
#include "media/OvMediaGroup.h"
#include "media/OvPlayListMediaItem.h"
#include "shell/OvShellExtensions.h"
#include "support/OvDialogAutoAnswer.h"

#include <QFile>
#include <QHeaderView>
#include <QTreeWidget>

namespace PlayListPropertyCases {

using namespace W6PageTest;
using Entry = st_PlayListParam::_PlayItemInfo;

namespace {

struct PlayListView : W6PageFixture
{
    void SetUp() override
    {
        W6PageFixture::SetUp();
        if (!player)
            return;
        mediaGroup = library.createGroup(createGuid(), QStringLiteral("素材"), 1, nullptr, -1, false, true);
        listGroup = library.createGroup(createGuid(), QStringLiteral("播放列表"), 2, nullptr, -1, false, true);
    }
    OvMediaItemBase *clip(const QString &name)
    {
        const QString path = dir.filePath(name + QStringLiteral(".mp4"));
        EXPECT_TRUE(MediaTest::makeNumberedClip(path, 25, 160, 90, 25, kBits));
        return added(name, path);
    }
    OvMediaItemBase *added(const QString &name, const QString &path)
    {
        OvMediaItemBase *item = library.addMediaFile(mediaGroup, name, MT_Video, path, QFileInfo(path).size());
        for (int turn = 0; turn < 3000 && library.initialisationsPending(); ++turn) {
            QCoreApplication::processEvents();
            QThread::msleep(2);
        }
        turn(20);
        return item;
    }
    static Entry entry(OvMediaItemBase *media, int playTimeType, int times, qint64 duration)
    {
        Entry made;
        made.resourceid = media->safeId();
        made.playTimeType = playTimeType;
        made.times = times;
        made.llPlayDuration = duration;
        return made;
    }
    static QStringList column(QTreeWidget *tree, int index)
    {
        QStringList texts;
        for (int row = 0; row < tree->topLevelItemCount(); ++row)
            texts << tree->topLevelItem(row)->text(index);
        return texts;
    }

    OvMediaLibraryManager library;
    OvMediaGroup *mediaGroup = nullptr;
    OvMediaGroup *listGroup = nullptr;
};

} // namespace

TEST_F(PlayListView, RowsFollowTheListWithoutTheMediaThatWent)
{
    OvMediaItemBase *opening = clip(QStringLiteral("开场"));
    // A media item outside the library, gone once the list holds it.
    const QString interlude = dir.filePath(QStringLiteral("interlude.mp4"));
    ASSERT_TRUE(MediaTest::makeNumberedClip(interlude, 25, 160, 90, 25, kBits));
    auto gone = std::make_unique<OvFileMediaItem>(MT_Video, createGuid(), interlude);
    ASSERT_TRUE(gone->initialize());
    OvMediaItemBase *closing = clip(QStringLiteral("结尾"));
    OvPlayListMediaItem *list = OvPlayListMediaItem::create(
        listGroup, createGuid(), QStringLiteral("晚会"),
        {entry(opening, 0, 2, 0), entry(gone.get(), 0, 1, 0), entry(closing, 1, 1, 3723000)});
    ASSERT_EQ(list->entries().size(), 3);
    gone.reset();
    OvPlayListPropertyWidget view;
    view.setParam(list);
    EXPECT_EQ(column(view.tree(), OvPlayListPropertyWidget::NameColumn), QStringList({opening->name(), closing->name()}));
    EXPECT_EQ(column(view.tree(), OvPlayListPropertyWidget::AmountColumn), QStringList({"2次", "01:02:03"}));
    QTreeWidgetItem *first = view.tree()->topLevelItem(0);
    EXPECT_EQ(first->textAlignment(OvPlayListPropertyWidget::AmountColumn), int(Qt::AlignCenter));
    EXPECT_TRUE(first->text(OvPlayListPropertyWidget::TypeColumn).isEmpty());
    EXPECT_FALSE(first->icon(OvPlayListPropertyWidget::TypeColumn).isNull()) << "the type icon";
    EXPECT_EQ(first->foreground(OvPlayListPropertyWidget::NameColumn).color(), QColor(Qt::white)) << "ready media";
}

TEST_F(PlayListView, MediaThatFailedIsRedWithItsStatePicture)
{
    OvMediaItemBase *fine = clip(QStringLiteral("正常"));
    OvMediaItemBase *bad = clip(QStringLiteral("丢失"));
    // The file goes from the disk: the library's watcher marks it missing.
    ASSERT_TRUE(QFile::remove(bad->path()));
    for (int wait = 0; wait < 500 && bad->sourceState() != 6; ++wait) {
        QCoreApplication::processEvents();
        QThread::msleep(10);
    }
    ASSERT_EQ(bad->sourceState(), 6);
    OvPlayListMediaItem *list = OvPlayListMediaItem::create(listGroup, createGuid(), QStringLiteral("列表"),
                                                            {entry(fine, 0, 1, 0), entry(bad, 0, 1, 0)});
    OvPlayListPropertyWidget view;
    view.setParam(list);
    ASSERT_EQ(view.tree()->topLevelItemCount(), 2);
    QTreeWidgetItem *red = view.tree()->topLevelItem(1);
    for (int column : {OvPlayListPropertyWidget::TypeColumn, OvPlayListPropertyWidget::NameColumn})
        EXPECT_EQ(red->foreground(column).color(), QColor(255, 0, 0)) << column;
    EXPECT_FALSE(red->icon(OvPlayListPropertyWidget::TypeColumn).isNull());
    EXPECT_FALSE(red->foreground(OvPlayListPropertyWidget::AmountColumn).style() != Qt::NoBrush)
        << "the amount keeps the tree's colour";
}

TEST_F(PlayListView, NothingOrAnotherKindShowsAnEmptyTree)
{
    OvMediaItemBase *video = clip(QStringLiteral("单个"));
    OvPlayListPropertyWidget view;
    view.setParam(nullptr);
    view.setParam(video);
    EXPECT_EQ(view.tree()->topLevelItemCount(), 0);
}

TEST_F(PlayListView, TheTreeKeepsItsSizeAndTheLastColumnTakesTheRest)
{
    OvPlayListPropertyWidget view;
    EXPECT_EQ(view.objectName(), QStringLiteral("OvPlayListPropertyWidget"));
    EXPECT_TRUE(view.tree()->header()->isHidden());
    EXPECT_FALSE(view.tree()->rootIsDecorated());
    for (const QSize &size : {QSize(400, 350), QSize(900, 700)}) {
        view.resize(size);
        view.show();
        turn();
        EXPECT_EQ(view.tree()->size(), QSize(400, 350));
        EXPECT_EQ(view.tree()->columnWidth(0), 20);
        EXPECT_EQ(view.tree()->columnWidth(1), 300);
        EXPECT_EQ(view.tree()->columnWidth(2), 80);
    }
}

TEST_F(PlayListView, APlayListInUseOpensTheViewFromItsMenu)
{
    OvMediaItemBase *opening = clip(QStringLiteral("开场"));
    OvPlayListMediaItem *list =
        OvPlayListMediaItem::create(listGroup, createGuid(), QStringLiteral("晚会"), {entry(opening, 0, 3, 0)});
    ASSERT_TRUE(OvShellExtensions::shared().hasContent(QStringLiteral("OvPlayListPropertyWidget")));
    // Played by a program: the play list is in use.
    ASSERT_NE(placeOn(*program, list, OvPointRectGeometry::rectAt(0, 0, 320, 180), 1), nullptr);
    ASSERT_TRUE(list->hasCores());
    MediaLibraryWidgetsTest::TestView view;
    view.show(listGroup);
    MediaLibraryWidgetsTest::TestRow row(&view);
    row.setNode(list);
    view.select({&row});
    OvDialogAutoAnswer answers;
    QString title;
    QStringList names;
    answers.run([&](QWidget *dialog) {
        title = MediaLibraryWidgetsTest::dialogTitle(dialog);
        if (auto *body = dialog->findChild<OvPlayListPropertyWidget *>())
            names = column(body->tree(), OvPlayListPropertyWidget::NameColumn);
        OvDialogAutoAnswer::click(dialog, QStringLiteral("确认"));
    });
    row.menuExec(1385);
    EXPECT_EQ(answers.answered(), 1);
    EXPECT_EQ(title, QStringLiteral("播放列表 [引用中]"));
    EXPECT_EQ(names, QStringList({opening->name()}));
}

} // namespace PlayListPropertyCases
