#pragma once
// What the external-control commands do, one function per command of the
// table, each acting through the user-operation facade, the command
// framework, the models and the settings. A missing target (no work-mode
// stage, no current program, no selection, no active group, no pre-plan)
// makes an action do nothing and a reading give -1. Main thread only.
#include <QList>
#include <QString>

#include <utility>

class OvPrePlanMediaItem;
class OvProgramFileItem;
class OvRenderEffectObj;
class OvStageItem;

class OvExternalControlActions
{
public:
    // Bus message that makes the pre-plan group panel select a row.
    enum { SelectGroupRowMessage = 1704, UpdateMenuCommand = 1028 };

    static bool realMode();
    static QString workModeStageGuid();
    static OvStageItem *workModeStage();
    static int settingInt(const char *key);
    static int settingBool(const char *key);

    static void playPauseStages(bool play);
    static int stagePlaying();
    static void stopStages();
    static void setVolume(int volume);
    static void setMute(bool mute);
    static void selectNextFile();
    static void playPauseSelectedFile(bool play);
    static int selectedFilePlaying();
    static void preeditToOutput();
    static void switchWorkMode();
    static void openColourKey(const QString &key);
    static void runUpdate();
    static void setLock(bool lock);
    static void setBlackOutput(bool black);

    // The render effects of the type on the current program, first of each
    // file, in layer and file order.
    using EffectHit = std::pair<OvProgramFileItem *, OvRenderEffectObj *>;
    static QList<EffectHit> effectWalk(int type);
    static void enableEffects(int type, bool enable);
    static int effectEnabled(int type);
    static int effectFrequency(int type);
    static void setEffectFrequency(int type, int value);

    static void stepGroup(int step);
    static OvPrePlanMediaItem *currentPreplan();
    static void openSiblingPreplan(int step);
    static void openGroupChild(int n);
    // Opens the pre-plan on the work-mode stage; nothing without the stage.
    static void openPreplan(OvPrePlanMediaItem *prePlan);

private:
    static int frequencyOf(int type, OvRenderEffectObj *effect, bool *found);
};
