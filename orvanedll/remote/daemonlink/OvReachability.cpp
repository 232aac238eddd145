#include "remote/daemonlink/OvReachability.h"

#include "process/OvProcessLauncher.h"

#include <QHostAddress>

namespace {

// ping's own reply wait is one second; the process gets a little more to
// start and end before it is killed.
constexpr int pingProcessTimeoutMs = 3000;

} // namespace

QStringList OvReachability::pingArguments(const QString &address)
{
    QHostAddress parsed;
    if (address.trimmed() != address || !parsed.setAddress(address) || parsed.isNull())
        return {};
    return {QStringLiteral("-n"), QStringLiteral("-c"), QStringLiteral("1"), QStringLiteral("-W"),
            QStringLiteral("1"), parsed.toString()};
}

bool OvReachability::ping(const QString &address)
{
    const QStringList arguments = pingArguments(address);
    if (arguments.isEmpty())
        return false;
    const QString program = OvProcessLauncher::resolveProgram(QStringLiteral("ping"));
    if (program.isEmpty())
        return false;
    const OvProcessResult result = OvProcessLauncher::run(program, arguments, pingProcessTimeoutMs);
    return result.started && result.finished && result.exitCode == 0;
}
