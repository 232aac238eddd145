#pragma once
// The library's by-name entry with which the test host and scripts drive
// the widget inspector and the player test as a person would, with the
// display's pointer and keys (xdotool), and read the status bar's load
// figures over time:
//   "open"                runs the diagnostics menu's "QSPY" (1860);
//                         "shown=<0|1> listening=<0|1> button=<x,y,w,h>
//                         input=<x,y,w,h;...>" (the overlay's input area)
//   "capture"             clicks the capture button; "capturing=<0|1>
//                         caption=<text>"
//   "drag"   "<dx,dy>"    drags the button by that much; "capturing=<0|1>
//                         button=<x,y>"
//   "report" "<name>"     a test client connects to the inspector, reads
//                         what it is sent first, and reports the rectangle
//                         of the visible widget whose object name starts
//                         with <name> (the main window's central widget
//                         without one); "first=<true|false|none>
//                         reported=<x,y,w,h> outlined=<text or none>"
//   "hover"  "<name>"     moves the pointer over a quarter of the way into
//                         the widget named as for "report", for the
//                         program's own inspector client to report what lies
//                         there; "pointer=<x,y> outlined=<x,y,w,h or none>
//                         class=<reported class name>"
//   "shot"   "<file>"     saves the whole screen; "saved=<0|1> red=<pixels
//                         of the outline's red on the reported rectangle>"
//   "through"             clicks the main window's centre beside the
//                         button; "pressed=<class of the top-level window
//                         the press reached>"
//   "player" "<file>"     runs "播放器测试" (1862), types the file and
//                         clicks play; "open=<0|1> state=<player state>
//                         position=<ms>" a second and a half later
//   "framed" "<file>"     saves the video area as the screen shows it;
//                         "saved=<0|1> lit=<percent of pixels not black>"
//   "pause" / "stop"      clicks the button; "open=<0|1>
//                         moved=<ms the position moved in half a second>"
//   "mark"                "now=<ms since the epoch>", answered at once (a
//                         scene starts its load when it reads this)
//   "load"   "<seconds>"  reads the status bar's processor figure once a
//                         second that long; "<ms since the epoch>:<figure>"
//                         for each, joined by ","
//   "quit"                closes the main window once the answers are out
// Answers 0 for a known command, -1 for an unknown one. Main thread only.
extern "C" __attribute__((visibility("default"))) int OvDiagnosticToolsHostCommand(const char *command, const char *argument,
                                                                             char *answer, int answerSize);
