#pragma once
// The W6 processor as the programs drive it: windows opened, changed,
// reordered and closed by mode (0 real, 1 preview), playback started and
// paused, port settings sent, and changes applied; and the cards it holds,
// read on connection.
#include "w6/W6WindowRecord.h"

#include <QByteArray>
#include <QList>

#include <memory>

struct st_W6CardInfoStru;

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
    // One port's parameter block: 48 bytes for an input port, 88 for an
    // output port (st_W6InputPortInfo::block, st_W6OutputPortInfo::block).
    // It takes effect with apply (mask 4 inputs, 2 outputs).
    virtual void setInputPort(int card, int port, const QByteArray &block) { (void)card, (void)port, (void)block; }
    virtual void setOutputPort(int card, int port, const QByteArray &block) { (void)card, (void)port, (void)block; }
};
