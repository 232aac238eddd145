#include "filepath/OvFilePath.h"

#include "support/OvQtPrinters.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTextCodec>

#include <gtest/gtest.h>

namespace {

// What the callers computed before, through QFileInfo.
QString qtCleanAbsolute(const QString &path)
{
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

QString qtCleanAbsoluteFolder(const QString &path)
{
    return QDir::cleanPath(QFileInfo(path).absolutePath());
}

QStringList samplePaths()
{
    QStringList paths{QString(),
                      QStringLiteral("/"),
                      QStringLiteral("//"),
                      QStringLiteral("/a"),
                      QStringLiteral("/a/"),
                      QStringLiteral("/a/b.mp4"),
                      QStringLiteral("/a//b.mp4"),
                      QStringLiteral("/a/./b.mp4"),
                      QStringLiteral("/a/../b.mp4"),
                      QStringLiteral("/../b.mp4"),
                      QStringLiteral("/a/b/.."),
                      QStringLiteral("/a/b/."),
                      QStringLiteral("/a/b/"),
                      QStringLiteral("/a/b//"),
                      QStringLiteral("/media/my clip \"1\".mp4"),
                      QStringLiteral("/media/a\\b.mp4"),
                      QStringLiteral("clip.mp4"),
                      QStringLiteral("./clip.mp4"),
                      QStringLiteral("../up/clip.mp4"),
                      QStringLiteral("sub/dir/")};
    // Names beyond ASCII keep their form when the locale writes them whole.
    if (QTextCodec::codecForLocale()->name() == "UTF-8") {
        paths << QStringLiteral("/素材/视频 1.mp4") << QStringLiteral("/素材/../图片/a.png")
              << QStringLiteral("素材/b.png");
    }
    return paths;
}

TEST(OvFilePath, GivesWhatQFileInfoGivesForEveryFormOfPath)
{
    for (const QString &path : samplePaths()) {
        SCOPED_TRACE(path.toStdString());
        EXPECT_EQ(OvFilePath::cleanAbsolute(path), qtCleanAbsolute(path));
        EXPECT_EQ(OvFilePath::cleanAbsoluteFolder(path), qtCleanAbsoluteFolder(path));
    }
}

TEST(OvFilePath, NameAndSuffixAreQFileInfosForEveryFormOfPath)
{
    QStringList paths = samplePaths();
    paths << QStringLiteral("/a/.hidden") << QStringLiteral("/a/b.tar.gz") << QStringLiteral("/a/b.") << QStringLiteral("/a.d/b")
          << QStringLiteral(".") << QStringLiteral("..") << QStringLiteral("/a/..b") << QStringLiteral("clip.MP4")
          << QStringLiteral("/a/b/c.d.e/");
    for (const QString &path : paths) {
        SCOPED_TRACE(path.toStdString());
        const QFileInfo info(path);
        EXPECT_EQ(OvFilePath::fileName(path), info.fileName());
        EXPECT_EQ(OvFilePath::suffix(path), info.suffix());
    }
}

TEST(OvFilePath, RelativePathsFollowTheWorkingFolder)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(folder.path()));
    const QString here = QDir::cleanPath(QDir::currentPath());
    EXPECT_EQ(OvFilePath::cleanAbsolute(QStringLiteral("clip.mp4")), here + QStringLiteral("/clip.mp4"));
    EXPECT_EQ(OvFilePath::cleanAbsoluteFolder(QStringLiteral("sub/clip.mp4")), here + QStringLiteral("/sub"));
    EXPECT_EQ(OvFilePath::cleanAbsolute(QStringLiteral("../x.mp4")), qtCleanAbsolute(QStringLiteral("../x.mp4")));
    QDir::setCurrent(before);
}

TEST(OvFilePath, SizeIsQFileInfosSize)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString file = folder.filePath(QStringLiteral("clip 1.mp4"));
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    ASSERT_EQ(out.write(QByteArray(1234, 'x')), 1234);
    out.close();
    const QString link = folder.filePath(QStringLiteral("link.mp4"));
    ASSERT_TRUE(QFile::link(file, link));
    for (const QString &path : {file, link, folder.path(), folder.filePath(QStringLiteral("missing.mp4")), QString(),
                                QStringLiteral("relative/missing.mp4")}) {
        SCOPED_TRACE(path.toStdString());
        EXPECT_EQ(OvFilePath::fileSize(path), QFileInfo(path).size());
    }
    EXPECT_EQ(OvFilePath::fileSize(file), 1234);
}

} // namespace
