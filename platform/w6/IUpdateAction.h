#pragma once
// The notices the W6 function library gives its receiver, twelve operations
// in the library's slot order. The library may call them on a thread of its
// own. The manager acts on the connection state, the completed full read,
// the hardware information, the input information and the play state; the
// other notices are empty here.
#include "w6/IW6Func.h"

class IUpdateAction
{
public:
    virtual ~IUpdateAction() = default;
    virtual void UpdateConnectState(bool connected) { (void)connected; }                  // 0
    virtual void UpdateAllData() {}                                                       // 1
    virtual void UpdateHardwareInfo() {}                                                  // 2
    virtual void UpdateSlot3() {}                                                         // 3
    virtual void UpdateDeviceInputInfo(int ignored, int card, int port) { (void)ignored, (void)card, (void)port; } // 4
    virtual void UpdateSlot5() {}                                                         // 5
    virtual void UpdateSlot6() {}                                                         // 6
    virtual void UpdateSlot7() {}                                                         // 7
    virtual void UpdatePlayState(W6::W6_Play_Status status) { (void)status; }             // 8
    virtual void UpdateSlot9() {}                                                         // 9
    virtual void UpdateSlot10() {}                                                        // 10
    virtual void UpdateSlot11() {}                                                        // 11
};
