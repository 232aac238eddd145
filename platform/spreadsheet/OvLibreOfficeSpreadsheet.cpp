#include "spreadsheet/OvLibreOfficeSpreadsheet.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

namespace OvLibreOfficeProfile {

// Macros off and never asked for, no link or formula refresh on load (the
// stored values are shown), no recovery data.
const char settings[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<oor:items xmlns:oor="http://openoffice.org/2001/registry" xmlns:xs="http://www.w3.org/2001/XMLSchema" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance">
<item oor:path="/org.openoffice.Office.Common/Security/Scripting"><prop oor:name="MacroSecurityLevel" oor:op="fuse"><value>3</value></prop></item>
<item oor:path="/org.openoffice.Office.Common/Security/Scripting"><prop oor:name="DisableMacrosExecution" oor:op="fuse"><value>true</value></prop></item>
<item oor:path="/org.openoffice.Office.Common/Security/Scripting"><prop oor:name="BlockUntrustedRefererLinks" oor:op="fuse"><value>true</value></prop></item>
<item oor:path="/org.openoffice.Office.Calc/Formula/Load"><prop oor:name="OOXMLRecalcMode" oor:op="fuse"><value>1</value></prop></item>
<item oor:path="/org.openoffice.Office.Calc/Formula/Load"><prop oor:name="ODFRecalcMode" oor:op="fuse"><value>1</value></prop></item>
<item oor:path="/org.openoffice.Office.Calc/Content/Update"><prop oor:name="Link" oor:op="fuse"><value>1</value></prop></item>
<item oor:path="/org.openoffice.Office.Recovery/AutoSave"><prop oor:name="Enabled" oor:op="fuse"><value>false</value></prop></item>
</oor:items>
)";

bool write(const QString &profile, QString *error)
{
    const QString user = profile + QStringLiteral("/user");
    QFile file(user + QStringLiteral("/registrymodifications.xcu"));
    if (!QDir().mkpath(user) || !file.open(QIODevice::WriteOnly) || file.write(settings) < 0) {
        *error = QStringLiteral("cannot prepare the office profile: %1").arg(file.errorString());
        return false;
    }
    return true;
}

} // namespace OvLibreOfficeProfile

QString OvLibreOfficeSpreadsheet::officeProgram()
{
    return QStandardPaths::findExecutable(QStringLiteral("soffice"));
}

bool OvLibreOfficeSpreadsheet::open(const QString &path, int cellLimit, QString *error)
{
    QString reason;
    QString *why = error ? error : &reason;
    sheets.clear();
    const QFileInfo info(path);
    const QString suffix = info.suffix().toLower();
    if (!workbookSuffixes().contains(suffix)) {
        *why = QStringLiteral("%1 is not a workbook kind the import reads").arg(path);
        return false;
    }
    if (!info.isFile() || !info.isReadable()) {
        *why = QStringLiteral("%1 cannot be read").arg(path);
        return false;
    }
    QTemporaryDir work;
    if (!work.isValid()) {
        *why = QStringLiteral("no temporary folder: %1").arg(work.errorString());
        return false;
    }
    // A copy of our own under a fixed name: the suite never sees the user's
    // file or its name, and cannot change it.
    const QString copy = work.filePath(QStringLiteral("workbook.") + suffix);
    if (!QFile::copy(path, copy)) {
        *why = QStringLiteral("cannot copy %1").arg(path);
        return false;
    }
    QString html;
    if (!convert(copy, work.path(), &html, why))
        return false;
    sheets = OvSpreadsheetHtmlTables::read(html, cellLimit);
    return true;
}

bool OvLibreOfficeSpreadsheet::convert(const QString &workbook, const QString &folder, QString *html,
                                       QString *error) const
{
    const QString program = officeProgram();
    if (program.isEmpty()) {
        *error = QStringLiteral("LibreOffice (soffice) is not installed");
        return false;
    }
    const QString profile = folder + QStringLiteral("/profile");
    if (!OvLibreOfficeProfile::write(profile, error))
        return false;
    const QString out = folder + QStringLiteral("/out");
    QDir().mkpath(out);
    QProcess office;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), folder);
    office.setProcessEnvironment(environment);
    office.setProcessChannelMode(QProcess::MergedChannels);
    office.start(program, {QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(profile).toString(),
                           QStringLiteral("--headless"), QStringLiteral("--norestore"), QStringLiteral("--nolockcheck"),
                           QStringLiteral("--nologo"), QStringLiteral("--nodefault"), QStringLiteral("--convert-to"),
                           QStringLiteral("html"), QStringLiteral("--outdir"), out, workbook});
    if (!office.waitForStarted(10000)) {
        *error = QStringLiteral("LibreOffice did not start: %1").arg(office.errorString());
        return false;
    }
    const QString result = out + QStringLiteral("/") + QFileInfo(workbook).completeBaseName() + QStringLiteral(".html");
    QElapsedTimer clock;
    clock.start();
    QByteArray said;
    // Waits in short steps, watching the output's size: a crafted workbook
    // can neither hold the import up nor fill the disk.
    while (!office.waitForFinished(100)) {
        said = (said + office.readAll()).right(8192);
        if (clock.elapsed() > timeoutMs || QFileInfo(result).size() > outputLimit) {
            office.kill();
            office.waitForFinished(5000);
            *error = clock.elapsed() > timeoutMs ? QStringLiteral("LibreOffice took longer than %1 ms").arg(timeoutMs)
                                                 : QStringLiteral("LibreOffice's output passed %1 bytes").arg(outputLimit);
            return false;
        }
    }
    said += office.readAll();
    QFile file(result);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("LibreOffice could not read the workbook (exit %1): %2")
                     .arg(office.exitCode())
                     .arg(QString::fromLocal8Bit(said.right(600)).trimmed());
        return false;
    }
    if (file.size() > outputLimit) {
        *error = QStringLiteral("LibreOffice's output passed %1 bytes").arg(outputLimit);
        return false;
    }
    *html = QString::fromUtf8(file.readAll());
    return true;
}

QSize OvLibreOfficeSpreadsheet::usedRangeSize(int sheet) const
{
    if (sheet < 1 || sheet > sheets.size())
        return QSize();
    const OvSpreadsheetTable &table = sheets.at(sheet - 1);
    return QSize(table.columns, table.rows);
}

QString OvLibreOfficeSpreadsheet::usedRangeHtml(int sheet) const
{
    return sheet < 1 || sheet > sheets.size() ? QString() : sheets.at(sheet - 1).html;
}
