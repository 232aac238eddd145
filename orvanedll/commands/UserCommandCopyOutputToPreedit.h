#pragma once
#include "commands/GlobalCtrlCommand.h"
#include "commands/UserCommandIds.h"

#include <QMap>

namespace CmdImpl::UserCommand {

// Copies what the output shows back into the pre-edit stage on every
// station, under one agreed GUID map.
class CopyOutputToPreedit : public GlobalCtrl::GlobalCtrlCommand
{
public:
    static const char *const lockStepName;
    enum Point { MapAgreed = 764 };

    explicit CopyOutputToPreedit(const QMap<QString, QString> &guidMap);
    explicit CopyOutputToPreedit(const OvDataPack &pack);

    bool canExecute() override;
    void redo() override;
    int type() const override { return CopyOutputToPreeditId; }
    QMap<QString, QString> guidMap() const { return m_map; }

protected:
    OvCMD::RemoteCommandAttributes attributes() const override { return OvCMD::RemoteCommandAttributes(0x27); }

private:
    QMap<QString, QString> m_map;
    bool m_valid = true;
};

} // namespace CmdImpl::UserCommand
