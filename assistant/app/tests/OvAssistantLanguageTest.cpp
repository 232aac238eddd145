// The language read from the product's per-user settings and the file it picks.
#include "app/OvAssistantLanguage.h"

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

TEST_F(OvAssistantLanguageTest, MissingValueIsChinese)
{
    settings().remove(QStringLiteral("Language"));
    settings().sync();
    EXPECT_EQ(OvAssistantLanguage::language(), QStringLiteral("zh_cn"));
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
