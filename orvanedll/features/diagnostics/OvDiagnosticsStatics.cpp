// What loading the library does for the diagnostics tools: the automatic
// testing dialog is registered as the content the main window's testing
// dock asks for, driving the running program.
#include "features/diagnostics/OvAutoTestLiveTarget.h"
#include "features/diagnostics/OvAutomaticTestingDlg.h"
#include "shell/OvShellExtensions.h"

namespace {

const bool diagnosticsRegistered = [] {
    OvShellExtensions::shared().registerContent(QStringLiteral("OvAutomaticTestingDlg"), [](QWidget *parent) {
        return new OvAutomaticTestingDlg(std::make_unique<OvAutoTestLiveTarget>(), parent);
    });
    return true;
}();

} // namespace
