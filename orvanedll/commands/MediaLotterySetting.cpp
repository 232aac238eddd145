#include "commands/MediaLotterySetting.h"

#include "media/OvLotteryMediaItem.h"

#include "command/OvCommandFactory.h"

namespace CmdImpl::Media {

namespace {
const OvCMD::CommandRegistration<LotterySetting> lotterySettingRegistration(LotterySetting::typeId);
}

OvDataPack LotterySetting::settingsPack(const OvLotterySettings &settings)
{
    OvDataPack fields;
    QVector<QVariantList> awards;
    for (const OvLotterySettings::Award &award : settings.awards)
        awards.append({award.first, award.second});
    OvContentArgWriter(fields).text(settings.title).text(settings.folder).textList(settings.persons).tupleList(awards);
    return fields;
}

bool LotterySetting::readSettings(const OvDataPack &fields, OvLotterySettings *settings, QString *fault)
{
    OvContentArgReader reader(fields);
    settings->title = reader.text();
    settings->folder = reader.text();
    settings->persons = reader.textList();
    settings->awards.clear();
    for (const QVariantList &award : reader.tupleList(2, mostEntries))
        settings->awards.append({award.at(0).toString(), award.at(1).toInt()});
    if (settings->persons.size() > mostEntries)
        *fault = QStringLiteral("%1 persons").arg(settings->persons.size());
    else if (!reader.isWhole())
        *fault = reader.fault();
    return fault->isEmpty();
}

LotterySetting::LotterySetting(OvLotteryMediaItem *item, const OvLotterySettings &settings)
    : m_itemGuid(OvContentArgWriter::guidOf(item)), m_item(item), m_settings(settings)
{
    argWriter().guid(m_itemGuid).record(settingsPack(m_settings));
    addPointerPrecondition(m_itemGuid, &LotterySetting::m_item);
}

LotterySetting::LotterySetting(const OvDataPack &pack) : OvContentCommand(pack)
{
    OvContentArgReader reader(pack);
    m_itemGuid = reader.guid();
    const OvDataPack fields = reader.record();
    takeReadResult(reader);
    QString fault;
    if (!readSettings(fields, &m_settings, &fault))
        refuseRead(QStringLiteral("lottery settings: ") + fault);
    addPointerPrecondition(m_itemGuid, &LotterySetting::m_item);
}

void LotterySetting::redo()
{
    if (m_item)
        m_item->setSettings(m_settings);
}

} // namespace CmdImpl::Media
