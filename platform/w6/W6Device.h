#pragma once
// The W6 processor as the programs drive it: windows opened, changed,
// reordered and closed by mode (0 real, 1 preview), playback started and
// paused, and changes applied; and the cards it holds, read on connection.
#include "w6/W6WindowRecord.h"

#include <QList>

#include <memory>

struct st_W6CardInfoStru;
struct st_W6Port;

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
    // Every card of the processor with its ports, input and output cards
    // alike (told apart by their type); none when it cannot be read.
    virtual QList<std::shared_ptr<st_W6CardInfoStru>> readCards() { return {}; }
    // Sends one port's settings (kind 0 input, 1 output); with `save` the
    // processor also stores them.
    virtual void setPort(int kind, const st_W6Port &port, bool save) { (void)kind, (void)port, (void)save; }
};
