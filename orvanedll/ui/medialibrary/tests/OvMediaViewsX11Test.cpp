// The list and the grid on a real X display, driven as the operator drives
// them: xdotool moves the system pointer, presses its button and types. A
// generated group of 200 clips, pictures and pre-plans; a row dragged above
// another moves in the library; a folder of 20 files dragged as
// "text/uri-list" from a drag-source window onto a sub-folder's row is
// imported there in one add-file command; the arrow keys and Enter walk and
// start the pre-plans of the grid. The cases run in a child of this program
// on a private Xvfb display; without xdotool or ffmpeg they are skipped.
#include "MediaListTestSupport.h"

#include "ui/medialibrary/OvMediaPlayContainer.h"

#include "support/OvBusRecorder.h"
#include "support/OvMediaGenerators.h"
#include "support/OvPointerDrag.h"
#include "support/OvTestPaths.h"
#include "support/OvXvfbChildRun.h"
#include "support/OvWaitUntil.h"

#include <QDir>
#include <QDrag>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QTest>
#include <QUrl>

using namespace MediaLibraryWidgetsTest;

namespace {

bool xdotool(const QStringList &arguments)
{
    const int code = QProcess::execute(QStringLiteral("xdotool"), arguments);
    OvTest::turnEventsFor(40);
    return code == 0;
}

using OvTest::dragWithPointer;

// A window that drags the URL of a folder, as a file manager does.
class FolderDragSource : public QWidget
{
public:
    explicit FolderDragSource(const QString &folder) : m_folder(folder)
    {
        setWindowFlags(Qt::FramelessWindowHint);
        setGeometry(1000, 60, 200, 200);
    }

protected:
    void mouseMoveEvent(QMouseEvent *event) override
    {
        if (!(event->buttons() & Qt::LeftButton) || m_dragging)
            return;
        m_dragging = true;
        auto *drag = new QDrag(this);
        auto *data = new QMimeData;
        data->setUrls({QUrl::fromLocalFile(m_folder)});
        drag->setMimeData(data);
        drag->exec(Qt::CopyAction);
    }

private:
    QString m_folder;
    bool m_dragging = false;
};

struct ViewsOnX11 : ListTest
{
    void SetUp() override
    {
        ListTest::SetUp();
        list.setWindowFlags(Qt::FramelessWindowHint);
        list.setGeometry(0, 0, 900, 700);
        // Flags hide a shown window: it shows again as it now is.
        list.show();
    }
    QPoint onRow(OvMediaNode *node, double share) const { return list.mapToGlobal(at(node, share)); }
};

} // namespace

TEST(MediaViewsOnX11, RowsTilesAndFileDropsFollowTheRealPointer)
{
    if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty()
        || QStandardPaths::findExecutable(QStringLiteral("ffmpeg")).isEmpty())
        GTEST_SKIP() << "needs xdotool and ffmpeg";
    const OvXvfbChildResult run =
        runChildOnXvfb(QStringLiteral("ViewsOnX11.DISABLED_*"), 1280, 800, QProcessEnvironment());
    ASSERT_TRUE(run.started) << qPrintable(run.output);
    EXPECT_TRUE(run.passed) << qPrintable(run.output);
}

