#pragma once
// The project entry a host program or a script reaches by name in the loaded
// library, without linking to it: one command with one argument, answered
// with a short text.
//   "setting"  "<key>=<value>"  writes a setting ("true"/"false" as bools)
//   "create"   main path        makes a new project there
//   "save"                      saves the open project ("true"/"false")
//   "open"     main path        opens a project file ("true"/"false")
//   "image"    GUID             keeps a small picture under the GUID
//   "media"    picture path     adds the picture to the first media library
//   "backup"                    writes the crash copy now ("true"/"false")
//   "digest"                    the MD5 of the open project's root pack
//   "state"                     "loading", "closing" or "receiving" (a
//                               project from a peer is being opened or
//                               waits to be) while a project changes;
//                               "open" or "none" otherwise
// Returns 0 when the command ran, -1 for an unknown one. Main thread only.
extern "C" int OvProjectHostCommand(const char *command, const char *argument, char *answer, int answerSize);
