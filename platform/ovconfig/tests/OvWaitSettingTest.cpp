// A wait read from the settings store: the owner's default until the key has
// a value of its own, the stored value after, never negative, and the default
// again once the value is removed.
#include "ovconfig/OvConfiger.h"
#include "ovconfig/OvWaitSetting.h"

#include <gtest/gtest.h>

TEST(OvWaitSettingTest, ReadsTheStoredValueElseTheDefault)
{
    const OvWaitSetting wait(QStringLiteral("OvWaitSettingTestMs"), 1500);
    OvConfiger *settings = OvConfiger::instance();
    settings->removeConfigValue(wait.key());
    EXPECT_EQ(wait.ms(), 1500);
    struct Case
    {
        QVariant stored;
        int read;
    };
    for (const Case &c : {Case{250, 250}, Case{0, 0}, Case{QStringLiteral("4000"), 4000}, Case{-20, 0}}) {
        settings->setConfigValue(wait.key(), c.stored);
        EXPECT_EQ(wait.ms(), c.read) << c.stored.toString().toStdString();
    }
    settings->removeConfigValue(wait.key());
    EXPECT_EQ(wait.ms(), 1500);
}
