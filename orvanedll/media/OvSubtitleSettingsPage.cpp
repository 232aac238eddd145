#include "media/OvSubtitleSettingsPage.h"

#include "media/OvMediaLog.h"

OvSubtitleSettingsPage::~OvSubtitleSettingsPage() = default;

bool OvSubtitleSettingsPage::edit(const QString &, OvSubtitleMediaItem *, st_SubtitleMediaStru &, QWidget *)
{
    qCWarning(lcMedia) << "subtitle: the settings page is not available in this build";
    return false;
}
