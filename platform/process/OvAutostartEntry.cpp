#include "process/OvAutostartEntry.h"

#include "process/OvProcessLogging.h"
#include "safefile/OvSafeFile.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace {

// Characters that force an Exec argument into double quotes.
const QString kReservedExecChars = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");

QString quoteExecArgument(const QString& argument)
{
    QString text = argument;
    text.replace(QLatin1Char('%'), QStringLiteral("%%"));
    bool needsQuotes = text.isEmpty();
    for (const QChar c : text)
        needsQuotes = needsQuotes || kReservedExecChars.contains(c);
    if (!needsQuotes)
        return text;
    QString quoted;
    for (const QChar c : text) {
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$')
            || c == QLatin1Char('\\'))
            quoted += QLatin1Char('\\');
        quoted += c;
    }
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

// A desktop-entry string value escapes backslashes once more.
QString escapeEntryValue(const QString& value)
{
    QString text = value;
    text.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    return text;
}

QString configHome(const QString& configRoot)
{
    if (!configRoot.isEmpty())
        return configRoot;
    const QString env = QString::fromLocal8Bit(qgetenv("XDG_CONFIG_HOME"));
    return QDir::isAbsolutePath(env) ? env
                                     : QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
}

} // namespace

QString OvAutostartEntry::autostartFolder(const QString& configRoot)
{
    return QDir::cleanPath(configHome(configRoot) + QStringLiteral("/autostart"));
}

QString OvAutostartEntry::safeEntryName(const QString& name)
{
    QString safe;
    for (const QChar c : name)
        safe += (c.isLetterOrNumber() || c == QLatin1Char('-') || c == QLatin1Char('_')
                 || c == QLatin1Char('.')) ? c : QLatin1Char('_');
    while (safe.startsWith(QLatin1Char('.')))
        safe.remove(0, 1);
    return safe;
}

QString OvAutostartEntry::entryPath(const QString& name, const QString& configRoot)
{
    const QString safe = safeEntryName(name);
    return safe.isEmpty() ? QString()
                          : autostartFolder(configRoot) + QLatin1Char('/') + safe + QStringLiteral(".desktop");
}

QString OvAutostartEntry::execLine(const QString& program, const QStringList& arguments)
{
    QStringList parts;
    for (const QString& part : QStringList(program) + arguments) {
        if (part.contains(QLatin1Char('\n')) || part.contains(QLatin1Char('\r')) || part.contains(QChar(0)))
            return QString();
        parts << quoteExecArgument(part);
    }
    return parts.join(QLatin1Char(' '));
}

bool OvAutostartEntry::install(const QString& name, const QString& program, const QStringList& arguments,
                               QString* error, const QString& configRoot)
{
    const QString path = entryPath(name, configRoot);
    const QString exec = execLine(program, arguments);
    auto fail = [&](const QString& why) {
        if (error)
            *error = why;
        qCWarning(lcOvProcess).noquote() << "autostart entry" << name << "not written:" << why;
        return false;
    };
    if (path.isEmpty())
        return fail(QStringLiteral("empty entry name"));
    if (!QDir::isAbsolutePath(program))
        return fail(QStringLiteral("the program must be an absolute path"));
    if (exec.isEmpty())
        return fail(QStringLiteral("an argument holds a line break"));
    if (!QDir().mkpath(autostartFolder(configRoot)))
        return fail(QStringLiteral("cannot create %1").arg(autostartFolder(configRoot)));

    QString displayName = name;
    displayName.replace(QLatin1Char('\n'), QLatin1Char(' ')).replace(QLatin1Char('\r'), QLatin1Char(' '));
    const QString text = QStringLiteral("[Desktop Entry]\nType=Application\nName=%1\nExec=%2\n"
                                        "X-GNOME-Autostart-enabled=true\nTerminal=false\n")
                             .arg(escapeEntryValue(displayName), escapeEntryValue(exec));
    QString reason;
    if (!OvSafeFile::write(path, text.toUtf8(), &reason))
        return fail(reason);
    return true;
}

bool OvAutostartEntry::remove(const QString& name, const QString& configRoot)
{
    const QString path = entryPath(name, configRoot);
    return path.isEmpty() || !QFile::exists(path) || QFile::remove(path);
}

bool OvAutostartEntry::exists(const QString& name, const QString& configRoot)
{
    const QString path = entryPath(name, configRoot);
    return !path.isEmpty() && QFile::exists(path);
}
