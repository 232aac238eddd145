#pragma once
// The library's provider of process-wide objects, returned by the export
// GetDllProvider. The host and every part of the library reach the
// singletons through it. Its 34 operations keep their slot order (the host is
// built separately); the object has no virtual destructor and is deleted at
// release time by the library.
//
// A slot whose subsystem is not part of this build returns null.
class QApplication;
class QMainWindow;
class QObject;
class IOrvaneHostContext;
class IOrvaneHostObject;
struct IVideoPlayerCOM;
class OrvaneApplication;
class OrvaneWindow;
class OvConfiger;
class OvGlobalInitializer;
class OvMonitorManager;
class W6MonitorManager;
class OvMediaManager;
class OvProgramManager;
class OvMsgEngine;
class OvStageManager;
class OvSwitchDetector;
class OvSafeObjectRegistry;
class OvSDNetwork;
class OvShortCutManager;
class OvWebSocketManager;
class InvokerHelper;
class OvLogMsgManage;
class OvNetworkAdatper;
class OvScreenDetector;
class OvDeforMergeManager;
class OvComDevManager;
class OvUSBDeviceManger;
class OvNetDevManager;
class OvCentralControlManager;
class OvLanguageManager;
class OvScheduledManager;
class OvTimeCodeManager;
class OvMidiTimeCodeSender;
namespace OvCMD {
class OvCommandManager;
}

class IOrvaneDllProvider
{
public:
    virtual void setHostObject(IOrvaneHostObject *object) = 0;                      // 0
    virtual void setHostContext(IOrvaneHostContext *context) = 0;                  // 1
    virtual IOrvaneHostObject *hostObject() = 0;                                   // 2
    virtual IOrvaneHostContext *hostContext() = 0;                                 // 3
    virtual OrvaneApplication *application(int &argc, char **argv) = 0;            // 4
    virtual OrvaneWindow *mainWindow() = 0;                                        // 5
    virtual OvConfiger *configer() = 0;                                            // 6
    virtual IVideoPlayerCOM *videoPlayer() = 0;                                    // 7
    virtual OvGlobalInitializer *globalInitializer() = 0;                          // 8
    virtual OvMonitorManager *monitorManager() = 0;                                // 9
    virtual W6MonitorManager *w6MonitorManager() = 0;                              // 10
    virtual OvMediaManager *mediaManager() = 0;                                    // 11
    virtual OvProgramManager *programManager() = 0;                                // 12
    virtual OvMsgEngine *msgEngine() = 0;                                          // 13
    virtual OvStageManager *stageManager() = 0;                                    // 14
    virtual OvSwitchDetector *switchDetector() = 0;                                // 15
    virtual OvSafeObjectRegistry *safeObjectRegistry() = 0;                        // 16
    virtual OvSDNetwork *sdNetwork() = 0;                                          // 17
    virtual OvShortCutManager *shortCutManager() = 0;                              // 18
    virtual OvWebSocketManager *webSocketManager() = 0;                            // 19
    virtual InvokerHelper *invokerHelper() = 0;                                    // 20
    virtual OvLogMsgManage *logMsgManage() = 0;                                    // 21
    virtual OvNetworkAdatper *networkAdatper() = 0;                                // 22
    virtual OvCMD::OvCommandManager *commandManager() = 0;                         // 23
    virtual OvScreenDetector *screenDetector() = 0;                                // 24
    virtual OvDeforMergeManager *deforMergeManager() = 0;                          // 25
    virtual OvComDevManager *comDevManager() = 0;                                  // 26
    virtual OvUSBDeviceManger *usbDeviceManger() = 0;                              // 27
    virtual OvNetDevManager *netDevManager() = 0;                                  // 28
    virtual OvCentralControlManager *centralControlManager() = 0;                  // 29
    virtual OvLanguageManager *languageManager() = 0;                              // 30
    virtual OvScheduledManager *scheduledManager() = 0;                            // 31
    virtual OvTimeCodeManager *timeCodeManager() = 0;                              // 32
    virtual OvMidiTimeCodeSender *midiTimeCodeSender() = 0;                        // 33

protected:
    ~IOrvaneDllProvider() = default;
};
