#pragma once
// The streaming area's push-stream settings dialog body, as the output
// manager reaches it. The body takes and gives back the settings record of
// one push-stream item (its "pushStream" pack) through setParam and getParam.
// The plan dialogs (ui/plan/OvPushStreamDlg) install the body when the
// library loads; a build without them has none, and the menu entry says so
// instead of opening anything.
#include "shell/OvInstalledSeam.h"

class OvDialogContentBase;

class OvPushStreamDialogs : public OvInstalledSeam<OvPushStreamDialogs>
{
public:
    virtual ~OvPushStreamDialogs() = default;
    // A new body without parent, or null when the dialog is not built.
    virtual OvDialogContentBase *createSettingsBody() { return nullptr; }
};
