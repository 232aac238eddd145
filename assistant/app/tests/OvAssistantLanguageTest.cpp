// The language read from the product's per-user settings and the file it picks.
#include "app/OvAssistantLanguage.h"

#include "ovconfig/OvConfiger.h"

#include <QLocale>

#include <QSettings>

#include <gtest/gtest.h>

namespace AssistantLanguage {

class OvAssistantLanguageTest : public ::testing::Test
{
protected:
    void TearDown() override { settings().remove(QStringLiteral("Language")); }
    static QSettings &settings()
    {
        static QSettings store(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Orvane Y4"));
        return store;
    }
    static void setLanguage(const char *value)
    {
        settings().setValue(QStringLiteral("Language"), QString::fromLatin1(value));
        settings().sync();
    }
};

// Without a stored choice the assistant speaks the system's language, as the
// main program does: Chinese for a Chinese locale, English otherwise.
TEST_F(OvAssistantLanguageTest, MissingValueFollowsTheSystemLanguage)
{
    settings().remove(QStringLiteral("Language"));
    settings().sync();
    const QLocale before;
    for (const auto &[locale, expected] : {std::pair<const char *, const char *>{"zh_CN", "zh_cn"},
                                           {"en_GB", "en"},
                                           {"C", "en"}}) {
        QLocale::setDefault(QLocale(QLatin1String(locale)));
        EXPECT_EQ(OvAssistantLanguage::language(), QLatin1String(expected)) << locale;
    }
    QLocale::setDefault(before);
}

// The main program's own "Language" setting wins over the older per-user one.
TEST_F(OvAssistantLanguageTest, TheProgramsLanguageSettingWins)
{
    setLanguage("ru");
    OvConfiger::instance()->setConfigValue(QStringLiteral("Language"), QStringLiteral("EN"));
    EXPECT_EQ(OvAssistantLanguage::language(), QStringLiteral("en"));
    OvConfiger::instance()->setConfigValue(QStringLiteral("Language"), QString());
    EXPECT_EQ(OvAssistantLanguage::language(), QStringLiteral("ru"));
}

TEST_F(OvAssistantLanguageTest, ValueIsReadLowerCasedAndPicksItsFile)
{
    struct Case
    {
        const char *value;
        const char *file;
    } cases[] = {
        {"EN", "/opt/ov//Language//en//ovassistant.qm"},
        {"ru", "/opt/ov//Language//ru//ovassistant.qm"},
        {"fr", "/opt/ov//translations//qt_zh_CN.qm"},
        {"zh_CN", "/opt/ov//translations//qt_zh_CN.qm"},
    };
    for (const Case &c : cases) {
        setLanguage(c.value);
        EXPECT_EQ(OvAssistantLanguage::translationFile(QStringLiteral("/opt/ov"), OvAssistantLanguage::language())
                      .toStdString(),
                  c.file)
            << c.value;
    }
}

} // namespace AssistantLanguage
