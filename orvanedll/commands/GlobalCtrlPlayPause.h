#pragma once
// Plays or pauses stages, programs, program files and pre-plans named by
// GUID, at a time on the shared clock. A GUID that names nothing alive, or an
// object of another kind, is skipped.
#include "commands/GlobalCtrlCommand.h"

namespace CmdImpl::GlobalCtrl {

class PlayPause : public GlobalCtrlCommand
{
public:
    PlayPause(const QStringList &guids, bool play, qint64 time);
    PlayPause(const QString &guid, bool play, qint64 time);
    explicit PlayPause(const OvDataPack &pack);

    bool canExecute() override;
    void redo() override;
    int type() const override;

    const QStringList &guids() const { return m_guids; }
    bool play() const { return m_play; }
    qint64 time() const { return m_time; }

    // Targets one command may name.
    static constexpr int mostGuids = 10000;

private:
    QStringList m_guids;
    bool m_play = false;
    qint64 m_time = 0;
    bool m_listValid = true;
};

} // namespace CmdImpl::GlobalCtrl
