// The instance lock in the settings folder: a second holder is refused and
// finds the first one's socket in its note; the lock of a process that has
// gone is taken over; a folder that takes no files gives no lock at all.
#include "shell/OvInstanceLock.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

const QString name = QStringLiteral("Show5127webengine");

// The pid of a process that has ended.
qint64 endedProcess()
{
    QProcess process;
    process.start(QStringLiteral("true"), QStringList());
    process.waitForStarted();
    const qint64 pid = process.processId();
    process.waitForFinished();
    return pid;
}

} // namespace

TEST(InstanceLock, ALaterStartIsRefusedAndFindsTheHoldersSocket)
{
    QTemporaryDir folder;
    const QString socket = QStringLiteral("/run/user/1000/") + name;
    {
        OvInstanceLock first(folder.path(), name);
        ASSERT_EQ(first.acquire(socket), OvInstanceLock::Acquired);
        OvInstanceLock later(folder.path(), name);
        EXPECT_EQ(later.acquire(QStringLiteral("/tmp/elsewhere/") + name), OvInstanceLock::HeldByAnother);
        EXPECT_EQ(later.holderSocket(), socket);
        EXPECT_EQ(later.holderProcess(), QCoreApplication::applicationPid());
    }
    // The holder's end frees the lock and takes its note along.
    OvInstanceLock next(folder.path(), name);
    EXPECT_EQ(next.acquire(socket), OvInstanceLock::Acquired);
}

TEST(InstanceLock, TheLockOfAProcessThatHasGoneIsTakenOver)
{
    QTemporaryDir folder;
    const QString lockPath = folder.filePath(name + QStringLiteral(".lock"));
    QByteArray contents;
    {
        OvInstanceLock held(folder.path(), name);
        ASSERT_EQ(held.acquire(QStringLiteral("/run/a")), OvInstanceLock::Acquired);
        QFile file(lockPath);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        contents = file.readAll();
    }
    // The same lock as a killed instance leaves it: its process is gone.
    const int firstLine = contents.indexOf('\n');
    ASSERT_GT(firstLine, 0);
    QFile left(lockPath);
    ASSERT_TRUE(left.open(QIODevice::WriteOnly));
    left.write(QByteArray::number(endedProcess()) + contents.mid(firstLine));
    left.close();

    OvInstanceLock next(folder.path(), name);
    EXPECT_EQ(next.acquire(QStringLiteral("/run/b")), OvInstanceLock::Acquired);
    EXPECT_EQ(next.holderSocket(), QStringLiteral("/run/b"));
}

TEST(InstanceLock, AFolderThatTakesNoFilesGivesNoLock)
{
    QTemporaryDir folder;
    QFile plain(folder.filePath(QStringLiteral("file")));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    OvInstanceLock lock(plain.fileName(), name);
    QString reason;
    EXPECT_EQ(lock.acquire(QStringLiteral("/run/c"), &reason), OvInstanceLock::Unavailable);
    EXPECT_FALSE(reason.isEmpty());
}
