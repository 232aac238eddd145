#include "features/creation/OvOfficeSettingsDialog.h"

#include "features/creation/OvOfficePropertyDialog.h"
#include "media/E_MediaType.h"
#include "media/OvOfficeMedia.h"

#include "dialogs/OvFrameDialog.h"

#include <QCoreApplication>

bool OvOfficeSettingsDialog::edit(OvOfficeMedia *item, QWidget *parent, OvOfficeSettings &chosen)
{
    if (!item)
        return false;
    auto *page = new OvOfficePropertyDialog(item);
    OvFrameDialog frame(QCoreApplication::translate("OvOfficeSettingsDialog", "设置"), page,
                        OvFrameDialog::Ok | OvFrameDialog::Cancel, parent);
    if (item->mediaType() == MT_PowerPoint)
        frame.setMargin(22, 18, 22, 18);
    if (onBuilt)
        onBuilt(page);
    if (frame.exec(parent) != OvFrameDialog::Ok)
        return false;
    chosen.autoPlay = page->autoPlayChecked();
    chosen.intervalMs = page->intervalMs();
    chosen.inverted = page->invertChecked();
    chosen.mode = page->playMode();
    chosen.resolution = page->captureSize();
    return true;
}

namespace {

struct OfficePageInstallation
{
    OfficePageInstallation() { OvOfficeSettingsPage::install(&dialog); }
    ~OfficePageInstallation() { OvOfficeSettingsPage::install(nullptr); }
    OvOfficeSettingsDialog dialog;
};

const OfficePageInstallation officePageInstallation;

} // namespace
