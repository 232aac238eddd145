#include "effects/OvMaskImageFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class MaskImageFile : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(media.isValid() && elsewhere.isValid());
        setMaskFileFolders({media.path()});
    }
    void TearDown() override
    {
        setMaskFileFolders({});
        setMaskFileFolderSource(nullptr);
    }

    static QString writePicture(const QString &path, QSize size)
    {
        QImage picture(size, QImage::Format_RGB32);
        picture.fill(QColor(10, 20, 30));
        picture.save(path, "PNG");
        return path;
    }

    QTemporaryDir media;
    QTemporaryDir elsewhere;
};

TEST_F(MaskImageFile, ReadsAPictureUnderAMediaFolderAsArgb)
{
    const QImage mask = maskFromImageFile(writePicture(media.filePath("mask.png"), QSize(12, 8)));
    ASSERT_EQ(mask.size(), QSize(12, 8));
    EXPECT_EQ(mask.format(), QImage::Format_ARGB32);
    const uchar *first = mask.constBits();
    EXPECT_EQ(first[0], 30);
    EXPECT_EQ(first[1], 20);
    EXPECT_EQ(first[2], 10);
    EXPECT_EQ(first[3], 255);
}

TEST_F(MaskImageFile, ReadsAPathHoldingABar)
{
    const QImage mask = maskFromImageFile(writePicture(media.filePath("a|b.png"), QSize(3, 3)));
    EXPECT_EQ(mask.size(), QSize(3, 3));
}

TEST_F(MaskImageFile, FolderSourceIsAskedAtEachRead)
{
    const QString path = writePicture(elsewhere.filePath("mask.png"), QSize(4, 4));
    QStringList folders;
    setMaskFileFolderSource([&folders] { return folders; });
    EXPECT_TRUE(maskFromImageFile(path).isNull());
    folders = QStringList{elsewhere.path()};
    EXPECT_EQ(maskFromImageFile(path).size(), QSize(4, 4));
}

TEST_F(MaskImageFile, RefusesWhatItMustNotRead)
{
    writePicture(elsewhere.filePath("outside.png"), QSize(4, 4));
    writePicture(media.filePath("huge.png"), QSize(8193, 1));
    QFile::link(elsewhere.filePath("outside.png"), media.filePath("link.png"));
    QFile text(media.filePath("notes.png"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("not a picture");
    text.close();
    QDir(media.path()).mkdir("folder.png");
    const struct { QString path; const char *reason; } cases[] = {
        {QString(), "no picture file"},
        {media.filePath("gone.png"), "no picture file"},
        {media.filePath("folder.png"), "no picture file"},
        {elsewhere.filePath("outside.png"), "outside"},
        {media.filePath("../" + QFileInfo(elsewhere.path()).fileName() + "/outside.png"), "outside"},
        {media.filePath("link.png"), "outside"},
        {media.filePath("huge.png"), "more than 8192 a side"},
        {media.filePath("notes.png"), "not a picture"},
    };
    for (const auto &c : cases) {
        QString refusal;
        EXPECT_TRUE(maskFromImageFile(c.path, &refusal).isNull()) << qPrintable(c.path);
        EXPECT_TRUE(refusal.contains(QLatin1String(c.reason))) << qPrintable(c.path) << ": " << qPrintable(refusal);
    }
}

TEST_F(MaskImageFile, NoFoldersReadsNothing)
{
    const QString path = writePicture(media.filePath("mask.png"), QSize(4, 4));
    setMaskFileFolders({});
    EXPECT_TRUE(maskFromImageFile(path).isNull());
}

} // namespace
