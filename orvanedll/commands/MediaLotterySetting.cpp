#include "commands/MediaLotterySetting.h"

#include "media/OvLotteryMediaItem.h"

#include "command/OvCommandFactory.h"

#include <QDataStream>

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

bool LotterySetting::readSettingStream(const QByteArray &bytes, st_LotterySetting *setting, QString *fault)
{
    QDataStream stream(bytes);
    stream.setVersion(st_LotterySetting::streamVersion);
    stream >> *setting;
    if (stream.status() != QDataStream::Ok)
        *fault = QStringLiteral("a setting stream that does not read whole");
    return fault->isEmpty();
}

LotterySetting::LotterySetting(const OvDataPack &pack) : OvContentCommand(pack)
{
    OvContentArgReader reader(pack);
    m_itemGuid = reader.guid();
    QString fault;
    // The editor hands its setting as the setting's stream; peers send the
    // record.
    const QVariant given = pack.value(QStringLiteral("_key1"));
    if (given.type() == QVariant::ByteArray) {
        reader.value();
        readSettingStream(given.toByteArray(), &m_setting, &fault);
    } else {
        const OvDataPack fields = reader.record();
        readSetting(fields, &m_setting, &fault);
    }
    if (pack.contains(QStringLiteral("_key2"))) {
        m_poolOrder = reader.textList();
    } else {
        // Made here from the editor's arguments: the roll order is made
        // here too and travels with the command.
        m_poolOrder = QStringList(OvLotteryMediaItem::shuffledPool(m_setting).toList());
        argWriter(2).textList(m_poolOrder);
    }
    takeReadResult(reader);
    if (!fault.isEmpty())
        refuseRead(QStringLiteral("lottery setting: ") + fault);
    addPointerPrecondition(m_itemGuid, &LotterySetting::m_item);
}

void LotterySetting::redo()
{
    if (m_item)
        m_item->applySetting(m_setting, m_poolOrder.toVector());
}

} // namespace CmdImpl::Media
