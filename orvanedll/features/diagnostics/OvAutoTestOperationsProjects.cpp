// The random test operations of projects. They act on test projects only:
// the ones the tester made and those named with its prefix, so that a user's
// own projects are never opened, closed under the test, or deleted.
#include "features/diagnostics/OvAutoTestOperations.h"

#include "features/diagnostics/OvAutoTestHost.h"
#include "features/diagnostics/OvAutoTestProjectGuard.h"
#include "features/diagnostics/OvAutoTestTarget.h"

#include <QStandardPaths>

// The user's desktop, looked up once for each home folder: the lookup reads
// the user's folder settings from disk.
QString OvAutoTestOperations::desktopFolder()
{
    static QByteArray lookedUpFor;
    static QString desktop;
    const QByteArray home = qgetenv("HOME");
    if (desktop.isEmpty() || home != lookedUpFor) {
        lookedUpFor = home;
        desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    }
    return desktop;
}

void OvAutoTestOperations::createProject()
{
    QString folder = target().projectFolder();
    if (folder.isEmpty())
        folder = desktopFolder();
    const QString path = newProjectPath(folder);
    log(QStringLiteral("新建工程..."), path);
    host.projectGuard().remember(path);
    target().createProject(path);
}

void OvAutoTestOperations::saveProject()
{
    log(QStringLiteral("保存工程..."));
    if (!commonChecks())
        return;
    target().saveProject();
}

void OvAutoTestOperations::closeProject()
{
    log(QStringLiteral("关闭工程..."));
    if (!commonChecks())
        return;
    target().closeProject();
}

QStringList OvAutoTestOperations::testProjects() const
{
    QStringList mine;
    for (const QString &path : readOnly(target().recentProjects())) {
        if (host.projectGuard().isTestProject(path))
            mine << path;
    }
    return mine;
}

void OvAutoTestOperations::openProject()
{
    if (target().recentProjects().isEmpty()) {
        log(QStringLiteral("打开工程...没有工程了"));
        return;
    }
    const QStringList mine = testProjects();
    if (mine.isEmpty()) {
        log(QStringLiteral("打开工程...最近的工程中没有测试工程，不打开"));
        return;
    }
    const QString path = mine.at(draw(mine.size()));
    log(QStringLiteral("打开工程..."), path);
    target().openProject(path);
}

void OvAutoTestOperations::deleteProject()
{
    const QStringList recent = target().recentProjects();
    if (recent.isEmpty()) {
        log(QStringLiteral("删除工程...没有工程了"));
        return;
    }
    QList<int> deletable;
    for (int i = 0; i < recent.size(); ++i) {
        // The open project stays: deleting it under the running test would
        // leave the operations without a project for good.
        if (host.projectGuard().isTestProject(recent.at(i)) && recent.at(i) != target().openProjectPath())
            deletable << i;
    }
    if (deletable.isEmpty()) {
        log(QStringLiteral("删除工程...最近的工程中没有可删除的测试工程，不删除"));
        return;
    }
    const int index = deletable.at(draw(deletable.size()));
    log(QStringLiteral("删除工程..."), recent.at(index));
    target().deleteRecentProject(index);
}
