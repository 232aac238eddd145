#pragma once
// Writes a data-pack record field by field, straight from a record's own
// members, in the very bytes OvDataPack::toByteArray gives the pack those
// members would fill (the data-stream form at Qt_5_12). A report sent every
// second is then written without building a tree of variant tables first.
//
// A node is written in order: beginNode with the number of values, each
// value, beginChildren with the number of children, each child as a node,
// endNode. The counts must match what follows; the writer does not check.
#include <QByteArray>
#include <QString>
#include <QStringList>

class OvDataPackRecordWriter
{
public:
    // The name OvDataPack() gives a pack.
    static QString defaultName();

    explicit OvDataPackRecordWriter(int expectedBytes = 0);

    // A key in its written form, made once for a record written often.
    class Key
    {
    public:
        explicit Key(const QString &name);

    private:
        QByteArray encoded;
        friend class OvDataPackRecordWriter;
    };

    void beginNode(int valueCount);
    void value(const Key &key, const QString &text);
    void value(const Key &key, int number);
    void value(const Key &key, bool truth);
    void value(const Key &key, const QStringList &texts);
    // Closes the values; run-time values are never written.
    void beginChildren(int childCount);
    // The same for children counted only as they are written (a walk under
    // a lock): the count is set once they are, at the place returned here.
    int beginUncountedChildren();
    void setChildCount(int at, int childCount);
    void endNode(const QString &name = defaultName());

    // The record written; the writer is empty afterwards.
    QByteArray take();

    // How many bytes are written so far, and a copy of those from `at` on:
    // a part of a record kept to be written again as it is.
    int size() const { return m_size; }
    QByteArray bytesFrom(int at) const { return QByteArray(m_base + at, m_size - at); }
    // Bytes that bytesFrom gave, written again.
    void append(const QByteArray &bytes);

private:
    // Room for `count` more bytes at the cursor. The bytes grow in
    // doublings, and a field writes through the cursor without asking the
    // array (which would check its sharing) each time.
    char *room(int count)
    {
        if (m_size + count > m_capacity)
            grow(count);
        char *at = m_base + m_size;
        m_size += count;
        return at;
    }
    void grow(int count);
    void u8(quint8 value);
    void u32(quint32 value);
    void u64(quint64 value);
    void text(const QString &text);
    // The key, then the value's type and its null flag.
    void valueHeader(const Key &key, int type);

    QByteArray m_bytes;
    char *m_base = nullptr;
    int m_capacity = 0;
    int m_size = 0;
};
