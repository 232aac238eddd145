#pragma once
// Switches the outputs of every station to black, or back, in step: the
// stations meet at named lock-step points, each begins its black-out, waits
// for its pre-edit programs, mutes when black should be silent, and all
// fade at one agreed start time. The fade length holds for the switch as a
// run-time override; the stored setting is never written.
#include "commands/GlobalCtrlCommand.h"
#include "commands/UserCommandIds.h"

namespace CmdImpl::UserCommand {

class BlackSwitch : public GlobalCtrl::GlobalCtrlCommand
{
public:
    static const char *const lockStepName;
    enum Point { Entered = 384, LengthSet = 394, Begun = 397, Loaded = 401, Muted = 415, StartAgreed = 422 };
    static constexpr int defaultLength = 10;
    static inline int loadedWaitMs = 10000;
    // How long a received switch waits for this station's running switch;
    // less than the master's wait at the next point.
    static inline int runningSwitchWaitMs = 4000;

    // Without a length (negative) the setting "SwitchEffLen" gives it.
    explicit BlackSwitch(bool black, int length = -1);
    explicit BlackSwitch(const OvDataPack &pack);

    bool canExecute() override;
    void redo() override;
    int type() const override { return BlackSwitchId; }

    bool black() const { return m_black; }
    int length() const { return m_length; }

protected:
    OvCMD::RemoteCommandAttributes attributes() const override { return OvCMD::RemoteCommandAttributes(0x27); }

private:
    bool runningSwitchEnded() const;

    bool m_black = false;
    int m_length = defaultLength;
};

} // namespace CmdImpl::UserCommand
