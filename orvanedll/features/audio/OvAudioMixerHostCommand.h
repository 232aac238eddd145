#pragma once
// The sound-card mixer's entry with which the test host and scripts drive
// the sound of a placed file as a person would, with the display's pointer
// and keys (xdotool) on the program-file page that shows it:
//   "slot"    "<n>|<device name>"  slot n names that device, through the
//                           system-setting facade as the audio page stores
//                           it; "slot=<n> device=<index> channels=<n>"
//   "card"    "<n>"         the page's sound-card box picks slot n;
//                           "card=<n>"
//   "map"     "<row>,<column>;..."  the page's channel button opens the
//                           channel dialog; those cells (1-based) are
//                           clicked and Ok pressed; "bits=<0|1...>"
//   "mute"    "0" or "1"    the global mute through the facade
//   "until"   "<path>|<ms>" waits until the file exists (the scene's
//                           recordings are done); "found" or "timed out"
//   "levels"  "<ms>"        waits for the echo window's level bars to rise;
//                           "bars=<pixels>,<pixels>"
//   "quit"                  closes the main window once the answers are out
// Answers 0 for a known command, -1 for an unknown one. Main thread only.
extern "C" __attribute__((visibility("default"))) int OvAudioMixerHostCommand(const char *command, const char *argument,
                                                                              char *answer, int answerSize);
