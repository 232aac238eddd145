// The status panel of a master with 200 machines (relations and machines
// found on the network, in both trees), its style sheet applied. Ours: one
// refresh as the timer runs it (the set difference of the records, every
// row updated in place), while each tick a tenth of the machines change
// their status bits, so their labels are recoloured. The anchor, in
// the same run: clearing and filling a bare QTreeWidget with the same 200
// rows of seven texts. Prints the median microseconds of three rounds, our
// figure over the anchor's, and the goal (at most 2 times the bare fill).
#include "common/BenchStats.h"

#include "remote/panels/OvNetwrokStatusPanel.h"
#include "remote/panels/tests/OvRemotePanelFakes.h"

#include "network/link/OvNetData.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QTreeWidget>

#include <cstdio>
#include <vector>

namespace {

constexpr int machines = 200;
constexpr int refreshes = 50;
constexpr int rounds = 3;
const int roles[] = {4, 8, 16, 8, 2};

void fill(OvRemotePanelTest::Stations &net)
{
    net.makeLocal(QStringLiteral("10.1.0.1"));
    for (int i = 0; i < machines; ++i) {
        const bool related = i % 3 != 0;
        const auto record = net.addRecord(QStringLiteral("10.1.%1.%2").arg(i / 200).arg(i % 200 + 2),
                                          related ? OvStatusItemData::SourceRelation : OvStatusItemData::SourceNetwork,
                                          roles[i % 5]);
        record->cpuUsage = i % 100;
        record->memUsage = 40;
    }
}

double refreshMicroseconds(OvNetwrokStatusPanel &panel, OvRemotePanelTest::Stations &net, int &turn)
{
    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < refreshes; ++i, ++turn) {
        // A tenth of the machines change a check each tick.
        for (int m = turn % 10; m < machines; m += 10)
            net.statusItems[m + 1]->statusFlags ^= OvStatusItemData::ClockSynced;
        panel.refresh();
    }
    return double(clock.nsecsElapsed()) / 1000.0 / refreshes;
}

double bareFillMicroseconds(QTreeWidget &tree, const OvRemotePanelTest::Stations &net)
{
    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < refreshes; ++i) {
        tree.clear();
        QList<QTreeWidgetItem *> rows;
        for (const auto &record : net.statusItems)
            rows.append(new QTreeWidgetItem(QStringList{OvNetData::roleName(record->expectedRole), record->machineName,
                                                        record->address.toString(), OvNetData::roleName(record->role),
                                                        record->fullVersion(), QStringLiteral("正常"), QString()}));
        tree.addTopLevelItems(rows);
    }
    return double(clock.nsecsElapsed()) / 1000.0 / refreshes;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false"));
    OvRemotePanelTest::Stations net;
    fill(net);
    OvNetwrokStatusPanel panel;
    panel.timer()->stop();
    panel.resize(1152, 639);
    panel.show();
    panel.refresh();
    QApplication::processEvents();
    std::printf("rows: %d (%d machines)\n", panel.rowCount(), machines);

    QTreeWidget bare;
    bare.setColumnCount(7);
    bare.resize(1152, 639);
    bare.show();
    std::vector<double> ours, anchor;
    int turn = 0;
    for (int round = 0; round < rounds; ++round) {
        ours.push_back(refreshMicroseconds(panel, net, turn));
        anchor.push_back(bareFillMicroseconds(bare, net));
    }
    const double refresh = BenchStats::median(ours);
    const double fillTime = BenchStats::median(anchor);
    std::printf("panel refresh, 200 machines:  %9.1f us\n", refresh);
    std::printf("bare tree fill, 200 rows:     %9.1f us\n", fillTime);
    std::printf("refresh / bare fill:          %9.2f x (goal <= 2 x)\n", fillTime > 0 ? refresh / fillTime : 0.0);
    return 0;
}
