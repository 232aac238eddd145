#pragma once
// Stages drawn on one canvas of the real player core that a test or a bench
// reads back: each program that performs on one gets a canvas of its own on
// that one core canvas.
#include "programs/tests/CoreStage.h"

#include "stage/OvCanvasItem.h"
#include "stage/OvStageItem.h"

#include "support/OvCoreCanvas.h"

namespace CommandsTest {

// A stage under the GUID, its programs drawn on one canvas of the core.
class CoreCanvasStage : public OvStageItem
{
public:
    CoreCanvasStage(const QString &guid, IVideoPlayerCOM *player, int width, int height, const QString &name)
        : OvStageItem(guid, name), m_canvas(player, width, height)
    {
    }
    OvCanvasItem *beginPerform(OvProgramItem *program) override
    {
        auto *canvas = new ProgramTest::CoreStageCanvas(this, m_canvas.target());
        insertCanvas(canvas, -1);
        canvas->setProgram(program);
        return canvas;
    }
    QImage readBack(const QString &path) const { return m_canvas.readBack(path); }
    bool isMade() const { return m_canvas.isMade(); }

private:
    OvTest::CoreCanvas m_canvas;
};

// The real output stage on a core canvas.
class CoreRealStage : public CoreCanvasStage
{
public:
    CoreRealStage(IVideoPlayerCOM *player, int width, int height)
        : CoreCanvasStage(OvStageItem::realOutputGuid, player, width, height, QStringLiteral("Real"))
    {
    }
};

} // namespace CommandsTest
