// The office runner program: started by the main program as
//   OvOfficeRunner Orvane <server name> <link id>
// in a slot of its own; it links back, converts the one document it is
// asked for and ends with the link.
#include "office/OvDesktopHelpers.h"
#include "office/OvOfficeRunner.h"
#include "office/shared/OvOfficeLogger.h"
#include "office/shared/OvUnhandledException.h"

#include "invoker/InvokerHelper.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <cstdio>

namespace {

const char *const productWord = "Orvane";

QString dataFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
}

void openCrashHandler()
{
    const QString dumps = dataFolder() + QStringLiteral("/dump");
    QDir().mkpath(dumps);
    QFile::setPermissions(dumps, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    const QString prefix = QStringLiteral("%1_%2_%3").arg(QStringLiteral("OrvaneY4"), QStringLiteral("OfficeRunner"),
                                                          QStringLiteral("5.1.0.22789"));
    OpenUnhandledException(false, dumps.toLocal8Bit().constData(), prefix.toLocal8Bit().constData());
}

// Started by hand: say so and end, touching nothing.
int trialRun(const QStringList &arguments)
{
    std::fprintf(stderr, "OvOfficeRunner is started by the main program (%s <server> <link id>); got: %s\n",
                 productWord, arguments.join(QLatin1Char(' ')).toLocal8Bit().constData());
    return 2;
}

} // namespace

int main(int argc, char **argv)
{
    // Page conversions need no screen: without a display the runner still runs.
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
        qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Orvane Y4"));
    openCrashHandler();
    InvokerHelper::instance()->markReady();

    const QStringList arguments = app.arguments().mid(1);
    if (arguments.value(0) != QLatin1String(productWord)) {
        InvokerHelper::instance()->clearReady();
        return trialRun(arguments);
    }
    auto logger = std::make_unique<OvOfficeLogger>(dataFolder() + QStringLiteral("/Log/Office/"));
    OvOfficeLogger::log("Office 请求解析: ", "服务器名：", arguments.value(1), "当前桌面名:",
                        desktopName(currentDesktop()));
    auto runner = std::make_unique<OvOfficeRunner>(arguments.value(1), arguments.value(2));
    const int code = app.exec();
    InvokerHelper::instance()->clearReady();
    runner.reset();
    logger.reset();
    return code;
}
