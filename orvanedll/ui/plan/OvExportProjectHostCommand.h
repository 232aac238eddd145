#pragma once
// The library's by-name entry with which the test host and scripts pack the
// open project as a person would, with the display's pointer and keys:
//   "export"  "<folder>|<name>|<0|1>"  runs the pack menu command; in the
//                          dialog types the name and the folder, chooses
//                          used (0) or all (1) media, presses Ok, waits for
//                          the end and presses Ok again; answers "packed
//                          <project folder>" with the end text, or
//                          "refused <box text>" when a box refused it
//   "shot"    "<png>"      saves the next export dialog's picture there
//   "quit"                 closes the main window once the answers are out
// Answers 0 for a known command, -1 for an unknown one. Main thread only.
extern "C" {
int OvExportProjectHostCommand(const char *command, const char *argument, char *answer, int answerSize);
}
