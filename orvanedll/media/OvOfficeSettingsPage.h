#pragma once
// The settings page of the office items. The media creation dialogs
// install the page that shows it (the media area has no widgets); until
// then nothing is shown and the built-in page says so.
#include "shell/OvInstalledSeam.h"

#include <QSize>

class OvOfficeMedia;
class QWidget;

// What the page hands back after OK.
struct OvOfficeSettings
{
    bool autoPlay = false;
    int intervalMs = 10000;
    bool inverted = false;     // Word pages only
    int mode = 2;              // presentations: 1 capture (animations), 2 pictures
    QSize resolution;          // presentations: the capture size
};

class OvOfficeSettingsPage : public OvInstalledSeam<OvOfficeSettingsPage>
{
public:
    static OvOfficeSettingsPage *instance() { return shared(); }

    virtual ~OvOfficeSettingsPage();
    // Shows the item's settings under the parent; true with the chosen
    // values when the user confirmed them, false when cancelled or when no
    // page is installed.
    virtual bool edit(OvOfficeMedia *item, QWidget *parent, OvOfficeSettings &chosen);
};
