#pragma once
// The library's by-name entry with which the test host and scripts drive the
// plan dialogs as a person would, with the display's pointer and keys
// (xdotool):
//   "playlist" "<media>,<media>,...|<enter>/<leave>,..."
//                          runs the media library's add-play-list entry
//                          (1395); in the dialog clicks each media row of
//                          that name and ">>", then for each play row picks
//                          its enter and leave effect from the combos, and
//                          presses Ok; "rows=<n> effects=<e>/<l>,..."
//   "playlists"            the play-list group's items:
//                          "<name>:<media>@<enter>/<leave>;...|..."
//   "reopen"   "<name>"    the play list's settings from its tile (the
//                          play-list tab must show); the rows as the dialog
//                          shows them "<column 1>@<enter>/<leave>;...", then
//                          Cancel
//   "play"     "<name>"    places the play list on the current program and
//                          follows the player core's list through its files:
//                          "files=<n> reached=<last index>"
//   "saveplan" "<name>"    the program editor's save-as-pre-plan action into
//                          the first pre-plan group; reads the dialog's
//                          suggestions, types the name, presses Ok:
//                          "title=<t> suggestions=<a,b> made=<n>"
//   "newproject" "<folder>|<name>"  Ctrl+N on the main window; types the name
//                          and folder and presses Ok; once the new project
//                          is open at <folder>/<name>.y4 saves it:
//                          "typed open=<0|1> file=<0|1>"
//   "save"                 saves the open project ("true"/"false")
//   "quit"                 closes the main window once the answers are out
// Answers 0 for a known command, -1 for an unknown one. Main thread only.
extern "C" __attribute__((visibility("default"))) int OvPlanDialogsHostCommand(const char *command,
                                                                               const char *argument, char *answer,
                                                                               int answerSize);
