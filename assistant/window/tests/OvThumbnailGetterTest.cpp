// The thumbnail maker's pictures: one per source path, however the names
// clash, and at its end it removes its own pictures only.
#include "window/OvThumbnailGetter.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace Thumbnails {

TEST(OvThumbnailGetterTest, PicturesAreNamedAfterTheWholePath)
{
    OvThumbnailGetter getter;
    const QString a = getter.picturePath(QStringLiteral("/one/clip.mp4"));
    EXPECT_NE(a, getter.picturePath(QStringLiteral("/two/clip.mp4")));
    EXPECT_NE(a, getter.picturePath(QStringLiteral("/one/clip.mov")));
    EXPECT_EQ(a, getter.picturePath(QStringLiteral("/one/clip.mp4")));
    EXPECT_TRUE(a.startsWith(getter.folder() + '/'));
    EXPECT_TRUE(a.endsWith(QStringLiteral(".jpg")));
}

TEST(OvThumbnailGetterTest, EndingRemovesOnlyItsOwnPictures)
{
    QString folder, mine;
    {
        OvThumbnailGetter getter;
        folder = getter.folder();
        mine = getter.picturePath(QStringLiteral("/one/clip.mp4"));
        for (const QString &path : {mine, folder + QStringLiteral("/someone-elses.jpg")}) {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("picture");
        }
    }
    EXPECT_FALSE(QFile::exists(mine));
    EXPECT_TRUE(QFile::exists(folder + QStringLiteral("/someone-elses.jpg")));
    QFile::remove(folder + QStringLiteral("/someone-elses.jpg"));
}

} // namespace Thumbnails
