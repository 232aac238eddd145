// Fuzz target: the daemon's peer-network options as its settings file or
// command line gives them. The bytes are split at NUL into the four texts
// (discovery port, targets, node name, TCP port) and also read as an
// argument list. Whatever they hold, each parser either refuses with a
// reason or gives a value inside its limits, and a refused argument list
// leaves the options as they were.
#include "app/OvDaemonNetworkOptions.h"

#include "OvFuzzQt.h"

#include <QCoreApplication>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    OvFuzz::startQt<QCoreApplication>();
    return 0;
}

namespace {

void checkParsers(const QList<QByteArray> &parts)
{
    QString error;
    quint16 port = 0;
    if (OvDaemonNetworkOptions::parsePort(QString::fromUtf8(parts.value(0)), false, &port, &error))
        OvFuzz::require(port > 0);
    else
        OvFuzz::require(!error.isEmpty());
    error.clear();
    QList<OvDaemonNetworkOptions::Target> targets;
    if (OvDaemonNetworkOptions::parseTargets(QString::fromUtf8(parts.value(1)), &targets, &error)) {
        OvFuzz::require(targets.size() <= OvDaemonNetworkOptions::maxTargets);
        for (const auto &target : targets)
            OvFuzz::require(target.port > 0 && target.address.protocol() == QAbstractSocket::IPv4Protocol);
    } else {
        OvFuzz::require(!error.isEmpty());
    }
    error.clear();
    QString name;
    if (OvDaemonNetworkOptions::parseNodeName(QString::fromUtf8(parts.value(2)), &name, &error))
        OvFuzz::require(name.size() <= OvDaemonNetworkOptions::maxNodeNameLength);
    else
        OvFuzz::require(!error.isEmpty());
}

void checkArguments(const QList<QByteArray> &parts)
{
    QStringList arguments{QStringLiteral("OvDaemon")};
    for (const QByteArray &part : parts)
        arguments << QString::fromUtf8(part);
    OvDaemonNetworkOptions options;
    const OvDaemonNetworkOptions before = options;
    QString error;
    if (options.applyArguments(arguments, &error))
        return;
    OvFuzz::require(!error.isEmpty());
    OvFuzz::require(options.discoveryPort == before.discoveryPort && options.discoveryTargets == before.discoveryTargets
                    && options.nodeName == before.nodeName && options.tcpPort == before.tcpPort);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QList<QByteArray> parts = QByteArray(reinterpret_cast<const char *>(data), int(size)).split('\0');
    checkParsers(parts);
    checkArguments(parts);
    return 0;
}
