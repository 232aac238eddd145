#pragma once
// A prize draw takes its settings from the editor (command 248): title (the
// item's name), picture folder, persons and awards. A draw with winners
// keeps its remaining candidates. Keys: 0 the item, 1 the settings as a
// child with the title, folder and persons under "_key0" to "_key2" and the
// awards (name, prizes) as a list under "_key3".
#include "commands/OvContentCommand.h"
#include "media/OvLotterySettings.h"

class OvLotteryMediaItem;

namespace CmdImpl::Media {

class LotterySetting : public OvContentCommand
{
public:
    static constexpr int typeId = 248;
    // Persons and awards one draw may hold.
    static constexpr int mostEntries = 100000;

    LotterySetting(OvLotteryMediaItem *item, const OvLotterySettings &settings);
    explicit LotterySetting(const OvDataPack &pack);

    void redo() override;
    int type() const override { return typeId; }

    static OvDataPack settingsPack(const OvLotterySettings &settings);
    // False with the reason when the child does not read whole.
    static bool readSettings(const OvDataPack &fields, OvLotterySettings *settings, QString *fault);

private:
    QString m_itemGuid;
    OvLotteryMediaItem *m_item = nullptr;
    OvLotterySettings m_settings;
};

} // namespace CmdImpl::Media
