#pragma once
// The media library panel's entry for a host program or a script that
// drives the work page by name in the loaded library (scene checks),
// without linking to it: one command with one argument, answered with a
// short text.
//   "generate"  "<clip>|<file>|..."  fills the open project's library through
//                            the media commands: every file in the media
//                            group, a user tab "标签1" with the clip, a play
//                            list of the clip and two pre-plans; answers
//                            the panel's pages as "<name>:<group type>" 
//   "second"                 opens a second panel in a window of its own
//   "filter"    "<mask>"     clicks the work page's filter button of that
//                            media-type mask (decimal)
//   "slider"    "<step>"     moves the work page's size slider to the step
//   "addfolderbykeys" "<folder>[|<file>]"  once the file exists (at once
//                            without one), runs the panel's folder import
//                            and types the folder into its chooser with
//                            xdotool; answers "imported=<n>", the library's
//                            items under it
//   "view"      "list"|"grid" clicks the bottom bar's list or grid switch
//   "choose"    group name   chooses the group in the work page's group list
//   "state"                  "group=<name> filter=<mask> mode=<1|2>
//                            rows=<n> placed=<n> tile=<w>x<h> second=<w>x<h>
//                            step=<n> pages=<n>"
//   "shot"      png path     saves the work page's panel
//   "secondshot" png path    saves the second panel
// Returns 0 when the command ran, -1 for an unknown one. Main thread only.
extern "C" int OvMediaLibHostCommand(const char *command, const char *argument, char *answer, int answerSize);
