#pragma once
// The library's by-name entry with which the test host and scripts drive
// the output's push stream as a person would, with the display's pointer and
// keys (xdotool):
//   "dialog"  "<address>"  runs the push-stream menu command; in the dialog
//                          types the address, picks the first output, ticks
//                          the switch and presses Ok; answers "closed" when
//                          Ok closed the dialog, or "refused" when it stayed
//                          open (it is then cancelled)
//   "wait"    "<state>|<ms>" waits for the output's push to reach the state;
//                          "state=<n>"
//   "box"     "<ms>"       waits for the failure box to show and close by
//                          itself (the host's answerer of dialogs is kept
//                          from it from the first command on);
//                          "shown=<0|1> closed-after=<ms, -1 while open>"
//   "turn"    "<ms>"       lets the events run that long; "state=<n>"
//   "save"                 saves the open project ("true"/"false")
//   "close"                closes the project; "closed state=<n> ms=<n>"
//   "quit"                 closes the main window once the answers are out
// Answers 0 for a known command, -1 for an unknown one. Main thread only.
extern "C" __attribute__((visibility("default"))) int OvPushStreamHostCommand(const char *command, const char *argument,
                                                                              char *answer, int answerSize);
