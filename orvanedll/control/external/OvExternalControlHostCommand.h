#pragma once
// External control's entry for a host program or a script that checks the
// OSC and Art-Net inputs in the loaded library by name (scene checks),
// without linking to it: one command with one argument, answered with a
// short text.
//   "state"                  "osc=<port> dmx=<port> volume=<n> black=<0|1>
//                            real=<0|1> shown=<pre-plan> group=<name>/<n>
//                            idle=<0|1> ltc=.. tc=.. stage=..", the ports
//                            0 while closed, shown
//                            the pre-plan the output shows ("none"), group
//                            the active pre-plan group and its number of
//                            children, idle whether no switch runs
//   "realmode"               switches to the real-time work mode; the state
//   "wait"      "<text>|<ms>" turns the event loop until the state holds the
//                            text or the time is up; the state then
//   "setting"   "<key>|<value>" writes the setting through the one
//                            system-setting command, as the settings dialog
//                            does; "posted"
//   "bind-osc"  "<id>|<address>" binds the command to the address and saves
//                            the OSC bindings file, as the mapping editor
//                            does when it closes; "saved" or "not saved"
//   "bind-dmx"  "<id>|<channel>" the same for a DMX channel (0-based)
// and the time-code steps of OvTimeCodeHostSteps and the MIDI steps of
// OvMidiHostSteps (their parts of the state there too).
// Returns 0 when the command ran, -1 for an unknown one. Main thread only.
extern "C" __attribute__((visibility("default"))) int OvExternalControlHostCommand(const char *command,
                                                                                   const char *argument,
                                                                                   char *answer, int answerSize);
