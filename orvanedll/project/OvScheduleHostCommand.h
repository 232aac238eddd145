#pragma once
// The timed-task entry a host program reaches by name in the loaded library,
// without linking to it: one command with one argument, answered with a
// short text.
//   "clock"    ISO date and time  the timed tasks' clock starts there and runs
//                                 on with the real one
//   "preplan"  "real" or "pre"    a pre-plan of what that stage shows, in the
//                                 first pre-plan group; its GUID
//   "task"     seconds            a daily task that far ahead on the clock for
//                                 the last pre-plan made, checking switched on;
//                                 "<time of day> checking=<0|1>"
//   "await"    firings            waits (up to 20 s of the clock past the
//                                 task's time) until the task has fired that
//                                 often and a file plays on the real stage;
//                                 "fired=<n> late=<ms after the time>"
//   "idle"     milliseconds       runs the event loop that long; "fired=<n>"
// Returns 0 when the command ran, -1 for an unknown one. Main thread only.
extern "C" int OvScheduleHostCommand(const char *command, const char *argument, char *answer, int answerSize);
