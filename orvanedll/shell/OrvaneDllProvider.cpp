#include "shell/OrvaneDllProvider.h"

#include "shell/OrvaneApplication.h"
#include "shell/OrvaneDllExports.h"
#include "shell/OvSDNetwork.h"
#include "shell/OvMainWindowAccess.h"
#include "shell/OvBuildIdentity.h"
#include "shell/OvLanguageManager.h"
#include "shell/OvLogMsgManage.h"
#include "shell/OvShortCutManager.h"
#include "shell/OvUSBDeviceManger.h"
#include "shell/OvWebSocketManager.h"

#include "command/OvCommandManager.h"
#include "screen/OvScreenDetector.h"
#include "invoker/InvokerHelper.h"
#include "msgbus/OvMsgEngine.h"
#include "netadapter/OvNetworkAdatper.h"
#include "ovconfig/OvConfiger.h"
#include "programs/OvProgramManagerSlot.h"
#include "project/OvGlobalInitializer.h"
#include "safeobject/OvSafeObjectRegistry.h"

OrvaneDllProvider::OrvaneDllProvider() = default;
OrvaneDllProvider::~OrvaneDllProvider() = default;

void OrvaneDllProvider::setHostObject(IOrvaneHostObject *object)
{
    host.store(object);
}

void OrvaneDllProvider::setHostContext(IOrvaneHostContext *newContext)
{
    context.store(newContext);
}

IOrvaneHostObject *OrvaneDllProvider::hostObject()
{
    return host.load();
}

IOrvaneHostContext *OrvaneDllProvider::hostContext()
{
    return context.load();
}

OrvaneApplication *OrvaneDllProvider::application(int &argc, char **argv)
{
    return qobject_cast<OrvaneApplication *>(CreateOrvApp(OvBuildIdentity::token, argc, argv));
}

OrvaneWindow *OrvaneDllProvider::mainWindow()
{
    return OvMainWindowAccess::instance();
}

OvConfiger *OrvaneDllProvider::configer()
{
    return OvConfiger::instance();
}

IVideoPlayerCOM *OrvaneDllProvider::videoPlayer() { return nullptr; }
OvGlobalInitializer *OrvaneDllProvider::globalInitializer()
{
    return OvGlobalInitializer::instance();
}

OvMonitorManager *(*OrvaneDllProvider::monitorManagerAccessor)() = nullptr;
W6MonitorManager *(*OrvaneDllProvider::w6MonitorManagerAccessor)() = nullptr;
OvMonitorManager *OrvaneDllProvider::monitorManager()
{
    return monitorManagerAccessor ? monitorManagerAccessor() : nullptr;
}
W6MonitorManager *OrvaneDllProvider::w6MonitorManager()
{
    return w6MonitorManagerAccessor ? w6MonitorManagerAccessor() : nullptr;
}
OvMediaManager *OrvaneDllProvider::mediaManager() { return nullptr; }
OvProgramManager *OrvaneDllProvider::programManager()
{
    return OvProgramManagerSlot::current();
}

OvMsgEngine *OrvaneDllProvider::msgEngine()
{
    return OvMsgEngine::instance();
}

OvStageManager *(*OrvaneDllProvider::stageManagerAccessor)() = nullptr;
OvStageManager *OrvaneDllProvider::stageManager()
{
    return stageManagerAccessor ? stageManagerAccessor() : nullptr;
}
OvSwitchDetector *OrvaneDllProvider::switchDetector() { return nullptr; }

OvSafeObjectRegistry *OrvaneDllProvider::safeObjectRegistry()
{
    return OvSafeObjectRegistry::instance();
}

OvSDNetwork *OrvaneDllProvider::sdNetwork() { return OvSDNetwork::shared(); }

OvShortCutManager *OrvaneDllProvider::shortCutManager()
{
    return OvShortCutManager::instance();
}

OvWebSocketManager *OrvaneDllProvider::webSocketManager()
{
    // The remote-control service, once it is made.
    return OvWebSocketManager::isInstalled() ? OvWebSocketManager::shared() : nullptr;
}

InvokerHelper *OrvaneDllProvider::invokerHelper()
{
    return InvokerHelper::instance();
}

OvLogMsgManage *OrvaneDllProvider::logMsgManage()
{
    return OvLogMsgManage::instance();
}

OvNetworkAdatper *OrvaneDllProvider::networkAdatper()
{
    return Instance<OvNetworkAdatper>::instance();
}

OvCMD::OvCommandManager *OrvaneDllProvider::commandManager()
{
    return OvCMD::OvCommandManager::instance();
}

OvScreenDetector *OrvaneDllProvider::screenDetector()
{
    return OvScreenDetector::instance();
}
OvDeforMergeManager *(*OrvaneDllProvider::deforMergeManagerAccessor)() = nullptr;
OvDeforMergeManager *OrvaneDllProvider::deforMergeManager()
{
    return deforMergeManagerAccessor ? deforMergeManagerAccessor() : nullptr;
}
OvComDevManager *(*OrvaneDllProvider::comDevManagerAccessor)() = nullptr;
OvComDevManager *OrvaneDllProvider::comDevManager()
{
    return comDevManagerAccessor ? comDevManagerAccessor() : nullptr;
}

OvUSBDeviceManger *OrvaneDllProvider::usbDeviceManger()
{
    return OvUSBDeviceManger::instance();
}

OvNetDevManager *(*OrvaneDllProvider::netDevManagerAccessor)() = nullptr;
OvNetDevManager *OrvaneDllProvider::netDevManager()
{
    return netDevManagerAccessor ? netDevManagerAccessor() : nullptr;
}
OvCentralControlManager *(*OrvaneDllProvider::centralControlManagerAccessor)() = nullptr;
OvCentralControlManager *OrvaneDllProvider::centralControlManager()
{
    return centralControlManagerAccessor ? centralControlManagerAccessor() : nullptr;
}

OvLanguageManager *OrvaneDllProvider::languageManager()
{
    return OvLanguageManager::instance();
}

OvScheduledManager *(*OrvaneDllProvider::scheduledManagerAccessor)() = nullptr;

OvScheduledManager *OrvaneDllProvider::scheduledManager()
{
    return scheduledManagerAccessor ? scheduledManagerAccessor() : nullptr;
}
OvTimeCodeManager *(*OrvaneDllProvider::timeCodeManagerAccessor)() = nullptr;

OvTimeCodeManager *OrvaneDllProvider::timeCodeManager()
{
    return timeCodeManagerAccessor ? timeCodeManagerAccessor() : nullptr;
}
OvMidiTimeCodeSender *(*OrvaneDllProvider::midiTimeCodeSenderAccessor)() = nullptr;

OvMidiTimeCodeSender *OrvaneDllProvider::midiTimeCodeSender()
{
    return midiTimeCodeSenderAccessor ? midiTimeCodeSenderAccessor() : nullptr;
}
