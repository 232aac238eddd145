// The web page runner: started by the main program once for every web page
// item with the runner hub's server name, the item's parameters (Base64)
// and a link id; without arguments it runs on its own.
#include "office/shared/OvOfficeLogger.h"
#include "office/shared/OvUnhandledException.h"
#include "ovconfig/OvConfiger.h"
#include "ovconfig/OvLanguageChoice.h"
#include "process/OvTerminationSignals.h"
#include "runner/OvBrowserControl.h"
#include "runner/OvBrowserRunner.h"
#include "runner/WebView.h"

#include <QApplication>
#include <QDir>
#include <QStandardPaths>
#include <QTranslator>
#include <unistd.h>

namespace {

// Where the runner's own texts come from for the "Language" setting.
QString translationFile(const QString &language)
{
    const QString folder = QCoreApplication::applicationDirPath();
    if (language == QLatin1String("en") || language == QLatin1String("ru"))
        return folder + QStringLiteral("/Language/%1/ovbrowserrunner.qm").arg(language);
    return folder + QStringLiteral("/translations/qt_zh_CN.qm");
}

// A record whose page size is not given shows 1920 x 1080.
BrowserParams standAloneParams()
{
    BrowserParams params = BrowserParams::empty();
    params.viewRect = QRect(-32768, -32768, 960, 570);
    params.addresses = QStringList{QString::fromLatin1(BrowserParams::defaultAddress)};
    params.currentAddress = params.addresses.first();
    params.memoryKey = QStringLiteral("{5d0c8a1e-6f2b-4c1d-9a57-0b8e3f6c2d41}");
    params.hidden = true;
    params.pageSize = QSize(1920, 1080);
    return params;
}

} // namespace

int main(int argc, char **argv)
{
    OvConfiger *config = OvConfiger::instance();
    config->loadConfig();
    if (config->getConfigBool(QStringLiteral("UseOpenGLES")))
        QCoreApplication::setAttribute(Qt::AA_UseOpenGLES);
    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
    QCoreApplication::setAttribute(Qt::AA_UseHighDpiPixmaps);
    // Chromium refuses its sandbox to root, as CI runs.
    const bool asRoot = geteuid() == 0;
    if (asRoot)
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QApplication app(argc, argv);
    // The window is a tool window, which Qt does not count: closing a prompt
    // would otherwise end the program. The link alone ends it.
    app.setQuitOnLastWindowClosed(false);
    runWebViewHooks(webViewStartHooks());

    QTranslator translator;
    translator.load(translationFile(OvLanguageChoice::code()), QString(), QString(), QString());
    app.installTranslator(&translator);
    QCoreApplication::setApplicationName(QStringLiteral("Orvane Y4"));

    const QString dataFolder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    const QString dumpFolder = dataFolder + QStringLiteral("/dump");
    QDir().mkpath(dumpFolder);
    const QString prefix = QStringLiteral("%1_%2_%3").arg("OrvaneY4", "BrowserRunner", "5.1.0.22789");
    OpenUnhandledException(config->getConfigInt(QStringLiteral("DumpLevel")) == 2, dumpFolder.toLocal8Bit().constData(),
                           prefix.toLocal8Bit().constData());
    auto logger = std::make_unique<OvOfficeLogger>(dataFolder + QStringLiteral("/Log/Browser/"));
    if (asRoot)
        OvOfficeLogger::log("running as root: the engine's sandbox is off");

    const QStringList arguments = app.arguments().mid(1);
    std::unique_ptr<OvBrowserControl> control;
    if (arguments.isEmpty()) {
        standAloneMode() = true;
        control = std::make_unique<OvBrowserControl>(QStringLiteral("abcbb"), standAloneParams(), QStringLiteral("adafd"));
    } else if (arguments.size() == 3) {
        const BrowserParams params = BrowserParams::fromBase64Text(arguments[1]);
        control = std::make_unique<OvBrowserControl>(arguments[0], params, arguments[2]);
    } else {
        OvOfficeLogger::log("expected three arguments, got", arguments.size());
        return 0;
    }
    if (!control->isConnected())
        return 0;
    // Asked to end, it ends in order: the frame memory goes with it.
    OvTerminationSignals termination;
    QObject::connect(&termination, &OvTerminationSignals::terminationRequested, &app, [](int signalNumber) {
        OvOfficeLogger::log("ending on signal", signalNumber);
        QCoreApplication::exit(0);
    });
    const int result = app.exec();
    runWebViewHooks(webViewExitHooks());
    control.reset();
    return result;
}
