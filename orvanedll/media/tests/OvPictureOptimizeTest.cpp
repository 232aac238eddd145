// Picture optimisation: which pictures need a copy, the copy's size, name and
// format, the copy written whole or not at all, and the pool job's report.
// Pictures are made by ffmpeg; copies land in a private MD5 cache.
#include "md5cache/OvMD5CacheManager.h"
#include "media/OvPictureOptimize.h"
#include "support/OvMediaGenerators.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

// A one-frame test picture of exactly the given size, encoded after the
// file's suffix whatever its letter case; rgba keeps an alpha channel. Large
// pictures are a plain colour so that they encode quickly.
QString makePicture(const QString &path, const QSize &size, const char *pixelFormat = "rgb24")
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    QString muxer = QStringLiteral("image2"), codec = suffix, pixels = QString::fromLatin1(pixelFormat);
    if (suffix == QLatin1String("jpg")) {
        codec = QStringLiteral("mjpeg");
        pixels = QStringLiteral("yuvj420p");
    } else if (suffix == QLatin1String("gif")) {
        muxer = codec = QStringLiteral("gif");
        pixels = QStringLiteral("pal8");
    }
    const bool large = size.width() > 1000;
    const QString source = (large ? QStringLiteral("color=c=teal:s=320x240") : QStringLiteral("testsrc2=s=640x480"))
        + QStringLiteral(":d=1");
    const QString scale = QStringLiteral("scale=%1:%2").arg(size.width()).arg(size.height());
    const QStringList args = {QStringLiteral("-loglevel"), QStringLiteral("error"), QStringLiteral("-y"),
        QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"), source, QStringLiteral("-vf"), scale,
        QStringLiteral("-frames:v"), QStringLiteral("1"), QStringLiteral("-pix_fmt"), pixels,
        QStringLiteral("-f"), muxer, QStringLiteral("-c:v"), codec, path};
    // Made once and copied: the suite asks for the same pictures again and again.
    return MediaTest::makeMedia(args) ? path : QString();
}

// Files in the copy's folder that are not finished copies (a temporary file
// left behind by a failed or interrupted write).
QStringList strayFiles(const QString &copy)
{
    QStringList stray;
    const QRegularExpression finished(QStringLiteral("^opt_image_\\d+X\\d+\\.\\w+$"));
    for (const QString &name : QFileInfo(copy).dir().entryList(QDir::Files))
        if (!finished.match(name).hasMatch())
            stray.append(name);
    return stray;
}

class PictureOptimizeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        OvMD5CacheManager::Environment env;
        env.appDataPath = dir.filePath(QStringLiteral("appdata"));
        env.mediaCachePath = [] { return QString(); };
        env.diskSpace = [](const QString &) { return OvMD5CacheManager::DiskSpace(); };
        cache = std::make_unique<OvMD5CacheManager>(env);
        service = std::make_unique<OvPictureOptimize>(cache.get());
    }

    QString picture(const QString &name, const QSize &size, const char *pixelFormat = "rgb24")
    {
        return makePicture(dir.filePath(name), size, pixelFormat);
    }

    QTemporaryDir dir;
    std::unique_ptr<OvMD5CacheManager> cache;
    std::unique_ptr<OvPictureOptimize> service;
};

