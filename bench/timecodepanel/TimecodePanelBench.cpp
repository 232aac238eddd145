// The time-code panel against Qt's own views in the same run, each figure
// the median of five rounds: the time-code manager loads a project part of
// 50 sequences of 100 entries (the panel then builds its 50 pages from
// timeCodePrreplansLoaded, each row's name, moment and 48 x 28 thumbnail,
// and a list view for the page shown) and the panel paints once; beside
// it, 50 QListViews over
// QStandardItemModels of the same rows, texts and fitted pictures are built
// in the same kind of scroll area, one of them shown, and painted once.
// Goal: at most 2 x the anchor and under 200 ms.
// TIMECODE_BENCH_ROUNDS gives more rounds (for a profile);
// TIMECODE_BENCH_PICTURE names a PNG file the panel is saved to at the
// end, under the application's style sheet, three sequences open on the
// second with its first entry playing (to look at it after a change).
#include "common/BenchWidgetApp.h"
#include "common/BenchReadyVideos.h"
#include "common/BenchStats.h"

#include "commands/OvTimeCodeManager.h"
#include "control/external/OvTimecodePrePlanOrderListDelegate.h"
#include "control/external/OvTimecodeToolBox.h"
#include "control/external/OvTimecodeWidget.h"
#include "library/OvMediaLibraryManager.h"
#include "media/E_MediaType.h"
#include "media/OvMediaGroup.h"
#include "media/OvMediaItemBase.h"

#include "safeobject/OvGuid.h"
#include "shell/OvShellStyleSheets.h"

#include <QListView>
#include <QScrollArea>
#include <QStandardItemModel>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

constexpr int kSequences = 50;
constexpr int kEntries = 100;

int rounds()
{
    const char *text = std::getenv("TIMECODE_BENCH_ROUNDS");
    return text ? std::max(1, std::atoi(text)) : 5;
}

using Clock = std::chrono::steady_clock;

// The project part as a saved project holds it.
OvDataPack timeCodePart(const QList<OvMediaItemBase *> &items)
{
    OvDataPack part;
    part.setName(QStringLiteral("TimeCode"));
    for (int s = 0; s < kSequences; ++s) {
        TimeCodePreplansOrder__ order(QStringLiteral("预案序列%1").arg(s + 1), createGuid());
        for (int e = 0; e < kEntries; ++e) {
            TimeCodePreplan__ entry;
            entry.resourceid = items.at(e)->safeId();
            entry.setMomentMs(quint32((s * kEntries + e) * 1500));
            order.preplans.append(entry);
        }
        OvDataPack child;
        order.kpack(child);
        part.appendChild(child);
    }
    return part;
}

double oursRound(OvTimecodeWidget &panel, const OvDataPack &part, double *loadMs)
{
    // The last round's pages go first, as the event loop deletes them.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const auto start = Clock::now();
    OvTimeCodeManager::instance()->loadPack(part);
    *loadMs = benchMsSince(start);
    panel.grab();
    const double ms = benchMsSince(start);
    if (panel.toolBox()->count() != kSequences)
        std::printf("the panel shows %d pages, not %d\n", panel.toolBox()->count(), kSequences);
    return ms;
}

double anchorRound(const QList<OvMediaItemBase *> &items)
{
    const auto start = Clock::now();
    QScrollArea area;
    area.resize(374, 700);
    area.setWidgetResizable(true);
    auto *contents = new QWidget;
    auto *layout = new QVBoxLayout(contents);
    for (int s = 0; s < kSequences; ++s) {
        auto *view = new QListView(contents);
        auto *model = new QStandardItemModel(view);
        for (int e = 0; e < kEntries; ++e) {
            const OvMediaItemBase *item = items.at(e);
            auto *row = new QStandardItem(QStringLiteral("[素材]") + item->name() + QStringLiteral("  00:00:00:000"));
            row->setData(fitThumbnail(item->displayThumbnail()), Qt::DecorationRole);
            model->appendRow(row);
        }
        view->setModel(model);
        view->setMinimumHeight(kEntries * 32);
        view->setVisible(s == 0);
        layout->addWidget(view);
    }
    area.setWidget(contents);
    area.grab();
    return benchMsSince(start);
}

// Three sequences of three entries under the application's look.
void savePicture(OvTimecodeWidget &panel, const QList<OvMediaItemBase *> &items, const char *file)
{
    qApp->setStyleSheet(loadApplicationStyleSheet());
    OvDataPack part;
    part.setName(QStringLiteral("TimeCode"));
    for (int s = 0; s < 3; ++s) {
        TimeCodePreplansOrder__ order(QStringLiteral("预案序列%1").arg(s + 1), createGuid());
        for (int e = 0; e < 3; ++e) {
            TimeCodePreplan__ entry;
            entry.resourceid = items.at(e)->safeId();
            entry.setMomentMs(quint32((s * 3 + e) * 61500));
            order.preplans.append(entry);
        }
        OvDataPack child;
        order.kpack(child);
        part.appendChild(child);
    }
    OvTimeCodeManager::instance()->loadPack(part);
    panel.toolBox()->setUsefulIndex(1);
    panel.toolBox()->setCurrentIndex(1);
    panel.highlightEntry(1, 0);
    panel.resize(374, 420);
    if (!panel.grab().save(QString::fromLocal8Bit(file)))
        std::printf("the picture was not saved to %s\n", file);
}

} // namespace

int main(int argc, char **argv)
{
    BenchWidgetApp app(argc, argv);
    OvMediaLibraryManager manager;
    OvMediaGroup *group = manager.createGroup(createGuid(), QStringLiteral("素材"), 1, nullptr, -1, false, true);
    const QList<OvMediaItemBase *> items = benchReadyVideos(manager, group, kEntries);
    const OvDataPack part = timeCodePart(items);
    // The manager's own part of the load (the records read), before any
    // panel follows it.
    std::vector<double> managerOnly;
    for (int round = 0, last = rounds(); round < last; ++round) {
        const auto start = Clock::now();
        OvTimeCodeManager::instance()->loadPack(part);
        managerOnly.push_back(benchMsSince(start));
    }
    OvTimecodeWidget panel;
    panel.resize(374, 700);
    std::vector<double> ours, loads, anchor;
    for (int round = 0, last = rounds(); round < last; ++round) {
        double load = 0;
        ours.push_back(oursRound(panel, part, &load));
        loads.push_back(load);
        anchor.push_back(anchorRound(items));
    }
    std::printf("%-44s %10s %10s %7s  %s\n", "figure (ms, median of the rounds)", "ours", "anchor", "ratio", "goal");
    printBenchRow("load 50 sequences x 100 entries + paint", BenchStats::median(ours), BenchStats::median(anchor),
                  "ratio <= 2, ours < 200 ms");
    std::printf("%-44s %10.3f\n", "of which the load (pages built)", BenchStats::median(loads));
    std::printf("%-44s %10.3f\n", "the manager's load alone (no panel)", BenchStats::median(managerOnly));
    if (const char *file = std::getenv("TIMECODE_BENCH_PICTURE"))
        savePicture(panel, items, file);
    return 0;
}
