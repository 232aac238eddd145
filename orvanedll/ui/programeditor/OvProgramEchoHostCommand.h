#pragma once
// The echo window's entry for a host program or a script that checks the
// work page by name in the loaded library, without linking to it: one
// command with one argument, answered with a short text.
//   "state"               "stage=<name|none> regions=<n> shown=<0|1>
//                         view=<x>,<y>,<w>x<h>" (the view on the desktop)
//   "shot"   png path     waits up to 10 s for a picture in the view, then
//                         saves the view's part of the screen; answers
//                         "<path> <w>x<h> lit=<pixels not black>"
// Returns 0 when the command ran, -1 for an unknown one. Main thread only.
extern "C" int OvProgramEchoHostCommand(const char *command, const char *argument, char *answer, int answerSize);
