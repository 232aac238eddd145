#include "ui/programeditor/OvProgramEditDropScene.h"

#include "ui/programeditor/OvHostDragSource.h"
#include "ui/programeditor/OvProgramEditWidget.h"
#include "ui/programeditor/OvProgramEditWidgetUi.h"

#include "commands/OvUserCallerImpl.h"
#include "library/OvMediaLibraryManager.h"
#include "library/OvPrePlanMediaItem.h"
#include "media/E_MediaType.h"
#include "media/OvMediaGroup.h"
#include "media/OvMediaItemBase.h"
#include "programs/OvProgramFileItem.h"
#include "programs/OvProgramItem.h"
#include "programs/OvProgramLayerItem.h"
#include "programs/OvProgramManager.h"
#include "shell/OvHostCommandWait.h"
#include "shell/OvUserOperations.h"
#include "stage/OvCanvasItem.h"
#include "stage/OvPointRectGeometry.h"
#include "stage/OvRenderEditWidget.h"
#include "stage/OvRenderRectBase.h"
#include "stage/OvRenderRectChangeArgs.h"
#include "stage/OvStageItem.h"
#include "stage/OvVideoPlayerBinding.h"

#include "interfaces/IOrvaneRenderItem.h"
#include "interfaces/IOrvaneRenderTarget.h"
#include "interfaces/IVideoPlayerCOM.h"
#include "command/OvCommandBase.h"
#include "menus/OvDynamicMenu.h"
#include "widgets/OvToolButton.h"
#include "safeobject/OvGuid.h"
#include "shell/OvHostCommandAnswer.h"
#include "safeobject/OvSafeObject.h"

#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QPixmap>
#include <QPolygon>
#include <QProcess>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <memory>

namespace {

constexpr int mediaGroupType = 1;
constexpr int kvMenuFirstId = 21762;

struct DropScene
{
    OvProgramItem *program = nullptr;
    QList<OvMediaItemBase *> clips;
    std::unique_ptr<OvHostDragSource> source;
    QStringList posted;
};

DropScene &scene()
{
    static DropScene *made = nullptr;
    if (!made) {
        made = new DropScene;
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, [] {
            if (auto *caller = dynamic_cast<OvUserCallerImpl *>(OvUserOperations::shared()))
                caller->setPostObserver({});
            if (made->program && OvProgramManager::existing())
                OvProgramManager::existing()->removeProgram(made->program);
            delete made;
            made = new DropScene;
        });
    }
    return *made;
}

// The pointer and keys of the display, as a person would use them.
bool xdotool(const QStringList &arguments)
{
    return runPointerTool(arguments);
}

// The window point that shows the canvas point.
QPoint globalPointOf(OvRenderEditWidget *editor, const QPointF &canvasPoint)
{
    const QPointF origin = editor->widgetToCanvas(QPointF(0, 0));
    const QPointF unit = editor->widgetToCanvas(QPointF(1, 1)) - origin;
    const QPointF local((canvasPoint.x() - origin.x()) / unit.x(), (canvasPoint.y() - origin.y()) / unit.y());
    return editor->mapToGlobal(local.toPoint());
}

QString makeProgram(OvProgramEditWidget *edit)
{
    OvStageItem *stage = edit->currentStage();
    IVideoPlayerCOM *core = OvVideoPlayerLoader::instance() ? OvVideoPlayerLoader::instance()->player() : nullptr;
    DropScene &placed = scene();
    if (!stage || !core || placed.program)
        return QString();
    placed.program = OvProgramManager::instance()->createProgram(
        OvProgramItem::makeProgramPack(createGuid(), QStringLiteral("Drops"), {}));
    if (!placed.program || !placed.program->createProgCoreObj(core))
        return QString();
    placed.program->open(stage, true);
    placed.program->setCurrentLayer(placed.program->addLayer(createGuid(), QStringLiteral("Layer"), 0).get());
    OvProgramManager::instance()->showProgramCanvas(placed.program);
    placed.program->play(0);
    if (auto *caller = dynamic_cast<OvUserCallerImpl *>(OvUserOperations::shared()))
        caller->setPostObserver([](const OvCMD::CommandPtr &command) {
            scene().posted.append(QString::number(command->type()));
        });
    QCoreApplication::processEvents();
    return OvProgramManager::instance()->currentCanvasProgram() == placed.program ? QStringLiteral("current")
                                                                                    : QStringLiteral("not current");
}

