#pragma once
// Reads one data-pack record from the same bytes two ways: from memory (a
// stream over a byte array, which takes the in-place walk) and from a device
// that is no byte-array buffer (which takes the stream's reads), and gives
// each outcome in full, so tests and fuzz targets can hold them equal; and
// writes a pack as Qt's operators do, for the one-piece writer.
#include "datapack/OvDataPack.h"

#include <QByteArray>
#include <QDataStream>
#include <QIODevice>
#include <QString>
#include <QVector>

#include <cstring>

namespace OvPackReadWays {

// A random-access device over bytes that is not a QBuffer.
class PlainBytesDevice : public QIODevice
{
public:
    explicit PlainBytesDevice(const QByteArray &bytes) : m_bytes(bytes) { open(QIODevice::ReadOnly); }
    bool isSequential() const override { return false; }
    qint64 size() const override { return m_bytes.size(); }

protected:
    qint64 readData(char *data, qint64 most) override
    {
        const qint64 count = qMin(most, qint64(m_bytes.size()) - pos());
        if (count <= 0)
            return 0;
        std::memcpy(data, m_bytes.constData() + pos(), size_t(count));
        return count;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QByteArray m_bytes;
};

struct Outcome
{
    bool read = false;
    QString error;
    int status = QDataStream::Ok;
    qint64 position = 0;
    // The pack as its record: values, run-time values, children, names, types.
    QByteArray packBytes;
    // Which entry a look-up of each key reaches, node by node: a key written
    // twice must reach its later entry whichever way the record was read.
    QVector<int> reached;

    bool operator==(const Outcome &other) const
    {
        return read == other.read && error == other.error && status == other.status && position == other.position
            && packBytes == other.packBytes && reached == other.reached;
    }
};

inline void addReached(const OvOrderedMap &table, QVector<int> &reached)
{
    for (const auto &entry : table)
        reached.append(table.positionOf(entry.key));
}

inline void addReached(const OvDataPack &pack, QVector<int> &reached)
{
    addReached(pack.values(), reached);
    addReached(pack.runtimeValues(), reached);
    for (const OvDataPack &child : pack.children())
        addReached(child, reached);
}

inline Outcome outcomeOf(QDataStream &stream, bool strict)
{
    Outcome outcome;
    OvDataPack pack;
    if (strict) {
        outcome.read = OvDataPack::tryReadStream(stream, pack, &outcome.error);
    } else {
        OvDataPack::readStream(stream, pack);
        outcome.read = stream.status() == QDataStream::Ok;
    }
    outcome.status = stream.status();
    outcome.position = stream.device()->pos();
    outcome.packBytes = OvDataPack::toByteArray(pack);
    addReached(pack, outcome.reached);
    return outcome;
}

// From a stream over the byte array, at `offset`.
inline Outcome fromMemory(const QByteArray &bytes, bool strict = true, int offset = 0)
{
    QDataStream stream(bytes);
    stream.setVersion(QDataStream::Qt_5_12);
    stream.skipRawData(offset);
    return outcomeOf(stream, strict);
}

inline Outcome fromPlainDevice(const QByteArray &bytes, bool strict = true, int offset = 0)
{
    PlainBytesDevice device(bytes);
    QDataStream stream(&device);
    stream.setVersion(QDataStream::Qt_5_12);
    stream.skipRawData(offset);
    return outcomeOf(stream, strict);
}

// The record as Qt's stream operators write it a count, key and value at a
// time: what the one-piece writer's bytes must equal.
inline void writeByOperators(QDataStream &out, const OvDataPack &pack)
{
    out << quint64(pack.values().size());
    for (const auto &entry : pack.values())
        out << entry.key << entry.value;
    out << quint64(pack.runtimeValues().size());
    for (const auto &entry : pack.runtimeValues())
        out << entry.key << entry.value;
    out << quint32(pack.childCount());
    for (const OvDataPack &child : pack.children())
        writeByOperators(out, child);
    out << pack.name();
}

inline QByteArray byOperators(const OvDataPack &pack, QDataStream::Version version = QDataStream::Qt_5_12)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(version);
    writeByOperators(out, pack);
    return bytes;
}

} // namespace OvPackReadWays
