#pragma once
// One registered setting: its default, the station roles it is shared with and,
// for keys whose value is computed by the part of the program that owns them,
// a getter closure. enumConfig hands a copy with `value` filled in.
#include <QString>
#include <QVariant>
#include <functional>

struct st_ConfigItem
{
    enum Flag : quint32 {
        Local = 0x1,   // belongs to this machine (listed by getLocalConfigKey)
        Secret = 0x2,  // never logged, never listed for peers
    };

    QString key;
    QVariant value;          // current value: getter result, stored value or default
    QVariant defaultValue;
    quint32 role = 0;        // station-role bits the key is shared with (1, 2, 4, 8, 16)
    quint32 flags = Local;
    std::function<QVariant()> getter;

    bool isLocal() const { return flags & Local; }
    bool isSecret() const { return flags & Secret; }
};
