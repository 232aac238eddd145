#include "OvMD5CacheTestFixture.h"

#include <QCryptographicHash>

namespace {

QByteArray patternBytes(int size)
{
    QByteArray data(size, '\0');
    for (int i = 0; i < size; ++i)
        data[i] = char((i * 131 + i / 251) & 0xFF);
    return data;
}

QByteArray md5Of(const QByteArray &data)
{
    return QCryptographicHash::hash(data, QCryptographicHash::Md5);
}

} // namespace

TEST_F(OvMD5CacheTest, SmallFileDigestAndFolderName)
{
    auto manager = makeManager();
    const QString path = writeFile(QStringLiteral("hello.txt"), "hello");
    OvMD5CacheEntry entry;
    ASSERT_TRUE(manager->updateEntry(path, entry));
    EXPECT_EQ(entry.md5.toHex(), QByteArray("484c7001231a1458e550e39dbf34442d"));
    EXPECT_EQ(entry.size, 5u);
    EXPECT_EQ(entry.suffix, QStringLiteral("txt"));
    EXPECT_FALSE(entry.isDir);
    EXPECT_EQ(entry.lastAccess, *clock);
    EXPECT_EQ(entry.lastModified, QFileInfo(path).lastModified());

    const QString folder = manager->cacheFolder(path);
    EXPECT_EQ(folder, cacheDir() + QStringLiteral("/SExwASMaFFjlUOOdvzRELQ$$"));
    EXPECT_TRUE(QFileInfo(folder).isDir());
    EXPECT_EQ(manager->thumbnailPath(path), folder + QStringLiteral("/thumbnail.jpg"));
    EXPECT_EQ(manager->officeCachePath(path, QString()), folder + QStringLiteral("/office_cache"));
    EXPECT_EQ(manager->officeCachePath(path, QStringLiteral("_p")), folder + QStringLiteral("/office_cache_p"));
    EXPECT_EQ(manager->optimizedImageName(path, QSize(1920, 1080)),
              folder + QStringLiteral("/opt_image_1920X1080.txt"));
}

TEST_F(OvMD5CacheTest, WholeOrSampledFingerprint)
{
    struct Case
    {
        int size;
        const char *suffix;
        bool whole;
    };
    const Case cases[] = {
        {0, "mp4", true},      {5, "mp4", true},     {8192, "mp4", true},
        {8193, "mp4", false},  {16384, "mp4", false}, {100000, "mp4", false},
        {100000, "pdf", true}, {100000, "PDF", false}, {100000, "bmp", true},
        {100000, "pptx", true}, {100000, "docx", true}, {100000, "wks", true},
        {100000, "", false},   {100000, "Bmp", false},
    };
    auto manager = makeManager();
    int n = 0;
    for (const Case &c : cases) {
        const QByteArray content = patternBytes(c.size);
        QString name = QStringLiteral("f%1").arg(n++);
        if (*c.suffix)
            name += QLatin1Char('.') + QLatin1String(c.suffix);
        const QString path = writeFile(name, content);
        const QByteArray sample = c.whole ? content : content.left(8192) + content.right(8192);
        const QByteArray expected = md5Of(sample + QByteArray::number(c.size) + "aaaa");
        OvMD5CacheEntry entry;
        ASSERT_TRUE(manager->updateEntry(path, entry)) << c.size << c.suffix;
        EXPECT_EQ(entry.md5.toHex(), expected.toHex()) << c.size << " " << c.suffix;
        EXPECT_EQ(entry.size, quint64(c.size));
        EXPECT_EQ(entry.suffix, QLatin1String(c.suffix));
    }
}

TEST_F(OvMD5CacheTest, SampledFilesDifferingOnlyInTheMiddleShareDigest)
{
    // The documented cost of sampling: only head, tail and size count.
    QByteArray a = patternBytes(50000), b = a;
    b[25000] = char(b[25000] ^ 0xFF);
    auto manager = makeManager();
    OvMD5CacheEntry ea, eb;
    ASSERT_TRUE(manager->updateEntry(writeFile(QStringLiteral("a.mov"), a), ea));
    ASSERT_TRUE(manager->updateEntry(writeFile(QStringLiteral("b.mov"), b), eb));
    EXPECT_EQ(ea.md5, eb.md5);
    OvMD5CacheEntry pa, pb;
    ASSERT_TRUE(manager->updateEntry(writeFile(QStringLiteral("a.pdf"), a), pa));
    ASSERT_TRUE(manager->updateEntry(writeFile(QStringLiteral("b.pdf"), b), pb));
    EXPECT_NE(pa.md5, pb.md5);
}

TEST_F(OvMD5CacheTest, FolderFingerprint)
{
    writeFile(QStringLiteral("show.pack/b.txt"), "bbb");
    writeFile(QStringLiteral("show.pack/A.txt"), "aa");
    writeFile(QStringLiteral("show.pack/c/d.bin"), "dddd");
    writeFile(QStringLiteral("show.pack/.hidden"), "hhhhh");
    const QString folder = root + QStringLiteral("/show.pack");

    EXPECT_EQ(OvMD5CacheManager::totalSize(folder), 9u);
    auto manager = makeManager();
    OvMD5CacheEntry entry;
    ASSERT_TRUE(manager->updateEntry(folder, entry));
    EXPECT_TRUE(entry.isDir);
    EXPECT_EQ(entry.size, 9u);
    EXPECT_EQ(entry.suffix, QStringLiteral("pack"));
    // Sorted without regard to case; a sub-folder adds its own listing only.
    EXPECT_EQ(entry.md5, md5Of("A.txt2b.txt3d.bin49AAAA"));
    EXPECT_TRUE(manager->cacheFolder(folder).startsWith(cacheDir() + QLatin1Char('/')));
}

