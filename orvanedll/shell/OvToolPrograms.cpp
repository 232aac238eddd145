#include "shell/OvToolPrograms.h"

#include "shell/OvLogCategories.h"

#include <QFileInfo>
#include <QProcess>
#include <QStringList>

QString OvToolPrograms::toolProgramPath(const QString &folder, const QString &relativePath)
{
    QStringList candidates{folder + relativePath};
    const QString exe = QStringLiteral(".exe");
    if (relativePath.endsWith(exe, Qt::CaseInsensitive))
        candidates.append(folder + relativePath.left(relativePath.size() - exe.size()));
    for (const QString &candidate : candidates)
        if (QFileInfo(candidate).isFile())
            return candidate;
    return QString();
}

bool OvToolPrograms::startToolProgram(const QString &folder, const QString &relativePath)
{
    const QString program = toolProgramPath(folder, relativePath);
    if (program.isEmpty()) {
        qCInfo(orvaneCategory).noquote() << "Tool program not installed:" << relativePath;
        return false;
    }
    if (QProcess::startDetached(program, QStringList(), folder))
        return true;
    qCWarning(orvaneCategory).noquote() << "Tool program did not start:" << program;
    return false;
}
