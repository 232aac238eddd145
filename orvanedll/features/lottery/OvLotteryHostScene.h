#pragma once
// The prize draw's scene for the test host: a draw of a folder of photos in
// the library, placed on the work page's stage and played by the real
// player core; its program file selected on the canvas binds the prize-draw
// panel, which xdotool then drives (pick and stop, a second prize, give-up,
// reset answered No, the records export through its folder dialog), and the
// library item's "抽奖" editor (a reset agreed then Cancel; a folder
// imported, a prize added, Ok). A second station follows the draw's records
// and setting. Shots of the panel's states and the editor's tabs are kept.
#include <QString>

class OvMediaLibWidget;

namespace OvLotteryHostScene {

// Known commands start with "lottery"; *known says whether it was one.
QString run(OvMediaLibWidget *panel, const QString &command, const QString &argument, bool *known);

} // namespace OvLotteryHostScene
