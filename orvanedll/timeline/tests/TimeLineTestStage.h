#pragma once
// A stage with the time-line panel over it, as the work page has them: the
// panel made first, the stage announced on the bus as the stage manager
// announces a new one, and programs opened on the stage as the product opens
// them (each announces itself and its layers).
#include "timeline/OvTimeCanvasWidget.h"
#include "timeline/OvTimeLineCanvas.h"
#include "timeline/OvTimeLineManager.h"
#include "timeline/OvTimeLineProgram.h"
#include "timeline/OvTimeLineWidget.h"
#include "timeline/OvTimeProgramWidget.h"

#include "programs/OvProgramItem.h"
#include "programs/OvProgramLayerItem.h"
#include "stage/OvStageItem.h"
#include "stage/OvStageManager.h"
#include "support/OvListedStages.h"

#include "msgbus/OvMsgEngine.h"
#include "safeobject/OvGuid.h"

#include <QCoreApplication>

#include <memory>
#include <vector>

namespace TimeLineTest {

class Stage
{
public:
    explicit Stage(const QString &name = QStringLiteral("Stage A")) : Stage(std::make_unique<OvStageItem>(createGuid(), name))
    {
    }
    // A stage of the caller's (one drawn by the real player core).
    explicit Stage(std::unique_ptr<OvStageItem> given)
        : panel(std::make_unique<OvTimeLineWidget>()), stage(std::move(given))
    {
        panel->resize(1200, 800);
        // The stage manager answers for the stage, as it does in the product.
        registry->listed.append(stage.get());
        registry->current = stage.get();
        OvStageManager::instance()->setImplementation(registry);
        OvMsgEngine::instance()->sendMessage(OvTimeLineManager::MsgStageCreated, stage.get(), false);
        panel->manager()->setCurrentCanvas(canvas());
        canvas()->list()->resize(1200, 800);
    }
    ~Stage()
    {
        for (auto &program : programs)
            program->close();
        programs.clear();
        panel.reset();
        OvStageManager::instance()->setImplementation({});
    }

    OvTimeLineManager *manager() const { return panel->manager(); }
    OvTimeLineCanvas *canvas() const { return panel->manager()->canvas(stage->name()); }
    OvTimeCanvasWidget *list() const { return canvas()->list(); }
    OvTimeLineProgram *node(const OvProgramItem *program) const { return canvas()->programNode(program); }

    // A program of the duration with the layers, opened on the stage as a
    // main program (invoke type 0) or an inserted one (1).
    OvProgramItem *open(const QString &name, int layers = 1, int invokeType = 0, qint64 duration = 60000)
    {
        auto program = std::make_unique<OvProgramItem>(createGuid(), name);
        program->setInvokeType(invokeType);
        program->setDuration(duration);
        program->open(stage.get(), true);
        for (int i = 0; i < layers; ++i)
            program->addLayer(createGuid(), QStringLiteral("layer %1").arg(i), i);
        programs.push_back(std::move(program));
        return programs.back().get();
    }

    // A program made by the caller (one with a core), opened on the stage.
    OvProgramItem *adopt(std::unique_ptr<OvProgramItem> program)
    {
        program->open(stage.get(), true);
        programs.push_back(std::move(program));
        return programs.back().get();
    }

    std::unique_ptr<OvTimeLineWidget> panel;
    std::unique_ptr<OvStageItem> stage;
    QSharedPointer<OvListedStages> registry = QSharedPointer<OvListedStages>::create();
    std::vector<std::unique_ptr<OvProgramItem>> programs;
};

} // namespace TimeLineTest
