#include "project/OvFileIniManager.h"

#include <QSettings>

namespace {

QSettings &store()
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
    return store().value(group + key, fallback);
}

void OvFileIniManager::setValue(const QString &key, const QVariant &value)
{
    store().setValue(group + key, value);
    store().sync();
}
