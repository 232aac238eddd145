// The display host's entries to the click-to-play kiosk: it creates the page
// (and embeds it over its output area) and the settings dialog by name.
#include "features/clickplay/OvDemandSettingDlg.h"
#include "features/clickplay/OvMediaClickPlayPage.h"

#include "dialogs/OvFrameDialogAIO.h"

extern "C" Q_DECL_EXPORT QWidget *OvCreateMediaClickPlayPage(QWidget *parent)
{
    return new OvMediaClickPlayPage(parent);
}

// The settings dialog's body, for a host that frames it itself.
extern "C" Q_DECL_EXPORT QWidget *OvCreateDemandSettingDlg(QWidget *parent)
{
    return new OvDemandSettingDlg(parent);
}

// Runs the settings dialog in the touch frame; 1 when it ended accepted.
extern "C" Q_DECL_EXPORT int OvShowDemandSettingDlg(QWidget *parent)
{
    auto *body = new OvDemandSettingDlg;
    OvFrameDialogAIO frame(QObject::tr("点播设置"), body, OvFrameDialog::NoButton, parent, false);
    return frame.exec(parent) == 1 ? 1 : 0;
}
