#include "features/diagnostics/OvAutoTestProjectGuard.h"

#include <QDir>
#include <QStringList>

QString OvAutoTestProjectGuard::prefix()
{
    return QStringLiteral("自动化工程-");
}

bool OvAutoTestProjectGuard::hasTestPrefix(const QString &path)
{
    const QStringList parts = QDir::fromNativeSeparators(path).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    // The project file or the folder right above it: a test project's own
    // folder may hold its main file under any name, and a project folder
    // setting without a trailing separator joins the prefix to its last name.
    for (int i = qMax(0, parts.size() - 2); i < parts.size(); ++i) {
        if (parts.at(i).contains(prefix()))
            return true;
    }
    return false;
}

void OvAutoTestProjectGuard::remember(const QString &path)
{
    made.insert(QDir::cleanPath(QDir::fromNativeSeparators(path)));
}

bool OvAutoTestProjectGuard::isTestProject(const QString &path) const
{
    if (path.isEmpty())
        return false;
    if (hasTestPrefix(path))
        return true;
    const QString clean = QDir::cleanPath(QDir::fromNativeSeparators(path));
    for (const QString &mine : made) {
        // The manager may add the main file's extension or folder.
        if (clean.startsWith(mine))
            return true;
    }
    return false;
}
