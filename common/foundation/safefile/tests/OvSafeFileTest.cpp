#include "safefile/OvSafeFile.h"

#include "support/OvSmallMount.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace {

QByteArray contentOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

void put(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QStringList temporariesIn(const QString &folder)
{
    return QDir(folder).entryList({QLatin1Char('*') + OvSafeFile::tempMarker + QLatin1Char('*')}, QDir::Files | QDir::Hidden);
}

} // namespace

TEST(OvSafeFileTest, ReplacesTheTargetKeepingItsPermissions)
{
    QTemporaryDir folder;
    const QString target = folder.filePath(QStringLiteral("settings.dat"));
    put(target, "old");
    ASSERT_TRUE(QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::WriteOwner));

    QString error;
    ASSERT_TRUE(OvSafeFile::write(target, QByteArray("new content"), &error)) << error.toStdString();
    EXPECT_EQ(contentOf(target), "new content");
    // Not the "user" bits: they mirror the owner's for the owner.
    EXPECT_EQ(QFile::permissions(target) & 0x7077, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    EXPECT_TRUE(temporariesIn(folder.path()).isEmpty());
}

TEST(OvSafeFileTest, WritesThroughALinkAndKeepsTheLink)
{
    QTemporaryDir folder;
    const QString real = folder.filePath(QStringLiteral("real.conf"));
    const QString link = folder.filePath(QStringLiteral("link.conf"));
    put(real, "old");
    ASSERT_TRUE(QFile::link(real, link));
    ASSERT_TRUE(OvSafeFile::write(link, QByteArray("new")));
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(contentOf(real), "new");
}

