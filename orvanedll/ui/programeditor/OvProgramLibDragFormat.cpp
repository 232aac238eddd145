#include "ui/programeditor/OvProgramLibDragFormat.h"

#include <QDataStream>
#include <QIODevice>
#include <QMimeData>
#include <QtEndian>

namespace OvProgramLibDragFormat {

const QString &family()
{
    static const QString name = QStringLiteral("ovprogramlib");
    return name;
}
const QString &kvFolder()
{
    static const QString name = QStringLiteral("ovprogramlib/kvfolder/");
    return name;
}
const QString &normalFolder()
{
    static const QString name = QStringLiteral("ovprogramlib/normalfolder/");
    return name;
}
const QString &kvMedia()
{
    static const QString name = QStringLiteral("ovprogramlib/kvmedia/");
    return name;
}
const QString &normalMedia()
{
    static const QString name = QStringLiteral("ovprogramlib/normalmedia/");
    return name;
}

void Writer::addFolder(const QString &guid, bool mainKv)
{
    store(mainKv ? kvFolder() : normalFolder(), guid);
}

void Writer::addRow(const QString &guid, bool kv)
{
    store(m_last + (kv ? kvMedia() : normalMedia()), guid);
}

void Writer::store(const QString &format, const QString &guid)
{
    QByteArray data;
    QDataStream stream(&data, QIODevice::WriteOnly);
    stream << guid;
    m_mime->setData(format, data);
    m_last = format;
}

int kindsOf(const QStringList &formats)
{
    // The growing names carry the folder's prefix, so a row name also
    // holds its folder's bit; the substrings without their slash match
    // both forms.
    static const std::pair<const char *, int> table[] = {
        {"ovprogramlib/kvfolder", KvFolder},
        {"ovprogramlib/normalfolder", NormalFolder},
        {"ovprogramlib/kvmedia", KvMedia},
        {"ovprogramlib/normalmedia", NormalMedia},
    };
    int kinds = 0;
    for (const QString &format : formats)
        for (const auto &entry : table)
            if (format.contains(QLatin1String(entry.first)))
                kinds |= entry.second;
    return kinds;
}

int kindsOf(const QMimeData *mime)
{
    return mime ? kindsOf(mime->formats()) : 0;
}

bool hasFamily(const QMimeData *mime)
{
    if (!mime)
        return false;
    for (const QString &format : mime->formats())
        if (format.contains(family()))
            return true;
    return false;
}

QString readId(const QByteArray &data)
{
    // The stream would reserve whatever length the data claims, so a drag
    // from another program could ask for gigabytes: the claimed length must
    // fit the data and an id.
    constexpr int lengthBytes = 4;
    constexpr quint32 nullString = 0xffffffffu;
    if (data.size() < lengthBytes)
        return QString();
    const quint32 bytes = qFromBigEndian<quint32>(data.constData());
    if (bytes == nullString || bytes % 2 || bytes > quint32(data.size() - lengthBytes) || bytes > maxIdBytes)
        return QString();
    QDataStream stream(data);
    QString id;
    stream >> id;
    return stream.status() == QDataStream::Ok ? id : QString();
}

QStringList readIds(const QMimeData *mime)
{
    QStringList ids;
    if (!mime)
        return ids;
    for (const QString &format : mime->formats()) {
        if (!format.contains(family()))
            continue;
        const QString id = readId(mime->data(format));
        if (!id.isEmpty())
            ids.append(id);
    }
    return ids;
}

} // namespace OvProgramLibDragFormat
