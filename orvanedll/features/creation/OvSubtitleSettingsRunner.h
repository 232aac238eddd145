#pragma once
// Fills the subtitle item's settings seam: the subtitle page in a framed
// dialog with Ok, Cancel and Apply, where Apply changes the item at once and
// Ok hands the edited record back to the item, which sends its command.
#include "media/OvSubtitleSettingsPage.h"

class OvSubtitleSettingsRunner : public OvSubtitleSettingsPage
{
public:
    bool edit(const QString &title, OvSubtitleMediaItem *item, st_SubtitleMediaStru &record,
              QWidget *parent) override;
};
