#pragma once
// The settings dialogs of the office items built in this program: the
// spreadsheet's (its page clipper in a framed dialog, applied as the
// spreadsheet setting command; the item opens it) and the web page's (the
// page runner's own window, where the user browses and sets the page up).
// Presentations and Word documents have no dialog here yet: asking for one
// says so.
class OvBrowserMediaItem;
class OvExcelMediaItem;
class OvMediaItemBase;
class QWidget;

class OvOfficeSettingsDialogs
{
public:
    // Opens the item's settings; false when it has none here or its
    // document is not loaded yet.
    static bool showSettings(OvMediaItemBase *item, QWidget *parent);

    static bool showSpreadsheetSettings(OvExcelMediaItem *item, QWidget *parent);
};
