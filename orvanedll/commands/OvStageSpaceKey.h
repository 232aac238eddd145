#pragma once
// The Space key plays or pauses the stages the operator works on: the real
// output and W6 real stages in real mode, else the pre-edit and W6 preview
// stages, on every station through the stage play control. Registered with
// the shortcut manager when the main window is initialised. Main thread.
#include "command/OvCommandTypes.h"

class OvShortCutManager;

class OvStageSpaceKey
{
public:
    static void registerShortcut(OvShortCutManager *manager);
    // The command the key runs now: pause when the stage's first program
    // plays, else play, with the pre-edit files' cores renewed first; null
    // when the stage has no program.
    static OvCMD::CommandPtr toggleCommand();
    // Runs it.
    static void toggle();
};
