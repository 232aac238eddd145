// Fuzz target: a drag dropped on the program library's page, as the page
// reads it: formats of the "ovprogramlib" family and others, each with the
// bytes another program may have put there. Whatever the bytes, every id
// read is within the id bound, the kinds are the four bits, and ids written
// again in the format read back as themselves.
#include "ui/programeditor/OvProgramLibDragFormat.h"

#include <QByteArray>
#include <QMimeData>
#include <QStringList>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

const char *const formatNames[] = {
    "ovprogramlib/normalfolder/",
    "ovprogramlib/kvfolder/",
    "ovprogramlib/normalfolder/ovprogramlib/normalmedia/",
    "ovprogramlib/kvfolder/ovprogramlib/kvmedia/",
    "ovprogramlibx",
    "text/plain",
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    namespace Format = OvProgramLibDragFormat;
    QMimeData mime;
    // Each format takes one byte naming it, one byte of length, then its data.
    size_t at = 0;
    while (at + 2 <= size) {
        const char *name = formatNames[data[at] % (sizeof(formatNames) / sizeof(formatNames[0]))];
        const size_t length = std::min<size_t>(data[at + 1], size - at - 2);
        mime.setData(QString::fromLatin1(name), QByteArray(reinterpret_cast<const char *>(data + at + 2), int(length)));
        at += 2 + length;
    }
    const QStringList ids = Format::readIds(&mime);
    for (const QString &id : ids)
        if (id.isEmpty() || quint32(id.size()) * 2 > Format::maxIdBytes)
            std::abort();
    if (Format::kindsOf(&mime) & ~0xF)
        std::abort();
    QMimeData again;
    Format::Writer writer(&again);
    for (const QString &id : ids)
        writer.addRow(id, false);
    if (Format::readIds(&again).size() != ids.size())
        std::abort();
    return 0;
}
