// Opening the central-control configuration page on 20 modules (19 common
// modules of 5 groups of 5 buttons with 3 commands each, and the splicer):
// the page parses the manager's list into its own copies and builds every
// module's panel with its tree and first button's commands. The anchor, in
// the same run: the same widget tree built bare from the forms (the page's
// form, 19 common panel forms and one splicer panel form on plain widgets,
// nothing filled in). Prints the median of five openings of each over three
// rounds and their ratio; goal at most 2 times the anchor and under 500 ms.
#include "common/BenchStats.h"
#include "common/BenchWidgetApp.h"

#include "control/centralcontrol/OvCCtrlCommonCfgPanelForm.h"
#include "control/centralcontrol/OvCCtrlSplicerCfgPanelForm.h"
#include "control/centralcontrol/OvCentralControlManager.h"
#include "control/centralcontrol/OvCentralCtrlWidget.h"
#include "control/centralcontrol/OvCentralCtrlWidgetForm.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QStackedWidget>

#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr int commonModules = 19;
constexpr int groups = 5;
constexpr int buttons = 5;
constexpr int commands = 3;
constexpr int openings = 5;
constexpr int rounds = 3;

QJsonObject commonModule(int m)
{
    QJsonArray groupArray;
    for (int g = 0; g < groups; ++g) {
        QJsonArray buttonArray;
        for (int b = 0; b < buttons; ++b) {
            QJsonArray commandArray;
            for (int c = 0; c < commands; ++c)
                commandArray.append(QJsonObject{{"name", QStringLiteral("命令%1").arg(c)},
                                                {"guid", QStringLiteral("{c-%1-%2-%3-%4}").arg(m).arg(g).arg(b).arg(c)},
                                                {"connectionType", 1}, {"address", "192.168.0.10"}, {"port", 5000},
                                                {"commandSendType", 0}, {"commandText", "a1 b2 0c"}, {"delayTime", 50}});
            buttonArray.append(QJsonObject{{"packageName", QStringLiteral("按钮%1").arg(b)},
                                           {"guid", QStringLiteral("{b-%1-%2-%3}").arg(m).arg(g).arg(b)},
                                           {"commands", commandArray}});
        }
        groupArray.append(QJsonObject{{"groupName", QStringLiteral("组%1").arg(g)},
                                      {"guid", QStringLiteral("{g-%1-%2}").arg(m).arg(g)},
                                      {"commandGroups", QJsonArray()}, {"commandPackages", buttonArray}});
    }
    return {{"moduleType", 0}, {"moduleName", QStringLiteral("模块%1").arg(m)}, {"guid", QStringLiteral("{m-%1}").arg(m)},
            {"lineMaxNum", 4}, {"orientation", 1}, {"visible", true}, {"commandGroups", groupArray}};
}

QByteArray storedList()
{
    QJsonArray list;
    for (int m = 0; m < commonModules; ++m)
        list.append(commonModule(m));
    return QJsonDocument(QJsonObject{{"ModuleList", list}}).toJson(QJsonDocument::Compact);
}

void openPage()
{
    CentralControl::OvCentralCtrlWidget page;
    page.setFixedSize(1100, 563);
}

// The same widget tree, bare.
void buildForms()
{
    QWidget page;
    OvCentralCtrlWidgetForm form;
    form.setupUi(&page);
    std::vector<std::unique_ptr<OvCCtrlCommonCfgPanelForm>> commonForms;
    for (int m = 0; m < commonModules; ++m) {
        auto *panel = new QWidget(&page);
        commonForms.push_back(std::make_unique<OvCCtrlCommonCfgPanelForm>());
        commonForms.back()->setupUi(panel);
        form.stackedWidget->addWidget(panel);
    }
    auto *splicer = new QWidget(&page);
    OvCCtrlSplicerCfgPanelForm splicerForm;
    splicerForm.setupUi(splicer);
    form.stackedWidget->addWidget(splicer);
    page.setFixedSize(1100, 563);
}

} // namespace

int main(int argc, char **argv)
{
    BenchWidgetApp app(argc, argv);
    OvConfiger::instance()->setConfigValue(OvCentralControlManager::dataKey, storedList());
    OvCentralControlManager::instance()->load();
    std::printf("central-control page: %d modules (the splicer appended)\n",
                int(OvCentralControlManager::instance()->modules().size()));
    // One of each first: the first widgets of a kind load styles and fonts.
    openPage();
    buildForms();
    std::vector<double> ratios;
    double lastOurs = 0;
    for (int round = 0; round < rounds; ++round) {
        const double ours = BenchStats::medianMs(openings, openPage);
        const double anchor = BenchStats::medianMs(openings, buildForms);
        printBenchRow("open the page on 20 modules (ms)", ours, anchor, "goal <= 2x, < 500 ms");
        ratios.push_back(anchor > 0 ? ours / anchor : 0);
        lastOurs = ours;
    }
    std::printf("median ratio %.2f (goal <= 2), page %.1f ms (goal < 500)\n", BenchStats::median(ratios), lastOurs);
    return 0;
}