QString setCanvas(OvProgramEditWidget *edit, const QString &size)
{
    OvRenderEditWidget *editor = edit->renderEditWidget();
    const QStringList sides = size.split(QLatin1Char('x'));
    if (!editor || sides.size() != 2)
        return QString();
    editor->setWorkspaceSize(sides.at(0).toInt(), sides.at(1).toInt());
    // The whole canvas in view.
    const float fit = qMin(float(editor->width()) / sides.at(0).toFloat(), float(editor->height()) / sides.at(1).toFloat());
    editor->setZoomFactor(fit * 0.9f);
    editor->onBtnBackToOrigin();
    QCoreApplication::processEvents();
    return QStringLiteral("%1x%2").arg(editor->workspaceWidth()).arg(editor->workspaceHeight());
}

QString addToLibrary(const QString &path)
{
    OvMediaLibraryManager *library = OvMediaLibraryManager::library();
    OvMediaGroup *group = library ? library->groupOfType(mediaGroupType) : nullptr;
    if (!group)
        return QStringLiteral("no media group");
    OvMediaItemBase *item =
        library->addMediaFile(group, QFileInfo(path).completeBaseName(), MT_Video, path, QFileInfo(path).size());
    waitForHostState([library] { return !library->initialisationsPending(); }, 20000);
    if (!item)
        return QString();
    scene().clips.append(item);
    return QStringLiteral("%1 %2x%3").arg(item->name()).arg(item->record()->width).arg(item->record()->height);
}

// The files of the program in layer order: "name@x1,y1,...,x4,y4" as the
// program keeps them and "core=..." as the core's render item has them.
QString filesText()
{
    DropScene &placed = scene();
    QStringList files;
    if (placed.program)
        for (OvProgramFileItem *file : placed.program->getAllFiles()) {
            QString text = (file->mediaItem() ? file->mediaItem()->name() : QStringLiteral("?")) + QLatin1Char('@')
                           + OvRenderRectChangeArgs::areaText(file->record().position);
            OvRenderRectBase *rect = file->renderRect();
            PointRect coreRect{};
            if (rect && rect->renderItem()
                && SUCCEEDED(rect->renderItem()->GetRect(nullptr, nullptr, nullptr, &coreRect)))
                text += QStringLiteral(" core=") + OvRenderRectChangeArgs::areaText(coreRect);
            files.append(text);
        }
    return QStringLiteral("files=%1 %2").arg(files.size()).arg(files.join(QLatin1Char(';')));
}

// Drags clip `index` from the source window to the canvas point with the
// display's pointer; answers the program's files once they changed.
QString dragClip(OvProgramEditWidget *edit, const QString &argument)
{
    const QStringList parts = argument.split(QLatin1Char('|'));
    DropScene &placed = scene();
    OvRenderEditWidget *editor = edit->renderEditWidget();
    if (parts.size() != 3 || !editor || parts.at(0).toInt() >= placed.clips.size())
        return QStringLiteral("bad drag");
    if (!placed.source) {
        placed.source = std::make_unique<OvHostDragSource>();
        placed.source->move(8, 8);
        placed.source->show();
        waitForHostState([&placed] { return placed.source->windowHandle() && placed.source->windowHandle()->isExposed(); },
                  5000);
    }
    placed.source->setMedia(placed.clips.at(parts.at(0).toInt()));
    placed.source->raise();
    const QPoint from = placed.source->mapToGlobal(placed.source->rect().center());
    const QPoint to = globalPointOf(editor, QPointF(parts.at(1).toDouble(), parts.at(2).toDouble()));
    const QString before = filesText();
    placed.posted.clear();
    const auto at = [](const QPoint &point) { return QStringList{QString::number(point.x()), QString::number(point.y())}; };
    const QPoint halfway = (from + to) / 2;
    QStringList steps{QStringLiteral("mousemove")};
    steps << at(from) << QStringLiteral("sleep") << QStringLiteral("0.3") << QStringLiteral("mousedown")
          << QStringLiteral("1") << QStringLiteral("sleep") << QStringLiteral("0.3") << QStringLiteral("mousemove")
          << at(from + QPoint(20, 20)) << QStringLiteral("sleep") << QStringLiteral("0.3")
          << QStringLiteral("mousemove") << at(halfway) << QStringLiteral("sleep") << QStringLiteral("0.3")
          << QStringLiteral("mousemove") << at(to + QPoint(3, 3)) << QStringLiteral("sleep") << QStringLiteral("0.3")
          << QStringLiteral("mousemove") << at(to) << QStringLiteral("sleep") << QStringLiteral("0.5")
          << QStringLiteral("mouseup") << QStringLiteral("1");
    if (!xdotool(steps))
        return QStringLiteral("xdotool failed");
    waitForHostState([&before] { return filesText() != before; }, 20000);
    // The core opens the new file on its own threads.
    turnHostEventsFor(800);
    return QStringLiteral("drags=%1 posted=%2 ").arg(placed.source->dragsStarted()).arg(placed.posted.join(QLatin1Char(',')))
           + filesText();
}

