// What loading the library does for the developer's tools of the
// diagnostics menu: "QSPY" opens the widget inspector's overlay together
// with an inspector client for this program's own widgets, and the player
// test ("播放器测试") is registered as a content over the player core's
// stand-alone player.
#include "features/audio/play/OvAudioPlayerCore.h"
#include "features/diagnostics/OvPlayerExTestDlg.h"
#include "features/diagnostics/QSpy.h"
#include "features/diagnostics/QSpyServer.h"
#include "shell/OvShellExtensions.h"
#include "shell/OvWindowServices.h"

namespace DiagnosticsToolsStatics {

QObject *makeInspector(QWidget *window)
{
    auto *server = new QSpyServer(window);
    // The client lives inside the overlay and goes with it.
    new QSpy(server);
    return server;
}

const bool registered = [] {
    OvWindowServices::shared().widgetInspector = makeInspector;
    OvShellExtensions::shared().registerContent(QStringLiteral("OvPlayerExTestDlg"), [](QWidget *parent) {
        return new OvPlayerExTestDlg(&OvAudioPlayerCore::createPlayer, parent);
    });
    return true;
}();

} // namespace DiagnosticsToolsStatics
