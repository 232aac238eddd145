#pragma once
// The host driver's pictures of the slider and spin-box panels: each
// panel's effect given to the effects scene's placed file in turn, its frame
// unfolded and scrolled into view on the program-file page, the screen as
// the X server shows it saved for a person to look at, and the panel
// checked as that person would: every text whole, every control inside its
// panel, the panel inside the page's width, and the Tab key (pressed on the display)
// walking every control of the panel in the order the rows stand. The
// effect is removed again before the next. Main thread only.
#include <QString>

class OvPanelShotsHostScene
{
public:
    // "<path prefix>": the pictures saved as <prefix><type>.png; answers
    // "saved=<n> missing=<types> cut=<...> outside=<...> untabbed=<...>
    // scrolled=<...>", each list of "<type>:<control>" (scrolled: of
    // "<type>:<panel width>><page width>") empty when nothing was found.
    static QString shoot(const QString &prefix);
};
