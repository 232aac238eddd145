// Times are the median of repeated runs of each side in the same process:
// the page's rebuild from the manager (its port names, a device lookup per
// port, the kind names) over the bare Qt work it cannot do without (the
// rows, items and drop-downs of a QTableWidget).
#include "W6PushBench.h"
#include "common/BenchStats.h"
#include "control/devices/OvComDevManager.h"
#include "control/devices/OvDeviceTypes.h"
#include "control/protocols/OvComListDlg.h"
#include "shell/OvUSBDeviceManger.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QTableWidget>

#include <cstdio>

namespace ComListBench {

constexpr int kPorts = 64;
constexpr int kRepeats = 31;

QStringList scriptedPorts()
{
    QStringList ports;
    for (int i = 1; i <= kPorts; ++i)
        ports << QStringLiteral("COM%1").arg(i);
    return ports;
}

void fillBare(QTableWidget &table, const QStringList &ports)
{
    table.setRowCount(0);
    for (const QString &name : ports) {
        const int row = table.rowCount();
        table.insertRow(row);
        table.setItem(row, 0, new QTableWidgetItem(QStringLiteral("       ") + name));
        auto *holder = new QWidget;
        auto *layout = new QHBoxLayout(holder);
        layout->setContentsMargins(0, 0, 0, 0);
        auto *kinds = new QComboBox(holder);
        for (int type = COM::Unrecognised; type <= COM::UniversalControl; ++type)
            kinds->addItem(COM::typeName(type));
        layout->addWidget(kinds);
        table.setCellWidget(row, 1, holder);
    }
}

} // namespace ComListBench

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList ports = ComListBench::scriptedPorts();
    OvUSBDeviceManger systemPorts([ports] { return ports; }, false);
    OvComDevManager *manager = OvComDevManager::instance();
    manager->start(&systemPorts);

    OvComListDlg page;
    const double pageMs = BenchStats::medianMs(ComListBench::kRepeats, [&] { page.rebuildTable(); });
    QTableWidget bare(0, 2);
    const double bareMs = BenchStats::medianMs(ComListBench::kRepeats, [&] { ComListBench::fillBare(bare, ports); });
    std::printf("COM list of %d ports: page %.3f ms, bare QTableWidget %.3f ms, ratio %.2f (rows %d / %d)\n",
                ComListBench::kPorts, pageMs, bareMs, bareMs > 0 ? pageMs / bareMs : 0.0, page.table()->rowCount(),
                bare.rowCount());
    manager->shutdown();
    W6PushBench::run();
    return 0;
}
