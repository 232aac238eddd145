#pragma once
// The host driver's colour scene: colours of the effects scene's placed
// file chosen in the colour panels of the program-file page as an operator
// chooses them: a window painted one colour beside the work page, the
// pipette of a shown colour panel clicked with the display's pointer and
// the colour picked from that window in the pick window, and the border
// panel's width and colour text set. Main thread only.
#include <QString>

class OvColourPickHostScene
{
public:
    // Runs the command; `known` false when it is none of the scene's.
    static QString run(const QString &command, const QString &argument, bool *known);
};
