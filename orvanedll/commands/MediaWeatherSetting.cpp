#include "commands/MediaWeatherSetting.h"

#include "media/OvParseWeatherData.h"
#include "media/OvWeatherMediaItem.h"
#include "invoker/InvokerHelper.h"
#include <memory>

#include "command/OvCommandFactory.h"
#include "logging/OvLogging.h"

namespace CmdImpl::Media {

namespace {
const OvCMD::CommandRegistration<WeatherSetting> weatherSettingRegistration(WeatherSetting::typeId);
}

WeatherSetting::WeatherSetting(OvWeatherMediaItem *item, const st_WeatherMediaStru &record)
    : m_itemGuid(OvContentArgWriter::guidOf(item)), m_item(item), m_record(record)
{
    argWriter().guid(m_itemGuid).record(m_record);
    addPointerPrecondition(m_itemGuid, &WeatherSetting::m_item);
}

WeatherSetting::WeatherSetting(const OvDataPack &pack) : OvContentCommand(pack)
{
    OvContentArgReader reader(pack);
    m_itemGuid = reader.guid();
    m_record = reader.record(m_record);
    takeReadResult(reader);
    addPointerPrecondition(m_itemGuid, &WeatherSetting::m_item);
}

void WeatherSetting::redo()
{
    if (!m_item)
        return;
    const QString itemGuid = m_itemGuid;
    std::unique_ptr<OvParseWeatherData> query(OvParseWeatherData::requestFor(nullptr, m_record._strPlace));
    OvParseWeatherData *asked = query.get();
    InvokerHelper::waitUntil(replyWaitMs, [asked] { return asked->isFinished(); }, QEventLoop::ExcludeUserInputEvents);
    // The wait ran other work: the item may have gone meanwhile.
    auto *item = OvSafeObject::castGet<OvWeatherMediaItem>(itemGuid);
    if (!item || !query->answered() || !query->succeeded()) {
        qCDebug(lcOrvane) << "WeatherSetting: no weather for" << m_record._strPlace << "; the item keeps its settings";
        return;
    }
    st_WeatherMediaStru record = m_record;
    query->fillWeatherRecord(record);
    item->setParams(record);
    item->requestThumbnail();
}

} // namespace CmdImpl::Media
