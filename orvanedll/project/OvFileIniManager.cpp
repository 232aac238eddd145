#include "project/OvFileIniManager.h"

#include <QSettings>

namespace {

QSettings &iniStore()
{
    // The application's own organisation and name pick the file; the group
    // keeps these values apart from the program's other settings.
    static QSettings settings;
    return settings;
}

const QString group = QStringLiteral("UserRegistry/");

} // namespace

QVariant OvFileIniManager::value(const QString &key, const QVariant &fallback)
{
    return iniStore().value(group + key, fallback);
}

void OvFileIniManager::setValue(const QString &key, const QVariant &value)
{
    iniStore().setValue(group + key, value);
    iniStore().sync();
}
