// What loading the library does for the plan dialogs: the output manager's
// push-stream settings entry opens this folder's body.
#include "displays/OvPushStreamDialogs.h"
#include "ui/plan/OvPushStreamDlg.h"

namespace {

struct PushStreamBodies : OvPushStreamDialogs
{
    OvDialogContentBase *createSettingsBody() override { return new OvPushStreamDlg; }
};

PushStreamBodies pushStreamBodies;

const bool pushStreamBodiesInstalled = (OvPushStreamDialogs::install(&pushStreamBodies), true);

} // namespace
