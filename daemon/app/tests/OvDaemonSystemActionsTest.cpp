#include "app/OvDaemonIdentity.h"
#include "app/OvDaemonSystemActions.h"
#include "process/OvAutostartEntry.h"
#include "process/OvPowerControl.h"
#include "support/OvLogCapture.h"
#include "support/OvWaitUntil.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// Records the verbs asked of it and answers as it is told; nothing is ever
// switched off.
class RecordingPower : public OvPowerControl
{
public:
    Permission canPowerOff() override { return Permission::Allowed; }
    Permission canReboot() override { return Permission::Allowed; }
    bool powerOff(QString *error) override { return answer(QStringLiteral("PowerOff"), error); }
    bool reboot(QString *error) override { return answer(QStringLiteral("Reboot"), error); }
    std::unique_ptr<OvKeepAwake> keepAwake(const QString &, const QString &, QString *) override { return nullptr; }

    QStringList verbs;
    QString refusal;   // empty: the system agrees

private:
    bool answer(const QString &verb, QString *error)
    {
        verbs << verb;
        if (!refusal.isEmpty() && error)
            *error = refusal;
        return refusal.isEmpty();
    }
};

class InstalledPower
{
public:
    explicit InstalledPower(OvPowerControl *power) { OvPowerControl::setSystem(power); }
    ~InstalledPower() { OvPowerControl::setSystem(nullptr); }
};

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

TEST(OvDaemonSystemActions, PowerActionsAskTheSystemForTheirOwnVerb)
{
    RecordingPower power;
    InstalledPower installed(&power);
    QString error = QStringLiteral("untouched");
    EXPECT_TRUE(rebootMachine(&error));
    EXPECT_TRUE(shutdownMachine(&error));
    EXPECT_EQ(power.verbs, (QStringList{"Reboot", "PowerOff"}));
    EXPECT_EQ(error, QStringLiteral("untouched"));
}

TEST(OvDaemonSystemActions, ARefusedPowerActionIsLoggedAndReportedNotTakenForSuccess)
{
    const struct
    {
        bool (*action)(QString *);
        const char *verb;
        const char *logged;
    } cases[] = {
        {&rebootMachine, "Reboot", "重启机器失败!"},
        {&shutdownMachine, "PowerOff", "关闭机器失败!"},
    };
    for (const auto &c : cases) {
        RecordingPower power;
        power.refusal = QStringLiteral("Interactive authentication required.");
        InstalledPower installed(&power);
        OvTest::LogCapture log;
        QString error;
        EXPECT_FALSE(c.action(&error)) << c.verb;
        EXPECT_EQ(power.verbs, QStringList{QLatin1String(c.verb)});
        EXPECT_EQ(error, power.refusal);
        const QStringList lines = log.linesContaining(QString::fromUtf8(c.logged));
        ASSERT_EQ(lines.size(), 1) << c.verb;
        EXPECT_TRUE(lines.first().contains(power.refusal)) << lines.first().toStdString();
    }
}

TEST(OvDaemonSystemActions, AProgramStartsInItsOwnFolderWithoutArguments)
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("with space"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString marker = dir.filePath(QStringLiteral("started"));
    const QString program = folder + QStringLiteral("/Orvane");
    QFile script(program);
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write(QStringLiteral("#!/bin/sh\necho \"$# $(pwd)\" > '%1.part' && mv '%1.part' '%1'\n").arg(marker).toUtf8());
    script.close();
    ASSERT_TRUE(script.setPermissions(script.permissions() | QFileDevice::ExeOwner));

    QString error;
    ASSERT_TRUE(startProgramAsUser(program, &error)) << error.toStdString();
    ASSERT_TRUE(OvTest::waitUntil([&] { return QFile::exists(marker); }));
    EXPECT_EQ(readAll(marker), "0 " + QFile::encodeName(folder) + "\n");
}

TEST(OvDaemonSystemActions, AProgramThatCannotStartIsLoggedWithItsPath)
{
    QTemporaryDir dir;
    const QString plain = dir.filePath(QStringLiteral("not-executable"));
    QFile file(plain);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("#!/bin/sh\n");
    file.close();
    for (const QString &path : {dir.filePath(QStringLiteral("missing")), plain, dir.path()}) {
        OvTest::LogCapture log;
        QString error;
        EXPECT_FALSE(startProgramAsUser(path, &error)) << path.toStdString();
        EXPECT_FALSE(error.isEmpty());
        EXPECT_EQ(log.linesContaining(QStringLiteral("启动程序失败! path: ") + path).size(), 1) << path.toStdString();
    }
}

TEST(OvDaemonSystemActions, RegisteringTheLogonTaskTwiceLeavesOneEntry)
{
    QTemporaryDir root;
    const QString name = OvDaemonIdentity::logonTaskName();
    EXPECT_EQ(name, QStringLiteral("OvDaemon_Orvane Y4"));
    {
        OvTest::LogCapture log;
        ASSERT_TRUE(registerLogonTask(name, QStringLiteral("/opt/old/OvDaemon"), nullptr, root.path()));
        ASSERT_TRUE(registerLogonTask(name, QStringLiteral("/opt/ov y4/OvDaemon"), nullptr, root.path()));
        EXPECT_EQ(log.linesContaining(QStringLiteral(" Success! Task successfully registered.")).size(), 2);
    }
    const QStringList entries = QDir(OvAutostartEntry::autostartFolder(root.path())).entryList(QDir::Files);
    ASSERT_EQ(entries.size(), 1) << entries.join(' ').toStdString();
    const QByteArray text = readAll(OvAutostartEntry::entryPath(name, root.path()));
    EXPECT_TRUE(text.contains("\nExec=\"/opt/ov y4/OvDaemon\"\n")) << text.constData();
    EXPECT_FALSE(text.contains("/opt/old/"));

    OvTest::LogCapture log;
    QString error;
    EXPECT_FALSE(registerLogonTask(name, QStringLiteral("relative/OvDaemon"), &error, root.path()));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(log.linesContaining(QStringLiteral("Error saving the Task ")).size(), 1);
    EXPECT_TRUE(readAll(OvAutostartEntry::entryPath(name, root.path())).contains("/opt/ov y4/"))
        << "a refused registration keeps the entry there was";
}
