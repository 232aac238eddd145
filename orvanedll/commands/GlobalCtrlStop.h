#pragma once
// Stops stages, programs, pre-plans and program files named by GUID at a
// time on the shared clock; a GUID that names nothing alive is skipped.
#include "commands/GlobalCtrlCommand.h"

class OvProgramFileItem;

namespace CmdImpl::GlobalCtrl {

class Stop : public GlobalCtrlCommand
{
public:
    Stop(const QString &guid, qint64 time);
    explicit Stop(const OvDataPack &pack);

    bool canExecute() override;
    void redo() override;
    int type() const override;

    const QStringList &guids() const { return m_guids; }
    qint64 time() const { return m_time; }

private:
    static void rewind(OvProgramFileItem *file, qint64 time);

    QStringList m_guids;
    qint64 m_time = 0;
    bool m_listValid = true;
};

} // namespace CmdImpl::GlobalCtrl
