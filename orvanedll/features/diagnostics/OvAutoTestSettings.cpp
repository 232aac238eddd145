#include "features/diagnostics/OvAutoTestSettings.h"

#include "ovconfig/OvConfiger.h"

#include <QSettings>
#include <QVariant>

namespace {
QStringList checkTexts(const QVariant &value)
{
    QStringList texts;
    const QStringList stored = value.type() == QVariant::String ? QStringList{value.toString()} : value.toStringList();
    for (const QString &text : stored) {
        if (texts.size() == OvAutoTestSettings::maxChecks)
            break;
        if (!text.isEmpty() && text.size() <= OvAutoTestSettings::maxTextLength)
            texts << text;
    }
    return texts;
}
}

QString OvAutoTestSettings::defaultFile()
{
    return OvConfiger::instance()->getAppDataPath() + QStringLiteral("/autoTest.ini");
}

OvAutoTestSettings OvAutoTestSettings::read(const QString &file)
{
    QSettings store(file, QSettings::IniFormat);
    store.setIniCodec("UTF-8");
    OvAutoTestSettings settings;
    if (store.status() != QSettings::NoError)
        return settings;
    const QString path = store.value(QStringLiteral("path")).toString();
    if (path.size() <= maxTextLength)
        settings.path = path;
    settings.checks = checkTexts(store.value(QStringLiteral("check")));
    return settings;
}

bool OvAutoTestSettings::write(const QString &file) const
{
    QSettings store(file, QSettings::IniFormat);
    store.setIniCodec("UTF-8");
    store.setValue(QStringLiteral("path"), path.trimmed());
    store.setValue(QStringLiteral("check"), checks);
    store.sync();
    return store.status() == QSettings::NoError;
}