TEST(PictureOptimizeSize, KeepsTheAspectWithTheSmallerRelativeSideOnTheTarget)
{
    struct Case { QSize source, target, copy; };
    const Case cases[] = {
        {{7680, 4320}, {3840, 2160}, {3840, 2160}},
        {{8000, 3000}, {3840, 2160}, {5760, 2160}},
        {{3000, 8000}, {3840, 2160}, {3840, 10240}},
        {{640, 480}, {320, 180}, {320, 240}},
        {{0, 480}, {320, 180}, {}},
        {{640, 480}, {0, 180}, {}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(OvPictureOptimize::copySize(c.source, c.target), c.copy)
            << c.source.width() << "x" << c.source.height();
}

TEST_F(PictureOptimizeTest, NeedsACopyOnlyWhenStrictlyLargerBothWaysAndNotAGif)
{
    struct Case { const char *name; QSize size; QSize limit; bool needs; };
    const Case cases[] = {
        {"exact.png", {3840, 2160}, {0, 0}, false},
        {"larger.png", {3841, 2161}, {0, 0}, true},
        {"wide.png", {5000, 2000}, {0, 0}, false},
        {"small.png", {64, 48}, {32, 24}, true},
        {"small2.png", {64, 48}, {64, 24}, false},
        {"anim.gif", {64, 48}, {32, 24}, false},
        {"anim2.GIF", {64, 48}, {32, 24}, false},
        {"photo.jpg", {64, 48}, {32, 24}, true},
    };
    for (const Case &c : cases) {
        const QString path = picture(QString::fromLatin1(c.name), c.size);
        ASSERT_FALSE(path.isEmpty()) << c.name;
        EXPECT_EQ(service->needsOptimize(path, c.limit.width(), c.limit.height()), c.needs) << c.name;
    }
    EXPECT_FALSE(service->needsOptimize(dir.filePath(QStringLiteral("missing.png")), 1, 1));
}

TEST_F(PictureOptimizeTest, UnreadableOrMissingPicturesGetNoCopy)
{
    QFile junk(dir.filePath(QStringLiteral("junk.png")));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("not a picture at all");
    junk.close();
    EXPECT_FALSE(service->needsOptimize(junk.fileName(), 1, 1));
    EXPECT_TRUE(service->optimizeFile(junk.fileName(), QString(), 1, 1).isEmpty());
    EXPECT_TRUE(service->optimizeFile(dir.filePath(QStringLiteral("gone.png")), QString(), 1, 1).isEmpty());
}

TEST_F(PictureOptimizeTest, TheCopyIsNamedAfterTheFormatWrittenAndHasTheCopySize)
{
    struct Case { const char *name; const char *pixelFormat; const char *format; const char *suffix; bool alpha; };
    const Case cases[] = {
        {"alpha.png", "rgba", "png", "png", true},
        {"upper.PNG", "rgba", "png", "PNG", true},
        {"plain.bmp", "bgr24", "jpeg", "jpg", false},
        {"photo.jpg", "rgb24", "jpeg", "jpg", false},
    };
    for (const Case &c : cases) {
        const QString source = picture(QString::fromLatin1(c.name), {640, 480}, c.pixelFormat);
        ASSERT_FALSE(source.isEmpty()) << c.name;
        const QStringList result = service->optimizeFile(source, QString(), 320, 180);
        ASSERT_EQ(result.size(), 3) << c.name;
        const QString copy = result.at(0);
        EXPECT_EQ(QFileInfo(copy).fileName(), QStringLiteral("opt_image_320X180.") + QString::fromLatin1(c.suffix));
        EXPECT_EQ(copy, service->copyPath(source, {320, 180}));
        EXPECT_EQ(result.at(1), QStringLiteral("320"));
        EXPECT_EQ(result.at(2), QStringLiteral("240"));
        QImageReader reader(copy);
        EXPECT_EQ(reader.format(), QByteArray(c.format)) << c.name;
        const QImage image = reader.read();
        EXPECT_EQ(image.size(), QSize(320, 240));
        EXPECT_EQ(image.hasAlphaChannel(), c.alpha) << c.name;
        EXPECT_TRUE(strayFiles(copy).isEmpty()) << strayFiles(copy).join(QLatin1Char(' ')).toStdString();
    }
}

TEST_F(PictureOptimizeTest, TheScaledCopyShowsTheSourcePicture)
{
    const QString source = picture(QStringLiteral("scene.png"), {640, 480});
    ASSERT_FALSE(source.isEmpty());
    const QStringList result = service->optimizeFile(source, QString(), 320, 180);
    ASSERT_EQ(result.size(), 3);
    const QImage expected = QImage(source).scaled(320, 240, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                                .convertToFormat(QImage::Format_RGB32);
    const QImage copy = QImage(result.at(0)).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(copy.size(), expected.size());
    long long difference = 0;
    for (int y = 0; y < copy.height(); ++y)
        for (int x = 0; x < copy.width(); ++x) {
            const QRgb a = copy.pixel(x, y), b = expected.pixel(x, y);
            difference += qAbs(qRed(a) - qRed(b)) + qAbs(qGreen(a) - qGreen(b)) + qAbs(qBlue(a) - qBlue(b));
        }
    EXPECT_LT(double(difference) / (copy.width() * copy.height() * 3), 4.0);
}

TEST_F(PictureOptimizeTest, AFailedWriteReportsNothingAndLeavesNoPartFile)
{
    const QString source = picture(QStringLiteral("blocked.png"), {640, 480});
    ASSERT_FALSE(source.isEmpty());
    const QString copy = service->copyPath(source, {320, 180});
    ASSERT_FALSE(copy.isEmpty());
    // A folder where the copy belongs makes the final rename fail.
    ASSERT_TRUE(QDir().mkpath(copy));
    EXPECT_TRUE(service->optimizeFile(source, QString(), 320, 180).isEmpty());
    EXPECT_TRUE(strayFiles(copy).isEmpty()) << strayFiles(copy).join(QLatin1Char(' ')).toStdString();
}

TEST_F(PictureOptimizeTest, TheTargetSizeStandsInForZeroAndRefusesNonsense)
{
    EXPECT_EQ(service->targetSize(), QSize(3840, 2160));
    service->setTargetSize(320, 180);
    service->setTargetSize(0, -5);
    EXPECT_EQ(service->targetSize(), QSize(320, 180));
    const QString source = picture(QStringLiteral("default.png"), {640, 480});
    const QStringList result = service->optimizeFile(source, QString(), 0, 0);
    ASSERT_EQ(result.size(), 3);
    EXPECT_EQ(QFileInfo(result.at(0)).fileName(), QStringLiteral("opt_image_320X180.png"));
}

TEST_F(PictureOptimizeTest, PoolJobsReportTheCopyWithTheGuidOrAnEmptyList)
{
    const QString large = picture(QStringLiteral("large.png"), {640, 480});
    const QString small = picture(QStringLiteral("small.png"), {100, 80});
    QSignalSpy spy(service.get(), &OvPictureOptimize::optimizeFinish);
    service->startJob(large, {320, 180}, QStringLiteral("{guid-large}"));
    service->startJob(small, {320, 180}, QStringLiteral("{guid-small}"));
    for (int i = 0; i < 300 && spy.size() < 2; ++i)
        spy.wait(100);
    ASSERT_EQ(spy.size(), 2);
    QList<QStringList> results;
    for (const QList<QVariant> &call : spy)
        results.append(call.at(0).toStringList());
    std::sort(results.begin(), results.end(), [](const QStringList &a, const QStringList &b) { return a.size() < b.size(); });
    EXPECT_TRUE(results.at(0).isEmpty());
    ASSERT_EQ(results.at(1).size(), 4);
    EXPECT_EQ(results.at(1).at(3), QStringLiteral("{guid-large}"));
    EXPECT_TRUE(QFileInfo::exists(results.at(1).at(0)));
}

} // namespace
