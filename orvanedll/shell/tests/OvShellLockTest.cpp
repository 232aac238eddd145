// The shell's own editing lock and the lock password as it is stored.
#include "shell/OvUserOperations.h"

#include "ovconfig/OvConfiger.h"

#include <gtest/gtest.h>

TEST(ShellLock, AnUnlockWithAPasswordSetIsRefusedAndAClearPasswordBecomesItsHash)
{
    ASSERT_FALSE(OvUserOperations::isInstalled()) << "the shell's built-in operations";
    OvConfiger *settings = OvConfiger::instance();
    settings->setConfigValue(QStringLiteral("RT_Locked"), true);
    settings->setConfigValue(QStringLiteral("OrvanePassword"), QStringLiteral("plain-text"));  // an older version's form
    OvUserOperations::shared()->toggleLock(false);
    EXPECT_TRUE(settings->getConfigBool(QStringLiteral("RT_Locked"))) << "the password prompt is not built";
    const QString stored = settings->stringValue(QStringLiteral("OrvanePassword"));
    EXPECT_TRUE(stored.startsWith(QStringLiteral("pbkdf2-sha256$"))) << stored.toStdString();
    EXPECT_FALSE(stored.contains(QStringLiteral("plain-text")));

    settings->setConfigValue(QStringLiteral("OrvanePassword"), QString());
    OvUserOperations::shared()->toggleLock(false);
    EXPECT_FALSE(settings->getConfigBool(QStringLiteral("RT_Locked")));
    OvUserOperations::shared()->toggleLock(true);
    EXPECT_TRUE(settings->getConfigBool(QStringLiteral("RT_Locked")));
    settings->setConfigValue(QStringLiteral("RT_Locked"), false);
}
