// The media list and the thumbnail grid against Qt's own views in the same
// run, each figure the median of a few rounds:
// - 10,000 items filled into the list (a row per announced item, then the
//   group shown) beside a QTreeView on a QStandardItemModel of the same
//   rows, texts and 48 x 28 pictures (goal: at most 3 x); the p99 time of a
//   frame while scrolling end to end a page at a time (goal: at most 16 ms,
//   anchor beside it); the time per announced new item (1601) and per
//   removed item (1602);
// - the first paint of 1,000 tiles at each tile size beside a QListView in
//   icon mode with the same pictures (goal: at most 3 x);
// - the p99 time of a frame while the grid of 10,000 medium tiles scrolls
//   end to end a page at a time (tiles are made as their rows come on
//   screen), beside the same icon-mode QListView scrolled alike (goal: at
//   most 16 ms).
// `medialist_bench list` or `medialist_bench grid` runs one half (for a
// profiler).
#include "common/BenchWidgetApp.h"
#include "ui/medialibrary/OvMediaListContainer.h"
#include "ui/medialibrary/OvMediaListItemWidget.h"
#include "ui/medialibrary/OvMediaPlayContainer.h"
#include "ui/medialibrary/OvMediaTreeWidget.h"

#include "common/BenchReadyVideos.h"
#include "common/BenchStats.h"

#include "library/OvMediaLibraryManager.h"
#include "media/E_MediaType.h"
#include "media/OvMediaGroup.h"
#include "media/OvMediaItemBase.h"

#include "invoker/InvokerHelper.h"
#include "ovconfig/OvConfiger.h"
#include "safeobject/OvGuid.h"
#include "shell/OvShellHelpers.h"

#include <QApplication>
#include <QListView>
#include <QLoggingCategory>
#include <QScrollArea>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTreeView>

#include <chrono>
#include <cstdio>
#include <vector>

