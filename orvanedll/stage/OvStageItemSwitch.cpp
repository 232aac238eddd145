// The stage's cut from outgoing to incoming programs and its fade to black
// and back. A whole canvas fades through a real-texture route: in every
// window that shows it, its rectangles are drawn into the window's texture
// and that texture into the window by one rectangle, which the cut
// controller fades. The outputs' own windows show the canvas through a view
// per screen instead: the black-out hides those views once it has faded and
// shows them again as it turns back. The media of the programs fade their
// sound.
#include "stage/OvStageItem.h"

#include "stage/OvCanvasItem.h"
#include "stage/OvRenderCutController.h"
#include "stage/OvRenderFreeze.h"
#include "stage/OvRenderRectBase.h"
#include "stage/OvRenderRectManager.h"
#include "stage/OvRenderWindow.h"
#include "stage/OvStageOutputSenders.h"
#include "stage/OvSwitchEffectLength.h"

#include "media/E_MediaType.h"
#include "programs/OvProgramFileItem.h"
#include "programs/OvProgramItem.h"
#include "programs/OvProgramManager.h"
#include "programs/OvProgramSource.h"
#include "programs/W6ProgramItem.h"

#include "logging/OvLogging.h"

#include <QPointer>
#include <QSet>

#include <algorithm>

namespace {

// The rectangle that places the file on its canvas, while it exists.
OvRenderRectBase *mediaRect(OvProgramFileItem *file)
{
    if (!file || !file->hasRect() || (file->mediaType() & MT_Debug))
        return nullptr;
    OvRenderRectBase *rect = file->renderRect();
    OvRenderRectManager *rects = OvRenderRectManager::existing();
    return rect && rects && rects->renderRectExisted(rect, rect->id()) ? rect : nullptr;
}

void setFadeSwitches(OvRenderRectBase *rect, bool alpha, bool volume)
{
    if (const auto fade = rect->switchEffector(RenderSwitchFadeInOut)) {
        if (!alpha)
            fade->setAlphaEnabled(false);
        if (!volume)
            fade->setVolumeEnabled(false);
    }
}

// A callback that takes the rectangle's switch mark away, when it still lives.
std::function<void()> clearSwitchFlag(OvRenderRectBase *rect)
{
    return [rect, id = rect->id()] {
        OvRenderRectManager *rects = OvRenderRectManager::existing();
        if (rects && rects->renderRectExisted(rect, id))
            rect->info().switchFlag = st_RenderRectInfo::SwitchNone;
    };
}

bool sharesSoundWith(OvProgramFileItem *file, const QList<OvProgramItem *> &programs)
{
    const QList<OvProgramFileItem *> users = file->usersOfSameCore(false);
    return std::any_of(users.begin(), users.end(),
                       [&](OvProgramFileItem *other) { return programs.contains(other->program()); });
}

// Takes the canvas's texture routes down in every window that shows it.
void restoreDirectRoutes(OvCanvasItem *canvas, bool visible)
{
    if (!canvas)
        return;
    for (OvRenderWindow *window : canvas->renderWindows())
        canvas->restoreDirectRoute(window, visible);
}

// Views of the canvas in windows of their own (the simulated monitors) and
// the echo view's regions of it are made hidden while the canvas's program
// waits for its cut (it opens hidden); they show once it has come in. An
// echo view that is hidden or switched off draws its window black over them.
void showOwnWindowViews(OvCanvasItem *canvas)
{
    if (!canvas)
        return;
    for (OvRenderRectBase *rect : canvas->sourceRects()) {
        const int group = rect->info().group;
        const bool ownWindow =
            group == st_RenderRectInfo::GroupCanvasToWindow && !dynamic_cast<OvRenderWindow *>(rect->info().destination);
        if ((ownWindow || group == st_RenderRectInfo::GroupEchoView) && !rect->isVisible())
            rect->setVisible(true, true);
    }
}

// The views of the canvas in windows of their own: the outputs' windows on
// the displays. They draw the canvas straight into their window, one view per
// screen, with no window texture to fade, so a black-out fades each view.
QList<OvRenderRectBase *> ownWindowViews(OvCanvasItem *canvas)
{
    QList<OvRenderRectBase *> views;
    if (!canvas)
        return views;
    for (OvRenderRectBase *rect : canvas->sourceRects())
        if (rect->info().group == st_RenderRectInfo::GroupCanvasToWindow
            && !dynamic_cast<OvRenderWindow *>(rect->info().destination))
            views.append(rect);
    return views;
}

// The outputs' own windows are the show's outputs: the incoming programs
// come onto them as the cut starts, as they do on the way back from black,
// not only once the editor's windows have faded them in (the audience would
// lose the cut's length of every incoming clip). They are not faded: the
// core sends no notices for a window it does not draw, and a switch waiting
// for those would never end.
void showOwnWindowViewsOf(const QList<OvProgramItem *> &programs)
{
    for (OvProgramItem *program : programs)
        for (OvRenderRectBase *view : ownWindowViews(program->renderCanvas()))
            if (!view->isVisible())
                view->setVisible(true, true);
}

// The views the black-out has hidden, by rectangle id: only those are shown
// again on the way back (a view hidden for another reason stays hidden).
QSet<int> &viewsHiddenByBlack()
{
    static QSet<int> hidden;
    return hidden;
}

// The outputs' own windows go dark once the black-out has faded the editor's
// windows, and show again as it turns back: their views are hidden, so the
// core draws the windows' black ground, and a paused frame drawn again stays
// black. They are not part of the switch: a view the core does not draw (an
// output's window that is hidden) sends no notices, and a switch waiting for
// those would never end.
void darkenOwnWindowViews(const QList<OvRenderRectBase *> &views, bool dark)
{
    OvRenderRectManager *rects = OvRenderRectManager::existing();
    QSet<int> &hidden = viewsHiddenByBlack();
    for (OvRenderRectBase *view : views) {
        if (!rects || !rects->renderRectExisted(view, view->id()))
            continue;
        if (dark && view->isVisible()) {
            hidden.insert(view->id());
            view->setVisible(false, true);
        } else if (!dark && hidden.remove(view->id())) {
            view->setVisible(true, true);
        }
    }
}

// The windows a switch fades the canvas in, through a texture over the whole
// window. The echo window shows regions of the canvas, each at its screen's
// place, so it is left out: it goes black with its own background.
QList<OvRenderWindow *> switchedWindows(OvCanvasItem *canvas, bool withPreedit)
{
    return canvas->renderWindows([withPreedit](OvRenderRectBase *rect) {
        const int group = rect->info().group;
        return group != st_RenderRectInfo::GroupEchoView
               && (withPreedit || group != st_RenderRectInfo::GroupPreEditStage);
    });
}

} // namespace

