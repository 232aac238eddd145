#pragma once
// The W6 processor's device object as the function library hands it out
// (CreateW6Func): the link to the processor and every operation on it, in
// the library's slot order. The programs open, change, reorder and close
// device windows by mode and start and pause playback; the card model sends
// port parameter blocks (48 bytes an input port, 88 an output port) and has
// them applied by mask; the manager connects, reads, prepares the stages
// and sets the switch effect. Results are not examined.
#include "w6/W6WindowRecord.h"

#include <QByteArray>
#include <QList>

#include <array>
#include <cstdint>
#include <memory>

namespace W6 {
enum W6_WINDOW_MODE { RealWindows = 0, PreviewWindows = 1 };
enum W6_Play_Status { Stopped = 0, Playing = 1, Paused = 2 };
// What applyChanges takes effect on.
enum ApplyMask { OutputPorts = 2, InputPorts = 4, Windows = 8, Everything = 255 };
}

// The take's switch effect: no effect kind, its length in sixtieths of a
// second (milliseconds * 60 / 1000, truncated toward zero).
struct W6SwitchEffect
{
    std::int32_t effect = 0;
    std::int32_t frames = 0;

    static W6SwitchEffect fromLength(int milliseconds) { return {0, std::int32_t(milliseconds * 60 / 1000)}; }
};

class IUpdateAction;
struct st_W6CardInfoStru;

class IW6Func
{
public:
    using Address = std::array<int, 4>;
    static constexpr int hardwareInfoSize = 816;
    static constexpr int inputInfoSize = 320;

    virtual ~IW6Func() = default;
    virtual void connectSerial(int comPort, int baudRate) { (void)comPort, (void)baudRate; }            // 0
    virtual void connectNetwork(const int *device, const int *local, int port) { (void)device, (void)local, (void)port; } // 1
    virtual void setUpdateAction(IUpdateAction *receiver) { (void)receiver; }                           // 3
    virtual void readAllData() {}                                                                       // 4
    virtual void readHardwareInfo(unsigned char *info) { (void)info; }                                  // 7
    virtual int readDeviceInfo() { return 0; }                                                          // 8
    virtual void applyChanges(int mask) = 0;                                                            // 9
    virtual void setOutputPort(int card, int port, const QByteArray &block) { (void)card, (void)port, (void)block; } // 13
    virtual void setInputPort(int card, int port, const QByteArray &block) { (void)card, (void)port, (void)block; }  // 16
    virtual void openWindow(int mode, const W6WindowRecord &record) = 0;                                // 19
    virtual void changeWindowProperty(int mode, const W6WindowRecord &record) = 0;                      // 20
    virtual void updateWindowOrder(int mode, int first, int second) = 0;                                // 21
    virtual void closeWindow(int mode, int index) = 0;                                                  // 22
    virtual void prepareStage(int stage) { (void)stage; }                                               // 23
    virtual void setSwitchEffect(W6SwitchEffect effect) { (void)effect; }                               // 28
    virtual QByteArray inputPortInfo(int card, int port) { (void)card, (void)port; return QByteArray(inputInfoSize, 0); } // 35
    virtual void play() = 0;                                                                            // 37
    virtual void pause() = 0;                                                                           // 38
    // The processor's cards with their ports as its last full read found
    // them, input and output cards alike (told apart by their type); none
    // before a read or when it cannot be read.
    virtual QList<std::shared_ptr<st_W6CardInfoStru>> readCards() { return {}; }
};

// The library's one export.
extern "C" {
using CreateW6FuncFn = IW6Func *(*)();
}