namespace {

constexpr int kRows = 10000;
constexpr int kTiles = 1000;
constexpr int kRounds = 3;
const QSize kWindow(1920, 1080);

using Clock = std::chrono::steady_clock;


void emptyGroup(OvMediaLibraryManager &manager, const QList<OvMediaItemBase *> &items)
{
    for (OvMediaItemBase *item : items)
        manager.removeItem(item);
    for (int turn = 0; turn < 50 && manager.itemCount() > 0; ++turn)
        QCoreApplication::processEvents();
}

// Scrolls a page at a time from the top to the end, painting every frame;
// the frame times, shortest first.
std::vector<double> scrollFrames(QAbstractScrollArea *view)
{
    QScrollBar *bar = view->verticalScrollBar();
    std::vector<double> frames;
    for (int value = 0; value <= bar->maximum(); value += std::max(1, bar->pageStep())) {
        const auto start = Clock::now();
        bar->setValue(value);
        view->viewport()->repaint();
        frames.push_back(benchMsSince(start));
    }
    std::sort(frames.begin(), frames.end());
    return frames;
}

// The frame time that `percent` of the sorted frames do not pass.
double percentile(const std::vector<double> &sorted, int percent)
{
    return sorted.empty() ? 0 : sorted[std::min(sorted.size() - 1, sorted.size() * percent / 100)];
}

double scrollP99(QAbstractScrollArea *view)
{
    return percentile(scrollFrames(view), 99);
}

struct ListFigures
{
    double fill = 0, p99 = 0, perNew = 0, perRemoved = 0;
};

ListFigures listRound(OvMediaLibraryManager &manager, OvMediaGroup *group)
{
    const QList<OvMediaItemBase *> items = benchReadyVideos(manager, group, kRows);
    ListFigures figures;
    OvMediaListContainer list;
    list.resize(kWindow);
    list.show();
    // The fill is what the panel does: a row per announced item (1601),
    // then the group shown and painted.
    auto start = Clock::now();
    for (OvMediaItemBase *item : items)
        list.addMediaNode(item);
    const double announced = benchMsSince(start);
    figures.perNew = announced / kRows;
    start = Clock::now();
    list.setGroup(group, {});
    list.getMediaTreeWidget()->viewport()->repaint();
    figures.fill = announced + benchMsSince(start);
    QCoreApplication::processEvents();
    figures.p99 = scrollP99(list.getMediaTreeWidget());
    const int removed = 1000;
    start = Clock::now();
    for (int i = 0; i < removed; ++i)
        list.dropMediaNode(items.at(i));
    figures.perRemoved = benchMsSince(start) / removed;
    list.clear();
    emptyGroup(manager, items);
    return figures;
}

ListFigures anchorListRound()
{
    ListFigures figures;
    const auto start = Clock::now();
    QStandardItemModel model(0, 5);
    model.setHorizontalHeaderLabels({QStringLiteral("  缩略图-名称"), QStringLiteral("类型"), QStringLiteral("分辨率"),
                                     QStringLiteral("时长"), QStringLiteral("路径")});
    for (int i = 0; i < kRows; ++i) {
        QList<QStandardItem *> row;
        auto *name = new QStandardItem(QStringLiteral("clip %1.mp4").arg(i));
        name->setIcon(QIcon(benchThumbnail(i).scaled(48, 28, Qt::IgnoreAspectRatio, Qt::FastTransformation)));
        row << name << new QStandardItem(QStringLiteral("视频文件")) << new QStandardItem(QStringLiteral("1920*1080"))
            << new QStandardItem(formatDuration(60000))
            << new QStandardItem(QStringLiteral("/bench/media/clip%1.mp4").arg(i));
        model.appendRow(row);
    }
    QTreeView view;
    view.setIconSize(QSize(50, 30));
    view.setModel(&model);
    view.resize(kWindow);
    view.show();
    view.viewport()->repaint();
    figures.fill = benchMsSince(start);
    QCoreApplication::processEvents();
    figures.p99 = scrollP99(&view);
    const int removed = 1000;
    const auto removing = Clock::now();
    for (int i = 0; i < removed; ++i)
        model.removeRow(0);
    figures.perRemoved = benchMsSince(removing) / removed;
    return figures;
}

double gridRound(OvMediaLibraryManager &manager, OvMediaGroup *group, QSize tile)
{
    const QList<OvMediaItemBase *> items = benchReadyVideos(manager, group, kTiles);
    OvMediaPlayContainer grid;
    grid.resize(kWindow);
    grid.setTileSize(tile.width(), tile.height());
    const auto start = Clock::now();
    grid.setGroup(group, {});
    grid.show();
    grid.repaint();
    const double spent = benchMsSince(start);
    grid.clear();
    emptyGroup(manager, items);
    return spent;
}

// The grid scrolled end to end a page at a time, each frame painted.
std::vector<double> gridScrollRound(OvMediaLibraryManager &manager, OvMediaGroup *group, QSize tile)
{
    const QList<OvMediaItemBase *> items = benchReadyVideos(manager, group, kRows);
    OvMediaPlayContainer grid;
    grid.resize(kWindow);
    grid.setTileSize(tile.width(), tile.height());
    grid.setGroup(group, {});
    grid.show();
    QCoreApplication::processEvents();
    std::vector<double> frames = scrollFrames(grid.scrollArea());
    grid.clear();
    emptyGroup(manager, items);
    return frames;
}

// The anchor of the grid figures: an icon-mode list of that many entries
// with the same pictures and cells of the tile size, shown.
void showIconList(QStandardItemModel &model, QListView &view, int count, QSize tile)
{
    for (int i = 0; i < count; ++i)
        model.appendRow(new QStandardItem(QIcon(benchThumbnail(i)), QStringLiteral("clip %1.mp4").arg(i)));
    view.setViewMode(QListView::IconMode);
    view.setIconSize(tile - QSize(4, 26));
    view.setGridSize(tile + QSize(2, 2));
    view.setUniformItemSizes(true);
    view.setModel(&model);
    view.resize(kWindow);
    view.show();
}

std::vector<double> anchorGridScrollRound(QSize tile)
{
    QStandardItemModel model;
    QListView view;
    showIconList(model, view, kRows, tile);
    QCoreApplication::processEvents();
    return scrollFrames(&view);
}

double anchorGridRound(QSize tile)
{
    const auto start = Clock::now();
    QStandardItemModel model;
    QListView view;
    showIconList(model, view, kTiles, tile);
    view.repaint();
    return benchMsSince(start);
}

} // namespace

