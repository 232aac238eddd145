// The settings the content commands and window widgets read, through the
// station's one store: each getter on a stored value, on a value that does
// not convert and on a missing key, and the run-time "RT_" keys read and
// written like every other key, visible at once.
#include "OvCommandsTestSupport.h"

#include <functional>

namespace ContentSettingsTest {

using CommandsTest::SettingsTest;

TEST_F(SettingsTest, TheStoreAnswersEveryReadTheContentCommandsMake)
{
    ASSERT_NE(OvConfiger::instance(), nullptr);
    EXPECT_EQ(OvConfiger::instance(), settings()) << "one store for the process";
    OvConfiger *s = settings();
    struct Row
    {
        const char *key;
        QVariant stored;
        std::function<QVariant(const QString &)> read;
        QVariant expected;
        QVariant empty;
    };
    const auto asBool = [s](const QString &k) { return QVariant(s->getConfigBool(k)); };
    const auto asInt = [s](const QString &k) { return QVariant(s->getConfigInt(k)); };
    const auto asText = [s](const QString &k) { return QVariant(s->stringValue(k)); };
    const auto asBytes = [s](const QString &k) { return QVariant(s->getConfigByteArray(k)); };
    const Row rows[] = {
        {"SyncCommandEnable", true, asBool, true, false},
        {"FrameSynchro", QStringLiteral("true"), asBool, true, false},
        {"SwitchEffLen", 500, asInt, 500, 0},
        {"OrvaneDeviceRole", QStringLiteral("8"), asInt, 8, 0},
        {"LastOpenDir", QStringLiteral("/media/show"), asText, QStringLiteral("/media/show"), QString()},
        {"WindowLayout", QByteArray("\x00\x01", 2), asBytes, QByteArray("\x00\x01", 2), QByteArray()},
        {"RT_BatchReplacing", true, asBool, true, false},
        {"RT_DrawLine", 3, asInt, 3, 0},
        {"RT_ClockSysManual", QStringLiteral("12"), asInt, 12, 0},
    };
    for (const Row &row : rows) {
        const QString key = QString::fromLatin1(row.key);
        s->removeConfigValue(key);
        EXPECT_EQ(row.read(key), row.empty) << row.key << ": a key the store does not hold";
        s->setConfigValue(key, row.stored);
        EXPECT_EQ(row.read(key), row.expected) << row.key << ": the next read returns what was written";
        s->setConfigValue(key, QVariantMap{{QStringLiteral("a"), QVariantList{1}}});
        EXPECT_EQ(row.read(key), row.empty) << row.key << ": a value that does not convert";
        s->removeConfigValue(key);
    }
}

} // namespace ContentSettingsTest
