#pragma once
// Reads a content command's arguments back from a pack in member order, each
// in its kind's form (see OvContentArgWriter). A missing key leaves the
// member at its default and a plain value of another type is converted (or
// falls back to the empty value), as senders of older forms expect. What a
// station of ours never writes is a fault: a list or record key that names
// no child, more elements than the command takes, an element that is not of
// its kind, a data-stream record that does not read whole or is over its
// size. The first fault is kept, and the command refuses to run with it.
#include "datapack/OvDataPack.h"

#include <QDataStream>
#include <QMap>
#include <QStringList>
#include <QVariant>
#include <QVector>

class OvContentArgReader
{
public:
    // Elements one list argument may hold, unless the command says otherwise.
    static constexpr int defaultMostElements = 100000;
    // Bytes one data-stream record may take (one picture's worth).
    static constexpr int defaultMostBytes = 16 * 1024 * 1024;

    // Reads from argument `firstIndex` on.
    explicit OvContentArgReader(OvDataPack pack, int firstIndex = 0) : m_pack(std::move(pack)), m_index(firstIndex) {}

    // Whether the pack holds the key of the next argument.
    bool hasNext() const;
    void skip() { ++m_index; }

    QString text(const QString &fallback = QString());
    int integer(int fallback = 0);
    bool boolean(bool fallback = false);
    QStringList textList();
    qint64 int64(qint64 fallback = 0);
    QVariant value(const QVariant &fallback = QVariant());
    // A pointer argument's GUID text; empty when the key is missing, which
    // names nothing, so the pointer's precondition fails.
    QString guid();
    // A record's child pack; an empty pack when the key is missing.
    OvDataPack record();
    template <class Record>
    Record record(Record fallback)
    {
        const bool present = hasNext();
        const OvDataPack fields = record();
        if (present && isWhole())
            fallback.unpack(fields);
        return fallback;
    }
    // A list's grandchildren; empty when the key is missing.
    QVector<OvDataPack> list(int most = defaultMostElements);
    // Scalars under "_key0" of each element; an element without it is a fault.
    QVariantList scalarList(int most = defaultMostElements);
    // Text scalars: an element that holds no text is a fault.
    QStringList textScalarList(int most = defaultMostElements);
    // 64-bit integer scalars, each as QVariant::toLongLong reads it.
    QVector<qint64> int64ScalarList(int most = defaultMostElements);
    // Tuples of `width` parts; an element that lacks one is a fault.
    QVector<QVariantList> tupleList(int width, int most = defaultMostElements);
    // Whole packs: each element holds "_key0" = 0 and the pack as its child.
    QVector<OvDataPack> packList(int most = defaultMostElements);
    // A map of texts (pairs of texts); a part that is not text is a fault.
    QMap<QString, QString> textMap(int most = defaultMostElements);
    // A wrapped pack: the first child of the key's child; an empty pack when
    // the key is missing.
    OvDataPack wrapped();
    // A data-stream record from its bytes; false (and a fault) when it does
    // not read whole or is over `mostBytes`. A missing key gives true and
    // leaves the record as it is.
    template <class Record>
    bool streamRecord(Record &record, int mostBytes = defaultMostBytes)
    {
        if (!hasNext()) {
            skip();
            return true;
        }
        const QVariant stored = next();
        const QByteArray bytes = stored.toByteArray();
        if (bytes.size() > mostBytes)
            return fail(QStringLiteral("a record of %1 bytes (at most %2)").arg(bytes.size()).arg(mostBytes));
        QDataStream stream(bytes);
        stream.setVersion(QDataStream::Qt_5_12);
        Record read = record;
        stream >> read;
        if (stream.status() != QDataStream::Ok || !stream.atEnd())
            return fail(QStringLiteral("a record that does not read whole"));
        record = read;
        return true;
    }

    bool isWhole() const { return m_fault.isEmpty(); }
    // The first fault, naming the argument's key.
    const QString &fault() const { return m_fault; }

private:
    // Makes room in `into` for the elements and calls take(scalar) for each
    // element's "_key0" in order, while it returns true; false when an
    // element lacks it or take refused one.
    template <class Container, class Take>
    bool forEachScalar(int most, Container &into, Take take);
    QVariant next();
    // The next argument's value into `stored`, moving past it; false (and
    // `stored` untouched) when the pack lacks the key.
    bool takeNext(QVariant *stored);
    // The child the next key names; a fault when it names none.
    bool childOfNext(OvDataPack *child);
    bool fail(const QString &what);

    OvDataPack m_pack;
    int m_index = 0;
    QString m_fault;
};
