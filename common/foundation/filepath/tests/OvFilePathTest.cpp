#include "filepath/OvFilePath.h"

#include "support/OvQtPrinters.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTextCodec>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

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

// The local form of names in ASCII and beyond it, under the locale's own
// encoding and under one that writes Chinese in other bytes than UTF-8.
TEST(OvFilePath, LocalNamesAreQFilesEncodingUnderEveryLocaleEncoding)
{
    QStringList names = samplePaths();
    names << QStringLiteral("视频 1.mp4") << QStringLiteral("clip\u00e9.mp4") << QStringLiteral("a\u0000b");
    QTextCodec *const own = QTextCodec::codecForLocale();
    for (const char *codec : {"", "GB18030", "ISO-8859-1"}) {
        SCOPED_TRACE(codec);
        if (*codec)
            QTextCodec::setCodecForLocale(QTextCodec::codecForName(codec));
        QByteArray kept = QByteArrayLiteral("a longer name kept from before");
        for (const QString &name : qAsConst(names)) {
            SCOPED_TRACE(name.toStdString());
            EXPECT_EQ(OvFilePath::localName(name), QFile::encodeName(name));
            EXPECT_EQ(OvFilePath::localName(QStringView(name).mid(1)), QFile::encodeName(name.mid(1)));
            // Into a buffer kept from the name before: only for ASCII
            // without a NUL.
            const bool plain =
                std::all_of(name.begin(), name.end(), [](QChar c) { return c.unicode() && c.unicode() < 0x80; });
            ASSERT_EQ(OvFilePath::asciiName(name, kept), plain);
            if (plain) {
                EXPECT_EQ(kept, QFile::encodeName(name));
                EXPECT_EQ(std::strlen(kept.constData()), size_t(kept.size())) << "closed by a NUL";
            }
        }
    }
    QTextCodec::setCodecForLocale(own);
}

TEST(OvFilePath, AKnownFolderIsSharedOnlyWhenItIsThePathsFolder)
{
    for (const QString &path : samplePaths()) {
        SCOPED_TRACE(path.toStdString());
        const QString folder = qtCleanAbsoluteFolder(path);
        // The folder itself (its own copy), a longer and a shorter one, one
        // of the same length, and none.
        QString sameText = folder;
        sameText.detach();
        const QString sameLength = folder.isEmpty() ? QString() : QString(folder).replace(folder.size() - 1, 1, QLatin1Char('~'));
        for (const QString &known : {sameText, folder + QStringLiteral("/x"), folder.left(folder.size() - 1), sameLength,
                                     QString(), QStringLiteral("/")}) {
            SCOPED_TRACE(known.toStdString());
            const QString got = OvFilePath::cleanAbsoluteFolder(path, known);
            EXPECT_EQ(got, folder);
            // The file and its folder at once are the same, and share the
            // same texts.
            const OvFilePath::CleanFile both = OvFilePath::cleanAbsoluteFileAndFolder(path, known);
            EXPECT_EQ(both.file, qtCleanAbsolute(path));
            EXPECT_EQ(both.folder, folder);
            if (known == folder && OvFilePath::cleanAbsolute(path).startsWith(QLatin1Char('/')) && !path.endsWith('/')
                && path.startsWith(QLatin1Char('/')) && folder != QStringLiteral("/")) {
                EXPECT_TRUE(got.isSharedWith(known)) << "the known folder's text is taken";
                EXPECT_TRUE(both.folder.isSharedWith(known)) << "the known folder's text is taken";
            }
            if (OvFilePath::clean(path) == path && path.startsWith(QLatin1Char('/'))
                && !path.endsWith(QLatin1Char('/'))) {
                EXPECT_TRUE(both.file.isSharedWith(path)) << "a clean path is its own form";
            }
            // A path already clean gives the same through the way that does
            // not look at it again.
            if (!path.isEmpty() && OvFilePath::cleanAbsolute(path) == path) {
                const OvFilePath::CleanFile ofClean = OvFilePath::fileAndFolderOfClean(path, known);
                EXPECT_EQ(ofClean.file, both.file);
                EXPECT_EQ(ofClean.folder, both.folder);
                EXPECT_EQ(ofClean.folder.isSharedWith(known), both.folder.isSharedWith(known));
            }
        }
    }
}

TEST(OvFilePath, CleanIsQtsCleaningForEveryFormOfPath)
{
    QStringList paths = samplePaths();
    paths << QStringLiteral("/a/.hidden") << QStringLiteral("/a/..b") << QStringLiteral("/a/b..") << QStringLiteral("/.")
          << QStringLiteral("/..") << QStringLiteral("/...") << QStringLiteral("/a/.../b") << QStringLiteral("/a/b/...")
          << QStringLiteral("///a") << QStringLiteral("/a/./") << QStringLiteral("/./a") << QStringLiteral("/a/.")
          << QStringLiteral(".") << QStringLiteral("..") << QStringLiteral("a//b") << QStringLiteral("a/./b/../c")
          << QStringLiteral("\\\\server\\share\\a.mp4") << QStringLiteral("/a\\..\\b.mp4") << QStringLiteral("/a/b c/d.mp4");
    for (const QString &path : paths) {
        SCOPED_TRACE(path.toStdString());
        EXPECT_EQ(OvFilePath::clean(path), QDir::cleanPath(path));
    }
}

