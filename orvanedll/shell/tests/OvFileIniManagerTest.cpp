#include "shell/OvFileIniManager.h"

#include "ovconfig/OvConfiger.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

#include <unistd.h>

#include <gtest/gtest.h>

namespace {

void runAs(const QString &exeName)
{
    OvConfiger::instance()->setConfigValue(QStringLiteral("ExeName"), exeName);
}

class FileIniManagerTest : public ::testing::Test
{
protected:
    void TearDown() override { runAs(QStringLiteral("Orvane")); }
};

} // namespace

TEST_F(FileIniManagerTest, MainAndDisplayProcessesKeepTheirOwnValues)
{
    runAs(QStringLiteral("Orvane"));
    ASSERT_TRUE(OvFileIniManager::setValue(QStringLiteral("ProjectPath"), QStringLiteral("/shows/main")));
    runAs(QStringLiteral("Display"));
    EXPECT_EQ(OvFileIniManager::value(QStringLiteral("ProjectPath"), QStringLiteral("none")).toString(),
              QStringLiteral("none"));
    ASSERT_TRUE(OvFileIniManager::setValue(QStringLiteral("ProjectPath"), QStringLiteral("/shows/display")));
    ASSERT_TRUE(OvFileIniManager::setValue(QStringLiteral("usermode"), 3));
    runAs(QStringLiteral("Orvane"));
    EXPECT_EQ(OvFileIniManager::value(QStringLiteral("ProjectPath")).toString(), QStringLiteral("/shows/main"));
    EXPECT_EQ(OvFileIniManager::value(QStringLiteral("usermode"), 0).toInt(), 0);
    runAs(QStringLiteral("Display"));
    EXPECT_EQ(OvFileIniManager::value(QStringLiteral("usermode"), 0).toInt(), 3);
}

TEST_F(FileIniManagerTest, ValuesLandInTheProductsFilesUnderTheUsersConfigFolder)
{
    runAs(QStringLiteral("Orvane"));
    ASSERT_TRUE(OvFileIniManager::setValue(QStringLiteral("seekStep"), 250));
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    const QString mainFile = OvFileIniManager::registryRootPath();
    const QString displayFile = OvFileIniManager::displayStorePath();
    EXPECT_TRUE(mainFile.startsWith(config + QLatin1Char('/'))) << qPrintable(mainFile);
    EXPECT_TRUE(displayFile.startsWith(config + QLatin1Char('/'))) << qPrintable(displayFile);
    EXPECT_NE(mainFile, displayFile);
    EXPECT_EQ(QFileInfo(mainFile).dir(), QFileInfo(displayFile).dir());
    // Another reader of the file (a later run) sees the value.
    const QSettings file(mainFile, QSettings::IniFormat);
    EXPECT_EQ(file.value(QStringLiteral("seekStep")).toInt(), 250);
    EXPECT_EQ(OvFileIniManager::value(QStringLiteral("comport"), QStringLiteral("com1")).toString(),
              QStringLiteral("com1"));
}

TEST_F(FileIniManagerTest, AWriteThatCannotReachItsFileIsReportedAsFailed)
{
    runAs(QStringLiteral("Display"));
    const QString file = OvFileIniManager::displayStorePath();
    ASSERT_TRUE(OvFileIniManager::setValue(QStringLiteral("commode"), 1));
    // The file's folder turns read-only: the write cannot land.
    const QString folder = QFileInfo(file).absolutePath();
    QFile::remove(file);
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    const bool written = OvFileIniManager::setValue(QStringLiteral("commode"), 2);
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    if (::geteuid() == 0)
        GTEST_SKIP() << "root writes anywhere";
    EXPECT_FALSE(written);
}

TEST_F(FileIniManagerTest, BrandingAnswersNothingForAnyKey)
{
    for (const char *key : {"output image", "company name", "e_mail", "no such key", ""})
        for (int flag : {0, 1})
            EXPECT_TRUE(OvFileIniManager::brandingValue(QString::fromUtf8(key), flag).isEmpty()) << key;
}
