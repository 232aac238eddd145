// Time to delete 1,000 selected media items from the media item menu,
// until the last posted removal has run, beside the media manager removing
// the same 1,000 items (shown in the same rows) one by one in the same run;
// and the ratio ours / anchor (goal: at most 1.5). Ours ends when the shown
// group has told its views, once.
#include "common/BenchWidgetApp.h"
#include "ui/medialibrary/OvMediaContainerBase.h"
#include "ui/medialibrary/OvMediaDisplayWidget.h"

#include "library/OvMediaLibraryManager.h"
#include "media/E_MediaType.h"
#include "media/OvMediaGroup.h"
#include "media/OvMediaItemBase.h"

#include "invoker/InvokerHelper.h"
#include "ovconfig/OvConfiger.h"
#include "safeobject/OvGuid.h"

#include <QApplication>
#include <QLoggingCategory>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

constexpr int kItems = 1000;
constexpr int kRounds = 5;

class BenchView : public OvMediaContainerBase
{
public:
    void show(OvMediaGroup *group) { setShownGroup(group, {}); }
    void select(const QList<OvMediaDisplayWidget *> &widgets) { selection() = widgets; }
};

class BenchRow : public OvMediaDisplayWidget
{
public:
    using OvMediaDisplayWidget::OvMediaDisplayWidget;
    void refreshState() override {}
    void refreshName() override {}
    void onItemThumbChanged() override {}
    void onMediaStateChanged() override {}
};

QList<OvMediaItemBase *> fill(OvMediaLibraryManager &manager, OvMediaGroup *group)
{
    QList<OvMediaItemBase *> items;
    for (int i = 0; i < kItems; ++i) {
        OvMediaItemBase *item = manager.addMediaFile(group, QStringLiteral("clip %1").arg(i), MT_Video,
                                                     QStringLiteral("/bench/missing/clip%1.mp4").arg(i), 16);
        item->setInitState(IS_Ready);
        items.append(item);
    }
    return items;
}

// Both sides start from a quiet library: the items' initialisations have
// ended and what the filling posted (their reports, the rows' polish) has
// run, so neither side is charged for the filling.
void settle(OvMediaLibraryManager &manager)
{
    InvokerHelper::waitUntil(20000, [&manager] { return !manager.initialisationsPending(); });
    QCoreApplication::processEvents();
}

double msSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

struct Ours
{
    double removed = 0;    // the last removal ran
    double told = 0;       // the shown group told its views
    int updates = 0;       // childrenChanged of the shown group (one is the aim)
};

// The shown group's view with one row bound to each item, all selected, as
// the operator sees them before choosing delete; both sides remove items in
// this state, so the items' ties to their rows cost the same on both.
struct ShownItems
{
    BenchView view;
    std::vector<std::unique_ptr<BenchRow>> rows;
    QList<OvMediaDisplayWidget *> selected;

    explicit ShownItems(OvMediaGroup *group, const QList<OvMediaItemBase *> &items)
    {
        view.show(group);
        for (OvMediaItemBase *item : items) {
            rows.push_back(std::make_unique<BenchRow>(&view));
            rows.back()->setNode(item);
            selected.append(rows.back().get());
        }
        view.select(selected);
    }
};

Ours throughTheMenu(OvMediaLibraryManager &manager, OvMediaGroup *group)
{
    ShownItems shown(group, fill(manager, group));
    int updates = 0;
    QObject::connect(group, &OvMediaNode::childrenChanged, [&updates] { ++updates; });
    settle(manager);
    const auto start = std::chrono::steady_clock::now();
    shown.selected.first()->menuExec(1387);
    Ours ours;
    while (manager.itemCount() > 0)
        QCoreApplication::processEvents();
    ours.removed = msSince(start);
    while (updates == 0 && msSince(start) < 10000)
        QCoreApplication::processEvents();
    ours.told = msSince(start);
    ours.updates = updates;
    QObject::disconnect(group, &OvMediaNode::childrenChanged, nullptr, nullptr);
    return ours;
}

double directly(OvMediaLibraryManager &manager, OvMediaGroup *group)
{
    const QList<OvMediaItemBase *> items = fill(manager, group);
    ShownItems shown(group, items);
    settle(manager);
    const auto start = std::chrono::steady_clock::now();
    for (OvMediaItemBase *item : items)
        manager.removeItem(item);
    while (manager.itemCount() > 0)
        QCoreApplication::processEvents();
    return msSince(start);
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    BenchWidgetApp app(argc, argv);
    OvMediaLibraryManager manager;
    OvMediaGroup *group = manager.createGroup(createGuid(), QStringLiteral("素材"), 1, nullptr, -1, false, true);
    std::vector<double> ours, told, anchor;
    int updates = 0;
    for (int round = 0; round < kRounds; ++round) {
        const Ours measured = throughTheMenu(manager, group);
        ours.push_back(measured.removed);
        told.push_back(measured.told);
        updates = measured.updates;
        anchor.push_back(directly(manager, group));
    }
    std::printf("%-52s %10s %10s %7s\n", "figure (ms, median of 5)", "ours", "anchor", "ratio");
    std::printf("%-52s %10.2f %10.2f %7.2f\n", "delete 1,000 selected items: menu vs removeItem", median(ours),
                median(anchor), median(ours) / median(anchor));
    std::printf("%-52s %10.2f %10.2f %7.2f\n", "  the same, until the group told its views", median(told),
                median(anchor), median(told) / median(anchor));
    std::printf("%-52s %10d\n", "childrenChanged of the shown group, last round", updates);
    return 0;
}
