#pragma once
// The host driver's cover scene: the cover panel of the effects scene's
// placed file worked with the display's pointer and keys, as an operator
// works it: a vertex of the drawn shape dragged in the mask editor (also
// with the button let go outside the window) and the reverse button
// clicked. Each command answers
// the file's cover shape as its record keeps it. Main thread only.
#include <QString>

class OvCoverHostScene
{
public:
    // Runs the command; `known` false when it is none of the scene's.
    static QString run(const QString &command, const QString &argument, bool *known);
};
