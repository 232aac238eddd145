#pragma once
// Carries whole pre-plans to the peers, so that a station that lacks one adds
// it under the same GUID with its thumbnail. Keys: 0 the list of the
// pre-plans' records, 1 the map of pre-plan GUID to thumbnail, 2 the GUID of
// the group that receives them. A pre-plan whose GUID is already registered
// is skipped: on the station that made the command nothing changes.
#include "commands/OvContentCommand.h"

#include <QMap>
#include <QPixmap>

namespace CmdImpl::Preplan {

class AddPreplanRemote : public OvContentCommand
{
public:
    static constexpr int typeId = 303;
    // Pre-plans one command may carry.
    static constexpr int mostPrePlans = 10000;
    static const QString defaultThumbnail;

    explicit AddPreplanRemote(const QStringList &prePlanGuids);
    explicit AddPreplanRemote(const OvDataPack &pack);

    void redo() override;
    int type() const override { return typeId; }

    const QVector<OvDataPack> &records() const { return m_records; }
    QString groupGuid() const { return m_groupGuid; }

private:
    QVector<OvDataPack> m_records;
    QMap<QString, QPixmap> m_thumbnails;
    QString m_groupGuid;
};

} // namespace CmdImpl::Preplan
