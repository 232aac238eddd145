// The product's interface language as the helper programs read it.
#include "ovconfig/OvConfiger.h"
#include "ovconfig/OvLanguageChoice.h"

#include <QLocale>

#include <gtest/gtest.h>

namespace LanguageChoice {

TEST(OvLanguageChoiceTest, AStoredChoiceWinsAndIsLowerCased)
{
    OvConfiger::instance()->setConfigValue(QStringLiteral("Language"), QStringLiteral("EN"));
    EXPECT_EQ(OvLanguageChoice::code(), QStringLiteral("en"));
    OvConfiger::instance()->setConfigValue(QStringLiteral("Language"), QStringLiteral("zh_CN"));
    EXPECT_EQ(OvLanguageChoice::code(), QStringLiteral("zh_cn"));
    OvConfiger::instance()->setConfigValue(QStringLiteral("Language"), QString());
}

TEST(OvLanguageChoiceTest, WithoutAChoiceTheSystemLanguageDecides)
{
    OvConfiger::instance()->setConfigValue(QStringLiteral("Language"), QString());
    struct Case {
        const char *locale;
        const char *code;
    } cases[] = {{"zh_CN", "zh_cn"}, {"zh_TW", "zh_cn"}, {"en_US", "en"}, {"C", "en"}, {"de_DE", "en"}};
    const QLocale before;
    for (const Case &c : cases) {
        EXPECT_EQ(OvLanguageChoice::forLocale(QLatin1String(c.locale)), QLatin1String(c.code)) << c.locale;
        QLocale::setDefault(QLocale(QLatin1String(c.locale)));
        EXPECT_EQ(OvLanguageChoice::code(), QLatin1String(c.code)) << c.locale;
    }
    QLocale::setDefault(before);
}

} // namespace LanguageChoice
