#include "ovconfig/OvLanguageChoice.h"

#include "ovconfig/OvConfiger.h"

#include <QLocale>

namespace OvLanguageChoice {

QString forLocale(const QString &localeName)
{
    return localeName.startsWith(QLatin1String("zh"), Qt::CaseInsensitive) ? QStringLiteral("zh_cn")
                                                                           : QStringLiteral("en");
}

QString code()
{
    const QString chosen = OvConfiger::instance()->stringValue(QStringLiteral("Language")).trimmed();
    return chosen.isEmpty() ? forLocale(QLocale().name()) : chosen.toLower();
}

} // namespace OvLanguageChoice
