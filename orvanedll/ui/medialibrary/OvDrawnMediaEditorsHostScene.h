#pragma once
// The scenes of the editors of the drawn media for the test host: a word-art,
// an analogue-clock or a spreadsheet item in the library, placed on the
// work page's stage and played by the real player core, its dialog opened
// from the item's display widget and driven by xdotool ("幻彩字设置" with
// Apply then Cancel, "模拟时钟" with new hand colours, "Excel设置" with a
// page height and scroll mode), shots of each dialog kept, and the frames
// the core holds read back.
#include <QString>

class OvMediaLibWidget;

namespace OvDrawnMediaEditorsHostScene {

// Known commands start with "wordart", "clock" or "sheet"; *known says
// whether it was one.
QString run(OvMediaLibWidget *panel, const QString &command, const QString &argument, bool *known);

} // namespace OvDrawnMediaEditorsHostScene
