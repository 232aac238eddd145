#include "app/OvAssistantLanguage.h"

#include "ovconfig/OvConfiger.h"
#include "ovconfig/OvLanguageChoice.h"

#include <QCoreApplication>
#include <QSettings>
#include <QTranslator>

namespace OvAssistantLanguage {

QString language()
{
    // The main program's choice; an older per-user value counts only where
    // the product's settings hold none.
    if (!OvConfiger::instance()->stringValue(QStringLiteral("Language")).trimmed().isEmpty())
        return OvLanguageChoice::code();
    const QSettings settings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Orvane Y4"));
    const QString stored = settings.value(QStringLiteral("Language")).toString();
    return stored.isEmpty() ? OvLanguageChoice::code() : stored.toLower();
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
