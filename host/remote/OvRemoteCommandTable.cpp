#include "OvRemoteCommandTable.h"

#include <QHash>

namespace {
constexpr int all = OvRemoteCommandTable::everyMode;

const OvRemoteCommand kCommands[] = {
    {"Authentication", true, true, all},
    {"LoginMode", false, false, all},
    {"HeartBeat", false, false, all},
    // Schedule, lottery and log.
    {"GetSchedule", false, false, all},
    {"GetLotteryState", false, false, all},
    {"UpdateLottery", false, false, all},
    {"WriteLog", false, false, all},
    // Playback and pre-plans.
    {"AddPreplan", false, false, all},
    {"PlayPrePlan", false, false, all},
    {"IndexInvokePrePlan", false, false, all},
    {"UpdatePrePlan", false, false, all},
    {"GetPrePlanUsingMark", false, false, all},
    {"Play", false, false, all},
    {"Pause", false, false, all},
    {"Stop", false, false, all},
    {"Mute", false, false, all},
    {"Volume", false, false, all},
    // Pages, black screen, outputs and modes.
    {"NextPage", false, false, all},
    {"PrevPage", false, false, all},
    {"BlackScreen", false, false, all},
    {"GetBlackScreen", false, false, all},
    {"UpdateBlackScreen", false, false, all},
    {"CopyOutPutToEdit", false, false, all},
    {"OutPutToEchoWindow", false, false, all},
    {"GetPretidingMode", false, false, all},
    {"PretidingModeChanged", false, false, all},
    {"UpdateStateChanged", false, false, all},
    {"GetUserMode", false, false, all},
    {"UpdateUserMode", false, false, all},
    {"ProjectInfo", false, false, all},
    // Media libraries and modules.
    {"GetMediaLibs", false, false, all},
    {"GetModuleList", false, false, all},
    // Screens and central control.
    {"Monitors", false, false, all},
    {"UpdateScreenList", false, false, all},
    {"GetMaxTexture", false, false, all},
    {"ExcuteCentreControlCommand", false, false, all},
    {"GetCentreControlPublicConfiger", false, false, all},
    // Program files on the canvas.
    {"DropFile", false, false, all},
    {"DeleteProgFile", false, false, all},
    {"ClearFileOnCanvas", false, false, all},
    {"FilePositionChanged", false, false, all},
    {"GetCurSelectFile", false, false, all},
    {"SetCurSelectFile", false, false, all},
    {"GetProgFileMute", false, false, all},
    {"SetProgFileMute", false, false, all},
    {"GetProgFilePlayState", false, false, all},
    {"SetProgFilePlayState", false, false, all},
    {"GetProgFileVolume", false, false, all},
    {"SetProgFileVolume", false, false, all},
    {"ProgFileSeek", false, false, all},
    {"LayerAdjust", false, false, all},
    {"UpdateProgFileList", false, false, all},
    // Canvas view, thumbnails and browsers.
    {"CanvasScaleChanged", false, false, all},
    {"CanvasViewArea", false, false, all},
    {"GetViewCanvasInfo", false, false, all},
    {"GetThumbnail", false, false, all},
    {"SetBrowserUrl", false, false, all},
};

const QHash<QString, const OvRemoteCommand *> &byRequestName()
{
    static const QHash<QString, const OvRemoteCommand *> index = [] {
        QHash<QString, const OvRemoteCommand *> made;
        for (const OvRemoteCommand &command : kCommands)
            made.insert(QStringLiteral("OrvaneMsg_") + QLatin1String(command.name), &command);
        return made;
    }();
    return index;
}
} // namespace

const OvRemoteCommand *OvRemoteCommandTable::find(const QString &requestName)
{
    return byRequestName().value(requestName, nullptr);
}

int OvRemoteCommandTable::size()
{
    return int(sizeof kCommands / sizeof kCommands[0]);
}

const OvRemoteCommand &OvRemoteCommandTable::at(int index)
{
    return kCommands[index];
}
