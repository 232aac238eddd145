#include "features/creation/OvSubtitleSettingsRunner.h"

#include "features/creation/OvSubtitle.h"

#include "dialogs/OvFrameDialog.h"

bool OvSubtitleSettingsRunner::edit(const QString &title, OvSubtitleMediaItem *item, st_SubtitleMediaStru &record,
                                    QWidget *parent)
{
    auto *page = new OvSubtitle;
    page->setParam(item);
    OvFrameDialog frame(title, page,
                        OvFrameDialog::StandardButtons(OvFrameDialog::Ok | OvFrameDialog::Cancel | OvFrameDialog::Apply),
                        parent);
    if (frame.exec() != OvFrameDialog::Ok)
        return false;
    page->getParam(&record);
    return true;
}

namespace SubtitleSettingsInstall {
OvSubtitleSettingsRunner runner;
const bool installed = (OvSubtitleSettingsPage::install(&runner), true);
} // namespace SubtitleSettingsInstall
