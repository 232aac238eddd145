#include "media/OvOfficeSettingsPage.h"

#include "media/OvMediaLog.h"

OvOfficeSettingsPage::~OvOfficeSettingsPage() = default;

bool OvOfficeSettingsPage::edit(OvOfficeMedia *, QWidget *, OvOfficeSettings &)
{
    qCWarning(lcMedia) << "office settings: the settings page is not installed";
    return false;
}
