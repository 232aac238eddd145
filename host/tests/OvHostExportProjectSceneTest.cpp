// The project export in the test host on a private Xvfb display with the
// real media manager and player core, driven with the display's pointer and
// keys: the pack command (263) packs a project of generated clips with its
// used media into <folder>/<name>, whose main file names the copies as
// media/{GUID}<file>; a second host opens the packed project with the
// sources gone, finds every item of its library and plays the clip's copy.
#include "HostSceneRun.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include <gtest/gtest.h>

namespace HostExportProjectScene {

QString tool(const QString &name)
{
    return QStandardPaths::findExecutable(name);
}

QString xpath(const QString &file, const QString &expression)
{
    QProcess lint;
    lint.start(tool(QStringLiteral("xmllint")), {"--xpath", expression, file});
    lint.waitForFinished(30000);
    return QString::fromUtf8(lint.readAllStandardOutput()).trimmed();
}

TEST(HostExportProjectScene, ThePackCommandCopiesTheUsedMediaAndTheCopyOpensElsewhere)
{
    HostSceneRun::GlPaintScene scene;
    if (!OvXvfbDisplay::isAvailable() || tool("xdotool").isEmpty() || tool("xmllint").isEmpty())
        GTEST_SKIP() << "no Xvfb, xdotool or xmllint";
    const QString product = QStringLiteral("ExportScene");
    ASSERT_TRUE(scene.ready(product)) << qPrintable(scene.why);
    const QDir home(scene.home.path());
    ASSERT_TRUE(QDir().mkpath(home.filePath(QStringLiteral("sources"))));
    ASSERT_TRUE(QDir().mkpath(home.filePath(QStringLiteral("show"))));
    ASSERT_TRUE(QDir().mkpath(home.filePath(QStringLiteral("packed"))));
    const QString opening = home.filePath(QStringLiteral("sources/opening.mp4"));
    const QString poster = home.filePath(QStringLiteral("sources/poster.png"));
    ASSERT_TRUE(HostSceneRun::makeNumberedClip(opening, 2));
    QImage picture(640, 360, QImage::Format_RGB32);
    picture.fill(QColor(30, 110, 200));
    ASSERT_TRUE(picture.save(poster));
    const QString projectFile = home.filePath(QStringLiteral("show/Export.y4"));
    const QString packedFolder = home.filePath(QStringLiteral("packed"));
    const QString shot = home.filePath(QStringLiteral("export.png"));

    const QString out = HostSceneRun::runHost(
        scene.display, scene.home,
        {"--product", product, "--project", "create=" + projectFile, "--library", "generate=" + opening + "|" + poster,
         "--export", "shot=" + shot, "--export", "export=" + packedFolder + "|Travel|0", "--export", "quit",
         "--quit-after", "240000"});
    const QString packed = HostSceneRun::answer(out, QStringLiteral("EXPORT"), QStringLiteral("export"));
    const QString target = QDir(packedFolder).filePath(QStringLiteral("Travel"));
    ASSERT_TRUE(packed.startsWith(QStringLiteral("packed ") + target + QStringLiteral(" 打包完成!")))
        << qPrintable(packed) << qPrintable(out.right(6000));
    EXPECT_TRUE(QImage(shot).width() > 0) << "the dialog was seen";

    const QString mainFile = QDir(target).filePath(QStringLiteral("Project.y4"));
    ASSERT_TRUE(QFile::exists(mainFile));
    const QStringList copies = QDir(target + QStringLiteral("/media")).entryList(QDir::Files);
    const QRegularExpression named(QStringLiteral("^\\{[0-9a-fA-F-]{36}\\}(opening\\.mp4|poster\\.png)$"));
    EXPECT_FALSE(copies.isEmpty());
    for (const QString &copy : copies)
        EXPECT_TRUE(named.match(copy).hasMatch()) << qPrintable(copy);
    // The library's items are written relative to the project folder.
    const QString paths = xpath(mainFile, QStringLiteral("//Medialibs/MediaGroup[@type='1']/file/@path"));
    EXPECT_TRUE(paths.contains(QStringLiteral("path=\"media/{"))) << qPrintable(paths);
    const QString everyPath = xpath(mainFile, QStringLiteral("//Medialibs//file/@path"));
    EXPECT_FALSE(everyPath.contains(home.filePath(QStringLiteral("sources"))))
        << qPrintable(xpath(mainFile, QStringLiteral("//Medialibs")));

    // Elsewhere: the sources are gone, the packed project finds its copies
    // and the player core plays the clip's copy.
    ASSERT_TRUE(QDir(home.filePath(QStringLiteral("sources"))).removeRecursively());
    const QStringList clipCopies = copies.filter(QStringLiteral("opening.mp4"));
    ASSERT_EQ(clipCopies.size(), 1) << qPrintable(copies.join(' '));
    const QString clipCopy = QDir(target + QStringLiteral("/media")).filePath(clipCopies.first());
    const QString reopened = HostSceneRun::runHost(
        scene.display, scene.home,
        {"--product", product, "--project", "open=" + mainFile, "--library", "state", "--editor", "clip=" + clipCopy,
         "--export", "quit", "--quit-after", "120000"});
    const QString played = HostSceneRun::answer(reopened, QStringLiteral("EDITOR"), QStringLiteral("clip"));
    EXPECT_TRUE(played.startsWith(QStringLiteral("File["))) << "the copy plays: " << qPrintable(played);
    const QString state = HostSceneRun::answer(reopened, QStringLiteral("LIBRARY"), QStringLiteral("state"));
    EXPECT_FALSE(state.isEmpty()) << qPrintable(reopened.right(4000));
    std::printf("reopened library: %s\n", qPrintable(state));
    EXPECT_FALSE(reopened.contains(QStringLiteral("sources/opening.mp4"))) << "nothing looks for the sources";
}

} // namespace HostExportProjectScene
