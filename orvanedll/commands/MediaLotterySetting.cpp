#include "commands/MediaLotterySetting.h"

#include "media/OvLotteryMediaItem.h"

#include "command/OvCommandFactory.h"

namespace CmdImpl::Media {

namespace {
const OvCMD::CommandRegistration<LotterySetting> lotterySettingRegistration(LotterySetting::typeId);
}

OvDataPack LotterySetting::settingPack(const st_LotterySetting &setting)
{
    OvDataPack fields;
    QVector<QVariantList> prizes;
    for (const st_LotterySetting::Prize &prize : setting.prizes)
        prizes.append({prize.name, prize.total, prize.drawn});
    OvContentArgWriter(fields).text(setting.name).text(setting.folder).textList(setting.fileNames()).tupleList(prizes);
    return fields;
}

bool LotterySetting::readSetting(const OvDataPack &fields, st_LotterySetting *setting, QString *fault)
{
    OvContentArgReader reader(fields);
    *setting = st_LotterySetting();
    setting->name = reader.text();
    setting->folder = reader.text();
    const QStringList fileNames = reader.textList();
    for (const QVariantList &prize : reader.tupleList(3, mostEntries))
        setting->prizes.append({prize.at(0).toString(), prize.at(1).toInt(), prize.at(2).toInt()});
    if (fileNames.size() > mostEntries)
        *fault = QStringLiteral("%1 participants").arg(fileNames.size());
    else if (!reader.isWhole())
        *fault = reader.fault();
    if (!fault->isEmpty())
        return false;
    setting->loadPersons(fileNames);
    return true;
}

LotterySetting::LotterySetting(OvLotteryMediaItem *item, const st_LotterySetting &setting)
    : m_itemGuid(OvContentArgWriter::guidOf(item)), m_item(item), m_setting(setting),
      m_poolOrder(QStringList(OvLotteryMediaItem::shuffledPool(setting).toList()))
{
    argWriter().guid(m_itemGuid).record(settingPack(m_setting)).textList(m_poolOrder);
    addPointerPrecondition(m_itemGuid, &LotterySetting::m_item);
}

LotterySetting::LotterySetting(const OvDataPack &pack) : OvContentCommand(pack)
{
    OvContentArgReader reader(pack);
    m_itemGuid = reader.guid();
    const OvDataPack fields = reader.record();
    m_poolOrder = reader.textList();
    takeReadResult(reader);
    QString fault;
    if (!readSetting(fields, &m_setting, &fault))
        refuseRead(QStringLiteral("lottery setting: ") + fault);
    addPointerPrecondition(m_itemGuid, &LotterySetting::m_item);
}

void LotterySetting::redo()
{
    if (m_item)
        m_item->applySetting(m_setting, m_poolOrder.toVector());
}

} // namespace CmdImpl::Media
