// The stage, pre-plan and system operations of the central-control
// protocol. Every change of the show is handed to the main-thread invoker
// as a call of the user-operation facade; the console's stage is the stage
// of the working mode as it was when the frame came.
#include "control/protocols/OvVideoProtocolFrame.h"

#include "control/devices/OvCentralControlSettings.h"
#include "control/devices/OvControlDev.h"
#include "control/devices/OvControlLog.h"
#include "control/protocols/OvConsoleLibrary.h"
#include "control/protocols/OvRecentProjectWait.h"

#include "commands/OvUserCallerImpl.h"
#include "invoker/InvokerHelper.h"
#include "keys/OvKeyInjector.h"
#include "library/OvPrePlanMediaItem.h"
#include "media/OvMediaGroup.h"
#include "msgbus/OvMsgEngine.h"
#include "ovconfig/OvConfiger.h"
#include "process/OvPowerControl.h"
#include "programs/OvProgramItem.h"
#include "project/OvProjectManager.h"
#include "project/OvProjectRecorder.h"
#include "shell/OvFileIniManager.h"
#include "stage/OvStageItem.h"
#include "stage/OvStageManager.h"

#include <QPointer>

namespace OvVideoProtocolActions {

constexpr int selectGroupMessage = 1704;

bool setting(const char *key)
{
    return OvConfiger::instance()->getConfigBool(QLatin1String(key));
}

// Powers the machine off once the open project is saved and closed; a
// project that could not be saved stays open and the machine stays on.
void powerOffNow()
{
    QString why;
    if (OvPowerControl::system()->powerOff(&why))
        OvControlLog::line(QStringLiteral("关机: the power-off was asked of the system"));
    else
        OvControlLog::line(QStringLiteral("关机 failed: %1").arg(why));
}

void powerOffAfterProject()
{
    OvUserOperations *operations = OvUserOperations::shared();
    if (!OvProjectManager::instance()->isProjectOpen()) {
        powerOffNow();
        return;
    }
    operations->saveProject([operations](bool saved) {
        // Not saved without an error: nothing had changed since the last save.
        if (!saved && !OvProjectManager::instance()->lastSaveError().isEmpty()) {
            OvControlLog::line(QStringLiteral("关机 stopped: the project could not be saved"));
            return;
        }
        operations->closeProject(false, false);
        if (OvProjectManager::instance()->isProjectOpen()) {
            OvControlLog::line(QStringLiteral("关机 stopped: the project did not close"));
            return;
        }
        powerOffNow();
    });
}

} // namespace OvVideoProtocolActions

OvUserCallerImpl *OvVideoProtocol::facade()
{
    return dynamic_cast<OvUserCallerImpl *>(OvUserOperations::shared());
}

void OvVideoProtocol::handOver(std::function<void()> action)
{
    InvokerHelper::instance()->invokeAction(std::move(action));
}

void OvVideoProtocol::openPreplanByMode(OvPrePlanMediaItem *prePlan, int switchMode)
{
    const QString prePlanId = prePlan->safeId();
    const QString stageId = OvConsoleLibrary::stageIdByMode(OvConsoleLibrary::realMode());
    const int groupIndex = prePlan->parent() ? prePlan->parent()->indexInParent() : -1;
    handOver([prePlanId, stageId, switchMode, groupIndex] {
        OvUserOperations::shared()->openPreplan(prePlanId, stageId, switchMode, 0);
        OvMsgEngine::instance()->sendMessage(OvVideoProtocolActions::selectGroupMessage, std::any(groupIndex), true);
    });
}

bool OvVideoProtocol::callMainKV(int index)
{
    if (index < 0)
        return false;
    OvControlLog::line(QStringLiteral("切主KV%1").arg(index));
    OvPrePlanMediaItem *prePlan = OvConsoleLibrary::preplanAt(OvConsoleLibrary::mainKVGroup(), index);
    if (!prePlan)
        return false;
    OvControlLog::line(QStringLiteral("切主KV%1").arg(prePlan->name()));
    openPreplanByMode(prePlan, 1);
    return true;
}

