#pragma once
// The prize draws a remote client reads and starts: the lottery items of
// the media library that program files use, whether one of them is on an
// output program, and the state value the client is told (5 the current
// prize has no place left, else 4 nobody is left to draw, else the draw's
// phase: 0 idle, 1 speeding up, 2 rolling, 3 slowing down).
#include <QList>

class OvLotteryMediaItem;

class OvRemoteLottery
{
public:
    static constexpr int none = -1;

    // The library's lottery items that some program file shows (that hold a
    // core object of the player), in the library's order.
    static QList<OvLotteryMediaItem *> inUse();
    // Whether a program file of an output program shows the draw.
    static bool isOnOutput(const OvLotteryMediaItem *lottery);
    static int stateOf(const OvLotteryMediaItem *lottery);
    // The state of the first draw in use on output; `none` without one.
    static int stateOnOutput();
    // Starts or stops every draw in use, once each, as the panel's pick
    // does; the answer of the first on output (-2 taken, 4 nobody left, 5
    // no place left), `none` without one.
    static int toggleAll();
};
