#include "commands/MediaExcelSetting.h"

#include "commands/MediaCommandArgs.h"
#include "media/OvExcelMediaItem.h"
#include "logging/OvLogging.h"

#include "command/OvCommandFactory.h"

#include <QDataStream>

namespace CmdImpl::Media {

namespace {

const OvCMD::CommandRegistration<ExcelSetting> excelSettingBuilder(ExcelSetting::typeId);

QByteArray settingsBytes(const OvSheetSettings &settings)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream << settings;
    return bytes;
}

} // namespace

ExcelSetting::ExcelSetting(OvExcelMediaItem *item, bool autoPlay, int intervalMs, bool inverted,
                           const OvSheetSettings &settings)
    : m_itemGuid(MediaCommandArgs::guidOf(item)), m_item(item), m_autoPlay(autoPlay),
      m_intervalMs(OvOfficeMedia::pageTurnIntervalMs(intervalMs)), m_inverted(inverted), m_settings(settings)
{
    args().setValue(MediaCommandArgs::key(0), m_itemGuid);
    args().setValue(MediaCommandArgs::key(1), m_autoPlay);
    args().setValue(MediaCommandArgs::key(2), m_intervalMs);
    args().setValue(MediaCommandArgs::key(3), m_inverted);
    args().setValue(MediaCommandArgs::key(4), settingsBytes(m_settings));
    addItemPrecondition();
}

ExcelSetting::ExcelSetting(const OvDataPack &pack)
    : OvCMD::OvCommandAction(pack),
      m_itemGuid(pack.value(MediaCommandArgs::key(0)).toString()),
      m_autoPlay(pack.value(MediaCommandArgs::key(1)).toBool()),
      m_intervalMs(pack.value(MediaCommandArgs::key(2)).toInt()),
      m_inverted(pack.value(MediaCommandArgs::key(3)).toBool())
{
    QDataStream stream(pack.value(MediaCommandArgs::key(4)).toByteArray());
    stream >> m_settings;
    m_settingsRead = stream.status() == QDataStream::Ok;
    addPrecondition([this] { return argumentsHold(); });
    addItemPrecondition();
}

bool ExcelSetting::argumentsHold() const
{
    if (!m_settingsRead) {
        qCWarning(lcOrvane) << "spreadsheet setting refused: damaged sheet settings";
        return false;
    }
    if (m_intervalMs < OvOfficeMedia::shortestPageTurnMs) {
        qCWarning(lcOrvane) << "spreadsheet setting refused: page-turn interval" << m_intervalMs << "ms is below"
                           << OvOfficeMedia::shortestPageTurnMs;
        return false;
    }
    return true;
}

void ExcelSetting::addItemPrecondition()
{
    addPrecondition([this] { return MediaCommandArgs::resolve(m_itemGuid, &m_item); });
}

void ExcelSetting::redo()
{
    if (!m_item)
        return;
    m_item->setInverted(m_inverted);
    m_item->setAutoPlay(m_autoPlay, m_intervalMs);
    m_item->applyClipSettings(m_settings);
}

OvCMD::RemoteCommandAttributes ExcelSetting::attributes() const
{
    return MediaCommandArgs::contentAttributes();
}

} // namespace CmdImpl::Media
