// Time per change of the media library panel over groups of 10,000 items
// (half videos, half pictures): the filters "视频", "图片" and "全部" in
// turn, and a switch from one such group to the other, each until the
// events it posted have run; beside, in the same run, a
// QSortFilterProxyModel over a QStandardItemModel of the same rows in a
// QListView, filtered by the same type and switched between two such
// models. Ratio ours / anchor, goal at most 3. The panel is measured with
// its pages as lists, and with the argument "grid" as grids as well (a
// second argument sets the items per group).
#include "common/BenchStats.h"
#include "common/BenchWidgetApp.h"
#include "ui/OvButtonGroup.h"
#include "ui/medialibrary/OvMediaLibWidget.h"
#include "ui/medialibrary/OvMediaLibWidgetUi.h"
#include "ui/medialibrary/OvTabContainerWidget.h"

#include "library/OvMediaLibraryManager.h"
#include "media/E_MediaType.h"
#include "media/OvMediaGroup.h"
#include "media/OvMediaItemBase.h"

#include "msgbus/OvMsgEngine.h"
#include "safeobject/OvGuid.h"

#include <QAbstractButton>
#include <QApplication>
#include <QListView>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>

#include <cstdio>
#include <functional>
#include <vector>

namespace {

// Items per group; a second argument sets another count.
int kItems = 10000;
constexpr int kRounds = 5;
constexpr int typeRole = Qt::UserRole + 1;

OvMediaGroup *fill(OvMediaLibraryManager &manager, const QString &name)
{
    OvMediaGroup *group = manager.createGroup(createGuid(), name, 32, nullptr, -1, false, true);
    manager.beginBatch();
    for (int i = 0; i < kItems; ++i) {
        const int type = i % 2 ? MT_Picture : MT_Video;
        OvMediaItemBase *item = manager.addMediaFile(group, QStringLiteral("%1 %2").arg(name).arg(i), type,
                                                     QStringLiteral("/bench/missing/%1/%2").arg(name).arg(i), 16);
        item->setInitState(IS_Ready);
    }
    manager.endBatch();
    return group;
}

void settle()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

double timed(const std::function<void()> &change)
{
    const auto start = std::chrono::steady_clock::now();
    change();
    settle();
    return benchMsSince(start);
}

struct Figures
{
    std::vector<double> video, picture, all, switching;
};

class TypeProxy : public QSortFilterProxyModel
{
public:
    quint32 mask = 0x80000000u;
    void setMask(quint32 value)
    {
        mask = value;
        invalidateFilter();
    }

protected:
    bool filterAcceptsRow(int row, const QModelIndex &parent) const override
    {
        if (mask == 0x80000000u)
            return true;
        return sourceModel()->index(row, 0, parent).data(typeRole).toUInt() & mask;
    }
};

void fillModel(QStandardItemModel &model, const QString &name)
{
    for (int i = 0; i < kItems; ++i) {
        auto *row = new QStandardItem(QStringLiteral("%1 %2").arg(name).arg(i));
        row->setData(i % 2 ? MT_Picture : MT_Video, typeRole);
        model.appendRow(row);
    }
}

Figures anchorRun(const QSize &window, bool icons)
{
    QStandardItemModel firstModel, secondModel;
    fillModel(firstModel, QStringLiteral("A"));
    fillModel(secondModel, QStringLiteral("B"));
    TypeProxy first, second;
    first.setSourceModel(&firstModel);
    second.setSourceModel(&secondModel);
    QListView view;
    if (icons) {
        view.setViewMode(QListView::IconMode);
        view.setGridSize(QSize(138, 112));
        view.setUniformItemSizes(true);
    }
    view.setModel(&first);
    view.resize(window);
    view.show();
    settle();
    Figures figures;
    for (int round = 0; round < kRounds; ++round) {
        figures.video.push_back(timed([&] { first.setMask(MT_Video); }));
        figures.picture.push_back(timed([&] { first.setMask(MT_Picture); }));
        figures.all.push_back(timed([&] { first.setMask(0x80000000u); }));
        TypeProxy *next = view.model() == &first ? &second : &first;
        figures.switching.push_back(timed([&] { view.setModel(next); }));
        if (view.model() != &first)
            view.setModel(&first), settle();
    }
    return figures;
}

Figures panelRun(OvMediaGroup *a, OvMediaGroup *b, const QSize &window, int viewMode)
{
    OvMediaLibWidget panel;
    panel.setGroupViewMode(32, viewMode);
    settle();
    panel.resize(window);
    panel.show();
    panel.onSwitchTab(a);
    settle();
    const auto click = [&panel](quint32 id) {
        qobject_cast<QAbstractButton *>(panel.form()->filterWidget->buttonById(int(id)))->click();
    };
    Figures figures;
    for (int round = 0; round < kRounds; ++round) {
        figures.video.push_back(timed([&] { click(MT_Video); }));
        click(MT_Video);
        settle();
        figures.picture.push_back(timed([&] { click(MT_Picture); }));
        figures.all.push_back(timed([&] { click(0x80000000u); }));
        figures.switching.push_back(timed([&] { panel.onSwitchTab(b); }));
        panel.onSwitchTab(a);
        settle();
    }
    return figures;
}

void report(const char *view, const Figures &ours, const Figures &anchor)
{
    std::printf("\n%s (ms per change, median of %d)%*s ours     anchor   ratio  goal\n", view, kRounds, 8, "");
    const char *goal = "<= 3";
    printBenchRow("filter 视频", BenchStats::median(ours.video), BenchStats::median(anchor.video), goal);
    printBenchRow("filter 图片", BenchStats::median(ours.picture), BenchStats::median(anchor.picture), goal);
    printBenchRow("filter 全部", BenchStats::median(ours.all), BenchStats::median(anchor.all), goal);
    printBenchRow("switch group", BenchStats::median(ours.switching), BenchStats::median(anchor.switching), goal);
}

} // namespace

int main(int argc, char **argv)
{
    BenchWidgetApp app(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    // "grid" measures the grid pages too.
    const bool withGrid = argc > 1 && QByteArray(argv[1]) == "grid";
    if (argc > 2)
        kItems = qMax(1, QByteArray(argv[2]).toInt());
    OvMediaLibraryManager manager;
    OvMediaGroup *a = fill(manager, QStringLiteral("A"));
    OvMediaGroup *b = fill(manager, QStringLiteral("B"));
    settle();
    const QSize window(1024, 768);
    std::printf("%d items per group, window %dx%d\n", kItems, window.width(), window.height());
    const Figures listAnchor = anchorRun(window, false);
    const Figures list = panelRun(a, b, window, OvTabContainerWidget::ListView);
    report("list pages vs QListView list", list, listAnchor);
    if (!withGrid)
        return 0;
    const Figures gridAnchor = anchorRun(window, true);
    const Figures grid = panelRun(a, b, window, OvTabContainerWidget::ThumbView);
    report("grid pages vs QListView icons", grid, gridAnchor);
    return 0;
}