QString lockArea(OvProgramEditWidget *edit, bool on)
{
    OvUserOperations::shared()->toggleLock(on);
    waitForHostState([edit, on] { return edit->isLocked() == on; }, 5000);
    return edit->isLocked() ? QStringLiteral("locked") : QStringLiteral("unlocked");
}

QString makeCurrent(OvProgramEditWidget *edit, int index)
{
    DropScene &placed = scene();
    OvRenderEditWidget *editor = edit->renderEditWidget();
    const QList<OvProgramFileItem *> files = placed.program ? placed.program->getAllFiles() : QList<OvProgramFileItem *>();
    if (!editor || index < 0 || index >= files.size())
        return QString();
    editor->clearSelection();
    editor->setRectSelected(files.at(index)->renderRect(), true, true);
    editor->setCurrentRect(files.at(index)->renderRect());
    return edit->currentRect() == files.at(index)->renderRect() ? QStringLiteral("current") : QStringLiteral("not current");
}

// Keys typed on the focused editing area; answers the commands posted.
QString typeKeys(OvProgramEditWidget *edit, const QString &keys)
{
    edit->window()->raise();
    edit->window()->activateWindow();
    if (edit->renderEditWidget())
        edit->renderEditWidget()->setFocus();
    waitForHostState([edit] { return edit->window()->isActiveWindow(); }, 3000);
    scene().posted.clear();
    if (!xdotool({QStringLiteral("key"), keys}))
        return QStringLiteral("xdotool failed");
    waitForHostState([] { return !scene().posted.isEmpty(); }, 3000);
    turnHostEventsFor(500);
    return QStringLiteral("posted=") + scene().posted.join(QLatin1Char(',')) + QLatin1Char(' ') + filesText();
}

// A main KV bound to the red key through the binding menu's entry.
QString bindMainKv(OvProgramEditWidget *edit, const QString &name)
{
    OvMediaLibraryManager *library = OvMediaLibraryManager::library();
    auto *group = library ? OvSafeObject::castGet<OvMediaGroup>(OvMediaGroup::reservedGroupId()) : nullptr;
    if (!group)
        return QStringLiteral("no main KV group");
    auto item = std::make_shared<OvPrePlanMediaItem>(createGuid(), OvDataPack(), name, group, PPCT_PrePlan);
    OvPrePlanMediaItem *made = item.get();
    if (!library->addItem(group, item))
        return QStringLiteral("not added");
    const int at = OvProgramEditWidget::mainKvPrePlans().indexOf(made);
    edit->setKvKeyIndex(0);
    edit->menuKVExec(kvMenuFirstId + at);
    QCoreApplication::processEvents();
    auto *red = edit->widgetTree()->btnKVRed;
    QEvent hover(QEvent::HoverEnter);
    QCoreApplication::sendEvent(red, &hover);
    return QStringLiteral("entry=%1 bound=%2 tip=%3")
        .arg(kvMenuFirstId + at)
        .arg(OvProgramEditWidget::kvPrePlan(0) == made ? 1 : 0)
        .arg(red->toolTip());
}

