// The pages of a converted document: the marker that spares a conversion,
// the page count, a fade that blends linearly (inverted when asked), and a
// first page waited for on a timer, never in a loop.
#include "media/OvWordPages.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QImage solid(const QColor &colour)
{
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(colour);
    return picture;
}

void touch(const QString &path)
{
    QFile file(path);
    file.open(QIODevice::WriteOnly);
}

} // namespace

TEST(WordPages, MarkerAndPageCount)
{
    QTemporaryDir dir;
    const QDir folder(dir.path());
    ASSERT_TRUE(solid(Qt::red).save(folder.filePath("1.png")));
    ASSERT_TRUE(solid(Qt::blue).save(folder.filePath("2.png")));
    touch(folder.filePath("notes.txt"));
    EXPECT_FALSE(OvWordPages::isConverted(folder));
    EXPECT_EQ(OvWordPages::pageCount(folder), 2);
    touch(folder.filePath("done.txt"));
    EXPECT_TRUE(OvWordPages::isConverted(folder));
    EXPECT_EQ(OvWordPages::pagePath(folder, 1), folder.filePath("2.png"));
    EXPECT_FALSE(OvWordPages::isConverted(QDir(dir.filePath("missing"))));
}

TEST(WordPages, FadeBlendsByTheElapsedShareAndInverts)
{
    const QImage from = solid(QColor(200, 0, 0));
    const QImage to = solid(QColor(0, 0, 200));
    struct Case
    {
        qint64 elapsed;
        bool inverted;
        QColor expected;
    } cases[] = {
        // The new page is painted over the fading old one: the old page's
        // share is (1 - s)^2, the new one's s.
        {0, false, QColor(200, 0, 0)},
        {500, false, QColor(50, 0, 100)},
        {1000, false, QColor(0, 0, 200)},
        {250, true, QColor(255 - 112, 255, 255 - 50)},
        {5000, false, QColor(0, 0, 200)},
    };
    for (const Case &c : cases) {
        const QColor got = OvWordPages::blend(from, to, c.elapsed, 1000, c.inverted).pixelColor(20, 15);
        EXPECT_NEAR(got.red(), c.expected.red(), 2) << c.elapsed;
        EXPECT_NEAR(got.green(), c.expected.green(), 2) << c.elapsed;
        EXPECT_NEAR(got.blue(), c.expected.blue(), 2) << c.elapsed;
    }
}

TEST(WordPages, FirstPageIsWaitedForOnATimer)
{
    QTemporaryDir dir;
    OvFirstPageLoader loader{QDir(dir.path())};
    QSignalSpy loaded(&loader, &OvFirstPageLoader::loaded);
    QSignalSpy failed(&loader, &OvFirstPageLoader::failed);
    loader.start();
    // start() came back without an answer: it did not wait out its time
    // there, the next tries are on the timer.
    EXPECT_EQ(loaded.count() + failed.count(), 0);
    ASSERT_TRUE(solid(Qt::green).save(QDir(dir.path()).filePath("1.png")));
    ASSERT_TRUE(loaded.wait(10000));
    EXPECT_EQ(loaded.at(0).at(0).value<QImage>().size(), QSize(40, 30));

    QTemporaryDir empty;
    OvFirstPageLoader never{QDir(empty.path())};
    QSignalSpy gaveUp(&never, &OvFirstPageLoader::failed);
    never.start();
    ASSERT_TRUE(gaveUp.wait(10000));
    EXPECT_EQ(gaveUp.at(0).at(0).toString(), QStringLiteral("获取图片失败!"));
}
