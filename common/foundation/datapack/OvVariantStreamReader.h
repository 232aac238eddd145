#pragma once
// Reads values as Qt's data stream writes a QVariant (type id, null flag, the
// type's own data), treating the bytes as outside input: data packs come from
// peer stations, runner processes and side files, settings from a file anyone
// with the user's rights may have edited.
//
// Counts are never trusted for allocation. The byte form of every type that
// Qt's own reader would let allocate from a count, recurse without bound, run
// a decoder on unchecked data or reach the file system is checked here first
// (pictures, polygons, brushes, pens, regions, palettes, cursors), or decoded
// here outright (texts, byte arrays, lists, maps, dates and times, JSON,
// easing curves); Qt then reads only bytes that passed. Memory grows with the
// data: at most MemoryRatio times the bytes read so far plus MemorySlack
// (on a device with positions). Pictures and JSON, whose decoded forms have
// no fixed relation to their size (a PNG of one colour, JSON of nested empty
// arrays), are estimated before they are decoded and share MaxDecodedBytes.
// A fault stops the read with an error text and the stream's status set.
#include <QDataStream>
#include <QString>
#include <QVariant>
#include <QVariantMap>

class OvVariantStreamReader
{
public:
    // Lists and maps nested inside one value.
    static constexpr int MaxValueDepth = 32;
    // Values, run-time values, children and list items of one read.
    static constexpr qint64 MaxEntries = 8'000'000;
    static constexpr qint64 MemoryRatio = 8;
    static constexpr qint64 MemorySlack = qint64(1) << 20;
    // Pictures: each side and the encoded size.
    static constexpr int MaxPictureSide = 16384;
    static constexpr qint64 MaxPictureFileBytes = qint64(64) << 20;
    // Decoded pictures and parsed JSON of one read.
    static constexpr qint64 MaxDecodedBytes = qint64(128) << 20;
    static constexpr int MaxRegionRects = 4096;
    static constexpr int MaxRegionCoordinate = 1 << 24;
    static constexpr int MaxGradientStops = 4096;
    static constexpr int MaxDashes = 4096;

    explicit OvVariantStreamReader(QDataStream &stream);

    // One stream variant.
    bool readVariant(QVariant &value);
    // A text-keyed map as Qt writes a QVariantMap.
    bool readVariantMap(QVariantMap &map);
    // A text as Qt writes a QString, read a block at a time; the second form
    // once its length has been read.
    bool readText(QString &text);
    bool readTextOfLength(quint32 bytes, QString &text);
    bool readBytes(QByteArray &bytes);
    // A value of a type whose byte form is checked before Qt reads it
    // (OvStreamGuiForms::checks), written bare as Qt's own operator writes it.
    bool readCheckedValue(int typeId, QVariant &value);

    // Checks the form of one stream variant without building the value
    // (pictures are not decoded): what the writer uses to test its output.
    void setCheckOnly(bool checkOnly) { m_checkOnly = checkOnly; }

    bool ok() const { return m_error.isEmpty() && m_stream.status() == QDataStream::Ok; }
    QString errorString() const { return m_error; }
    QDataStream &stream() { return m_stream; }

    // Budget of the read, shared by everything read through this reader.
    struct Budget
    {
        qint64 start = -1; // where the reader began; -1 on a device without positions
        qint64 entries = 0;
        qint64 charged = 0;
    };
    Budget budget() const { return {m_start, m_entries, m_charged}; }
    // Takes over what a reader of the same bytes in memory spent.
    void setBudget(const Budget &budget)
    {
        m_entries = budget.entries;
        m_charged = budget.charged;
    }
    // What a text or byte array of this many bytes of data is charged.
    static qint64 arrayCost(qint64 dataBytes);
    bool takeEntries(qint64 count);
    bool charge(qint64 bytes);
    bool chargeDecoded(qint64 bytes);
    // Bytes left on the device, or -1 when it cannot tell (a socket).
    qint64 bytesLeft() const;
    // False (the record ends early) when the device can tell that fewer
    // than `bytes` are left; a length read from the data is checked so
    // before anything is allocated for it.
    bool fitsInData(qint64 bytes);
    // True when the stream's own status is still good; else records why not.
    bool streamOk();
    bool fail(const QString &reason, QDataStream::Status status = QDataStream::ReadCorruptData);

    // True when a value of this type id can be read back.
    static bool acceptsType(int typeId);

private:
    bool readValue(QVariant &value, int depth);
    bool readValueData(int typeId, QVariant &value, int depth);
    bool readContainer(int typeId, QVariant &value, int depth);
    bool readValueList(QVariantList &list, int depth);
    template <typename Map>
    bool readValueMap(Map &map, int depth);
    template <typename List>
    bool readPlainList(List &list);
    bool readCount(quint32 &count, int leastItemBytes);
    bool readDateValue(int typeId, QVariant &value);
    bool readJson(int typeId, QVariant &value);
    bool readEasingCurve(QVariant &value);
    bool readCheckedForm(int typeId, QVariant &value);
    bool loadFromBytes(int typeId, const QByteArray &bytes, QVariant &value);
    bool readRaw(char *into, qint64 size);
    template <typename Array>
    bool readBlocks(Array &into, quint32 items, int itemBytes);

    QDataStream &m_stream;
    qint64 m_start = -1;
    qint64 m_entries = 0;
    qint64 m_charged = 0;
    qint64 m_decodedBytes = 0;
    bool m_checkOnly = false;
    QString m_error;
};