// The canvas menu for the picture under the point, shown beside it; the
// whole screen saved.
QString menuShot(OvProgramEditWidget *edit, const QString &argument)
{
    const QStringList parts = argument.split(QLatin1Char('|'));
    OvRenderEditWidget *editor = edit->renderEditWidget();
    if (parts.size() != 3 || !editor)
        return QStringLiteral("bad shot");
    const QPoint at = globalPointOf(editor, QPointF(parts.at(1).toDouble(), parts.at(2).toDouble()));
    if (!xdotool({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y())}))
        return QStringLiteral("xdotool failed");
    waitForHostState([at] { return QCursor::pos() == at; }, 3000);
    std::unique_ptr<OvDynamicMenu> menu(edit->createCanvasMenu());
    menu->refreshItems();
    menu->popup(at);
    turnHostEventsFor(1200);
    QScreen *screen = edit->screen();
    const QPixmap picture = screen ? screen->grabWindow(0) : QPixmap();
    int shown = 0;
    for (QAction *action : menu->actions())
        if (action->isVisible() && !action->isSeparator())
            ++shown;
    menu->close();
    return picture.save(parts.at(0)) ? QStringLiteral("%1 entries=%2").arg(parts.at(0)).arg(shown) : QString();
}

// What the editing area finds under canvas point "x|y": the id of the file
// there and whether each file's rect is in the editor with its border shown.
QString hitTest(OvProgramEditWidget *edit, const QString &argument)
{
    const QStringList parts = argument.split(QLatin1Char('|'));
    OvRenderEditWidget *editor = edit->renderEditWidget();
    DropScene &placed = scene();
    if (parts.size() != 2 || !editor || !placed.program)
        return QStringLiteral("bad hit");
    const QPoint global = globalPointOf(editor, QPointF(parts.at(0).toDouble(), parts.at(1).toDouble()));
    const QString id = edit->getFileGuidOnPos(QPointF(editor->mapFromGlobal(global)));
    QStringList rects;
    for (OvProgramFileItem *file : placed.program->getAllFiles()) {
        OvRenderRectBase *rect = file->renderRect();
        rects.append(QStringLiteral("%1:%2%3%4")
                         .arg(file->guid() == id ? QStringLiteral("hit") : QStringLiteral("miss"))
                         .arg(rect && editor->indexOfEditRect(rect) >= 0 ? QStringLiteral(" edited") : QString())
                         .arg(rect && rect->isVisible() ? QStringLiteral(" visible") : QString())
                         .arg(rect && rect->isFrameVisible(OvRenderRectBase::Border) ? QStringLiteral(" border")
                                                                                     : QString()));
    }
    return rects.join(QLatin1Char(';'));
}

// Once the file "flag|png|WxH" names exists (a remote client wrote it), the
// drops program's canvas from its origin to W x H canvas units, as the core
// draws it, written to the PNG at a tenth of its size.
QString readBackCanvas(const QString &argument)
{
    const QStringList parts = argument.split(QLatin1Char('|'));
    DropScene &placed = scene();
    const QStringList size = parts.value(2).split(QLatin1Char('x'));
    OvCanvasItem *canvas = placed.program ? placed.program->renderCanvas() : nullptr;
    IOrvaneRenderTarget *target = canvas ? canvas->coreTarget() : nullptr;
    IVideoPlayerCOM *core = OvVideoPlayerLoader::instance() ? OvVideoPlayerLoader::instance()->player() : nullptr;
    if (parts.size() != 3 || size.size() != 2 || !target || !core)
        return QStringLiteral("bad read-back");
    if (!waitForHostState([&] { return QFileInfo::exists(parts.at(0)); }, 150000))
        return QStringLiteral("not asked");
    // The moved picture is drawn with the next frames.
    turnHostEventsFor(1000);
    const double width = size.at(0).toDouble(), height = size.at(1).toDouble();
    PointRect area = OvPointRectGeometry::rectAt(0, 0, width, height);
    IOrvaneRenderObject *objects[] = {target};
    QFile::remove(parts.at(1));
    const HRESULT captured = core->Capture(objects, &area, 1, DWORD(width / 10), DWORD(height / 10),
                                           parts.at(1).toStdWString().c_str());
    return SUCCEEDED(captured) && QFileInfo::exists(parts.at(1)) ? parts.at(1) : QStringLiteral("not captured");
}

