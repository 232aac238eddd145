#pragma once
// What the push tests on the real player core picture: a picture file
// playing on a core canvas that the real stage shows as one program, and
// an output with the screen over it whose place in the output is the whole
// canvas. The scene ends the output's push before it takes itself down, so
// no job of the push holds the core's objects it releases.
#include "MonitorManagerFixture.h"

#include "displays/OvMonitorPushStreamItem.h"
#include "displays/OvPushStreamManager.h"
#include "programs/OvProgramItem.h"
#include "support/OvCoreCanvas.h"
#include "support/OvProgramCanvas.h"

#include "interfaces/IOrvaneFile.h"
#include "invoker/InvokerHelper.h"

#include <QImage>
#include <QTemporaryDir>

#include <memory>

namespace MonitorTest {

class PushedCanvasScene
{
public:
    static constexpr int waitMs = 30000;

    PushedCanvasScene(IVideoPlayerCOM *player, int width, int height)
        : m_player(player), m_canvas(player, width, height), m_shown(m_canvas.target(), QStringLiteral("Pushed"))
    {
    }
    ~PushedCanvasScene()
    {
        OvMonitorPushStreamItem *push = OvMonitorManager::instance()->pushStreamManager()->monitorPush();
        push->loadSettings(st_PushStreamStru());
        push->stopPush();
        push->waitUntilSettled();
        OvMonitorManager::instance()->clearAll();
        m_canvas.program()->Stop(0);
        OvRealStageCanvases::install(nullptr);
        if (m_card) {
            m_player->RemoveFile(m_card);
            m_card->Release();
        }
    }
    PushedCanvasScene(const PushedCanvasScene &) = delete;
    PushedCanvasScene &operator=(const PushedCanvasScene &) = delete;

    // Plays the picture over `place` of the canvas and puts the canvas on
    // the real stage; false, with why, when the core does not take it.
    bool show(const QImage &picture, const PointRect &place, QString *why)
    {
        const QString path = m_dir.filePath(QStringLiteral("card.png"));
        if (!picture.save(path) || m_player->CreateFile(&m_card) != S_OK || !m_card
            || m_card->OpenFile(path.toStdWString().c_str()) != S_OK || m_card->Open(1) != S_OK) {
            *why = QStringLiteral("the core opened no picture");
            return false;
        }
        InvokerHelper::waitUntil(waitMs, [&] { return m_card->CheckReady() == S_OK; });
        if (m_card->CheckReady() != S_OK
            || !m_canvas.place(m_card, OvTest::canvasRect(0, 0, picture.width(), picture.height()), place)) {
            *why = QStringLiteral("the picture is not on the canvas");
            return false;
        }
        m_canvas.program()->Play(0);
        m_shown.setProgram(&m_program);
        m_stage.canvases = {&m_shown};
        OvRealStageCanvases::install(&m_stage);
        return true;
    }
    // The output "Pushed" at (1920, 0) and the screen "Whole" over it that
    // pictures the canvas; the output, which a push names.
    OvMonitorItem *addPushedOutput(MonitorManagerTest &test, int width, int height)
    {
        OvMonitorItem *output = test.addOutput(QStringLiteral("Pushed"), rect(1920, 0, 1920, 1080));
        OvMonitorManager::instance()->releaseAnalogMonitor(output->bindedAnalog());
        OvMonitorItem *screen = test.addScreen(QStringLiteral("Whole"), rect(1920, 0, 1920, 1080));
        screen->getInfo().position = rect(0, 0, width, height);
        return output;
    }
    QString filePath(const QString &name) const { return m_dir.filePath(name); }

private:
    IVideoPlayerCOM *m_player;
    QTemporaryDir m_dir;
    IOrvaneFile *m_card = nullptr;
    OvTest::CoreCanvas m_canvas;
    OvProgramItem m_program{QStringLiteral("{pushed}"), QStringLiteral("Pushed")};
    OvTest::ProgramCanvas m_shown;
    StageCanvases m_stage;
};

} // namespace MonitorTest
