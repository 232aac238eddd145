#pragma once
// The pre-plan group panel's entry for a host program or a script that
// drives the work page's panel by name in the loaded library (scene checks),
// without linking to it: one command with one argument, answered with a
// short text. Rows are counted from 0.
//   "add"                    clicks the add button
//   "preplan"   name         adds a pre-plan of one empty program to the
//                            current group, as a project's loading does
//   "choose"    "<row>"      makes the row current
//   "rename"    "<row>|<name>" opens the row's rename editor from its menu
//                            entry and types the name and Enter with the
//                            display's keyboard tool
//   "drag"      "<pre-plan>|<row>" drags the named pre-plan's tile of the
//                            shown page onto the row with the display's
//                            pointer tool; answers the pre-plan's group then
//   "state"                  "rows=<name>,<name>... current=<row>
//                            shown=<pre-plan>,<pre-plan>..."
//   "shot"      png path     saves the panel
//   "quit"                   closes the panel's window
// Returns 0 when the command ran, -1 for an unknown one. Main thread only.
extern "C" int OvPrePlanGroupHostCommand(const char *command, const char *argument, char *answer, int answerSize);
