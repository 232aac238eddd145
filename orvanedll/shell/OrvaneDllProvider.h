#pragma once
// The provider behind GetDllProvider: slots 0 to 3 keep the host's two
// objects; every other slot returns the same object as that class's own
// accessor (it is one road to the singletons, not a second copy).
//
// Slots whose subsystem is not part of this build return null: 7 (player
// object), 9 and 10 (monitor managers, until the displays area sets their
// accessors below), 11 (media
// manager), 14 (stage manager, until its area sets the
// accessor below), 15 (switch detector),
// 17 (station network), 19 (WebSocket manager), 24 (screen detector), 25
// (warp and blend manager, until its area sets the accessor below), 26 (serial device manager), 28 (network device
// manager), 29 (central control), 31 (timed tasks, until the project area
// sets the accessor below), 32 (time-code manager, until the commands area
// sets the accessor below) and 33 (MIDI time-code sender).
#include "shell/IOrvaneDllProvider.h"
#include "singleton/Instance.h"

#include <atomic>

class OrvaneDllProvider final : public IOrvaneDllProvider, public Instance<OrvaneDllProvider>
{
public:
    bool deleteAtRelease = true;

    OrvaneDllProvider();
    ~OrvaneDllProvider();

    static OrvaneDllProvider *instance() { return Instance<OrvaneDllProvider>::instance(); }

    void setHostObject(IOrvaneHostObject *object) override;
    void setHostContext(IOrvaneHostContext *context) override;
    IOrvaneHostObject *hostObject() override;
    IOrvaneHostContext *hostContext() override;
    OrvaneApplication *application(int &argc, char **argv) override;
    OrvaneWindow *mainWindow() override;
    OvConfiger *configer() override;
    IVideoPlayerCOM *videoPlayer() override;
    OvGlobalInitializer *globalInitializer() override;
    OvMonitorManager *monitorManager() override;
    W6MonitorManager *w6MonitorManager() override;
    // Set by the displays area when the library loads.
    static OvMonitorManager *(*monitorManagerAccessor)();
    static W6MonitorManager *(*w6MonitorManagerAccessor)();
    OvMediaManager *mediaManager() override;
    OvProgramManager *programManager() override;
    OvMsgEngine *msgEngine() override;
    OvStageManager *stageManager() override;
    // Set by the stage area when the library loads.
    static OvStageManager *(*stageManagerAccessor)();
    OvSwitchDetector *switchDetector() override;
    OvSafeObjectRegistry *safeObjectRegistry() override;
    OvSDNetwork *sdNetwork() override;
    OvShortCutManager *shortCutManager() override;
    OvWebSocketManager *webSocketManager() override;
    InvokerHelper *invokerHelper() override;
    OvLogMsgManage *logMsgManage() override;
    OvNetworkAdatper *networkAdatper() override;
    OvCMD::OvCommandManager *commandManager() override;
    OvScreenDetector *screenDetector() override;
    OvDeforMergeManager *deforMergeManager() override;
    // Set by the displays area when the library loads; the provider needs no
    // link to it.
    static OvDeforMergeManager *(*deforMergeManagerAccessor)();
    static OvScheduledManager *(*scheduledManagerAccessor)();
    static OvTimeCodeManager *(*timeCodeManagerAccessor)();
    static OvMidiTimeCodeSender *(*midiTimeCodeSenderAccessor)();
    static OvNetDevManager *(*netDevManagerAccessor)();
    static OvComDevManager *(*comDevManagerAccessor)();
    static OvCentralControlManager *(*centralControlManagerAccessor)();
    OvComDevManager *comDevManager() override;
    OvUSBDeviceManger *usbDeviceManger() override;
    OvNetDevManager *netDevManager() override;
    OvCentralControlManager *centralControlManager() override;
    OvLanguageManager *languageManager() override;
    OvScheduledManager *scheduledManager() override;
    OvTimeCodeManager *timeCodeManager() override;
    OvMidiTimeCodeSender *midiTimeCodeSender() override;

private:
    std::atomic<IOrvaneHostObject *> host{nullptr};
    std::atomic<IOrvaneHostContext *> context{nullptr};
};
