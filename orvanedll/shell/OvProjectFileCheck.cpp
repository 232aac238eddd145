#include "shell/OvProjectFileCheck.h"

#include "shell/OvLogCategories.h"

#include "dialogs/OvTipDlg.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QXmlStreamReader>

namespace {

const QLatin1String projectRootElement("Project");

OvProjectFileCheck::Result fail(OvProjectFileCheck::Result result, QString *detail, const QString &text)
{
    if (detail)
        *detail = text;
    return result;
}

} // namespace

OvProjectFileCheck::Result OvProjectFileCheck::check(const QString &path, QString *detail)
{
    const QFileInfo info(path);
    if (path.isEmpty() || !info.exists())
        return fail(Missing, detail, QStringLiteral("no such file"));
    if (!info.isFile())
        return fail(Missing, detail, QStringLiteral("not a file"));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fail(Damaged, detail, file.errorString());
    return checkDocument(&file, detail);
}

OvProjectFileCheck::Result OvProjectFileCheck::checkDocument(QIODevice *device, QString *detail)
{
    // Streamed to the end: a truncated or edited document shows up wherever
    // its damage lies, without holding the whole project in memory.
    QXmlStreamReader reader(device);
    if (!reader.readNextStartElement()) {
        return fail(Damaged, detail, reader.hasError() ? reader.errorString()
                                                        : QStringLiteral("the document has no root element"));
    }
    if (reader.name() != projectRootElement)
        return fail(Damaged, detail, QStringLiteral("the root element is \"%1\", not a project").arg(reader.name().toString()));
    while (!reader.atEnd())
        reader.readNext();
    if (reader.hasError()) {
        return fail(Damaged, detail, QStringLiteral("line %1, column %2: %3")
                                         .arg(reader.lineNumber())
                                         .arg(reader.columnNumber())
                                         .arg(reader.errorString()));
    }
    return Usable;
}

bool OvProjectFileCheck::confirmUsable(const QString &path, QWidget *parent)
{
    QString detail;
    const Result result = check(path, &detail);
    if (result == Usable)
        return true;
    qCWarning(orvaneCategory).noquote() << "Project not opened:" << path << "-" << detail;
    const QString title = QCoreApplication::translate("OvProjectFileCheck", "打开工程");
    const QString where = QStringLiteral("\n") + QDir::toNativeSeparators(path);
    if (result == Missing) {
        OvTipDlg::warning(parent, title, QCoreApplication::translate("OvProjectFileCheck", "工程文件不存在！") + where);
    } else {
        OvTipDlg::critical(parent, title,
                           QCoreApplication::translate("OvProjectFileCheck", "工程文件已损坏，无法打开！") + where);
    }
    return false;
}
