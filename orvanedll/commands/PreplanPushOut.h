#pragma once
// Performs a pre-opened pre-plan's switch: the stage its programs are open on
// cuts from the programs marked outgoing to those marked incoming, with the
// cut-in and cut-out times, at the expected moment on the player clock (0 or
// less: at once; "PreplanEnhance" adds 1500 ms to a later moment). The end
// of the switch is always announced, exactly once: 1702 with the pre-plan
// (null when it is unknown or has gone), then 1018 with the program on
// output (posted), and the pre-open's write hold is released. It is
// announced at once when there is nothing to cut, and by a watchdog (the
// cut's length plus 5 s) when the stage's cut never completes.
//
// The open-pre-plan command runs it on each station right after the
// pre-open, as a sub-command with sync flags 0:
//   auto pushOut = std::make_shared<CmdImpl::Preplan::PushOut>(opened, play, moment, cutInMs, cutOutMs);
//   pushOut->setSyncFlags(0);
//   OvCMD::executeCommand(pushOut);
// Keys: 0 the pre-plan's GUID, 1 play, 2 the expected moment, 3 the cut-in
// time, 4 the cut-out time (ms).
#include "commands/OvContentCommand.h"

#include <functional>
#include <memory>

class OvPrePlanMediaItem;

namespace CmdImpl::Preplan {

class PushOut : public OvContentCommand
{
public:
    static constexpr int typeId = 307;
    static constexpr int switchEndMessage = 1702;
    static constexpr int outputProgramMessage = 1018;
    static constexpr qint64 enhanceMs = 1500;
    static constexpr qint64 watchdogMarginMs = 5000;

    PushOut(OvPrePlanMediaItem *prePlan, bool play, qint64 expected, qint64 cutIn, qint64 cutOut);
    explicit PushOut(const OvDataPack &pack);

    void redo() override;
    int type() const override { return typeId; }
    OvCMD::RemoteCommandAttributes attributes() const override;

    // The moment the stage cuts at.
    qint64 cutMoment() const;
    // Ends the pre-plan's switch once: 1702, 1018 and the hold's release,
    // and marks it ended; later calls do nothing.
    static std::function<void()> switchEnd(const QString &prePlanGuid, const std::shared_ptr<bool> &ended);

private:
    OvPrePlanMediaItem *m_prePlan = nullptr;
    bool m_play = true;
    qint64 m_expected = -1;
    qint64 m_cutIn = 0;
    qint64 m_cutOut = 0;
};

} // namespace CmdImpl::Preplan