QList<OvRenderRectBase *> OvStageItem::routeForSwitch(OvCanvasItem *canvas, const QList<OvRenderWindow *> &windows,
                                                      bool visible, int direction, qint64 length, bool resetFlag)
{
    QList<OvRenderRectBase *> routed;
    for (OvRenderWindow *window : windows) {
        OvRenderRectBase *whole = canvas->routeThroughRealTexture(window, visible);
        if (!whole)
            continue;
        whole->setAlphaChannelEnabled(false);
        whole->info().switchFlag = st_RenderRectInfo::SwitchFlag(direction);
        setFadeSwitches(whole, true, false);
        OvRenderCutController::instance()->addEffect(whole, length,
                                                     resetFlag ? clearSwitchFlag(whole) : std::function<void()>());
        routed.append(whole);
    }
    return routed;
}

bool OvStageItem::cut(qint64 cutIn, qint64 cutOut, qint64 expected, bool play, std::function<void()> done)
{
    qCDebug(lcOrvane, "OvStageItem::cut()... CutIn:%dms CutOut:%dms Expected:%lld", int(cutIn), int(cutOut),
            static_cast<long long>(expected));
    const qint64 inLen = std::max<qint64>(cutIn, 1);
    const qint64 outLen = std::max<qint64>(std::min(cutIn, cutOut), 1);
    OvStageOutputSenders::instance()->refresh();

    QList<OvProgramItem *> incoming, outgoing;
    for (OvProgramItem *program : programsInStage()) {
        if (program->switchFlag() == st_RenderRectInfo::SwitchIn) {
            incoming.append(program);
            program->setSwitchFlag(st_RenderRectInfo::SwitchNone);
        } else if (program->switchFlag() == st_RenderRectInfo::SwitchOut) {
            outgoing.append(program);
            if (auto *preplan = OvSafeObject::castGet<OvProgramSource>(program->getProgramInfo().from))
                preplan->refreshPackedFiles();
        }
    }

    OvRenderCutController *controller = OvRenderCutController::instance();
    QList<OvRenderRectBase *> shownAtStart;
    {
        OvRenderFreeze freeze;
        for (OvProgramItem *program : std::as_const(outgoing)) {
            for (OvProgramFileItem *file : program->getAllFiles()) {
                OvRenderRectBase *rect = mediaRect(file);
                if (!rect)
                    continue;
                rect->info().switchFlag = st_RenderRectInfo::SwitchOut;
                rect->setFrameVisible(OvRenderRectBase::Border, false);
                // Sound that goes on in an incoming program keeps its level.
                setFadeSwitches(rect, false, !sharesSoundWith(file, incoming));
                controller->addEffect(rect, outLen, {});
            }
            if (outLen != inLen && program->renderCanvas())
                routeForSwitch(program->renderCanvas(), switchedWindows(program->renderCanvas(), true), true,
                               st_RenderRectInfo::SwitchOut, outLen, false);
        }
        for (OvProgramItem *program : std::as_const(incoming)) {
            if (OvCanvasItem *canvas = program->renderCanvas())
                shownAtStart += routeForSwitch(canvas, switchedWindows(canvas, true), false, st_RenderRectInfo::SwitchIn,
                                               inLen, true);
            for (OvProgramFileItem *file : program->getAllFiles()) {
                OvRenderRectBase *rect = mediaRect(file);
                if (!rect || !file->needsSwitchIn())
                    continue;
                rect->info().switchFlag = st_RenderRectInfo::SwitchIn;
                setFadeSwitches(rect, false, true);
                controller->addEffect(rect, inLen, clearSwitchFlag(rect));
            }
        }
    }

    QStringList incomingIds, outgoingIds;
    for (OvProgramItem *program : std::as_const(incoming))
        incomingIds.append(program->safeId());
    for (OvProgramItem *program : std::as_const(outgoing))
        outgoingIds.append(program->safeId());
    if (!incoming.isEmpty()) {
        OvProgramItem *first = incoming.first();
        if (play)
            first->playWithRender(true, shownAtStart, expected);
        else
            first->pauseWithRender(true, shownAtStart, expected);
    }
    showOwnWindowViewsOf(incoming);
    controller->setBaseTime(expected);
    const QPointer<OvStageItem> self(this);
    controller->start([self, outgoingIds, incomingIds, done = std::move(done)] {
        if (self)
            self->completeCut(outgoingIds, incomingIds, done);
        else if (done)
            done();
    });
    return true;
}

