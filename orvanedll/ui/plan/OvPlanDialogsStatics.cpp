// What loading the library does for the plan dialogs: the output manager's
// push-stream settings entry opens this folder's body, and the time-code
// sequence and play-list bodies are registered by class name for the
// time-code panel and the media library panel, and the project export body
// for the main window's pack command.
#include "displays/OvPushStreamDialogs.h"
#include "shell/OvShellExtensions.h"
#include "ui/plan/OvExportProject.h"
#include "ui/plan/OvPlayListSettingDlg.h"
#include "ui/plan/OvPushStreamDlg.h"
#include "ui/plan/OvTimeCodeListSetDlg.h"

namespace {

struct PushStreamBodies : OvPushStreamDialogs
{
    OvDialogContentBase *createSettingsBody() override { return new OvPushStreamDlg; }
};

PushStreamBodies pushStreamBodies;

const bool pushStreamBodiesInstalled = (OvPushStreamDialogs::install(&pushStreamBodies), true);

const bool planBodiesRegistered = [] {
    OvShellExtensions &extensions = OvShellExtensions::shared();
    extensions.registerContent(QStringLiteral("OvTimeCodeListSetDlg"),
                               [](QWidget *parent) { return new OvTimeCodeListSetDlg(QString(), parent); });
    extensions.registerContent(QStringLiteral("OvPlayListSettingDlg"),
                               [](QWidget *parent) { return new OvPlayListSettingDlg(parent); });
    // The window's pack command hands it the project pack through setParam.
    extensions.registerContent(QStringLiteral("OvExportProject"),
                               [](QWidget *parent) { return new OvExportProject(OvDataPack::nullHandle(), parent); });
    return true;
}();

} // namespace
