#pragma once
// Second half of a black switch: fades the real output stage to black (or
// back) at the agreed time, pausing the stage once it is black and resuming
// it, when it was playing before, as it comes back.
#include "commands/GlobalCtrlCommand.h"

namespace CmdImpl::GlobalCtrl {

class BlackScreenEnd : public GlobalCtrlCommand
{
public:
    // The lock-step point the stations meet at; its name is what peers match.
    static const char *const lockStepName;
    enum Progress { ResumeTimeAgreed = 227, ResumeTimeTaken = 228 };
    // How long the stations wait for each other before resuming.
    static constexpr int resumeWaitMs = 2000;

    // Also records whether the real stage's program was playing
    // ("RT_PlayProgQuitBlack"), so every station resumes as this one would.
    BlackScreenEnd(bool black, qint64 time);
    explicit BlackScreenEnd(const OvDataPack &pack);

    void redo() override;
    int type() const override;

    bool black() const { return m_black; }
    qint64 time() const { return m_time; }
    bool wasPlaying() const { return m_wasPlaying; }

    // The frame time two frame intervals ahead where stations meet; 0 (at
    // once) without a station network core or on a control end.
    static qint64 sharedFrameTime();

private:
    static void blackBegun();
    static void blackEnded();

    bool m_black = false;
    qint64 m_time = 0;
    bool m_wasPlaying = false;
};

} // namespace CmdImpl::GlobalCtrl
