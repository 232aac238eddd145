#include "shell/OvAutoBackupArgument.h"

#include "ovconfig/OvConfigLocations.h"
#include "ovconfig/OvConfiger.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

struct BackupCase
{
    QStringList arguments;
    bool given;
    bool valid;
    int minutes;
};

} // namespace

TEST(AutoBackupArgument, ReadsMinutesAndRefusesWhatIsNoInterval)
{
    const QString exe = QStringLiteral("Orvane");
    const BackupCase cases[] = {
        {{exe}, false, false, 0},
        {{exe, QStringLiteral("show.y4")}, false, false, 0},
        {{exe, QStringLiteral("--auto-backup=5")}, true, true, 5},
        {{exe, QStringLiteral("--auto-backup=0")}, true, true, 0},
        {{exe, QStringLiteral("--auto-backup=1440")}, true, true, 1440},
        {{exe, QStringLiteral("--auto-backup=1441")}, true, false, 0},
        {{exe, QStringLiteral("--auto-backup=-3")}, true, false, 0},
        {{exe, QStringLiteral("--auto-backup=often")}, true, false, 0},
        {{exe, QStringLiteral("--auto-backup=")}, true, false, 0},
        {{exe, QStringLiteral("--auto-backup=often"), QStringLiteral("--auto-backup=10")}, true, true, 10},
    };
    for (const BackupCase &c : cases) {
        const OvAutoBackupChoice choice = autoBackupChoiceFrom(c.arguments);
        const std::string what = c.arguments.join(QLatin1Char(' ')).toStdString();
        EXPECT_EQ(choice.given, c.given) << what;
        EXPECT_EQ(choice.valid, c.valid) << what;
        EXPECT_EQ(choice.minutes, c.minutes) << what;
        EXPECT_EQ(choice.refused.isEmpty(), !c.given || c.valid) << what;
    }
}

TEST(AutoBackupArgument, StoresTheChoiceAndLeavesTheProjectTheFirstArgument)
{
    QTemporaryDir dir;
    OvConfiger settings{OvConfigLocations::underRoot(dir.path())};
    QString error;
    const QStringList rest = applyAutoBackupArgument(
        {QStringLiteral("Orvane"), QStringLiteral("--auto-backup=7"), QStringLiteral("show.y4")}, &settings, &error);
    EXPECT_EQ(rest, (QStringList{QStringLiteral("Orvane"), QStringLiteral("show.y4")}));
    EXPECT_TRUE(error.isEmpty());
    EXPECT_TRUE(settings.getConfigBool(QStringLiteral("AutoBackup")));
    EXPECT_EQ(settings.getConfigInt(QStringLiteral("AutoBackupInterval")), 7);

    applyAutoBackupArgument({QStringLiteral("Orvane"), QStringLiteral("--auto-backup=0")}, &settings, &error);
    EXPECT_FALSE(settings.getConfigBool(QStringLiteral("AutoBackup")));
    EXPECT_EQ(settings.getConfigInt(QStringLiteral("AutoBackupInterval")), 7) << "the interval stays for next time";
}

TEST(AutoBackupArgument, ARefusedValueChangesNoSettingAndSaysWhy)
{
    QTemporaryDir dir;
    OvConfiger settings{OvConfigLocations::underRoot(dir.path())};
    settings.setConfigValue(QStringLiteral("AutoBackup"), true);
    settings.setConfigValue(QStringLiteral("AutoBackupInterval"), 3);
    QString refused;
    applyAutoBackupArgument({QStringLiteral("Orvane"), QStringLiteral("--auto-backup=99999")}, &settings, &refused);
    EXPECT_EQ(refused, QStringLiteral("--auto-backup=99999"));
    EXPECT_TRUE(autoBackupRefusalText(refused).contains(QStringLiteral("--auto-backup=99999")));
    EXPECT_TRUE(settings.getConfigBool(QStringLiteral("AutoBackup")));
    EXPECT_EQ(settings.getConfigInt(QStringLiteral("AutoBackupInterval")), 3);
}