OvPrePlanMediaItem *OvVideoProtocol::preplanInConsoleGroup(int group, int index, const char *what)
{
    if (!projectOpen() || group < 0 || index < 0)
        return nullptr;
    OvControlLog::line(QStringLiteral("%1 ： %2:%3").arg(QString::fromUtf8(what)).arg(group).arg(index));
    const QList<OvMediaGroup *> groups = OvConsoleLibrary::groups(isModel(COM::ConsoleJ7));
    OvPrePlanMediaItem *prePlan = OvConsoleLibrary::preplanAt(groups.value(group), index);
    if (prePlan)
        OvControlLog::line(QStringLiteral("%1 ： %2").arg(QString::fromUtf8(what), prePlan->name()));
    return prePlan;
}

bool OvVideoProtocol::callPreplanInGroup(int group, int index)
{
    OvPrePlanMediaItem *prePlan = preplanInConsoleGroup(group, index, "调用预案");
    if (!prePlan)
        return false;
    openPreplanByMode(prePlan, 1);
    return true;
}

bool OvVideoProtocol::callPreplanByNumber(int number, int switchMode)
{
    if (!projectOpen() || number < 0)
        return false;
    OvControlLog::line(QStringLiteral("调用预案 ： %1").arg(number));
    const bool everyPreplan = !device() || isModel(COM::ConsoleJ7);
    OvPrePlanMediaItem *prePlan = OvConsoleLibrary::flatPreplans(everyPreplan).value(number);
    if (!prePlan)
        return false;
    OvControlLog::line(QStringLiteral("调用预案 ： %1").arg(prePlan->name()));
    openPreplanByMode(prePlan, switchMode);
    return true;
}

bool OvVideoProtocol::updatePreplanInGroup(int group, int index)
{
    OvPrePlanMediaItem *prePlan = preplanInConsoleGroup(group, index, "更新预案");
    if (!prePlan)
        return false;
    const QString prePlanId = prePlan->safeId();
    // The pre-plan takes what the current stage shows when the call runs.
    handOver([prePlanId] {
        OvStageItem *stage = OvStageManager::instance()->currentStage();
        if (OvUserCallerImpl *caller = facade(); caller && stage)
            caller->updatePreplanFromStage(prePlanId, stage->guid(), 0);
    });
    return true;
}

bool OvVideoProtocol::deletePreplanInGroup(int group, int index)
{
    if (!OvCentralControlSettings::allowDelete()) {
        OvControlLog::line(QStringLiteral("删除预案 refused: %1 is off").arg(OvCentralControlSettings::allowDeleteKey));
        return false;
    }
    OvPrePlanMediaItem *prePlan = preplanInConsoleGroup(group, index, "删除预案");
    if (!prePlan)
        return false;
    const QString prePlanId = prePlan->safeId();
    handOver([prePlanId] {
        if (OvUserCallerImpl *caller = facade())
            caller->removeMedia(prePlanId);
    });
    return false;
}

bool OvVideoProtocol::selectPreplanGroup(int number)
{
    if (number < 0)
        return false;
    const QList<OvMediaGroup *> groups = OvConsoleLibrary::groups(true);
    // Consoles other than the J7 count the groups without the main KV.
    if (device() && !isModel(COM::ConsoleJ7)) {
        const OvMediaGroup *mainKV = OvConsoleLibrary::mainKVGroup();
        if (mainKV && mainKV->indexInParent() <= number)
            ++number;
    }
    if (number >= groups.size())
        return false;
    OvMsgEngine::instance()->sendMessage(OvVideoProtocolActions::selectGroupMessage, std::any(number), true);
    return true;
}

void OvVideoProtocol::takeOrCut(int code)
{
    if (code == 0)
        OvControlLog::line(QStringLiteral("淡入淡出幻切take"));
    else if (code == 1)
        OvControlLog::line(QStringLiteral("直切Cut"));
    else
        return;
    // Take and cut send the pre-edit stage to the output; in the real-time
    // mode there is nothing to send.
    if (OvConsoleLibrary::realMode())
        return;
    handOver([] {
        if (OvUserCallerImpl *caller = facade())
            caller->preeditOutput(true);
    });
}

