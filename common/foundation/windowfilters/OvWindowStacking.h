#pragma once
// Keeping a window above the others, or letting it go back among them,
// without making its native window again.
class QWidget;

namespace OvWindowStacking {

// Sets or clears the window's stays-on-top hint in place. Setting a hint
// through QWidget::setWindowFlags destroys the native window and makes a
// new one; whatever presents into the old one (the player core draws into
// an output window's X window itself) would lose it, and a window hidden by
// the change stays hidden. A window not made yet only takes the flag.
void setStaysOnTop(QWidget *window, bool onTop);

} // namespace OvWindowStacking
