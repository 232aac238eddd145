#pragma once
// The program editing area's entry for a host program or a script that
// drives the work page by name in the loaded library (start-up and scene
// checks), without linking to it: one command with one argument, answered
// with a short text.
//   "outputs"   "<count>"    loads that many 1920 x 1080 outputs side by side
//                            as a project's layout does, each with a screen
//                            over it; answers the real stage editor's frame
//                            names
//   "clip"      clip path    places the clip full size on a program of the
//                            current stage and announces the new file (1259);
//                            answers, once it plays, its rectangle's name
//                            and border
//   "select"                 selects the placed clip's rectangle
//   "autofill"               runs the editor's auto fill; answers the clip's
//                            area "x1,y1,...,x4,y4"
//   "workmode"  "0" or "1"   sets the work mode through the facade
//   "forbid"    "true"/"false"  "BlackForbidEdit" through the facade
//   "black"     "0" or "1"   the black output through the facade; waits
//                            until the editing area follows
//   "replace"                posts the clip's media to replace the selection
//                            (1282)
//   "state"                  "page=<black|editor> stage=<name>
//                            mode=<real|pre> blackButton=<0|1>"
// The outputs' windows and the note on the stage: OvOutputsHostScene.
// The drop scene (OvProgramEditDropScene), on a program of its own:
//   "program"                an empty program shown on the current stage
//   "canvas"    "<w>x<h>"    the canvas size, all of it in view
//   "library"   clip path    the clip as an item of the media library
//   "drag"      "<i>|<x>|<y>"  drags library clip i from a small source
//                            window to canvas point (x, y) with xdotool;
//                            answers "drags=<n> files=<n> name@area core=area"
//   "lock"      "0" or "1"   the lock through the facade
//   "current"   "<i>"        file i of the program becomes the current rect
//   "keys"      xdotool keys typed on the editing area; answers the posted
//                            command ids and the files
//   "mainkv"    name         a main KV bound to the red key through its menu
//   "menushot"  "<png>|<x>|<y>"  the canvas menu over canvas point (x, y),
//                            the screen saved
//   "files"                  the program's files as "drag" answers them
//   "hit"       "<x>|<y>"    per file "hit" or "miss" at canvas point (x, y)
//                            and whether its rect is edited, visible and
//                            bordered
//   "quit"                   closes the main window (the host ends)
// The effects scene (OvEffectsHostScene), on the current program:
//   "effectgroup"            the library's effect items "type:name,..."
//   "place"     "<name>|<w>|<h>"  the library clip of that name placed at
//                            (0, 0) through the facade; answers once it plays
//   "effect"    "<type>|<key>=<value>,..."  the type's effect added to the
//                            placed clip when it has none, then modified to
//                            the values; answers what its effects give the core
//   "cover"     "<x>_<y>,..."  the clip's cover becomes that polygon (of a
//                            1920 x 1080 space)
//   "effects"                the clip's effects as "effect" answers them
//   "capture"   png path     the core's composition of the clip's area
//   "matteAt"   "<x>|<y>"    the colour the composition shows at that point
//                            of the clip's area keyed by the clip's matte;
//                            answers the colour and the clip's effects
//   "save"                   saves the project through the facade
//   "reopen"                 closes the project and opens it again
//   "dragEffect" "<type>"    drags that effect's item from the media library
//                            panel onto the placed clip with xdotool; answers
//                            "frames=<type>:<bound>,... effects=..."
//   "clickFrame" "<type>|<enable|restore|delete>"  clicks that button of the
//                            page's frame of the effect with xdotool; answers
//                            the clip's effects
// The colour scene (OvColourPickHostScene), on the effects scene's file:
//   "paintWindow" "<#rrggbb>|<x>|<y>|<w>|<h>"  a window of that colour shown
//   "pickColour" "<type>|<x>|<y>"  the shown panel's pipette clicked and the
//                            colour under the point picked with xdotool;
//                            answers the colour text and the effect's values
//   "borderPanel" "<colour>|<width>"  the shown border panel's width and
//                            colour text set; answers the border's values
// Returns 0 when the command ran, -1 for an unknown one. Main thread only.
extern "C" int OvProgramEditHostCommand(const char *command, const char *argument, char *answer, int answerSize);
