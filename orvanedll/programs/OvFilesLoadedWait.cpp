#include "programs/OvFilesLoadedWait.h"

#include "programs/OvProgramFileItem.h"
#include "programs/OvProgramItem.h"
#include "programs/OvProgramLog.h"
#include "programs/OvStageItem.h"
#include "stage/st_RenderRectInfo.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QSet>
#include <QTimer>

#include <memory>

namespace {

struct Waiting
{
    OvFilesLoadedWait::Programs programs;
    std::function<void()> done;
    // The GUIDs of the files that said they loaded.
    QSet<QString> loaded;
    QElapsedTimer clock;
};

// Whether every file with a core on the programs (the outgoing ones of a
// switch aside) has said it loaded. The
// player core answers an ask at a later frame and gives each answer once:
// a file asked again says "not yet" until the next one, so the files might
// never all say so in the same round, and one that said it once is not
// asked again.
bool allLoaded(const QList<OvProgramItem *> &programs, QSet<QString> &loaded)
{
    bool all = true;
    for (const OvProgramItem *program : programs) {
        if (!program || program->switchFlag() == st_RenderRectInfo::SwitchOut)
            continue;
        for (OvProgramFileItem *file : program->getAllFiles()) {
            if (!file || !file->coreObj() || loaded.contains(file->guid()))
                continue;
            if (file->isLoaded())
                loaded.insert(file->guid());
            else
                all = false;
        }
    }
    return all;
}

void askAgain(const std::shared_ptr<Waiting> &waiting)
{
    if (allLoaded(waiting->programs(), waiting->loaded))
        return waiting->done();
    if (waiting->clock.elapsed() >= OvFilesLoadedWait::waitMs) {
        qCInfo(lcProgram) << "a file on the stage did not load within" << OvFilesLoadedWait::waitMs
                          << "ms: its picture is taken without it";
        return waiting->done();
    }
    QTimer::singleShot(OvFilesLoadedWait::pollMs, QCoreApplication::instance(), [waiting] { askAgain(waiting); });
}

} // namespace

OvFilesLoadedWait::Programs OvFilesLoadedWait::onStage(OvStageItem *stage)
{
    return [stage = QPointer<OvStageItem>(stage)] { return stage ? stage->programsInStage() : QList<OvProgramItem *>(); };
}

OvFilesLoadedWait::Programs OvFilesLoadedWait::stillThere(const QList<OvProgramItem *> &programs)
{
    QList<QPointer<OvProgramItem>> held;
    for (OvProgramItem *program : programs)
        held.append(program);
    return [held] {
        QList<OvProgramItem *> there;
        for (const QPointer<OvProgramItem> &program : held)
            if (program)
                there.append(program.data());
        return there;
    };
}

void OvFilesLoadedWait::then(Programs programs, std::function<void()> done)
{
    auto waiting = std::make_shared<Waiting>();
    waiting->programs = std::move(programs);
    waiting->done = std::move(done);
    waiting->clock.start();
    askAgain(waiting);
}
