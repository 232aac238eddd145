#include "app/OvAssistantLanguage.h"

#include "ovconfig/OvConfiger.h"

#include <QCoreApplication>
#include <QLocale>
#include <QSettings>
#include <QTranslator>

namespace OvAssistantLanguage {

QString language()
{
    // The language the main program shows: its settings' "Language", which
    // its settings dialog writes; without it the program follows the
    // system's language, Chinese for a Chinese locale and English otherwise.
    const QString chosen = OvConfiger::instance()->stringValue(QStringLiteral("Language"));
    if (!chosen.isEmpty())
        return chosen.toLower();
    const QSettings settings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Orvane Y4"));
    const QString stored = settings.value(QStringLiteral("Language")).toString();
    if (!stored.isEmpty())
        return stored.toLower();
    return QLocale().name().startsWith(QLatin1String("zh"), Qt::CaseInsensitive) ? QStringLiteral("zh_cn")
                                                                                          : QStringLiteral("en");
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
