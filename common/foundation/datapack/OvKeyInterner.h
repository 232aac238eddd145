#pragma once
// Shares one QString among equal keys while a reader builds a tree: a
// project repeats the same few dozen keys on thousands of packs, so interning
// saves an allocation per entry and the memory of every repeated key.
// The table is capped, so hostile input cannot grow it without bound.
#include <QString>
#include <QStringView>

#include <unordered_map>

class OvKeyInterner
{
public:
    static constexpr int MaxKeys = 4096;

    QString intern(QStringView text);
    int size() const { return int(m_keys.size()); }
    // Forgets every key; those handed out stay as they are.
    void clear() { m_keys.clear(); }

private:
    struct ViewHash
    {
        size_t operator()(QStringView view) const noexcept { return qHash(view); }
    };
    // The views point into the mapped strings, which share their data with
    // every key handed out.
    std::unordered_map<QStringView, QString, ViewHash> m_keys;
};
