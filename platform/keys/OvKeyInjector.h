#pragma once
// Presses a key in this program: a key press and a key release go to the
// widget that has the keyboard focus in this program's active window. No
// other program sees them. Main thread only.
#include <Qt>

class OvKeyInjector
{
public:
    // False when no widget of this program has the focus.
    static bool injectKey(Qt::Key key);
};
