// The library's start-up exports.
#include "shell/OrvaneDllExports.h"

#include "shell/IOrvaneHostContext.h"
#include "shell/OrvaneApplication.h"
#include "shell/OrvaneDllProvider.h"
#include "shell/OrvaneSplash.h"
#include "shell/OvMainWindowAccess.h"
#include "shell/OvBuildIdentity.h"

#include "singleton/OvReleaseCallbacks.h"

#include <QCoreApplication>
#include <QMessageBox>

namespace {
OrvaneApplication *theApplication = nullptr;
OrvaneSplash *theSplash = nullptr;
}

extern "C" {

Q_DECL_EXPORT QApplication *CreateOrvApp(std::uint32_t token, int &argc, char **argv)
{
    if (!theApplication)
        theApplication = new OrvaneApplication(argc, argv);
    OrvaneApplication *app = theApplication;
    if (!app->isFirstInstance()) {
        // Another instance runs and has the command line.
        delete app;
        theApplication = nullptr;
        return nullptr;
    }
    if (token == OvBuildIdentity::token)
        return app;
    QString title = app->productName();
    if (app->isDisplayVariant())
        title += QStringLiteral("_Display");
    QMessageBox::information(nullptr, title,
                             QCoreApplication::translate("OrvaneApplication", "库版本不匹配，无法启动程序!"),
                             QMessageBox::Ok, QMessageBox::NoButton);
    delete app;
    theApplication = nullptr;
    return nullptr;
}

Q_DECL_EXPORT QSplashScreen *CreateSplash()
{
    if (!theSplash)
        theSplash = new OrvaneSplash;
    return theSplash;
}

Q_DECL_EXPORT QSplashScreen *ReleaseSplash()
{
    delete theSplash;
    theSplash = nullptr;
    return nullptr;
}

Q_DECL_EXPORT QMainWindow *CreateOrvane(std::uint32_t token)
{
    if (token != OvBuildIdentity::token)
        return nullptr;
    OvMainWindowAccess::instance();
    return OvMainWindowAccess::current();
}

Q_DECL_EXPORT void ReleaseOrvane()
{
    runReleaseCallbacks();
}

Q_DECL_EXPORT IOrvaneDllProvider *GetDllProvider()
{
    return OrvaneDllProvider::instance();
}

} // extern "C"