TEST_F(OvMD5CacheTest, FolderWithLinkLoopEnds)
{
    writeFile(QStringLiteral("loop/x.txt"), "x");
    const QString folder = root + QStringLiteral("/loop");
    ASSERT_TRUE(QFile::link(folder, folder + QStringLiteral("/self")));
    EXPECT_EQ(OvMD5CacheManager::totalSize(folder), 1u);
    EXPECT_EQ(OvMD5CacheManager::folderMd5(folder, 1), md5Of("x.txt11AAAA"));
}

TEST_F(OvMD5CacheTest, DigestFolderNames)
{
    struct Case { const char *hex; const char *name; };
    const Case cases[] = {
        {"484c7001231a1458e550e39dbf34442d", "SExwASMaFFjlUOOdvzRELQ$$"},
        {"ffffffffffffffffffffffffffffffff", "_____________________w$$"},
        {"00000000000000000000000000000000", "AAAAAAAAAAAAAAAAAAAAAA$$"},
        {"fbff3e0000000000000000000000003f", "+_8+AAAAAAAAAAAAAAAAPw$$"},
    };
    for (const Case &c : cases) {
        const QString name = OvMD5CacheManager::digestFolderName(QByteArray::fromHex(c.hex));
        EXPECT_EQ(name, QLatin1String(c.name)) << c.hex;
        EXPECT_EQ(name.size(), 24);
    }
}

TEST_F(OvMD5CacheTest, PathsWithEitherSeparatorMeetInOneEntry)
{
    auto manager = makeManager();
    const QString path = writeFile(QStringLiteral("sub/clip.mp4"), "clip");
    QString backslashed = path;
    backslashed.replace(QLatin1Char('/'), QLatin1Char('\\'));
    EXPECT_EQ(OvMD5CacheManager::nativePath(backslashed), path);
    OvMD5CacheEntry a, b;
    ASSERT_TRUE(manager->updateEntry(backslashed, a));
    ASSERT_TRUE(manager->updateEntry(path, b));
    EXPECT_EQ(a.md5, b.md5);
    EXPECT_EQ(manager->entries().keys(), QStringList{path});
    EXPECT_EQ(manager->entry(backslashed), b);
}

TEST_F(OvMD5CacheTest, MissingPathHasNoFingerprintOrFolder)
{
    auto manager = makeManager();
    const QString path = writeFile(QStringLiteral("gone.mp4"), "soon gone");
    const QString folder = manager->cacheFolder(path);
    ASSERT_TRUE(QFileInfo(folder).isDir());
    ASSERT_TRUE(QFile::remove(path));

    OvMD5CacheEntry entry;
    EXPECT_FALSE(manager->updateEntry(path, entry));
    EXPECT_TRUE(manager->entry(path).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(folder));
    EXPECT_TRUE(manager->cacheFolder(path).isEmpty());
    EXPECT_TRUE(manager->thumbnailPath(path).isEmpty());
    EXPECT_TRUE(manager->optimizedImageName(path, QSize(1, 1)).isEmpty());
    EXPECT_FALSE(manager->updateEntry(QString(), entry));
    EXPECT_TRUE(QFileInfo(cacheDir()).isDir()); // the cache folder itself is never removed
}

TEST_F(OvMD5CacheTest, EmptyEntry)
{
    auto manager = makeManager();
    const OvMD5CacheEntry e = manager->entry(root + QStringLiteral("/never"));
    EXPECT_TRUE(e.md5.isEmpty());
    EXPECT_EQ(e.size, 0u);
    EXPECT_FALSE(e.lastAccess.isValid());
    EXPECT_FALSE(e.lastModified.isValid());
    EXPECT_TRUE(e.suffix.isEmpty());
    EXPECT_FALSE(e.isDir);
}

TEST_F(OvMD5CacheTest, AVanishedPictureKeepsItsOptimisedCopyUntilUnusedForThirtyDays)
{
    const QString path = writeFile(QStringLiteral("large.png"), QByteArray(20000, 'p'));
    QString copy;
    {
        auto manager = makeManager();
        copy = manager->optimizedImageName(path, QSize(3840, 2160));
        ASSERT_FALSE(copy.isEmpty());
        QFile written(copy);
        ASSERT_TRUE(written.open(QIODevice::WriteOnly));
        written.write("the copy");
        written.close();
        EXPECT_TRUE(OvMD5CacheManager::holdsOptimisedCopy(QFileInfo(copy).path()));
        const QString thumbnail = manager->thumbnailPath(path);
        ASSERT_TRUE(QFile::remove(path));

        OvMD5CacheEntry entry;
        EXPECT_FALSE(manager->updateEntry(path, entry)) << "a vanished file has no fingerprint";
        EXPECT_TRUE(manager->thumbnailPath(path).isEmpty());
        EXPECT_TRUE(QFileInfo::exists(copy)) << "the copy its item plays stays";
        EXPECT_EQ(manager->optimizedImageName(path, QSize(3840, 2160)), copy) << "and is found by the source's name";
        EXPECT_TRUE(manager->optimizedImageName(path, QSize(1920, 1080)).endsWith(QStringLiteral("opt_image_1920X1080.png")));
    }
    {
        // A restart's purge keeps it too.
        auto manager = makeManager();
        EXPECT_EQ(manager->optimizedImageName(path, QSize(3840, 2160)), copy);
        EXPECT_TRUE(QFileInfo::exists(copy));
    }
    *clock = clock->addDays(OvMD5CacheManager::purgeDays);
    {
        auto manager = makeManager();
        EXPECT_FALSE(QFileInfo::exists(copy)) << "unused for 30 days, it goes like any other entry";
        EXPECT_TRUE(manager->optimizedImageName(path, QSize(3840, 2160)).isEmpty());
    }
}
