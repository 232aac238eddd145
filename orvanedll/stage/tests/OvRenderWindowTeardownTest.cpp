// Stage editors on the real player core (the software device) torn down
// while the core renders: editors with their render windows made and
// deleted in a loop while a picture shows on their stage; and stations
// that end (exit) while an editor still renders and tear their stage down
// from an exit handler made before the rendering began, as a program does
// whose teardown runs at exit. The exit destroys the statics made after
// that handler first, while the render thread still draws and presents:
// each such station must end cleanly. The children run with freed memory
// overwritten (MALLOC_PERTURB_), so a render thread reading what the exit
// freed faults at once instead of now and then.
#include "CanvasEditorFixture.h"

#include "interfaces/IVideoPlayerCOM.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QWidget>

#include <cstdio>
#include <cstdlib>

namespace {

// Editors (with their render windows) made and shown on the fixture's
// stage, each deleted after a few frames.
void cycleEditors(StageTest::CanvasEditorFixture &scene, int editors)
{
    for (int i = 0; i < editors; ++i) {
        scene.editor = std::make_unique<OvRenderEditWidget>();
        scene.editor->buildEditToolBar();
        scene.editor->setStage(scene.stage.get());
        scene.showWithRenderArea(320, 180);
        QTest::qWait(20);
        scene.editor.reset();
    }
}

// The station the exit handler ends; made by the child case.
StageTest::CanvasEditorFixture *endingScene = nullptr;

// Ends the stage as the program's own end does, after a pause in which the
// core goes on rendering, as it does while a station's exit work runs.
void endStationAtExit()
{
    QThread::msleep(150);
    if (endingScene) {
        endingScene->tearDown();
        delete endingScene;
        endingScene = nullptr;
    }
    StageTest::RealBinding ending;
    ending.TearDown();
    std::fputs("station ended\n", stdout);
    std::fflush(stdout);
}

struct ChildRun
{
    int exitCode = -1;
    bool crashed = true;
    QString output;
};

ChildRun runEndingStation()
{
    QTemporaryDir home;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("MALLOC_PERTURB_"), QStringLiteral("165"));
    env.insert(QStringLiteral("HOME"), home.path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), home.filePath(QStringLiteral("cache")));
    QProcess child;
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=RenderWindowTeardownChild.*"),
                 QStringLiteral("--gtest_also_run_disabled_tests")});
    ChildRun run;
    if (!child.waitForFinished(120000))
        child.kill();
    run.output = QString::fromUtf8(child.readAll());
    run.crashed = child.exitStatus() != QProcess::NormalExit;
    run.exitCode = child.exitCode();
    return run;
}

} // namespace

TEST(RenderWindowTeardown, EditorsMadeAndDeletedWhileTheCoreRendersLeaveItDrawing)
{
    StageTest::CanvasEditorFixture scene;
    if (!scene.build())
        GTEST_SKIP() << "no player core";
    ASSERT_NE(scene.addPicture(QRectF(0, 0, 640, 360), Qt::darkCyan), nullptr);
    cycleEditors(scene, 40);

    // The core still renders: its frame clock moves on.
    IVideoPlayerCOM *player = StageTest::RealBinding::player();
    int64_t before = 0, after = 0;
    ASSERT_EQ(player->GetNextFrameTime(0, &before), S_OK);
    QTest::qWait(100);
    ASSERT_EQ(player->GetNextFrameTime(0, &after), S_OK);
    EXPECT_GT(after, before);
    scene.tearDown();
}

TEST(RenderWindowTeardown, StationsEndingWhileTheirEditorsRenderEndCleanly)
{
    if (!StageTest::RealBinding::player())
        GTEST_SKIP() << "no player core";
    for (int i = 0; i < 6; ++i) {
        const ChildRun run = runEndingStation();
        ASSERT_FALSE(run.crashed) << "run " << i << ":\n" << qPrintable(run.output);
        ASSERT_EQ(run.exitCode, 0) << "run " << i << ":\n" << qPrintable(run.output);
        ASSERT_TRUE(run.output.contains(QStringLiteral("exiting while rendering\n"))) << qPrintable(run.output);
        ASSERT_TRUE(run.output.contains(QStringLiteral("station ended\n"))) << qPrintable(run.output);
    }
}

// Runs only in the child the case above starts.
TEST(RenderWindowTeardownChild, DISABLED_ExitWhileRendering)
{
    // What the program's own teardown uses comes first, so that it outlives
    // the handler, as in a program that ran a while before: Qt's statics of
    // deleting a native window, and a stage with a program and its media
    // made and ended once. Nothing was presented yet.
    {
        QWidget native;
        native.winId();
    }
    {
        StageTest::CanvasEditorFixture warmUp;
        ASSERT_TRUE(warmUp.build());
        ASSERT_NE(warmUp.addPicture(QRectF(0, 0, 640, 360), Qt::darkCyan), nullptr);
        QTest::qWait(50);
        warmUp.tearDown();
    }
    // Made before anything is presented: it runs after the statics
    // presenting makes.
    std::atexit(endStationAtExit);
    endingScene = new StageTest::CanvasEditorFixture;
    ASSERT_TRUE(endingScene->build());
    ASSERT_NE(endingScene->addPicture(QRectF(0, 0, 640, 360), Qt::darkCyan), nullptr);
    endingScene->editor->setStage(endingScene->stage.get());
    endingScene->showWithRenderArea(320, 180);
    QTest::qWait(300);
    std::fputs("exiting while rendering\n", stdout);
    std::fflush(stdout);
    std::exit(0);
}
