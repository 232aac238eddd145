#pragma once
// The host driver's commands about the outputs' windows (OvProgramEditHostCommand):
//   "hint"                   "shown" or "hidden": the note on the stage that
//                            says how to add an output
//   "addoutput" "<w>x<h>"    an output of that size bound to no display, as
//                            the add-output dialog's "无" row makes it, added
//                            through the AddMonitor command; answers its name
//   "windows"                per output "<name>@<x>,<y>,<w>x<h> <shown|hidden>"
//                            of its simulated monitor window, or "<name> none"
// Main thread only.
#include <QString>

class OvProgramEditWidget;

class OvOutputsHostScene
{
public:
    // `known` is false for a command of another scene.
    static QString run(OvProgramEditWidget *edit, const QString &command, const QString &argument, bool *known);

private:
    static QString addUnboundOutput(const QString &size);
    static QString windows();
};
