#include "shell/OvProjectFileCheck.h"

#include "shell/OvLogCategories.h"

#include "datapack/OvBoundedXml.h"
#include "datapack/OvDataPackXml.h"
#include "dialogs/OvTipDlg.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

const QLatin1String projectRootElement("Project");

// The last file that passed, as it was then: asked again about the same
// unchanged file (a second start's hand-over is checked where it arrives and
// again where the project opens), the check does not read it twice.
struct PassedFile
{
    QString path;
    qint64 size = -1;
    QDateTime modified;

    static PassedFile of(const QFileInfo &info)
    {
        return {info.absoluteFilePath(), info.size(), info.lastModified()};
    }
    bool operator==(const PassedFile &other) const
    {
        return path == other.path && size == other.size && modified == other.modified;
    }
};

PassedFile &lastPassed()
{
    static PassedFile passed;
    return passed;
}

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
    const PassedFile seen = PassedFile::of(info);
    if (seen == lastPassed())
        return Usable;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fail(Damaged, detail, file.errorString());
    const Result result = checkDocument(&file, detail);
    lastPassed() = result == Usable ? seen : PassedFile();
    return result;
}

OvProjectFileCheck::Result OvProjectFileCheck::checkDocument(QIODevice *device, QString *detail)
{
    // The reader the open uses, with its limits (size, attributes on one
    // element, depth) applied before any XML parser sees the document: what
    // passes here opens, and a hostile document costs one linear scan.
    const QByteArray bytes = device->read(OvBoundedXml::MaxDocumentBytes + 1);
    if (bytes.size() > OvBoundedXml::MaxDocumentBytes)
        return fail(Damaged, detail, QStringLiteral("the document is larger than %1 MB")
                                         .arg(OvBoundedXml::MaxDocumentBytes >> 20));
    OvDataPack root;
    QString problem;
    if (!OvDataPackXml::readDocument(bytes, root, &problem))
        return fail(Damaged, detail, problem);
    if (root.name() != projectRootElement)
        return fail(Damaged, detail, QStringLiteral("the root element is \"%1\", not a project").arg(root.name()));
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
                           QCoreApplication::translate("OvProjectFileCheck", "工程文件已损坏，无法打开！") + where
                               + QStringLiteral("\n") + detail);
    }
    return false;
}
