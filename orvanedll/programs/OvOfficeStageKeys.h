#pragma once
// The page keys of the office items on the real stage: Page Up and Page
// Down (and the arrow keys while "OfficeUltraTurning" is on) turn the pages
// of every office document the stage shows at its programs' positions, and
// Alt+P starts or stops its presentations. The stage area names the stage's
// programs; until it does there is nothing on the stage to turn.
#include <QList>

#include <functional>

class OvMediaItemBase;
class OvProgramItem;
class OvShortCutManager;

class OvOfficeStageKeys
{
public:
    using ProgramSource = std::function<QList<OvProgramItem *>()>;
    static constexpr unsigned long officeMask = 0xe040;
    static constexpr unsigned long presentationMask = 0x40;

    // The programs of the real stage, in stage order (empty: none).
    static void setStagePrograms(ProgramSource source);
    static QList<OvProgramItem *> stagePrograms();

    // The media items of the files of the kinds in the mask that are active
    // at their program's position, each once, in order of first appearance.
    static QList<OvMediaItemBase *> itemsOnStage(const QList<OvProgramItem *> &programs, unsigned long typeMask);

    static int nextPageOnStage();
    static int previousPageOnStage();
    static int playPauseOnStage();

    // "Up", "Down", "Left", "Right", "Alt+P", "PageUp", "PageDown".
    static void registerShortcuts(OvShortCutManager *manager);
};
