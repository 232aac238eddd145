#pragma once
// The per-user registry values of the program (such as "autoStart"). Kept in
// the user's own settings file until the shared per-user store exists; the
// names and types of the values are those that store will take over.
#include <QString>
#include <QVariant>

class OvFileIniManager
{
public:
    static QVariant value(const QString &key, const QVariant &fallback = QVariant());
    static void setValue(const QString &key, const QVariant &value);
};
