#pragma once
// The platform's commands that were answered, so that a command the
// platform repeats (the same reply type and "uuid") is answered with the
// same reply and not carried out again. The last 64 (type, uuid) replies
// stay, the one used longest ago going first; a command being carried out
// is pending meanwhile, and a repeat of it is not carried out either. A
// reply keeps the text it went as, so that a repeat goes word for word
// without being rendered again; a reply stored as its text alone is read
// from it only when its object is asked for.
#include <QJsonObject>
#include <QHash>
#include <QList>
#include <QString>

#include <optional>

class OvCloudReplyCache
{
public:
    static constexpr int capacity = 64;

    // The stored reply of the command; counts as a use.
    std::optional<QJsonObject> find(const QString &type, const QString &uuid);
    // The text the stored reply went as (empty: stored without); counts as
    // a use.
    std::optional<QString> findText(const QString &type, const QString &uuid);
    bool contains(const QString &type, const QString &uuid) const;
    // The reply stored last for the type, an empty object when none.
    QJsonObject lastOfType(const QString &type) const;
    void store(const QString &type, const QString &uuid, const QJsonObject &reply, const QString &text = QString());
    void storeText(const QString &type, const QString &uuid, const QString &text);
    int size() const { return entries.size(); }

    void markPending(const QString &type, const QString &uuid);
    bool isPending(const QString &type, const QString &uuid) const;
    void clearPending(const QString &type, const QString &uuid);

private:
    struct Entry
    {
        QString type;
        QString uuid;
        QJsonObject reply;
        QString text;
        bool readFromText = false;

        QJsonObject object() const;
    };
    int indexOf(const QString &type, const QString &uuid) const;
    // The entry, moved to the most recently used end; null when none.
    const Entry *use(const QString &type, const QString &uuid);

    QList<Entry> entries;  // the most recently used last
    void keep(Entry entry);

    QHash<QString, Entry> lastStored;
    QList<QPair<QString, QString>> pending;
};
