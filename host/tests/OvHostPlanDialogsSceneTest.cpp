// The plan dialogs in the test host on a private Xvfb display with the real
// media manager, commands and player core, driven with the display's pointer
// and keys: the program editor's save-as-pre-plan action shows the full
// dialog with the current program's media names and Ok adds the pre-plan;
// the media library's add-play-list entry (1395) composes two clips and a
// picture with their switch effects into one play list of the play-lists
// tab, whose saved pack holds the three entries in order (xmllint); its
// settings show the same rows again; the player core plays it through; and
// the window's new-project action makes <folder>/<name>.y4.
#include "HostSceneRun.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

namespace HostPlanDialogsScene {

QString tool(const QString &name)
{
    return QStandardPaths::findExecutable(name);
}

QString planAnswer(const QString &out, const QString &command, int nth = 0)
{
    return HostSceneRun::answer(out, QStringLiteral("PLAN"), command, nth);
}

QString xpath(const QString &file, const QString &expression)
{
    QProcess lint;
    lint.start(tool(QStringLiteral("xmllint")), {"--xpath", expression, file});
    lint.waitForFinished(30000);
    return QString::fromUtf8(lint.readAllStandardOutput()).trimmed();
}

TEST(HostPlanDialogsScene, PlayListPrePlanAndProjectAreMadeThroughTheirDialogs)
{
    HostSceneRun::GlPaintScene scene;
    if (!OvXvfbDisplay::isAvailable() || tool("xdotool").isEmpty() || tool("xmllint").isEmpty())
        GTEST_SKIP() << "no Xvfb, xdotool or xmllint";
    const QString product = QStringLiteral("PlanScene");
    ASSERT_TRUE(scene.ready(product)) << qPrintable(scene.why);
    const QDir home(scene.home.path());
    const QString opening = home.filePath(QStringLiteral("opening.mp4"));
    const QString closing = home.filePath(QStringLiteral("closing.mp4"));
    const QString poster = home.filePath(QStringLiteral("poster.png"));
    ASSERT_TRUE(HostSceneRun::makeNumberedClip(opening, 2));
    ASSERT_TRUE(QFile::copy(opening, closing));
    QImage picture(640, 360, QImage::Format_RGB32);
    picture.fill(QColor(30, 110, 200));
    ASSERT_TRUE(picture.save(poster));
    ASSERT_TRUE(QDir().mkpath(home.filePath(QStringLiteral("show"))));
    ASSERT_TRUE(QDir().mkpath(home.filePath(QStringLiteral("made"))));
    const QString projectFile = home.filePath(QStringLiteral("show/Plan.y4"));

    const QString out = HostSceneRun::runHost(
        scene.display, scene.home,
        {"--product", product, "--project", "create=" + projectFile, "--library",
         "generate=" + opening + "|" + poster + "|" + closing, "--editor", "clip=" + opening, "--plan",
         "saveplan=Encore", "--plan", "playlist=opening.mp4,poster.png,closing.mp4|2/0,3/2/2,0/2", "--plan", "playlists",
         "--plan", "save", "--library", "choose=播放列表", "--plan", "reopen=播放列表1", "--plan", "play=播放列表1",
         "--plan", "newproject=" + home.filePath(QStringLiteral("made")) + "|Night", "--plan", "quit", "--quit-after",
         "300000"});
    const auto failed = [&out] { return qPrintable(out.right(6000)); };

    // Save as pre-plan: the full dialog, titled by the active group, with
    // the base name of the placed clip among its suggestions.
    const QString saved = planAnswer(out, QStringLiteral("saveplan"));
    EXPECT_TRUE(saved.startsWith(QStringLiteral("title=另存为播放预案 "))) << qPrintable(saved) << failed();
    EXPECT_TRUE(saved.contains(QStringLiteral("suggestions=opening"))) << qPrintable(saved);
    EXPECT_TRUE(saved.endsWith(QStringLiteral(" typed made=1"))) << qPrintable(saved);

    // The play list: three rows with the chosen effects, one new item.
    EXPECT_EQ(planAnswer(out, QStringLiteral("playlist")), QStringLiteral("rows=3 effects=2/0,3/2,0/2")) << failed();
    const QString lists = planAnswer(out, QStringLiteral("playlists"));
    EXPECT_TRUE(lists.contains(QStringLiteral("播放列表1:opening.mp4@2/0;poster.png@3/2;closing.mp4@0/2")))
        << qPrintable(lists);
    EXPECT_EQ(planAnswer(out, QStringLiteral("save")), QStringLiteral("true"));
    EXPECT_EQ(planAnswer(out, QStringLiteral("reopen")),
              QStringLiteral("[素材]opening.mp4@2/0;[素材]poster.png@3/2;[素材]closing.mp4@0/2"))
        << failed();
    const QString played = planAnswer(out, QStringLiteral("play"));
    EXPECT_EQ(played, QStringLiteral("files=3 reached=2")) << failed();

    // The saved pack holds the three entries in order with their effects.
    const QString list = QStringLiteral("//*[@name='播放列表1']");
    EXPECT_EQ(xpath(projectFile, "count(" + list + "/file)"), QStringLiteral("3")) << qPrintable(xpath(projectFile, list));
    EXPECT_EQ(xpath(projectFile, "string(" + list + "/file[1]/@enterEffect)"), QStringLiteral("2"));
    EXPECT_EQ(xpath(projectFile, "string(" + list + "/file[2]/@enterEffect)"), QStringLiteral("3"));
    EXPECT_EQ(xpath(projectFile, "string(" + list + "/file[3]/@leaveEffect)"), QStringLiteral("2"));
    EXPECT_TRUE(xpath(projectFile, "string(" + list + "/file[2]/@path)").endsWith(QStringLiteral("poster.png")));

    // The new project.
    EXPECT_TRUE(planAnswer(out, QStringLiteral("newproject")).endsWith(QStringLiteral("open=1 file=1"))) << failed();
    EXPECT_TRUE(QFile::exists(home.filePath(QStringLiteral("made/Night.y4"))));
    if (HasFailure() || qEnvironmentVariableIsSet("OV_SCENE_OUT"))
        std::printf("%s\n", qPrintable(out.right(12000)));
}

} // namespace HostPlanDialogsScene
