#pragma once
// The list that turns a city name into the weather service's city key. It
// ships as the text resource citykeys.txt: "key":"name" pairs separated by
// ","; when a name occurs twice the first key stays.
#include <QMap>
#include <QString>

class OvCityKeyMap
{
public:
    static const QString resourcePath;

    // Loads the shipped list.
    OvCityKeyMap();
    // Reads a list in the same text form.
    static OvCityKeyMap fromText(const QString &text);

    // The key of the name, or "" for a name not in the list.
    QString keyOf(const QString &name) const;
    int size() const { return m_keys.size(); }
    // Every city name with its key, in the names' order.
    const QMap<QString, QString> &entries() const { return m_keys; }

private:
    struct FromText {};
    OvCityKeyMap(FromText, const QString &text);
    void read(const QString &text);

    QMap<QString, QString> m_keys;
};
