#include "app/OvDaemonIdentity.h"
#include "app/OvDaemonInstanceLock.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QProcess>
#include <QSysInfo>
#include <QTemporaryDir>

#include <memory>

namespace {

using State = OvDaemonInstanceLock::State;

qint64 lockOwner(const QString &path)
{
    qint64 pid = 0;
    QString host;
    QString application;
    QLockFile reader(path);
    return reader.getLockInfo(&pid, &host, &application) ? pid : 0;
}

} // namespace

TEST(OvDaemonInstanceLock, TheNameCarriesProductAndVersion)
{
    QTemporaryDir folder;
    OvDaemonInstanceLock lock(folder.path());
    EXPECT_EQ(lock.filePath(), folder.path() + QStringLiteral("/OrvaneY4_Daemon_5.1.0"));
}

TEST(OvDaemonInstanceLock, ASecondLockIsRefusedEvenWhenTheFirstHasHeldItForHours)
{
    QTemporaryDir folder;
    OvDaemonInstanceLock first(folder.path());
    ASSERT_TRUE(first.take());
    EXPECT_EQ(first.state(), State::Held);
    EXPECT_EQ(lockOwner(first.filePath()), QCoreApplication::applicationPid());
    OvDaemonInstanceLock second(folder.path());
    EXPECT_FALSE(second.take());
    EXPECT_EQ(first.check(), State::Held);
}

// A daemon that runs for days never touches its file again, and the machine
// may have been renamed since it wrote it: neither makes a living daemon's
// lock stale.
TEST(OvDaemonInstanceLock, ALivingDaemonsLockNeverAgesIntoAStaleOne)
{
    QProcess other;
    other.start(QStringLiteral("sleep"), {QStringLiteral("60")});
    ASSERT_TRUE(other.waitForStarted());
    for (const QString &host : {QSysInfo::machineHostName(), QStringLiteral("the-name-before")}) {
        QTemporaryDir folder;
        const QString path = folder.path() + QLatin1Char('/') + OvDaemonIdentity::instanceLockName();
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray::number(other.processId()) + "\nsleep\n" + host.toUtf8() + "\n");
        ASSERT_TRUE(file.flush());
        ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addDays(-3), QFileDevice::FileModificationTime));
        file.close();
        OvDaemonInstanceLock second(folder.path());
        EXPECT_FALSE(second.take()) << host.toStdString();
        EXPECT_EQ(lockOwner(path), other.processId());
    }
    other.kill();
    other.waitForFinished();
}

TEST(OvDaemonInstanceLock, ADeletedFileIsTakenAgain)
{
    QTemporaryDir folder;
    OvDaemonInstanceLock lock(folder.path());
    ASSERT_TRUE(lock.take());
    ASSERT_TRUE(QFile::remove(lock.filePath()));
    EXPECT_EQ(lock.check(), State::Held);
    EXPECT_EQ(lockOwner(lock.filePath()), QCoreApplication::applicationPid());
    OvDaemonInstanceLock second(folder.path());
    EXPECT_FALSE(second.take()) << "the file taken again guards as the first did";
}

TEST(OvDaemonInstanceLock, AGoneFolderLosesTheLock)
{
    QTemporaryDir parent;
    const QString folder = parent.filePath(QStringLiteral("run"));
    ASSERT_TRUE(QDir().mkpath(folder));
    OvDaemonInstanceLock lock(folder);
    ASSERT_TRUE(lock.take());
    ASSERT_TRUE(QDir(folder).removeRecursively());
    EXPECT_EQ(lock.check(), State::Lost);
    EXPECT_EQ(lock.check(), State::Lost);
    EXPECT_FALSE(QDir(folder).exists()) << "a lost lock makes nothing again";
}

TEST(OvDaemonInstanceLock, AFileTakenByAnotherAfterADeletionIsLeftToIt)
{
    QTemporaryDir folder;
    auto lock = std::make_unique<OvDaemonInstanceLock>(folder.path());
    ASSERT_TRUE(lock->take());
    ASSERT_TRUE(QFile::remove(lock->filePath()));
    // Another living process took the name meanwhile.
    QProcess other;
    other.start(QStringLiteral("sleep"), {QStringLiteral("60")});
    ASSERT_TRUE(other.waitForStarted());
    const QString path = lock->filePath();
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray::number(other.processId()) + "\nsleep\n\n");
    }
    EXPECT_EQ(lock->check(), State::Lost);
    lock.reset();
    EXPECT_TRUE(QFile::exists(path)) << "the other process's file was deleted";
    EXPECT_EQ(lockOwner(path), other.processId());
    other.kill();
    other.waitForFinished();
}

TEST(OvDaemonInstanceLock, WithoutAFolderTheDaemonRunsUnguarded)
{
    QTemporaryDir parent;
    const QString missing = parent.filePath(QStringLiteral("missing"));
    OvDaemonInstanceLock lock(missing);
    EXPECT_TRUE(lock.take());
    EXPECT_EQ(lock.state(), State::Unguarded);
    EXPECT_EQ(lock.check(), State::Unguarded);
}
