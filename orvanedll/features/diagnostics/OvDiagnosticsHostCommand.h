#pragma once
// The library's by-name entry with which the test host and scripts drive
// the automatic testing dialog as a person would, with the display's pointer
// and keys (xdotool):
//   "open"                  runs the diagnostics menu's "自动化测试" (1858);
//                           "shown=<0|1> content=<class of the dock's body>"
//   "folder" "<path>"       types the media folder; "exists=<0|1>"
//   "tick"   "<a,b,...>"    clicks the named check boxes (operations' or the
//                           groups' "all" boxes, by object name; "all"
//                           presses "全选"); "ticked=<n> of <operations ticked>"
//   "interval" "<ms>"       types the interval; "interval=<ms>"
//   "start" / "stop"        clicks the button; "running=<0|1>"
//   "run"    "<ms>"         lets the test run that long, watching the event
//                           loop; "ticks=<n> stall-max=<ms> rss-start=<kB>
//                           rss-end=<kB> stalled-after=<log line>" (rss-start
//                           half way through; the line the longest
//                           stall followed; rss-minute=<kB> after the first
//                           minute, -1 in a shorter run, rss-peak=<kB>,
//                           anon-minute=<kB> anon-end=<kB>: the same without
//                           mapped files and buffers shared with the X server)
//   "log"    "<file>"       writes every log line of the last run into the
//                           file, with a "~ resident <kB> kB anonymous
//                           <kB> kB" line each second (every tenth one
//                           followed by how many media, pre-plans,
//                           outputs, screens and program files the project
//                           holds and the heap's bytes in use and taken);
//                           "lines=<n>"
//   "count"  "<a|b|...>"    the log lines of the last run holding each text,
//                           "a=<n> b=<n>"
//   "shot"   "<file>"       saves a picture of the dock; "saved=<0|1> <w>x<h>"
//   "status"                the status bar's load figures after two and a
//                           half seconds: "<CPU>|<memory>|<video memory>|<disk>"
//   "quit"                  closes the main window once the answers are out
//   "state"                 this station's black output and work mode, as a
//                           station following a tester's shows them:
//                           "black=<0|1> real=<0|1>"
//   "idle"   "<ms>"         lets the program run that long; the state
//   "follow" "<ms>[:<quiet ms>]"
//                           watches the state until it has stayed a while
//                           (8 s) after a change, or the bound passed;
//                           "changes=<n> black=<0|1> real=<0|1>"
// Answers 0 for a known command, -1 for an unknown one. Main thread only.
extern "C" __attribute__((visibility("default"))) int OvDiagnosticsHostCommand(const char *command, const char *argument,
                                                                               char *answer, int answerSize);
