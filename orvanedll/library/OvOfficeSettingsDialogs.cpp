#include "library/OvOfficeSettingsDialogs.h"

#include "library/OvLibraryLog.h"

#include "media/OvBrowserMediaItem.h"
#include "media/OvExcelMediaItem.h"
#include "media/OvMediaCommands.h"

#include "dialogs/OvFrameDialog.h"

#include <QCoreApplication>

bool OvOfficeSettingsDialogs::showSettings(OvMediaItemBase *item, QWidget *parent)
{
    if (auto *sheet = dynamic_cast<OvExcelMediaItem *>(item))
        return showSpreadsheetSettings(sheet, parent);
    if (auto *page = dynamic_cast<OvBrowserMediaItem *>(item)) {
        page->enterSetting();
        return true;
    }
    qCWarning(lcLibrary) << "no settings dialog for" << (item ? item->name() : QString()) << "in this build";
    return false;
}

OvSheetSettingsPage::Values OvOfficeSettingsDialogs::spreadsheetValues(const OvExcelMediaItem &item)
{
    OvSheetSettingsPage::Values values;
    values.sheet = item.sheetSettings();
    values.inverted = item.isInverted();
    values.autoPlay = item.isAutoPlay();
    values.intervalMs = item.timeInterval();
    return values;
}

bool OvOfficeSettingsDialogs::showSpreadsheetSettings(OvExcelMediaItem *item, QWidget *parent)
{
    if (!item || item->initState() != IS_Ready) {
        qCWarning(lcLibrary) << "spreadsheet settings: the document is not loaded";
        return false;
    }
    auto *page = new OvSheetSettingsPage(spreadsheetValues(*item));
    OvFrameDialog dialog(QCoreApplication::translate("OvOfficeSettingsDialogs", "Excel设置"), page,
                         OvFrameDialog::Ok | OvFrameDialog::Cancel, parent);
    if (dialog.exec() != OvFrameDialog::Ok)
        return false;
    return applySpreadsheetPage(item, *page);
}

bool OvOfficeSettingsDialogs::applySpreadsheetPage(OvExcelMediaItem *item, const OvSheetSettingsPage &page)
{
    if (!item || !page.isAcceptable())
        return false;
    const OvSheetSettingsPage::Values values = page.values();
    return OvMediaCommands::instance()->excelSetting(item, values.autoPlay, values.intervalMs, values.inverted,
                                                     values.sheet, OvMediaCommands::defaultSyncFlags);
}
