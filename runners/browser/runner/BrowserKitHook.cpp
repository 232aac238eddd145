// The start hook that looks for a browser kit beside the runner. The kit's
// own views (view type 2) are not part of this runner, so a kit that loads
// leaves the engine choice hidden and says so in the log.
#include "browserkit/OvBrowserKit.h"
#include "office/shared/OvOfficeLogger.h"
#include "runner/WebView.h"

#include <QCoreApplication>

namespace {

constexpr int kitViewType = 2;

void keepExit()
{
}

void loadBrowserKit()
{
    static OvBrowserKit kit;
    if (!kit.load(QCoreApplication::applicationDirPath())) {
        OvOfficeLogger::log("browser kit:", kit.error());
        return;
    }
    const auto &creators = webViewCreators();
    const auto found = creators.find(kitViewType);
    if (found == creators.end() || !found->second) {
        OvOfficeLogger::log("browser kit loaded, but this runner has no views for it: Qt WebEngine only");
        return;
    }
    browserKitAvailable() = true;
}

const WebViewHookRegistration kitHooks(&loadBrowserKit, &keepExit);

} // namespace
