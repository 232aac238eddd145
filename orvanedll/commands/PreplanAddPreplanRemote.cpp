#include "commands/PreplanAddPreplanRemote.h"

#include "library/OvPrePlanCommands.h"
#include "library/OvPrePlanMediaItem.h"
#include "library/OvProjectImages.h"
#include "media/OvMediaGroup.h"

#include "command/OvCommandFactory.h"
#include "safeobject/OvSafeObjectRegistry.h"

namespace CmdImpl::Preplan {

namespace {
const OvCMD::CommandRegistration<AddPreplanRemote> addPreplanRemoteRegistration(AddPreplanRemote::typeId);
}

const QString AddPreplanRemote::defaultThumbnail = QStringLiteral(":/mediaitem/Resources/mediaItem/icon_zijiemu_bokong.png");

AddPreplanRemote::AddPreplanRemote(const QStringList &prePlanGuids)
{
    for (const QString &guid : prePlanGuids) {
        auto *prePlan = guid.isEmpty() ? nullptr : OvSafeObject::castGet<OvPrePlanMediaItem>(guid);
        if (!prePlan)
            continue;
        OvDataPack record;
        prePlan->prePlanRecord()->pack(record);
        m_records.append(record);
        QPixmap picture = OvProjectImages::isProjectOpen() ? OvProjectImages::instance()->projectImage(guid) : QPixmap();
        if (picture.isNull())
            picture = QPixmap(defaultThumbnail);
        m_thumbnails.insert(guid, picture);
        if (auto *group = qobject_cast<OvMediaGroup *>(prePlan->parent()))
            m_groupGuid = group->safeId();
    }
    OvContentArgWriter writer = argWriter();
    writer.packList(m_records);
    QVector<QVariantList> pairs;
    for (auto entry = m_thumbnails.cbegin(); entry != m_thumbnails.cend(); ++entry)
        pairs.append({entry.key(), QVariant::fromValue(entry.value())});
    writer.tupleList(pairs).text(m_groupGuid);
}

AddPreplanRemote::AddPreplanRemote(const OvDataPack &pack) : OvContentCommand(pack)
{
    OvContentArgReader reader(pack);
    m_records = reader.packList(mostPrePlans);
    for (const QVariantList &pair : reader.tupleList(2, mostPrePlans)) {
        if (pair.at(0).userType() != QMetaType::QString || !pair.at(1).canConvert<QPixmap>()) {
            refuseRead(QStringLiteral("a thumbnail entry that is not a GUID and a picture"));
            break;
        }
        m_thumbnails.insert(pair.at(0).toString(), pair.at(1).value<QPixmap>());
    }
    m_groupGuid = reader.text();
    takeReadResult(reader);
}

void AddPreplanRemote::redo()
{
    auto *group = m_groupGuid.isEmpty() ? nullptr : OvSafeObject::castGet<OvMediaGroup>(m_groupGuid);
    if (!group)
        return;
    for (const OvDataPack &pack : m_records) {
        const QString guid = pack.valueText(QStringLiteral("guid"));
        if (guid.isEmpty() || OvSafeObjectRegistry::instance()->contains(guid))
            continue;
        const QPixmap picture = m_thumbnails.value(guid);
        if (!picture.isNull() && OvProjectImages::isProjectOpen())
            OvProjectImages::instance()->setProjectImage(guid, picture);
        OvPrePlanCommands::shared()->OvPrePlanCommands::addPreplan(m_groupGuid, pack, -1);
    }
}

} // namespace CmdImpl::Preplan
