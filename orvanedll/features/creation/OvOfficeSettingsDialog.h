#pragma once
// Shows the office items' settings page in the framed dialog "设置" with OK
// and Cancel. One object is installed for the process when the library is
// loaded.
#include "media/OvOfficeSettingsPage.h"

#include <functional>

class OvOfficePropertyDialog;

class OvOfficeSettingsDialog : public OvOfficeSettingsPage
{
public:
    bool edit(OvOfficeMedia *item, QWidget *parent, OvOfficeSettings &chosen) override;

    // Runs once the page is built, before the dialog shows (tests fill it).
    std::function<void(OvOfficePropertyDialog *)> onBuilt;
};
