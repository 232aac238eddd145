#pragma once
// The W6 processor as the programs drive it: windows opened, changed,
// reordered and closed by mode (0 real, 1 preview), playback started and
// paused, and changes applied.
#include "w6/W6WindowRecord.h"

class W6Device
{
public:
    virtual ~W6Device() = default;
    virtual void openWindow(int mode, const W6WindowRecord &record) = 0;
    virtual void setWindowProperty(int mode, const W6WindowRecord &record) = 0;
    virtual void setWindowOrder(int mode, int first, int second) = 0;
    virtual void closeWindow(int mode, int index) = 0;
    virtual void play() = 0;
    virtual void pause() = 0;
    virtual void apply(int what) = 0;
};