void OvStageItem::completeCut(const QStringList &outgoing, const QStringList &incoming,
                              const std::function<void()> &done)
{
    OvStageOutputSenders::instance()->refresh();
    for (const QString &id : outgoing) {
        OvProgramItem *program = OvSafeObject::castGet<OvProgramItem>(id);
        if (!program)
            continue;
        restoreDirectRoutes(program->renderCanvas(), false);
        OvProgramManager::instance()->removeProgramById(id);
    }
    for (const QString &id : incoming) {
        OvProgramItem *program = OvSafeObject::castGet<OvProgramItem>(id);
        if (!program)
            continue;
        restoreDirectRoutes(program->renderCanvas(), true);
        showOwnWindowViews(program->renderCanvas());
        // The switch left each file at the opacity and volume it came in
        // with; key frames changed meanwhile hold for the program's time.
        program->applyTimeEffects(program->getProgress());
        if (auto *w6 = dynamic_cast<W6ProgramItem *>(program); w6 && program->isW6())
            w6->setW6Sync(true);
    }
    if (done)
        done();
}

bool OvStageItem::black(bool black, qint64 expected, std::function<void()> done)
{
    qCDebug(lcOrvane, "OvStageItem::black()... Black:%d Expected:%lld", black ? 1 : 0,
            static_cast<long long>(expected));
    const qint64 length = OvSwitchEffectLength::current();
    const QList<OvCanvasItem *> canvases = canvasInStage(false);
    QList<OvRenderRectBase *> routed;
    QList<OvRenderRectBase *> views;
    {
        OvRenderFreeze freeze;
        for (OvCanvasItem *canvas : canvases) {
            routed += routeForSwitch(canvas, switchedWindows(canvas, false), black,
                                     black ? st_RenderRectInfo::SwitchOut : st_RenderRectInfo::SwitchIn, length, true);
            views += ownWindowViews(canvas);
        }
    }
    if (!black) {
        if (OvProgramItem *program = firstProgram()) {
            if (program->isProgramPlaying())
                program->playWithRender(true, routed, expected);
            else
                program->pauseWithRender(true, routed, expected);
        }
    }
    OvRenderCutController *controller = OvRenderCutController::instance();
    controller->setBaseTime(expected);
    const QPointer<OvStageItem> self(this);
    if (!black)
        darkenOwnWindowViews(views, false);
    controller->start([self, black, done = std::move(done)] {
        if (self) {
            for (OvCanvasItem *canvas : self->canvasInStage(false)) {
                restoreDirectRoutes(canvas, !black);
                if (black)
                    darkenOwnWindowViews(ownWindowViews(canvas), true);
            }
        }
        if (done)
            done();
    });
    return true;
}
