#pragma once
// Locks or unlocks editing ("RT_Locked", bus message 1106). A backup station
// ignores it. From a peer it is taken only from a proven control end or
// master of this station's group: an unlock from anywhere else would open
// the user interface without the password.
#include "commands/GlobalCtrlCommand.h"

namespace CmdImpl::GlobalCtrl {

class Lock : public GlobalCtrlCommand
{
public:
    explicit Lock(bool locked);
    explicit Lock(const OvDataPack &pack);
    bool canExecute() override;
    void redo() override;
    int type() const override;
    bool locked() const { return m_locked; }
    // Whether a received command's origin may change the lock or the
    // performance switches of this station.
    static bool trustedController(const OvCMD::CommandOrigin &origin);

protected:
    OvCMD::RemoteCommandAttributes attributes() const override;

private:
    bool m_locked = false;
};

} // namespace CmdImpl::GlobalCtrl
