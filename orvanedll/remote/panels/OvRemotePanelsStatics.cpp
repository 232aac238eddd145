// What loading the library registers: the contents of the main window's
// status panel window and performance tool.
#include "remote/panels/OvNetwrokStatusPanel.h"
#include "remote/panels/OvPerformanceTool.h"

#include "shell/OvShellExtensions.h"

namespace {

const bool windowsRegistered = [] {
    OvShellExtensions &extensions = OvShellExtensions::shared();
    extensions.registerContent(QStringLiteral("OvNetwrokStatusPanel"),
                               [](QWidget *parent) { return new OvNetwrokStatusPanel(parent); });
    extensions.registerContent(QStringLiteral("OvPerformanceTool"),
                               [](QWidget *parent) { return new OvPerformanceTool(parent); });
    return true;
}();

} // namespace