int main(int argc, char **argv)
{
    BenchWidgetApp app(argc, argv);
    OvMediaLibraryManager manager;
    OvMediaGroup *group = manager.createGroup(createGuid(), QStringLiteral("素材"), 1, nullptr, -1, false, true);

    const QString only = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    std::vector<double> fillOurs, fillAnchor, p99Ours, p99Anchor, perNew, perRemoved, perRemovedAnchor;
    for (int round = 0; round < kRounds && only != QLatin1String("grid"); ++round) {
        const ListFigures ours = listRound(manager, group);
        const ListFigures anchor = anchorListRound();
        fillOurs.push_back(ours.fill);
        fillAnchor.push_back(anchor.fill);
        p99Ours.push_back(ours.p99);
        p99Anchor.push_back(anchor.p99);
        perNew.push_back(ours.perNew);
        perRemoved.push_back(ours.perRemoved);
        perRemovedAnchor.push_back(anchor.perRemoved);
    }
    using BenchStats::median;
    std::printf("%-44s %10s %10s %7s  %s\n", "figure (ms, median of 3)", "ours", "anchor", "ratio", "goal");
    if (!fillOurs.empty()) {
        printBenchRow("list: fill 10,000 rows (QTreeView+model)", median(fillOurs), median(fillAnchor), "ratio <= 3");
        printBenchRow("list: p99 frame scrolling end to end", median(p99Ours), median(p99Anchor), "ours <= 16 ms");
        printBenchRow("list: per removed item (1602) (removeRow)", median(perRemoved), median(perRemovedAnchor), "-");
        std::printf("%-44s %10.3f\n", "list: per new item (1601)", median(perNew));
    }
    if (only == QLatin1String("list"))
        return 0;
    struct Size { const char *name; QSize tile; };
    for (const Size &size : {Size{"grid: first paint 1,000 small tiles", QSize(109, 88)},
                             Size{"grid: first paint 1,000 medium tiles", QSize(138, 112)},
                             Size{"grid: first paint 1,000 large tiles", QSize(185, 150)}}) {
        std::vector<double> ours, anchor;
        for (int round = 0; round < kRounds; ++round) {
            ours.push_back(gridRound(manager, group, size.tile));
            anchor.push_back(anchorGridRound(size.tile));
        }
        printBenchRow(size.name, median(ours), median(anchor), "ratio <= 3 (QListView icon mode)");
    }
    std::vector<double> scrollOurs, scrollAnchor, middleOurs, middleAnchor;
    for (int round = 0; round < kRounds; ++round) {
        const std::vector<double> ours = gridScrollRound(manager, group, QSize(138, 112));
        const std::vector<double> anchor = anchorGridScrollRound(QSize(138, 112));
        scrollOurs.push_back(percentile(ours, 99));
        scrollAnchor.push_back(percentile(anchor, 99));
        middleOurs.push_back(percentile(ours, 50));
        middleAnchor.push_back(percentile(anchor, 50));
    }
    printBenchRow("grid: p99 frame scrolling 10,000 tiles", median(scrollOurs), median(scrollAnchor),
                  "ours <= 16 ms (QListView icon mode)");
    printBenchRow("grid: median frame scrolling 10,000 tiles", median(middleOurs), median(middleAnchor), "-");
    return 0;
}