// Every way a write can fail leaves the old file as it was, no temporary
// file beside it, and says why in the system's words.
TEST(OvSafeFileTest, AFailedWriteLeavesTheOldFileAndSaysWhy)
{
    struct Case
    {
        const char *name;
        qint64 bytes;                                  // size of what is written
        std::function<bool(OvSmallMount &)> condition; // false: cannot be set up
        const char *reason;                            // in the error text
    };
    const QByteArray old("the old content, whole");
    const Case cases[] = {
        {"full disk, a large write", 256 * 1024, [](OvSmallMount &disk) { disk.fill(); return true; },
         "No space left on device"},
        // Small enough to wait in the buffer until the flush: the failure
        // QSaveFile's commit could miss.
        {"full disk, a buffered write", 100, [](OvSmallMount &disk) { disk.fill(); return true; },
         "No space left on device"},
        {"read-only folder", 100, [](OvSmallMount &disk) { return disk.setReadOnly(true); }, "Read-only file system"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        OvSmallMount disk(512 * 1024);
        if (!disk.isMounted())
            GTEST_SKIP() << disk.reason().toStdString();
        const QString target = disk.filePath(QStringLiteral("target.dat"));
        put(target, old);
        ASSERT_TRUE(c.condition(disk));

        QString error;
        EXPECT_FALSE(OvSafeFile::write(target, QByteArray(int(c.bytes), 'n'), &error));
        EXPECT_TRUE(error.contains(target)) << error.toStdString();
        EXPECT_TRUE(error.contains(QLatin1String(c.reason))) << error.toStdString();
        EXPECT_EQ(contentOf(target), old);
        EXPECT_TRUE(temporariesIn(disk.path()).isEmpty()) << temporariesIn(disk.path()).join(' ').toStdString();
    }
}

TEST(OvSafeFileTest, AContentThatCannotBeMadeLeavesTheOldFile)
{
    QTemporaryDir folder;
    const QString target = folder.filePath(QStringLiteral("picture.jpg"));
    put(target, "old");
    QString error;
    EXPECT_FALSE(OvSafeFile::write(target, [](QIODevice &device) { device.write("half"); return false; }, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(contentOf(target), "old");
    EXPECT_TRUE(temporariesIn(folder.path()).isEmpty());
}

TEST(OvSafeFileTest, AnUncommittedWriteGoesWithItsWriter)
{
    QTemporaryDir folder;
    const QString target = folder.filePath(QStringLiteral("a.dat"));
    {
        OvSafeFile file(target, OvSafeFile::TempName::Fixed);
        ASSERT_TRUE(file.open());
        file.device()->write("unfinished");
        EXPECT_EQ(file.temporaryPath(), target + OvSafeFile::tempMarker);
    }
    EXPECT_FALSE(QFileInfo::exists(target));
    EXPECT_TRUE(temporariesIn(folder.path()).isEmpty());
}

TEST(OvSafeFileTest, StaleTemporariesOfOurNamingGoAndNothingElse)
{
    QTemporaryDir folder;
    const QStringList ours{QStringLiteral("Project.y4") + OvSafeFile::tempMarker,
                           QStringLiteral("x.jpg") + OvSafeFile::tempMarker + QStringLiteral("-k3j2")};
    const QStringList theirs{QStringLiteral("Project.y4"), QStringLiteral("notes.txt"),
                             QStringLiteral("x.jpg") + OvSafeFile::tempMarker.left(10)};
    for (const QString &name : ours + theirs)
        put(folder.filePath(name), "x");
    EXPECT_EQ(OvSafeFile::removeStaleTemporaries(folder.path()), ours.size());
    for (const QString &name : theirs)
        EXPECT_TRUE(QFileInfo::exists(folder.filePath(name))) << name.toStdString();
    EXPECT_TRUE(temporariesIn(folder.path()).isEmpty());
}

TEST(OvSafeFileTest, FoldersAreMadeLevelByLevelAndARefusalSaysWhere)
{
    QTemporaryDir folder;
    const QString deep = folder.filePath(QStringLiteral("a/b/c"));
    ASSERT_TRUE(OvSafeFile::makeFolder(deep));
    EXPECT_TRUE(QFileInfo(deep).isDir());
    EXPECT_TRUE(OvSafeFile::makeFolder(deep)) << "an existing folder is no failure";

    put(folder.filePath(QStringLiteral("file")), "x");
    QString error;
    EXPECT_FALSE(OvSafeFile::makeFolder(folder.filePath(QStringLiteral("file/below")), &error));
    EXPECT_TRUE(error.contains(folder.filePath(QStringLiteral("file")))) << error.toStdString();

    OvSmallMount disk(64 * 1024);
    if (!disk.isMounted())
        GTEST_SKIP() << disk.reason().toStdString();
    ASSERT_TRUE(disk.setReadOnly(true));
    EXPECT_FALSE(OvSafeFile::makeFolder(disk.filePath(QStringLiteral("new/deeper")), &error));
    EXPECT_TRUE(error.contains(disk.filePath(QStringLiteral("new")) + QStringLiteral(": Read-only file system")))
        << error.toStdString();
}

TEST(OvSafeFileTest, StaleTemporariesOfOneTargetGoAndThoseOfOthersStay)
{
    QTemporaryDir folder;
    const QString target = folder.filePath(QStringLiteral("OvConfig[1].dat"));
    const QStringList ours{QStringLiteral("OvConfig[1].dat") + OvSafeFile::tempMarker + QStringLiteral("-a1"),
                           QStringLiteral("OvConfig[1].dat") + OvSafeFile::tempMarker};
    const QStringList others{QStringLiteral("secret.key") + OvSafeFile::tempMarker + QStringLiteral("-b2"),
                             QStringLiteral("OvConfig1.dat") + OvSafeFile::tempMarker};
    for (const QString &name : ours + others)
        put(folder.filePath(name), "x");
    EXPECT_EQ(OvSafeFile::removeStaleTemporariesOf(target), ours.size());
    for (const QString &name : others)
        EXPECT_TRUE(QFileInfo::exists(folder.filePath(name))) << name.toStdString();
}
