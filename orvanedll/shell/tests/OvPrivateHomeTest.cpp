// Every test program runs in a home of its own (the test main makes it):
// whatever the shell writes by default (settings, logs, documents, caches)
// lands there and never in the user's home.
#include "ovconfig/OvConfigLocations.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

TEST(PrivateHome, HomeAndEveryXdgFolderLieInTheTestsOwnFolder)
{
    const QString home = qEnvironmentVariable("OV_TEST_PRIVATE_HOME");
    ASSERT_FALSE(home.isEmpty());
    ASSERT_TRUE(QDir(home).exists());
    EXPECT_EQ(QDir::homePath(), home);
    for (const char *variable : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME",
                                 "XDG_DOCUMENTS_DIR"})
        EXPECT_TRUE(qEnvironmentVariable(variable).startsWith(home + QLatin1Char('/'))) << variable;
    for (auto location : {QStandardPaths::DocumentsLocation, QStandardPaths::GenericDataLocation,
                          QStandardPaths::GenericConfigLocation, QStandardPaths::GenericCacheLocation})
        EXPECT_TRUE(QStandardPaths::writableLocation(location).startsWith(home + QLatin1Char('/')))
            << qPrintable(QStandardPaths::writableLocation(location));
    // The settings store's default places (no root set) follow.
    const OvConfigLocations where = OvConfigLocations::fromEnvironment(QStringLiteral("Orvane"));
    for (const QString &folder : {where.configHome, where.dataHome, where.cacheHome, where.documentsHome})
        EXPECT_TRUE(folder.startsWith(home + QLatin1Char('/'))) << qPrintable(folder);
    // A process the test starts inherits the same home.
    QProcess child;
    child.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("printf %s \"$HOME\"")});
    ASSERT_TRUE(child.waitForFinished(10000));
    EXPECT_EQ(QString::fromLocal8Bit(child.readAllStandardOutput()), home);
}
