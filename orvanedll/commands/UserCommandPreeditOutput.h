#pragma once
// Sends the pre-edit stage's programs to the output on every station in
// step: the stations agree on the GUIDs of the new output programs, each
// stages its copies, and all cut over at one agreed start time with the
// fades of the source pre-plans. Leaves black first.
#include "commands/GlobalCtrlCommand.h"
#include "commands/UserCommandIds.h"

#include <QMap>
#include <QStringList>

namespace CmdImpl::UserCommand {

class PreeditOutput : public GlobalCtrl::GlobalCtrlCommand
{
public:
    static const char *const lockStepName;
    enum Point { MapAgreed = 620, Staged = 628, StartAgreed = 664 };
    static inline int loadedWaitMs = 5000;

    PreeditOutput(const QStringList &newGuids, const QMap<QString, QString> &guidMap, bool play);
    explicit PreeditOutput(const OvDataPack &pack);

    bool canExecute() override;
    void redo() override;
    int type() const override { return PreeditOutputId; }

    QStringList newGuids() const { return m_newGuids; }
    QMap<QString, QString> guidMap() const { return m_map; }
    qint64 fadeIn() const { return m_fadeIn; }
    qint64 fadeOut() const { return m_fadeOut; }

protected:
    OvCMD::RemoteCommandAttributes attributes() const override { return OvCMD::RemoteCommandAttributes(0x27); }

private:
    void writeArguments();
    void leaveBlack();

    QStringList m_newGuids;
    QMap<QString, QString> m_map;
    bool m_play = true;
    qint64 m_fadeIn = 0;
    qint64 m_fadeOut = 0;
    bool m_valid = true;
};

} // namespace CmdImpl::UserCommand