// Once the file "flag" exists (a remote client wrote it), the first file of
// the drops program is right-clicked on the canvas and its menu's audio
// entry (1548) clicked, as an operator mutes a clip from the window.
QString muteFromCanvasMenu(OvProgramEditWidget *edit, const QString &flag)
{
    OvRenderEditWidget *editor = edit->renderEditWidget();
    DropScene &placed = scene();
    if (!editor || !placed.program)
        return QStringLiteral("no drops program");
    if (!waitForHostState([&] { return QFileInfo::exists(flag) && !placed.program->getAllFiles().isEmpty(); }, 150000))
        return QStringLiteral("no file to mute");
    OvProgramFileItem *file = placed.program->getAllFiles().first();
    OvRenderRectBase *rect = file->renderRect();
    if (!rect)
        return QStringLiteral("no rect");
    const bool wasMuted = !file->isAudioEnabled();
    constexpr int audioEntry = 1548;
    bool picked = false;
    QStringList offered;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (picked || !menu || !menu->windowHandle() || !menu->windowHandle()->isExposed())
            return;
        offered.clear();
        for (QAction *action : menu->actions())
            if (action->isVisible() && !action->isSeparator())
                offered << QStringLiteral("%1%2").arg(action->data().toInt()).arg(action->isEnabled() ? "" : "(off)");
        for (QAction *action : menu->actions())
            if (action->data().toInt() == audioEntry && action->isVisible() && action->isEnabled()) {
                picked = true;
                const QPoint at = menu->mapToGlobal(menu->actionGeometry(action).center());
                xdotool({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y())});
                xdotool({QStringLiteral("click"), QStringLiteral("1")});
                return;
            }
    });
    poll.start(100);
    // The middle of what the editor shows of the file (a large canvas shows
    // only part of it).
    const PointRect &corners = rect->dstRect();
    QPolygon outline;
    for (const DPOINT &corner : corners.pt)
        outline << globalPointOf(editor, QPointF(corner.x, corner.y));
    const QRect inView = outline.boundingRect() & QRect(editor->mapToGlobal(QPoint(0, 0)), editor->size());
    if (inView.isEmpty())
        return QStringLiteral("the file is not in view");
    const QPoint at = inView.center();
    // A loaded machine may drop the first click before the canvas takes it.
    for (int attempt = 0; attempt < 4 && !picked; ++attempt) {
        xdotool({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y())});
        xdotool({QStringLiteral("click"), QStringLiteral("3")});
        waitForHostState([&] { return picked; }, 5000);
    }
    const bool changed = waitForHostState([&] { return file->isAudioEnabled() == wasMuted; }, 10000);
    poll.stop();
    if (auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget()))
        menu->close();
    const QRect shown(editor->mapToGlobal(QPoint(0, 0)), editor->size());
    return QStringLiteral("picked=%1 muted=%2 offered=%3 at=%4,%5 editor=%6,%7,%8x%9")
        .arg(picked ? 1 : 0)
        .arg(changed ? int(wasMuted ? 0 : 1) : -1)
        .arg(offered.join(QLatin1Char(',')))
        .arg(at.x()).arg(at.y()).arg(shown.x()).arg(shown.y()).arg(shown.width()).arg(shown.height());
}

} // namespace

QString OvProgramEditDropScene::run(OvProgramEditWidget *edit, const QString &command, const QString &argument,
                                    bool *known)
{
    *known = true;
    if (command == QLatin1String("program"))
        return makeProgram(edit);
    if (command == QLatin1String("canvas"))
        return setCanvas(edit, argument);
    if (command == QLatin1String("library"))
        return addToLibrary(argument);
    if (command == QLatin1String("drag"))
        return dragClip(edit, argument);
    if (command == QLatin1String("lock"))
        return lockArea(edit, argument.toInt() != 0);
    if (command == QLatin1String("current"))
        return makeCurrent(edit, argument.toInt());
    if (command == QLatin1String("keys"))
        return typeKeys(edit, argument);
    if (command == QLatin1String("mainkv"))
        return bindMainKv(edit, argument);
    if (command == QLatin1String("menushot"))
        return menuShot(edit, argument);
    if (command == QLatin1String("files"))
        return filesText();
    if (command == QLatin1String("hit"))
        return hitTest(edit, argument);
    if (command == QLatin1String("readback"))
        return readBackCanvas(argument);
    if (command == QLatin1String("menumute"))
        return muteFromCanvasMenu(edit, argument);
    if (command == QLatin1String("quit")) {
        // Once the answers are out, as the window's own close would.
        QTimer::singleShot(0, edit->window(), [window = edit->window()] { window->close(); });
        return QStringLiteral("closing");
    }
    *known = false;
    return QString();
}
