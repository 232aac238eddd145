#pragma once
// A weather item takes a new place and look (command 236): the weather of the
// place is asked for, and only when the answer comes within replyWaitMs does
// the item take the record with the answer's texts and redraw; otherwise it
// keeps its settings. Keys: 0 the item, 1 the weather record.
#include "commands/OvContentCommand.h"
#include "media/st_WeatherMediaStru.h"

class OvWeatherMediaItem;

namespace CmdImpl::Media {

class WeatherSetting : public OvContentCommand
{
public:
    static constexpr int typeId = 236;

    WeatherSetting(OvWeatherMediaItem *item, const st_WeatherMediaStru &record);
    explicit WeatherSetting(const OvDataPack &pack);

    void redo() override;
    int type() const override { return typeId; }
    static constexpr int replyWaitMs = 3000;


private:
    QString m_itemGuid;
    OvWeatherMediaItem *m_item = nullptr;
    st_WeatherMediaStru m_record;
};

} // namespace CmdImpl::Media
