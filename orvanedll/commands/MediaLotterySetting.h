#pragma once
// A prize draw takes its setting from the editor (command 248): title (the
// item's name), picture folder, participants and prizes, and the roll order
// shuffled where the setting was made, so every station rolls the same
// photos. A draw with records keeps its pool. Keys: 0 the item, 1 the
// setting as a child with the title, folder and participant file names
// under "_key0" to "_key2" and the prizes (name, places, drawn) as a list
// under "_key3", 2 the roll order. The editor's arguments hold the setting's
// data stream at 1 and no roll order; the command then makes one.
#include "commands/OvContentCommand.h"
#include "media/st_LotterySetting.h"

#include <QVector>

class OvLotteryMediaItem;

namespace CmdImpl::Media {

class LotterySetting : public OvContentCommand
{
public:
    static constexpr int typeId = 248;
    static constexpr int mostEntries = st_LotterySetting::mostEntries;

    LotterySetting(OvLotteryMediaItem *item, const st_LotterySetting &setting);
    explicit LotterySetting(const OvDataPack &pack);

    void redo() override;
    int type() const override { return typeId; }

    static OvDataPack settingPack(const st_LotterySetting &setting);
    // False with the reason when the child does not read whole; the
    // participants' photos are read from the folder.
    static bool readSetting(const OvDataPack &fields, st_LotterySetting *setting, QString *fault);
    static bool readSettingStream(const QByteArray &bytes, st_LotterySetting *setting, QString *fault);
    const st_LotterySetting &setting() const { return m_setting; }
    const QStringList &poolOrder() const { return m_poolOrder; }

private:
    QString m_itemGuid;
    OvLotteryMediaItem *m_item = nullptr;
    st_LotterySetting m_setting;
    QStringList m_poolOrder;
};

} // namespace CmdImpl::Media
