// What loading the library does for the diagnostics tools: the automatic
// testing dialog is registered as the content the main window's testing
// dock asks for, driving the running program; the main window's status bar
// and the performance report read the one resource-use detector.
#include "features/diagnostics/OvAutoTestLiveTarget.h"
#include "features/diagnostics/OvAutomaticTestingDlg.h"
#include "consumption/OvRcConsumptionDetector.h"
#include "machineusage/OvMachineUsage.h"
#include "perfinfo/OvPerformanceInfo.h"
#include "shell/OvShellExtensions.h"
#include "shell/OvWindowServices.h"

#include <QPointer>

namespace {

OvMachineUsage usageOf(const st_ConsumptionData &record)
{
    OvMachineUsage usage;
    usage.memoryLoad = record.memoryLoad;
    usage.cpuLoad = record.cpuLoad;
    usage.diskUse = record.diskUsage;
    usage.videoMemoryLoad = record.videoMemoryLoad;
    usage.temperature = record.temperature;
    return usage;
}

// The performance report's processor figure is the detector's (nothing
// else installs the report's sources in the program).
void reportFromDetector()
{
    OvPerformanceSources sources;
    sources.cpuUsage = [] {
        OvRcConsumptionDetector *detector = OvRcConsumptionDetector::instance();
        return detector ? detector->cpuUsage() : 0;
    };
    OvPerformanceInfo::setSources(sources);
}

void feedWindow(QObject *owner, std::function<void(const OvMachineUsage &)> deliver)
{
    OvRcConsumptionDetector *detector = OvRcConsumptionDetector::shared();
    reportFromDetector();
    QPointer<QObject> alive(owner);
    detector->setCallback([alive, deliver](const st_ConsumptionData *record) {
        if (alive && record)
            deliver(usageOf(*record));
    });
    QObject::connect(owner, &QObject::destroyed, detector, [detector] { detector->setCallback({}); });
}

const bool diagnosticsRegistered = [] {
    OvShellExtensions::shared().registerContent(QStringLiteral("OvAutomaticTestingDlg"), [](QWidget *parent) {
        return new OvAutomaticTestingDlg(std::make_unique<OvAutoTestLiveTarget>(), parent);
    });
    OvWindowServices::shared().machineUsageFeed = feedWindow;
    return true;
}();

} // namespace