TEST_F(ViewsOnX11, DISABLED_RowsMoveAndAFolderDropIsImportedInOneCommand)
{
    ASSERT_EQ(QGuiApplication::platformName(), QLatin1String("xcb"));
    const QString clip = dir.filePath(QStringLiteral("clip.mp4"));
    const QString still = dir.filePath(QStringLiteral("still.png"));
    ASSERT_TRUE(MediaTest::makeMedia({"-f", "lavfi", "-i", "testsrc=size=160x90:rate=25:duration=1", clip}));
    ASSERT_TRUE(MediaTest::makeMedia({"-f", "lavfi", "-i", "testsrc=size=160x90", "-frames:v", "1", still}));
    OvMediaGroup *box = folder(QStringLiteral("box"), media);
    OvMediaItemBase *inside = manager.addTimer(box, QStringLiteral("inside"), true);
    QList<OvMediaItemBase *> items;
    for (int i = 0; i < 200; ++i)
        items.append(i % 3 == 2 ? manager.addPicture(media, QStringLiteral("still %1").arg(i), still, 16)
                                : manager.addMediaFile(media, QStringLiteral("clip %1").arg(i), MT_Video, clip, 16));
    settle();
    showGroup(media);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    OvTest::turnEventsFor(200);

    // clip 4 above clip 1, row by row with the real pointer.
    tree()->setCurrentItem(row(items[4]));
    dragWithPointer(onRow(items[4], 0.5), onRow(items[1], 0.15),
                    [&] { return media->childAt(2) == static_cast<OvMediaNode *>(items[4]); });
    ASSERT_EQ(media->childAt(2), static_cast<OvMediaNode *>(items[4])) << "box, clip 0, then clip 4";
    EXPECT_EQ(media->childAt(3), static_cast<OvMediaNode *>(items[1]));
    OvTest::turnEventsFor(50);
    EXPECT_EQ(tree()->indexOfTopLevelItem(row(items[4])), 2) << "the rows follow";
    // What the X screen shows, for a person to look at.
    QDir().mkpath(OvTest::buildDir() + QStringLiteral("/view-shots"));
    EXPECT_TRUE(QGuiApplication::primaryScreen()->grabWindow(0).save(
        OvTest::buildDir() + QStringLiteral("/view-shots/x11-list-after-drag.png")));

    // A folder of 20 files from another window onto the row inside "box".
    const QString folderPath = dir.filePath(QStringLiteral("twenty"));
    QDir().mkpath(folderPath);
    for (int i = 0; i < 20; ++i)
        QFile::copy(i % 2 ? still : clip, folderPath + QStringLiteral("/file%1.%2").arg(i, 2, 10, QLatin1Char('0')).arg(i % 2 ? "png" : "mp4"));
    FolderDragSource source(folderPath);
    source.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&source));
    OvBusRecorder announced({OvMediaContainerBase::MediaItemsAdded});
    dragWithPointer(source.mapToGlobal(QPoint(100, 100)), onRow(inside, 0.5), [&] { return box->childCount() == 2; });
    runPosted();
    settle();
    ASSERT_EQ(box->childCount(), 2) << "the timer and the imported folder";
    auto *imported = dynamic_cast<OvMediaGroup *>(box->childAt(1));
    ASSERT_TRUE(imported);
    EXPECT_EQ(imported->name(), QStringLiteral("twenty"));
    EXPECT_EQ(imported->childCount(), 20);
    // The new items are announced, so the panel turns to them.
    EXPECT_FALSE(announced.ids.isEmpty());
}

TEST_F(ViewsOnX11, DISABLED_ArrowKeysAndEnterWalkAndStartThePrePlans)
{
    ASSERT_EQ(QGuiApplication::platformName(), QLatin1String("xcb"));
    OvMediaGroup *scene = folder(QStringLiteral("scene"), prePlans);
    QList<OvPrePlanMediaItem *> cues;
    for (int i = 0; i < 6; ++i)
        cues.append(prePlan(QStringLiteral("cue %1").arg(i), scene));
    OvMediaPlayContainer grid;
    grid.setWindowFlags(Qt::FramelessWindowHint);
    grid.setTileSize(138, 112);
    grid.setGeometry(0, 0, 430, 400);
    grid.setGroup(scene, {});
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    OvTest::turnEventsFor(200);
    ASSERT_EQ(grid.columns(), 3);
    const QPoint first = grid.tileOf(cues[0])->mapToGlobal(QPoint(40, 40));
    xdotool({"mousemove", QString::number(first.x()), QString::number(first.y())});
    xdotool({"click", "1"});
    // The X server hands the events over when it gets to them: a loaded
    // machine may take longer than the helper's short turn.
    const auto selected = [&grid] {
        return grid.selectedNodes().value(0) ? grid.selectedNodes().value(0)->node() : nullptr;
    };
    (void)QTest::qWaitFor([&] { return selected() == cues[0]; }, 10000);
    ASSERT_EQ(selected(), static_cast<OvMediaNode *>(cues[0]));
    OvBusRecorder bus({OvMediaPlayContainer::StartPrePlan});
    xdotool({"key", "Right"});
    (void)QTest::qWaitFor([&] { return selected() == cues[1]; }, 10000);
    xdotool({"key", "Down"});
    (void)QTest::qWaitFor([&] { return selected() == cues[4]; }, 10000);
    EXPECT_EQ(selected(), static_cast<OvMediaNode *>(cues[4]));
    xdotool({"key", "Return"});
    (void)QTest::qWaitFor([&] { return !bus.ids.isEmpty(); }, 10000);
    ASSERT_EQ(bus.ids, QList<int>{OvMediaPlayContainer::StartPrePlan});
    EXPECT_EQ(bus.pointers.value(0), static_cast<void *>(grid.tileOf(cues[4])));
}
