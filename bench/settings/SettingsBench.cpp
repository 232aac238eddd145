// The system settings dialog against its own pages built bare in the same
// run, each figure the median of a few rounds:
// - ours: the dialog body made, loaded from a store of 300 keys (its page
//   keys among them), laid out, and asked for an unchanged Ok's map;
// - anchor: the same six pages and the page list constructed from their
//   forms and laid out, with nothing loaded or collected.
// Goal: at most 1.5 x, and under 150 ms.
#include "common/BenchWidgetApp.h"

#include "ui/settings/OvBackupSetting.h"
#include "ui/settings/OvGlobalCloudPlatformSet.h"
#include "ui/settings/OvGlobalOfficeSet.h"
#include "ui/settings/OvGlobalProgramSet.h"
#include "ui/settings/OvGlobalSetDecodeSet.h"
#include "ui/settings/OvGlobalSetGeneralSetPage.h"
#include "ui/settings/OvGlobalSettingNewDlg.h"
#include "ui/settings/OvSettingsKeyTable.h"

#include "common/BenchStats.h"

#include "ovconfig/OvConfiger.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QListWidget>
#include <QStackedWidget>

#include <chrono>
#include <cstdio>
#include <vector>

namespace {

constexpr int kKeys = 300;
constexpr int kRounds = 9;

using Clock = std::chrono::steady_clock;

void fillStore(OvConfiger *store)
{
    OvSettingsKeyTable::registerIn(store);
    store->setConfigValue(QStringLiteral("CloudPlatformSN"), QStringLiteral("bench0001"));
    for (int i = int(OvSettingsKeyTable::keys().size()); i < kKeys; ++i)
        store->registerItem(QStringLiteral("BenchKey%1").arg(i), i, 4 | 8);
}

// Returns the number of keys an unchanged Ok returned (0 is right).
double openOurs(int *returned)
{
    const Clock::time_point start = Clock::now();
    auto *body = new OvGlobalSettingNewDlg;
    body->loadSettings();
    body->setCurPage(0);
    body->resize(836, 528);
    body->ensurePolished();
    (void)body->sizeHint();
    QVariantMap changes;
    body->getParam(&changes);
    delete body;
    const double ms = benchMsSince(start);
    *returned = changes.size();
    return ms;
}

double openAnchor()
{
    const Clock::time_point start = Clock::now();
    auto *body = new QWidget;
    auto *layout = new QHBoxLayout(body);
    auto *list = new QListWidget(body);
    auto *stack = new QStackedWidget(body);
    layout->addWidget(list);
    layout->addWidget(stack);
    list->addItems({"1", "2", "3", "4", "5", "6", "7", "8"});
    stack->addWidget(new OvGlobalSetGeneralSetPage(stack));
    stack->addWidget(new OvGlobalSetDecodeSet(stack));
    stack->addWidget(new OvBackupSetting(stack));
    stack->addWidget(new OvGlobalOfficeSet(stack));
    stack->addWidget(new OvGlobalProgramSet(stack));
    stack->addWidget(new QWidget(stack));
    stack->addWidget(new QWidget(stack));
    stack->addWidget(new OvGlobalCloudPlatformSet(stack));
    body->resize(836, 528);
    body->ensurePolished();
    (void)body->sizeHint();
    delete body;
    return benchMsSince(start);
}

} // namespace

int main(int argc, char **argv)
{
    BenchWidgetApp app(argc, argv);
    OvConfiger *store = OvConfiger::instance();
    fillStore(store);
    if (store->getLocalConfigKey().size() < kKeys) {
        std::fprintf(stderr, "the store lists %d keys, not %d\n", int(store->getLocalConfigKey().size()), kKeys);
        return 1;
    }
    std::vector<double> ours, anchor;
    for (int round = 0; round < kRounds; ++round) {
        int returned = 0;
        ours.push_back(openOurs(&returned));
        if (returned != 0) {
            std::fprintf(stderr, "an unchanged Ok returned %d keys\n", returned);
            return 1;
        }
        anchor.push_back(openAnchor());
        QApplication::processEvents();
    }
    std::printf("%-44s %10s %10s %7s  %s\n", "figure (ms, median)", "ours", "anchor", "ratio", "goal");
    printBenchRow("settings dialog, 300 keys, unchanged Ok", BenchStats::median(ours), BenchStats::median(anchor),
                  "<= 1.5x bare pages, < 150 ms");
    return 0;
}
