#pragma once
// Moves every program opened from a pre-plan to a position on every station
// in lock-step: pause, seek and resume each happen at a moment the stations
// agree at the points of "?redo@PreplanSeek@Preplan@CmdImpl@@UEAAXXZ"
// (progress 1052, 1053, 1066, 1067, 1082, 1083; 2000 ms each), and what
// played plays on. Stations that show (backup, slave, display) are waited
// for to finish seeking, 5 s at most. Keys: 0 the pre-plan's GUID, 1 the
// position (ms).
#include "commands/OvContentCommand.h"

namespace CmdImpl::Preplan {

class PreplanSeek : public OvContentCommand
{
public:
    static constexpr int typeId = 326;
    static constexpr int showingRoles = 0x4 | 0x8 | 0x10;
    static const QString pointName;

    PreplanSeek(const QString &prePlanGuid, quint64 position);
    explicit PreplanSeek(const OvDataPack &pack);

    void redo() override;
    int type() const override { return typeId; }
    OvCMD::RemoteCommandAttributes attributes() const override;

private:
    QString m_prePlan;
    quint64 m_position = 0;
};

} // namespace CmdImpl::Preplan
