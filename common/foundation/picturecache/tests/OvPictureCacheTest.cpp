#include "picturecache/OvPictureCache.h"

#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(OvPictureCache, AResourcePictureIsDecodedOnceAndShared)
{
    // A picture of Qt's own resources, which every Qt Gui program carries.
    const QString path = QStringLiteral(":/qt-project.org/qmessagebox/images/qtlogo-64.png");
    const QPixmap first = OvPictureCache::pixmap(path);
    ASSERT_FALSE(first.isNull());
    EXPECT_EQ(OvPictureCache::pixmap(path).cacheKey(), first.cacheKey());
    EXPECT_EQ(first.size(), QPixmap(path).size());
    EXPECT_TRUE(OvPictureCache::pixmap(QStringLiteral(":/no/such/picture.png")).isNull());
}

TEST(OvPictureCache, AResourceImageIsDecodedOnceAndShared)
{
    const QString path = QStringLiteral(":/qt-project.org/qmessagebox/images/qtlogo-64.png");
    const QImage first = OvPictureCache::image(path);
    ASSERT_FALSE(first.isNull());
    EXPECT_EQ(OvPictureCache::image(path).cacheKey(), first.cacheKey());
    EXPECT_EQ(first, QImage(path));
    EXPECT_TRUE(OvPictureCache::image(QStringLiteral(":/no/such/picture.png")).isNull());
}

TEST(OvPictureCache, AFileOnDiskIsReadAgainWhenItChanges)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("picture.png"));
    QImage small(4, 4, QImage::Format_RGB32);
    small.fill(Qt::red);
    ASSERT_TRUE(small.save(path));
    EXPECT_EQ(OvPictureCache::pixmap(path).size(), QSize(4, 4));
    QImage large(8, 6, QImage::Format_RGB32);
    large.fill(Qt::blue);
    ASSERT_TRUE(large.save(path));
    EXPECT_EQ(OvPictureCache::pixmap(path).size(), QSize(8, 6));
    EXPECT_TRUE(OvPictureCache::pixmap(dir.filePath(QStringLiteral("missing.png"))).isNull());
}

TEST(OvPictureCache, AnImageOnDiskIsReadAgainWhenItChanges)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("picture.png"));
    QImage small(4, 4, QImage::Format_RGB32);
    small.fill(Qt::red);
    ASSERT_TRUE(small.save(path));
    EXPECT_EQ(OvPictureCache::image(path).size(), QSize(4, 4));
    QImage large(8, 6, QImage::Format_RGB32);
    large.fill(Qt::blue);
    ASSERT_TRUE(large.save(path));
    EXPECT_EQ(OvPictureCache::image(path).size(), QSize(8, 6));
    EXPECT_TRUE(OvPictureCache::image(dir.filePath(QStringLiteral("missing.png"))).isNull());
}
