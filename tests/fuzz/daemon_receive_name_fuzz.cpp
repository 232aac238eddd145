// Fuzz target: the name under which a daemon stores what a peer sends, from
// the path the peer names in its offer. Whatever the text (UTF-8, or UTF-16
// of the raw bytes), the name is empty or one plain component, and its
// place lies directly inside the receive folder.
#include "core/OvDaemonTransfer.h"

#include "OvFuzzQt.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {
QTemporaryDir *folder = nullptr;

void check(const QString &sent)
{
    const QString name = OvDaemonTransfer::receiveName(sent);
    OvFuzz::require(name.isEmpty()
                    || (!name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) && !name.contains(QChar(0))
                        && name != QLatin1String(".") && name != QLatin1String("..")));
    const QString place = OvDaemonTransfer::receivePath(folder->path(), sent);
    OvFuzz::require(name.isEmpty() == place.isEmpty());
    if (!place.isEmpty())
        OvFuzz::require(QFileInfo(QFileInfo(place).path()).canonicalFilePath()
                        == QFileInfo(folder->path()).canonicalFilePath());
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    OvFuzz::startQt<QCoreApplication>();
    folder = new QTemporaryDir;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), int(size));
    check(QString::fromUtf8(bytes));
    check(QString::fromUtf16(reinterpret_cast<const char16_t *>(bytes.constData()), bytes.size() / 2));
    return 0;
}
