#pragma once
// The second half of sending the pre-edit stage to the output: the real
// stage cuts from its outgoing programs to the incoming ones at the agreed
// time with the fade-in and fade-out, and the output switch ends (2108)
// when the cut has finished.
#include "commands/CanvasIds.h"
#include "commands/GlobalCtrlCommand.h"

namespace CmdImpl::Canvas {

class PreeditOutputEnd : public GlobalCtrl::GlobalCtrlCommand
{
public:
    enum Message : int { OutputSwitchEnds = 2108, CurrentProgramChanged = 1018 };

    PreeditOutputEnd(qint64 expected, qint64 fadeIn, qint64 fadeOut, bool play);
    explicit PreeditOutputEnd(const OvDataPack &pack);
    void redo() override;
    int type() const override { return PreeditOutputEndId; }

    qint64 expected() const { return m_expected; }
    qint64 fadeIn() const { return m_fadeIn; }
    qint64 fadeOut() const { return m_fadeOut; }
    bool play() const { return m_play; }

protected:
    OvCMD::RemoteCommandAttributes attributes() const override { return OvCMD::RemoteCommandAttributes(0x07); }

private:
    qint64 m_expected = 0;
    qint64 m_fadeIn = 0;
    qint64 m_fadeOut = 0;
    bool m_play = true;
};

} // namespace CmdImpl::Canvas
