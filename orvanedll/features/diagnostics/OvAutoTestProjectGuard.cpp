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
    answers.clear();
    lastPath.clear();
}

bool OvAutoTestProjectGuard::isTestProject(const QString &path) const
{
    if (path.isEmpty())
        return false;
    // The target hands out the same string while the project stays open.
    if (path.isSharedWith(lastPath))
        return lastAnswer;
    const auto known = answers.constFind(path);
    if (known != answers.constEnd()) {
        lastPath = path;
        lastAnswer = known.value();
        return lastAnswer;
    }
    // Few paths come by (the open project and the recent list); the bound
    // keeps a long run's created projects from piling up.
    if (answers.size() >= 256)
        answers.clear();
    const bool answer = decide(path);
    answers.insert(path, answer);
    lastPath = path;
    lastAnswer = answer;
    return answer;
}

bool OvAutoTestProjectGuard::decide(const QString &path) const
{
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
