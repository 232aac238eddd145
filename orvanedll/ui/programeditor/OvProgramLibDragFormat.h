#pragma once
// The drag format of the program library's page: one mime format per
// dragged folder or row, each holding the object's GUID as one QString in a
// Qt data stream. The names grow: the folder comes first under its own
// name, and every row appends its kind to the name used last, so the names
// never collide. Readers tell the kinds apart by substring.
#include <QList>
#include <QtGlobal>
#include <QString>
#include <QStringList>

class QMimeData;

namespace OvProgramLibDragFormat {

// The longest id text a format may hold (in UTF-16 bytes).
constexpr quint32 maxIdBytes = 1024;

enum Kind : int { KvFolder = 1, NormalFolder = 2, KvMedia = 4, NormalMedia = 8 };

const QString &family();
const QString &kvFolder();
const QString &normalFolder();
const QString &kvMedia();
const QString &normalMedia();

// Builds the formats of one drag in order.
class Writer
{
public:
    explicit Writer(QMimeData *mime) : m_mime(mime) {}
    void addFolder(const QString &guid, bool mainKv);
    void addRow(const QString &guid, bool kv);
    // The format name used last; empty before the first object.
    const QString &lastFormat() const { return m_last; }

private:
    void store(const QString &format, const QString &guid);

    QMimeData *m_mime;
    QString m_last;
};

// The union of the kind bits of the formats.
int kindsOf(const QStringList &formats);
int kindsOf(const QMimeData *mime);
bool hasFamily(const QMimeData *mime);
// The GUID at the start of every format of the family, in format order;
// a format whose data holds no readable text gives nothing.
QStringList readIds(const QMimeData *mime);
QString readId(const QByteArray &data);

} // namespace OvProgramLibDragFormat
