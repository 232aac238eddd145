#include "filepath/OvOpenFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Each name looked up in its folder opened once gives what the whole path's
// existence gives: files, folders, links to either, links to nothing, and
// names in a folder that is not there.
TEST(OvOpenFolder, HasWhatTheWholePathsExistenceGives)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QDir root(folder.path());
    ASSERT_TRUE(root.mkpath(QStringLiteral("a/sub")));
    QFile file(root.filePath(QStringLiteral("a/one.mp4")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    ASSERT_TRUE(QFile::link(root.filePath(QStringLiteral("a/one.mp4")), root.filePath(QStringLiteral("a/link.mp4"))));
    ASSERT_TRUE(QFile::link(root.filePath(QStringLiteral("a/gone.mp4")), root.filePath(QStringLiteral("a/dangling.mp4"))));
    ASSERT_TRUE(QFile::link(root.filePath(QStringLiteral("a/sub")), root.filePath(QStringLiteral("a/linked"))));
    struct Case {
        const char *folder;
        const char *name;
        bool there;
    };
    const Case cases[] = {
        {"a", "one.mp4", true},      {"a", "missing.mp4", false}, {"a", "sub", true},
        {"a", "link.mp4", true},     {"a", "dangling.mp4", false}, {"a", "linked", true},
        {"gone", "one.mp4", false},  {"a/one.mp4", "x.mp4", false},
    };
    OvOpenFolder open;
    for (const Case &c : cases) {
        const QString folderPath = root.filePath(QString::fromUtf8(c.folder));
        const QString whole = folderPath + QLatin1Char('/') + QString::fromUtf8(c.name);
        SCOPED_TRACE(whole.toStdString());
        ASSERT_TRUE(open.open(QFile::encodeName(folderPath)));
        EXPECT_EQ(open.has(c.name), c.there);
        EXPECT_EQ(open.has(c.name), QFileInfo::exists(whole));
    }
}

// A folder stays open on its first text: another folder opened replaces
// it, and a closed one answers for nothing until opened again.
TEST(OvOpenFolder, OpensOneFolderAtATime)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QDir root(folder.path());
    ASSERT_TRUE(root.mkpath(QStringLiteral("a")));
    ASSERT_TRUE(root.mkpath(QStringLiteral("b/only-in-b")));
    const QByteArray a = QFile::encodeName(root.filePath(QStringLiteral("a")));
    const QByteArray b = QFile::encodeName(root.filePath(QStringLiteral("b")));
    OvOpenFolder open;
    ASSERT_TRUE(open.open(a));
    EXPECT_TRUE(open.isOpen(a, a.size()));
    EXPECT_FALSE(open.has("only-in-b"));
    ASSERT_TRUE(open.open(b));
    EXPECT_FALSE(open.isOpen(a, a.size()));
    EXPECT_TRUE(open.has("only-in-b"));
    open.close();
    EXPECT_FALSE(open.isOpen(b, b.size()));
}

} // namespace
