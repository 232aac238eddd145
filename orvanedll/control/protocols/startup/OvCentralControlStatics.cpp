// Start-up of central control: the COM device manager answers provider
// slot 26, the network device manager slot 28 and the central-control
// manager (the operator's panels) slot 29; the network manager gives
// its port-5000 and port-3040 devices the central-control protocol, the COM
// manager gives each recognised serial device the protocol of its kind.
// Protocols read the machine's load from /proc through one detector.
// The window's device start-up first opens the serial devices (and starts
// recognising their hardware), then the central-control port (5000, or
// "CentralControlPort"; text commands on 3040 or
// "CentralControlTextCommandPort"), and last the panels, whose COM ports
// the serial devices then hold open; its close releases the serial devices,
// then deletes every network control device.
#include "control/centralcontrol/OvCentralControlManager.h"
#include "control/devices/OvComDevManager.h"
#include "control/devices/OvNetControlDev.h"
#include "control/devices/OvNetDevManager.h"
#include "consumption/OvRcConsumptionDetector.h"
#include "control/protocols/OvComListDlg.h"
#include "control/protocols/OvSerialProtocols.h"
#include "control/protocols/OvVideoProtocol.h"

#include "commands/OvUserCallerImpl.h"
#include "displays/OvW2CfgDlg.h"
#include "ovconfig/OvConfiger.h"
#include "project/OvProjectManager.h"
#include "menus/OvMenuCommandTable.h"
#include "shell/OrvaneDllProvider.h"
#include "shell/OvMainWindowAccess.h"
#include "shell/OvWindowServices.h"
#include "stage/OvStageItem.h"
#include "stage/OvStageManager.h"

#include <QMainWindow>

#include <memory>

namespace {

OvRcConsumptionDetector *consumptionDetector()
{
    return OvRcConsumptionDetector::shared();
}

OvDevProtocol *makeCentralProtocol(OvControlDev *device)
{
    auto *protocol = new OvVideoProtocol(device);
    protocol->attachObserver(consumptionDetector());
    return protocol;
}

void fillProtocolServices()
{
    OvVideoProtocol::Services &services = OvVideoProtocol::services();
    services.isProjectOpen = [] { return OvProjectManager::instance()->isProjectOpen(); };
    services.realMode = [] { return OvConfiger::instance()->getConfigBool(QStringLiteral("RealMode")); };
    services.stagePlayControl = [](bool real, bool play) {
        OvUserCallerImpl *facade = OvUserCallerImpl::instance();
        if (play)
            facade->playStages(real);
        else
            facade->pauseStages(real);
    };
    services.setCurrentStagePlayState = [](int state) {
        if (OvStageItem *stage = OvStageManager::instance()->currentStage())
            stage->setPlayState(state);
    };
}

// "CentralControlPort" and "CentralControlTextCommandPort" move the ports
// off 5000 and 3040 (a test's free ports, or a machine where they are
// taken).
void applyPortSetting(const char *key, int &port)
{
    const int chosen = OvConfiger::instance()->getConfigInt(QLatin1String(key));
    if (chosen > 0 && chosen <= 65535)
        port = chosen;
}

void applyCentralControlPort()
{
    applyPortSetting("CentralControlPort", OvNetControlDev::centralControlPort);
    applyPortSetting("CentralControlTextCommandPort", OvNetControlDev::textCommandPort);
}

void startSerialDevices()
{
    OvSerialProtocols::install();
    OvComDevManager *serial = OvComDevManager::instance();
    serial->setObserver(consumptionDetector());
    serial->start();
    registerMenuCommand(OvComListDlg::menuCommand, [] { OvComListDlg::showModal(OvMainWindowAccess::current()); });
    // The W2 page finds units on newly attached ports.
    OvW2CfgDlg::rescanSerialPorts = [] { OvComDevManager::instance()->refresh(); };
}

void startDeviceManagers()
{
    fillProtocolServices();
    startSerialDevices();
    applyCentralControlPort();
    OvNetDevManager::setCentralProtocolMaker(&makeCentralProtocol);
    OvNetDevManager::instance()->startCentralControl();
    OvCentralControlManager::instance()->load();
}

OvNetDevManager *netDevManager()
{
    return OvNetDevManager::instance();
}

OvComDevManager *comDevManager()
{
    return OvComDevManager::instance();
}

OvCentralControlManager *centralControlManager()
{
    return OvCentralControlManager::instance();
}

const bool providerSlots = (OrvaneDllProvider::netDevManagerAccessor = &netDevManager,
                            OrvaneDllProvider::comDevManagerAccessor = &comDevManager,
                            OrvaneDllProvider::centralControlManagerAccessor = &centralControlManager, true);

const bool windowEntries = [] {
    OvWindowServices &services = OvWindowServices::shared();
    services.startDeviceManagers = &startDeviceManagers;
    services.stopDeviceManagers = [] {
        OvComDevManager::instance()->shutdown();
        OvNetDevManager::instance()->clear();
    };
    return true;
}();

} // namespace
