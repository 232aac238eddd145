#include "library/OvOfficeSettingsDialogs.h"

#include "library/OvLibraryLog.h"

#include "media/OvBrowserMediaItem.h"
#include "media/OvExcelMediaItem.h"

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

bool OvOfficeSettingsDialogs::showSpreadsheetSettings(OvExcelMediaItem *item, QWidget *parent)
{
    return item && item->showSettings(parent);
}