void OvVideoProtocol::setGeneralParameter(int parameter, int value)
{
    if (parameter == 1) {
        OvControlLog::line(QStringLiteral("通用参数: 音量%1").arg(value));
        const int volume = qBound(volumeMin, value, volumeMax);
        handOver([volume] {
            if (OvUserCallerImpl *caller = facade())
                caller->setGlobalVolume(volume);
        });
    } else if (parameter == 3) {
        handOver([value] {
            OvControlLog::line(QStringLiteral("通用参数: seek步长%1").arg(value));
            OvFileIniManager::setValue(QStringLiteral("seekStep"), value);
        });
    } else if (parameter == 4) {
        const int steps = consoleSeekSteps(value);
        OvStageItem *stage = OvConsoleLibrary::realStage();
        QPointer<OvProgramItem> program = stage ? stage->currentProgram() : nullptr;
        if (!program)
            return;
        handOver([program, steps] {
            if (!program)
                return;
            OvControlLog::line(QStringLiteral("通用参数: seek到%1").arg(qint64(steps) * 100));
            program->seekStep(qint64(steps) * 100);
        });
    } else if (parameter == 5) {
        OvControlLog::line(QStringLiteral("通用参数: 淡入淡出时间%1").arg(value * 100));
        const QVariantMap fade{{QStringLiteral("SwitchEffLen"), QVariant(float(value * 100))}};
        handOver([fade] { OvUserOperations::shared()->applySysSetting(fade); });
    }
}

void OvVideoProtocol::runGeneralFunction(int function, int state)
{
    switch (function) {
    case 1:
    case 2: {
        OvControlLog::line(function == 1 ? QStringLiteral("通用参数: 实时") : QStringLiteral("通用参数: 预编"));
        const int mode = function == 1 ? 1 : 0;
        handOver([mode] { OvUserOperations::shared()->setWorkMode(mode, false); });
        break;
    }
    case 7: {
        const bool lock = state == on;
        OvControlLog::line(QStringLiteral("通用参数: ") + (lock ? QStringLiteral("锁屏") : QStringLiteral("解锁屏幕")));
        handOver([lock] { OvUserOperations::shared()->toggleLock(lock); });
        break;
    }
    case 8: pressKey("page up", Qt::Key_PageUp); break;
    case 9: pressKey("page down", Qt::Key_PageDown); break;
    case 10: pressKey("up", Qt::Key_Up); break;
    case 11: pressKey("down", Qt::Key_Down); break;
    case 12: pressKey("left", Qt::Key_Left); break;
    case 13: pressKey("right", Qt::Key_Right); break;
    case 14: pressKey("enter", Qt::Key_Return); break;
    default: break;
    }
}

// The key goes to this program's focused widget only, on the main thread.
void OvVideoProtocol::pressKey(const char *name, int key)
{
    const QString line = QStringLiteral("通用参数: %1").arg(QLatin1String(name));
    handOver([line, key] {
        OvControlLog::line(line);
        if (!OvKeyInjector::injectKey(Qt::Key(key)))
            OvControlLog::line(line + QStringLiteral(": no widget of this program has the focus"));
    });
}

bool OvVideoProtocol::stageControl(int selector, bool play)
{
    // 0 follows the working mode, 2 is the pre-edit stages, any other the
    // output stages.
    const bool real = selector == 0 ? services().realMode && services().realMode() : selector != 2;
    OvControlLog::line(QStringLiteral("%1 %2 stages").arg(play ? QStringLiteral("play") : QStringLiteral("pause"),
                                                          real ? QStringLiteral("output") : QStringLiteral("pre-edit")));
    handOver([real, play] {
        if (services().stagePlayControl)
            services().stagePlayControl(real, play);
    });
    return true;
}

bool OvVideoProtocol::playStages(int selector)
{
    return stageControl(selector, true);
}

bool OvVideoProtocol::pauseStages(int selector)
{
    return stageControl(selector, false);
}

void OvVideoProtocol::gotoControlCue(int cue)
{
    if (services().setCurrentStagePlayState)
        services().setCurrentStagePlayState(1);
    callPreplanByNumber(cue, 2);
}

