// What the device linkage gives the main window when the library is
// loaded: the role pages, the linkage-device page, the protocol test page and the title bar's
// remote-device banner by class name, and the maker of the custom device
// manager.
#include "control/linkage/OvComProtocolTestDlg.h"
#include "control/linkage/OvControlSetDlg.h"
#include "control/linkage/OvCustomDeviceManager.h"
#include "control/linkage/OvHostSetDlg.h"
#include "control/linkage/OvIPadConnectWidget.h"
#include "control/linkage/OvLinkageDeviceWidget.h"
#include "control/linkage/OvSlaveSetDlg.h"
#include "shell/OvShellExtensions.h"
#include "shell/OvWindowServices.h"

#include "singleton/OvReleasedSingleton.h"

namespace {

const bool linkageRegistered = [] {
    OvShellExtensions &extensions = OvShellExtensions::shared();
    extensions.registerContent(QStringLiteral("OvHostSetDlg"), [](QWidget *) { return new OvHostSetDlg; });
    extensions.registerContent(QStringLiteral("OvControlSetDlg"), [](QWidget *) { return new OvControlSetDlg; });
    extensions.registerContent(QStringLiteral("OvSlaveSetDlg"), [](QWidget *) { return new OvSlaveSetDlg; });
    extensions.registerContent(QStringLiteral("OvComProtocolTestDlg"),
                               [](QWidget *parent) { return new OvComProtocolTestDlg(parent); });
    extensions.registerContent(QStringLiteral("OvLinkageDeviceWidget"),
                               [](QWidget *parent) { return new OvLinkageDeviceWidget(parent); });
    extensions.registerContent(QStringLiteral("OvIPadConnectWidget"),
                               [](QWidget *parent) { return new OvIPadConnectWidget(parent); });
    OvWindowServices::shared().createCustomDeviceManager = [] {
        OvReleasedSingleton<OvCustomDeviceManager>::instance();
    };
    return true;
}();

} // namespace
