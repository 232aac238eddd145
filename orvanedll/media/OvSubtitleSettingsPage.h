#pragma once
// The subtitle settings page: text, font, colours, area, folding and
// scrolling of a subtitle, with a preview drawn by the item's own text
// picture maker. The dialogs subsystem installs it; until then no page is
// shown and the settings entry of a subtitle is to be disabled.
#include "shell/OvInstalledSeam.h"

#include <QString>

class OvSubtitleMediaItem;
class QWidget;
struct st_SubtitleMediaStru;

class OvSubtitleSettingsPage : public OvInstalledSeam<OvSubtitleSettingsPage>
{
public:
    static OvSubtitleSettingsPage *instance() { return shared(); }
    // Whether a page can be shown at all.
    static bool isAvailable() { return isInstalled(); }

    virtual ~OvSubtitleSettingsPage();
    // Shows the record of the item under the parent; true with the edited
    // record when the operator confirmed, false when cancelled or when no
    // page is installed.
    virtual bool edit(const QString &title, OvSubtitleMediaItem *item, st_SubtitleMediaStru &record, QWidget *parent);
};