bool OvVideoProtocol::stopStageProgram(int selector)
{
    OvStageItem *stage = nullptr;
    if (selector == 0)
        stage = OvStageManager::instance()->currentStage();
    else if (selector == 1)
        stage = OvConsoleLibrary::realStage();
    else if (selector == 2)
        stage = OvConsoleLibrary::preeditStage();
    OvProgramItem *program = stage ? stage->currentProgram() : nullptr;
    if (!program)
        return true;
    OvControlLog::line(QStringLiteral("停止"));
    const QString programId = program->safeId();
    handOver([programId] {
        if (OvUserCallerImpl *caller = facade())
            caller->stopProgram(programId);
    });
    return true;
}

bool OvVideoProtocol::blackOutput(int code)
{
    bool black = false;
    if (code == 0)
        black = !OvVideoProtocolActions::setting("RT_BlackOutput");
    else if (code == off)
        black = false;
    else if (code == on)
        black = true;
    else
        return false;
    handOver([black] { OvUserOperations::shared()->setBlackOutput(black); });
    unsigned char buffer[bufferSize] = {};
    buffer[2] = 10;
    buffer[3] = 10;
    buffer[5] = static_cast<unsigned char>(0x10 + (black ? 1 : 0));
    return sendReply(buffer);
}

void OvVideoProtocol::toggleBlackOutput()
{
    const bool black = !OvVideoProtocolActions::setting("RT_BlackOutput");
    handOver([black] { OvUserOperations::shared()->setBlackOutput(black); });
}

void OvVideoProtocol::setOutputsOpen(int code)
{
    if (code != on && code != off)
        return;
    const bool open = code == on;
    handOver([open] {
        if (OvUserCallerImpl *caller = facade())
            caller->setAllMonitorsEnabled(open);
    });
}

bool OvVideoProtocol::shutdown()
{
    if (!OvCentralControlSettings::allowPowerOff()) {
        OvControlLog::line(QStringLiteral("关机 refused: %1 is off").arg(OvCentralControlSettings::allowPowerOffKey));
        return false;
    }
    const OvPowerControl::Permission permission = OvPowerControl::system()->canPowerOff();
    if (permission != OvPowerControl::Permission::Allowed) {
        OvControlLog::line(QStringLiteral("关机 refused: %1").arg(OvPowerControl::permissionText(permission)));
        return false;
    }
    OvControlLog::line(QStringLiteral("关机: the project is saved and closed, then the machine powers off"));
    handOver(&OvVideoProtocolActions::powerOffAfterProject);
    return true;
}

void OvVideoProtocol::stepVolume(bool up)
{
    const int volume = OvConfiger::instance()->getConfigInt(QStringLiteral("Volume"));
    OvControlLog::line(up ? QStringLiteral("音量加") : QStringLiteral("音量减"));
    const int stepped = qBound(volumeMin, volume + (up ? volumeStep : -volumeStep), volumeMax);
    handOver([stepped] {
        if (OvUserCallerImpl *caller = facade())
            caller->setGlobalVolume(stepped);
    });
}

void OvVideoProtocol::setMute(const Frame &f)
{
    const int code = f.at(5);
    bool mute = false;
    if (code == 0)
        mute = !OvVideoProtocolActions::setting("Mute");
    else if (code == on)
        mute = true;
    else if (code != off)
        return;
    OvControlLog::line(mute ? QStringLiteral("静音") : QStringLiteral("取消静音"));
    handOver([mute] { OvUserOperations::shared()->setGlobalMute(mute); });
    echo(f, {{5, code == on ? success : failure}});
}

void OvVideoProtocol::syncProjectToPeers()
{
    handOver([] { OvUserOperations::shared()->syncProjectToPeers(); });
}

bool OvVideoProtocol::openRecentProject(int number)
{
    const int index = number - 1;
    if (index >= 0 && index < OvProjectRecorder::instance()->recentProjects().size()) {
        m_recentWait->start(index, number, m_replyTo, projectOpenTimeoutMs);
        return true;
    }
    answerRecentProject(number, m_replyTo, false);
    return false;
}

void OvVideoProtocol::answerRecentProject(int number, const QByteArray &replyTo, bool opened)
{
    unsigned char buffer[bufferSize] = {};
    buffer[2] = static_cast<unsigned char>(number);
    buffer[3] = 10;
    buffer[5] = opened ? success : failure;
    sendReplyTo(buffer, replyTo);
}

int OvVideoProtocol::pendingProjectOpenings() const
{
    return m_recentWait->pending();
}
