#pragma once
// The F7 key picks on every prize draw that a program file shows: it starts
// the draw when it is idle and stops it while it rolls, on every station
// through the pick command. Registered with the shortcut manager once the
// application is ready. Main thread.
class OvShortCutManager;

class MediaLotteryShortcut
{
public:
    static void registerShortcut(OvShortCutManager *manager);
    // Picks on each shown prize draw in the media library's order.
    static void pickShown();
};
