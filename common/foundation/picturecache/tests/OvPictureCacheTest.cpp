#include "picturecache/OvPictureCache.h"

#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace {

// The two kinds the cache gives, each by the size of what it read; no size
// (-1 x -1) when it gave a null picture.
template <class Picture>
QSize sizeOf(const Picture &picture)
{
    return picture.isNull() ? QSize() : picture.size();
}
struct Kind
{
    const char *name;
    std::function<QSize(const QString &)> sizeOf;
};
const Kind kinds[] = {
    {"pixmap", [](const QString &path) { return sizeOf(OvPictureCache::pixmap(path)); }},
    {"image", [](const QString &path) { return sizeOf(OvPictureCache::image(path)); }},
};

} // namespace

TEST(OvPictureCache, AResourcePictureIsDecodedOnceAndShared)
{
    // A picture of Qt's own resources, which every Qt Gui program carries.
    const QString path = QStringLiteral(":/qt-project.org/qmessagebox/images/qtlogo-64.png");
    const QPixmap first = OvPictureCache::pixmap(path);
    ASSERT_FALSE(first.isNull());
    EXPECT_EQ(OvPictureCache::pixmap(path).cacheKey(), first.cacheKey());
    EXPECT_EQ(first.size(), QPixmap(path).size());
    EXPECT_TRUE(OvPictureCache::pixmap(QStringLiteral(":/no/such/picture.png")).isNull());

    const QImage image = OvPictureCache::image(path);
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(OvPictureCache::image(path).cacheKey(), image.cacheKey());
    EXPECT_EQ(image, QImage(path));
    EXPECT_TRUE(OvPictureCache::image(QStringLiteral(":/no/such/picture.png")).isNull());
}

TEST(OvPictureCache, AFileOnDiskIsReadAgainWhenItChanges)
{
    for (const Kind &kind : kinds) {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("picture.png"));
        QImage small(4, 4, QImage::Format_RGB32);
        small.fill(Qt::red);
        ASSERT_TRUE(small.save(path));
        EXPECT_EQ(kind.sizeOf(path), QSize(4, 4)) << kind.name;
        QImage large(8, 6, QImage::Format_RGB32);
        large.fill(Qt::blue);
        ASSERT_TRUE(large.save(path));
        EXPECT_EQ(kind.sizeOf(path), QSize(8, 6)) << kind.name;
        EXPECT_EQ(kind.sizeOf(dir.filePath(QStringLiteral("missing.png"))), QSize()) << kind.name;
    }
}
