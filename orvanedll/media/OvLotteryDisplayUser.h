#pragma once
// What a prize draw needs of a party that shows it: which of its pictures it
// shows (0 the draw, 1 the current prize's winners, 2 all winners), the size
// it is shown at on its canvas, and a way to take the draw's picture at that
// size whole. Lottery program files are such users.
#include <QSize>

class OvLotteryDisplayUser
{
public:
    virtual ~OvLotteryDisplayUser() = default;
    virtual int lotteryDisplayMode() const = 0;
    // The shown size on the canvas; invalid when it is not placed.
    virtual QSize lotteryShownSize() const = 0;
    // The picture now has this size: the whole of it is the source shown.
    virtual void showLotteryPictureOf(QSize size) = 0;
};