// A text found clean is known clean while it is shared; its owner's change
// makes another text, which is looked at again.
TEST(OvFilePath, ATextFoundCleanAndThenChangedIsCleanedAgain)
{
    QString path = QStringLiteral("/media/clips/a.mp4");
    path.detach();
    const QString first = OvFilePath::clean(path);
    EXPECT_TRUE(first.isSharedWith(path));
    EXPECT_EQ(OvFilePath::clean(path), path);
    for (const QString &tail : {QStringLiteral("/.."), QStringLiteral("/./b.mp4"), QStringLiteral("//"), QStringLiteral("/")}) {
        SCOPED_TRACE(tail.toStdString());
        QString changed = path;
        OvFilePath::clean(changed);
        changed.append(tail);
        EXPECT_EQ(OvFilePath::clean(changed), QDir::cleanPath(changed));
        EXPECT_EQ(OvFilePath::clean(changed), QDir::cleanPath(changed));
    }
    // In place, with no other holder than the one the cleaning kept.
    QString own = QStringLiteral("/x/y");
    own.detach();
    OvFilePath::clean(own);
    own[3] = QLatin1Char('.');
    own.append(QStringLiteral("/.."));
    EXPECT_EQ(OvFilePath::clean(own), QDir::cleanPath(own));
}

// Every text of up to seven characters from slashes, dots and one letter:
// each way a step can be empty, ".", ".." or a name, at either end too; and
// each after a clean step of every length up to four.
TEST(OvFilePath, CleanIsQtsCleaningForEveryShortPathOfSlashesDotsAndALetter)
{
    const QString alphabet = QStringLiteral("/.a");
    QStringList paths{QString()};
    for (int length = 1, first = 0; length <= 7; ++length) {
        const int last = paths.size();
        for (int at = first; at < last; ++at)
            for (QChar c : alphabet)
                paths.append(paths.at(at) + c);
        first = last;
    }
    const int shortPaths = paths.size();
    for (const QString &clean : {QStringLiteral("/n"), QStringLiteral("/na"), QStringLiteral("/nam"), QStringLiteral("/name")})
        for (int at = 0; at < shortPaths; ++at)
            paths.append(clean + paths.at(at));
    int failures = 0;
    for (const QString &path : qAsConst(paths)) {
        if (OvFilePath::clean(path) == QDir::cleanPath(path) && OvFilePath::cleanAbsolute(path) == qtCleanAbsolute(path))
            continue;
        ADD_FAILURE() << path.toStdString();
        if (++failures > 10)
            break;
    }
    EXPECT_GT(paths.size(), 15000);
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
        EXPECT_EQ(OvFilePath::suffixView(path).toString(), info.suffix());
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

TEST(OvFilePath, SizesAreQFileInfosSizesInEveryKindOfFolder)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QDir root(folder.path());
    ASSERT_TRUE(root.mkpath(QStringLiteral("a/b")));
    ASSERT_TRUE(root.mkpath(QStringLiteral("closed")));
    const auto write = [&](const QString &name, int bytes) {
        QFile out(root.filePath(name));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        ASSERT_EQ(out.write(QByteArray(bytes, 'x')), bytes);
    };
    write(QStringLiteral("a/one.mp4"), 10);
    write(QStringLiteral("a/two.mp4"), 20);
    write(QStringLiteral("a/b/three.mp4"), 30);
    write(QStringLiteral("closed/four.mp4"), 40);
    ASSERT_TRUE(QFile::link(root.filePath(QStringLiteral("a")), root.filePath(QStringLiteral("linked"))));
    ASSERT_TRUE(QFile::link(root.filePath(QStringLiteral("a/one.mp4")), root.filePath(QStringLiteral("a/b/link.mp4"))));
    // A folder that may not be searched hides its files.
    ASSERT_TRUE(QFile::setPermissions(root.filePath(QStringLiteral("closed")), QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    const QStringList paths{root.filePath(QStringLiteral("a/one.mp4")),
                            root.filePath(QStringLiteral("a/two.mp4")),
                            root.filePath(QStringLiteral("a/missing.mp4")),
                            root.filePath(QStringLiteral("a/b/three.mp4")),
                            root.filePath(QStringLiteral("a/b/link.mp4")),
                            root.filePath(QStringLiteral("a/one.mp4")),
                            root.filePath(QStringLiteral("linked/two.mp4")),
                            root.filePath(QStringLiteral("a/b/../two.mp4")),
                            root.filePath(QStringLiteral("a//one.mp4")),
                            root.filePath(QStringLiteral("a/one.mp4/x.mp4")),
                            root.filePath(QStringLiteral("gone/x.mp4")),
                            root.filePath(QStringLiteral("gone/y.mp4")),
                            root.filePath(QStringLiteral("closed/four.mp4")),
                            root.filePath(QStringLiteral("a/")),
                            root.filePath(QStringLiteral("a")),
                            QStringLiteral("/"),
                            QStringLiteral("relative/x.mp4"),
                            QStringLiteral("x.mp4"),
                            QString(),
                            root.filePath(QStringLiteral("a/one.mp4")) + QChar(0) + QStringLiteral("/x")};
    const QVector<qint64> sizes = OvFilePath::fileSizes(paths);
    ASSERT_EQ(sizes.size(), paths.size());
    for (int i = 0; i < paths.size(); ++i) {
        SCOPED_TRACE(paths.at(i).toStdString());
        EXPECT_EQ(sizes.at(i), OvFilePath::fileSize(paths.at(i)));
        if (!paths.at(i).contains(QChar(0))) {
            EXPECT_EQ(sizes.at(i), QFileInfo(paths.at(i)).size());
        }
    }
    EXPECT_EQ(sizes.at(0), 10);
    EXPECT_EQ(sizes.at(1), 20);
    EXPECT_EQ(sizes.at(3), 30);
    EXPECT_EQ(sizes.at(4), 10);
    EXPECT_EQ(sizes.at(6), 20);
    QFile::setPermissions(root.filePath(QStringLiteral("closed")), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

} // namespace
