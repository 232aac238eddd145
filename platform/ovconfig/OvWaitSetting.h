#pragma once
// A wait in milliseconds that the settings may set: the stored value when the
// key has one of its own, else the owner's default. Read each time, so a
// change takes effect at the next wait.
#include <QString>

class OvWaitSetting
{
public:
    OvWaitSetting(QString key, int defaultMs);

    const QString &key() const { return m_key; }
    int defaultMs() const { return m_defaultMs; }
    // Never negative.
    int ms() const;

private:
    QString m_key;
    int m_defaultMs;
};
