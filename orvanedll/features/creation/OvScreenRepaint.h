#pragma once
// Lets the windows that a closed pick window uncovered draw themselves
// again before the screen is read: the X server tells them of the uncovered
// area only after a round trip, and this program's own windows repaint in
// its event loop. Input events wait meanwhile.
void waitForScreenRepaint();
