#pragma once
// What the program editing area's files share: the media type bits they
// test, the facade, the owner of a rectangle, liveness and settings.
#include "commands/OvUserCallerImpl.h"
#include "displays/OvMonitorItem.h"
#include "programs/OvProgramFileItem.h"
#include "programs/OvProgramManager.h"
#include "programs/OvSwitchDetector.h"
#include "stage/OvRenderRectBase.h"

#include "shell/OvShellMessageIds.h"

#include "msgbus/OvMsgEngine.h"
#include "ovconfig/OvConfiger.h"
#include "safeobject/OvSafeObjectRegistry.h"

#include <QCoreApplication>

namespace OvProgramEdit {

// Ids of the play-control buttons (their menu command ids).
enum PlayButton { PlayId = 6, PauseId = 7, StopId = 8, LoopId = 13, BlackId = 14 };

enum MediaTypeBit : unsigned long {
    AudioType = 0x2, SubtitleType = 0x10, DebugToolType = 0x200, PlayListType = 0x400, EntranceType = 0x10000
};

// The installed user-operation facade, or null in a process without one.
inline OvUserCallerImpl *facade()
{
    return dynamic_cast<OvUserCallerImpl *>(OvUserOperations::shared());
}

inline bool isLive(const OvSafeObject *object)
{
    return object && OvSafeObjectRegistry::instance()->isAlive(object);
}

inline OvProgramFileItem *fileOf(OvRenderRectBase *rect)
{
    return rect ? dynamic_cast<OvProgramFileItem *>(rect->info().owner) : nullptr;
}

inline OvMonitorItem *outputOf(OvRenderRectBase *rect)
{
    return rect ? dynamic_cast<OvMonitorItem *>(rect->info().owner) : nullptr;
}

inline OvProgramItem *canvasProgram()
{
    OvProgramManager *programs = OvProgramManager::instance();
    return programs ? programs->currentCanvasProgram() : nullptr;
}

inline bool setting(const char *key)
{
    return OvConfiger::instance()->getConfigBool(QString::fromLatin1(key));
}

// A refusal the operator caused is read in the main window's status bar,
// not only in the log.
inline void showStatus(const QString &text)
{
    if (OvMsgEngine *bus = OvMsgEngine::instance())
        bus->sendMessage(OvShellMsg::StatusText, text, false);
}

// Why an operation waits for the switch that is running, for the operator.
inline QString switchBusyText()
{
    const QString reason = OvSwitchDetector::busyMessage(OvSwitchDetector::instance()->switchType());
    return reason.isEmpty() ? QCoreApplication::translate("OvProgramEditWidget", "切换进行中，请稍等！") : reason;
}

// A registry lookup that never drops the entry of another class.
template <class T>
T *registered(const QString &id)
{
    return dynamic_cast<T *>(OvSafeObjectRegistry::instance()->find(id));
}

} // namespace OvProgramEdit
