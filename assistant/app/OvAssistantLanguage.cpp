#include "app/OvAssistantLanguage.h"

#include <QCoreApplication>
#include <QSettings>
#include <QTranslator>

namespace OvAssistantLanguage {

QString language()
{
    const QSettings settings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Orvane Y4"));
    return settings.value(QStringLiteral("Language"), QStringLiteral("zh_cn")).toString().toLower();
}

QString translationFile(const QString &programFolder, const QString &language)
{
    if (language == QLatin1String("en"))
        return programFolder + QStringLiteral("//Language//en//ovassistant.qm");
    if (language == QLatin1String("ru"))
        return programFolder + QStringLiteral("//Language//ru//ovassistant.qm");
    return programFolder + QStringLiteral("//translations//qt_zh_CN.qm");
}

void install(QTranslator *translator, const QString &programFolder)
{
    translator->load(translationFile(programFolder, language()));
    QCoreApplication::installTranslator(translator);
}

} // namespace OvAssistantLanguage
