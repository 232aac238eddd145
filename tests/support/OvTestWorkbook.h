#pragma once
// Workbooks written at test time by another program, python3-openpyxl: the
// Python lines run with `wb` (a new workbook) and `ws` (its first sheet),
// then the workbook is saved at the path.
#include <QProcess>
#include <QString>
#include <QStringList>

namespace OvTest {

inline bool writeWorkbook(const QString &path, const QString &python, QString *why = nullptr)
{
    QProcess process;
    process.start(QStringLiteral("/usr/bin/python3"),
                  {QStringLiteral("-c"), QStringLiteral("import openpyxl,sys\nwb=openpyxl.Workbook()\nws=wb.active\n") +
                                             python + QStringLiteral("\nwb.save(sys.argv[1])\n"),
                   path});
    process.waitForFinished(60000);
    if (why)
        *why = QString::fromLocal8Bit(process.readAllStandardError());
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

} // namespace OvTest
