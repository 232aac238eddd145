#pragma once
// Copies what the output shows into the pre-edit stage: the pre-edit
// programs go, and each output program comes back there from a copy of its
// source pre-plan made under the received id map (one copy per source),
// playing or paused as on the output. The copy is bracketed on the bus by
// the output-switch begin and end messages.
#include "commands/CanvasIds.h"
#include "commands/GlobalCtrlCommand.h"

#include <QMap>

namespace CmdImpl::Canvas {

class CopyOutputToPreedit : public GlobalCtrl::GlobalCtrlCommand
{
public:
    enum Message : int { OutputSwitchBegins = 2107, OutputSwitchEnds = 2108, PreeditRefilled = 2111 };
    // Entries an id map may hold.
    static constexpr int mostMapEntries = 100000;

    explicit CopyOutputToPreedit(const QMap<QString, QString> &idMap);
    explicit CopyOutputToPreedit(const OvDataPack &pack);
    bool canExecute() override;
    void redo() override;
    int type() const override { return CopyOutputToPreeditId; }

protected:
    OvCMD::RemoteCommandAttributes attributes() const override { return OvCMD::RemoteCommandAttributes(0x07); }

private:
    void clearPreedit();
    QMap<QString, QString> m_idMap;
    bool m_mapValid = true;
};

} // namespace CmdImpl::Canvas
