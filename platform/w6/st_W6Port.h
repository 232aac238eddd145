#pragma once
// The part every W6 port record shares: which port it is (card id, port
// number), whether a signal is on it, its size and its names. Input and
// output ports add their settings (st_W6InputPortInfo, st_W6OutputPortInfo).
//
// Every record has a key/value form, keys in the order the project writes
// them, so that it can travel and be stored, and a deep copy of its own
// type, so that an edit never reaches the model's record by accident.
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>

struct st_W6Port
{
    using Fields = QList<QPair<QString, QVariant>>;
    // The value stored under a key; an invalid QVariant when there is none.
    using FieldLookup = std::function<QVariant(const QString &key)>;

    virtual ~st_W6Port() = default;
    st_W6Port() = default;
    st_W6Port(const st_W6Port &) = default;
    st_W6Port &operator=(const st_W6Port &) = default;

    int iCard = 0;
    int iPort = 0;
    int iActive = 0;
    int iWidth = 0;
    int iHeight = 0;
    QString sName;
    QString sDisplayName;

    // The display name, else the plain name.
    QString shownName() const { return sDisplayName.isEmpty() ? sName : sDisplayName; }

    virtual std::shared_ptr<st_W6Port> clone() const { return std::make_shared<st_W6Port>(*this); }
    virtual Fields fields() const;
    // Takes the keys the lookup has; fields whose key it lacks keep their value.
    virtual void readFields(const FieldLookup &lookup);

protected:
    // The parameter block a device takes: the words as little-endian int32.
    static QByteArray littleEndianWords(const QList<int> &words);
    static void readInt(const FieldLookup &lookup, const char *key, int &field);
    static void readBool(const FieldLookup &lookup, const char *key, bool &field);
    static void readText(const FieldLookup &lookup, const char *key, QString &field);
};
