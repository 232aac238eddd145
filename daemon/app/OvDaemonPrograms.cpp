#include "app/OvDaemonPrograms.h"

#include "ovconfig/OvConfiger.h"

#include <QCoreApplication>
#include <QStandardPaths>

namespace {

QString besideTheDaemon(const char *name)
{
    return QCoreApplication::applicationDirPath() + QLatin1Char('/') + QLatin1String(name);
}

QString setOr(OvConfiger &settings, const char *key, const QString &fallback)
{
    const QString value = settings.stringValue(QLatin1String(key));
    return value.isEmpty() ? fallback : value;
}

} // namespace

QString OvDaemonPrograms::mainProgram(OvConfiger &settings)
{
    return setOr(settings, "DaemonMainProgram", besideTheDaemon("Orvane"));
}

QString OvDaemonPrograms::displayProgram(OvConfiger &settings)
{
    return setOr(settings, "DaemonDisplayProgram", besideTheDaemon("OrvaneDisplay"));
}

QString OvDaemonPrograms::ndiSender(OvConfiger &settings)
{
    return setOr(settings, "DaemonNdiSender", besideTheDaemon("OvNDISender"));
}

QString OvDaemonPrograms::assistant(OvConfiger &settings)
{
    return setOr(settings, "DaemonAssistant", besideTheDaemon("OvAssistant"));
}

QString OvDaemonPrograms::textEditor(OvConfiger &settings)
{
    return setOr(settings, "DaemonTextEditor", QStringLiteral("xdg-open"));
}

QString OvDaemonPrograms::vncServer(OvConfiger &settings)
{
    const QString program = setOr(settings, "DaemonVncServer", QStringLiteral("x11vnc"));
    return program.startsWith(QLatin1Char('/')) ? program : QStandardPaths::findExecutable(program);
}

QString OvDaemonPrograms::vncPasswordFile(OvConfiger &settings)
{
    return settings.stringValue(QStringLiteral("DaemonVncPasswordFile"));
}

QString OvDaemonPrograms::vncInterface(OvConfiger &settings)
{
    return setOr(settings, "DaemonVncInterface", QStringLiteral("127.0.0.1"));
}

int OvDaemonPrograms::vncPort(OvConfiger &settings)
{
    const int port = settings.value(QStringLiteral("DaemonVncPort")).toInt();
    return port > 0 && port < 65536 ? port : 5900;
}
