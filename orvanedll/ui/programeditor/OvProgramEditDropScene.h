#pragma once
// The host driver's drop scene: media dragged with a real pointer (xdotool
// on the display) from a small drag-source window onto the editing area's
// canvas, the canvas keys pressed on the window, and the canvas menu shown
// for a picture. Its commands (see OvProgramEditHostCommand.h) answer short
// texts. Main thread only.
#include <QString>

class OvProgramEditWidget;

class OvProgramEditDropScene
{
public:
    // Runs the command; `known` false when it is none of the scene's.
    static QString run(OvProgramEditWidget *edit, const QString &command, const QString &argument, bool *known);
};
