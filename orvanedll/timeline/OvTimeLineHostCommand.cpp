// The time line driven as an operator drives it, for the host scenes:
//   open=<clip>            two programs on the real stage, a main one and an
//                          inserted one, each holding the clip
//   menu                   the work page's Time line menu entries, asked and
//                          one of them run
//   play=<ms>              the main row's play button clicked with the pointer;
//                          the row's pointer read against the core for <ms>
//   click=<ms>|<picture>   a click on the main row's scale at that time; the
//                          core's position and composed picture read back
//   saveas                 the name's context menu, "另存为", the dialog taken
//   asprogram              the real stage saved as a program of the program
//                          library and opened from there, as the operator
//                          opens a time line whose files play at their own
//                          start times
//   arrange                the main row collapsed, the inserted one popped out
//   tab                    the buttons Tab reaches from the first one
//   libdrop=<ms>|<after>|<before>
//                          a layer added on top of the main row through its
//                          button; the clip's tile in the media library
//                          panel dragged with the pointer onto that layer at
//                          <ms>; the core's picture read back 1 s after and
//                          1 s before that time
//   cellshots=<prefix>     the main row given a second layer, overlapping,
//                          selected and instruction cells, the lower layer
//                          locked; the screen kept as <prefix>-rows.png and
//                          with each of the three menus open as
//                          <prefix>-layermenu.png, -cellmenu.png and
//                          -instructions.png
//   shot=<path>            the screen as it stands
//   fade=<clip>|<picture>  the clip alone in the main program, saved into the
//                          program library and opened from there as a
//                          time-line program; "淡入淡出"
//                          from its cell menu's "效果"; the pointer put on
//                          0, 500 and 1000 ms, and at each the opacity the
//                          core's render item holds and the centre pixel of
//                          the composed picture (kept as <picture>-<ms>.png)
//   blur                   a blur effect on that file, its key-frame kind
//                          switched on by the effect-on/off command and keyed
//                          0 at the file's start and 100 a second later; the
//                          program played from 0 for 1.5 s and each value the
//                          file's effect took compared with the line's value
//                          at the core's time
//   geometry               position, size and rotation of that file switched
//                          on by the effect-on/off command and keyed from its
//                          centre, half its size and 0° at its start to
//                          200, 100 px on, a sixth of its size and 90° a
//                          second later; the pointer put at 500 ms: the
//                          corners the core's render item draws and the
//                          centre of the clip's bright pixels in the composed
//                          picture; both kinds off again: whether the core
//                          draws the record's corners, which stayed
//   projectreopen          the project saved, closed and opened again; the
//                          key-frame lines of the fade's file then compared
//   stagereopen            the project saved, closed and opened again with
//                          the programs "open" placed on the real stage (no
//                          pre-plan holds them): each program's name, layers,
//                          files and instructions before and after, and the
//                          time line's rows after
//   reopen=<path>          the file's pack written to the path as a project
//                          file holds it and read back; the "points" of
//                          every key-frame line of the file and of the file
//                          made again from what was read
//   curve=<clip>           the clip in the main and the inserted program; the
//                          main file's transparency keyed 0, 50 and 100 at 0,
//                          1 and 2 s and its cell made current; the middle
//                          point dragged with the pointer up to 100; the core's
//                          opacity at 1 s before and after; the points copied
//                          with Ctrl+C, the inserted program's file made
//                          current with the pointer at 0 and Ctrl+V pressed;
//                          both files' opacity at 0, 500 and 1000 ms
//   badpoints=<record>     a timeline_points record of kind 99 written to the
//                          file and put on the clipboard by xclip, a second
//                          process; Ctrl+V on the main file's view: what the
//                          window said and which kinds the file then has
//   instruct=<ms>|<path>   "插入指令" > "暂停" chosen from the layer menu of the
//                          main program's second layer (added when missing)
//                          at <ms>; the program's pack written to <path> as
//                          a project file holds it
//   instructdrag=<ms>      that instruction dragged with the pointer to <ms>;
//                          its offset and the change commands it ran
//   instructrun=<ms>|<picture>
//                          the main row's scale clicked at <ms>, before the
//                          instruction, and its play button clicked: where
//                          the core stands once the instruction paused the
//                          program, and its picture
//   instructdelete=<path>  the instruction deleted from its cell menu; the
//                          program written to <path> again
//   curveshots=<prefix>    the main file's view with a kind of three lines on
//                          too, kept as <prefix>-view.png, then its point
//                          dialog (-point.png) and its settings dialog
//                          (-settings.png), each with its size
#include "timeline/OvTimeLineHostCommand.h"

#include "timeline/OvTimeCanvasWidget.h"
#include "timeline/OvTimeFileItem.h"
#include "timeline/OvTimeLayerItem.h"
#include "timeline/OvTimeLineLayer.h"
#include "timeline/OvTimeLine.h"
#include "timeline/OvTimeLineCanvas.h"
#include "timeline/OvTimeLineHeader.h"
#include "timeline/OvTimeLineManager.h"
#include "timeline/OvTimeLineProgram.h"
#include "timeline/OvTimeLineWidget.h"
#include "timeline/OvTimeProgramWidget.h"

#include "timeline/OvEffectItem.h"
#include "timeline/OvEffectKindRegistry.h"
#include "timeline/OvTimeEffect.h"
#include "timeline/OvTimeEffectMenu.h"
#include "timeline/OvTimeLineFile.h"
#include "timeline/OvEffectArrayPane.h"
#include "timeline/OvEffectPane.h"
#include "timeline/OvEffectPointSetDlg.h"
#include "timeline/OvTimeEffectView.h"
#include "timeline/OvTimeEffecttSetDlg.h"
#include "timeline/OvTimePointsClipboard.h"

#include "commands/EffectEffectOnOff.h"
#include "commands/LayerChange.h"
#include "commands/ProgramSetDuration.h"
#include "interfaces/IOrvaneRenderTarget.h"
#include "library/OvMediaLibraryManager.h"
#include "library/OvPrePlanMediaItem.h"
#include "media/E_MediaType.h"
#include "media/OvMediaGroup.h"
#include "media/OvVideoPlayerLoader.h"
#include "interfaces/IOrvaneRenderItem.h"
#include "programs/OvProgramFileEffects.h"
#include "programs/OvProgramFileKinds.h"
#include "stage/OvRenderEffectObj.h"
#include "stage/OvRenderRectBase.h"
#include "programs/OvHostScenePrograms.h"
#include "programs/OvControlItem.h"
#include "programs/OvProgramItem.h"
#include "programs/OvProgramLayerItem.h"
#include "programs/OvProgramManager.h"
#include "programs/OvProgramSingleFile.h"
#include "stage/OvCanvasItem.h"
#include "stage/OvPointRectGeometry.h"
#include "stage/OvStageItem.h"
#include "stage/OvStageManager.h"
#include "ui/medialibrary/OvMediaDragFormat.h"
#include "ui/medialibrary/OvMediaPlayerWidget.h"
#include "smallwidgets/OvMenu.h"

#include "command/OvCommandManager.h"
#include "msgbus/OvMsgEngine.h"
#include "msgbus/OvMsgSignal.h"
#include "safeobject/OvGuid.h"
#include "shell/OvHostCommandAnswer.h"
#include "project/OvProjectManager.h"
#include "shell/OvHostProjectSave.h"
#include "shell/OvUserOperations.h"
#include "ui/OvFreeLayoutItem.h"
#include "widgets/OvToolButton.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QProcess>
#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QTimer>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>

namespace {

constexpr int arrangedWidth = 1920;
constexpr int arrangedHeight = 1080;

OvTimeLineWidget *panel() { return OvTimeLineWidget::instance(); }

OvStageItem *realStage() { return OvStageManager::instance()->stage(OvStageItem::realOutputGuid); }

OvTimeLineCanvas *realCanvas()
{
    OvStageItem *stage = realStage();
    return stage && panel() ? panel()->manager()->canvasOf(stage) : nullptr;
}

// The rows of the real stage, top first.
QList<OvTimeProgramWidget *> rows()
{
    QList<OvTimeProgramWidget *> found;
    OvTimeLineCanvas *canvas = realCanvas();
    for (int i = 0; canvas && i < canvas->list()->count(); ++i)
        found.append(canvas->list()->rowAt(i));
    return found;
}

// The row, scrolled to the top of its list so that a person could click it.
OvTimeProgramWidget *rowOf(bool main)
{
    for (OvTimeProgramWidget *row : rows()) {
        if (row->program()->isMain() != main)
            continue;
        QListWidgetItem *item = row->listItem();
        if (item && item->listWidget() && !item->isHidden()) {
            item->listWidget()->scrollToItem(item, QAbstractItemView::PositionAtTop);
            turnHostEventsFor(100);
        }
        return row;
    }
    return nullptr;
}

bool xdotool(const QStringList &arguments) { return runPointerTool(arguments); }

bool clickAt(const QPoint &global, int button = 1)
{
    return xdotool({QStringLiteral("mousemove"), QString::number(global.x()), QString::number(global.y()),
                    QStringLiteral("sleep"), QStringLiteral("0.2"), QStringLiteral("click"), QString::number(button)});
}

bool clickWidget(QWidget *widget, int button = 1)
{
    return widget && clickAt(widget->mapToGlobal(widget->rect().center()), button);
}

// A button a small screen cuts off is pressed from the keyboard's side.
void press(QAbstractButton *button)
{
    QScreen *screen = button ? button->screen() : nullptr;
    const QPoint centre = button ? button->mapToGlobal(button->rect().center()) : QPoint();
    if (screen && screen->geometry().contains(centre))
        clickWidget(button);
    else if (button)
        button->click();
}

OvProgramItem *programWithClip(OvMediaItemBase *clip, const QString &name, int invokeType)
{
    OvProgramItem *program =
        OvHostScenePrograms::openOnRealStage(clip, name, QStringLiteral("图层1"), arrangedWidth, arrangedHeight, invokeType);
    if (!program)
        return nullptr;
    // As the duration prompt would set it: the program as long as its clip,
    // once the clip's length is known.
    waitForHostState([program] { return program->getMinDuration() > 1000; }, 5000);
    OvCMD::executeCommand(std::make_shared<CmdImpl::Program::SetDuration>(program, program->getMinDuration()));
    return program;
}

// The clip the scene opened, for the library drop.
QPointer<OvMediaItemBase> &sceneClip()
{
    static QPointer<OvMediaItemBase> clip;
    return clip;
}

QString open(const QString &path)
{
    OvMediaLibraryManager *library = OvMediaLibraryManager::library();
    OvMediaGroup *media = library ? library->groupOfType(OvMediaLibraryManager::mediaGroupType) : nullptr;
    if (!media)
        return QStringLiteral("no media library");
    OvMediaItemBase *clip = library->addMediaFile(media, QFileInfo(path).fileName(), MT_Video, path, QFileInfo(path).size());
    waitForHostState([library] { return !library->initialisationsPending(); }, 20000);
    if (!clip || !programWithClip(clip, QStringLiteral("主节目"), 0) || !programWithClip(clip, QStringLiteral("插播节目"), 1))
        return QStringLiteral("no programs");
    sceneClip() = clip;
    waitForHostState([] { return rows().size() == 2; }, 5000);
    turnHostEventsFor(500);
    QStringList layers;
    for (OvTimeProgramWidget *row : rows())
        layers << QString::number(row->layerList()->count());
    return QStringLiteral("%1 rows, layers %2").arg(rows().size()).arg(layers.join(QLatin1Char(' ')));
}

QString asProgram()
{
    OvMediaLibraryManager *library = OvMediaLibraryManager::library();
    OvMediaGroup *programs = library ? library->groupOfType(OvMediaLibraryManager::programsGroupType) : nullptr;
    OvMediaGroup *folder = programs ? programs->childGroupAt(0) : nullptr;
    OvStageItem *stage = OvStageManager::instance()->stage(OvStageItem::realOutputGuid);
    if (!folder || !stage)
        return QStringLiteral("no program folder");
    OvPrePlanMediaItem *made = OvPrePlanMediaItem::makeFromStage(stage, QStringLiteral("时间线节目"), folder, PPDT_Program,
                                                                 PPCT_PrePlan, PPIT_MainProgram, createGuid());
    if (!made)
        return QStringLiteral("not saved as a program");
    OvUserOperations::shared()->openPreplan(made->safeId(), stage->guid(), 0, false);
    const auto opened = [] {
        OvTimeProgramWidget *row = rowOf(true);
        OvProgramItem *program = row ? row->program()->program() : nullptr;
        return program && program->dataType() == PPDT_Program && !program->getAllFiles().isEmpty();
    };
    if (!waitForHostState(opened, 20000))
        return QStringLiteral("the program did not open on the time line");
    turnHostEventsFor(500);
    return QStringLiteral("%1 rows, main row a time-line program").arg(rows().size());
}

QString menu()
{
    QWidget *page = nullptr;
    for (QWidget *widget : QApplication::allWidgets()) {
        if (widget->objectName() == QLatin1String("PlayPageWidget"))
            page = widget;
    }
    if (!page)
        return QStringLiteral("no work page");
    auto ask = [page](const char *operation, int id) {
        bool answer = false;
        QMetaObject::invokeMethod(page, operation, Qt::DirectConnection, Q_RETURN_ARG(bool, answer), Q_ARG(int, id));
        return answer;
    };
    int visible = 0;
    int enabled = 0;
    for (int id = OvTimeLineWidget::MenuZoomIn; id <= OvTimeLineWidget::MenuPopOut; ++id) {
        visible += ask("isTimeLineMenuVisible", id);
        enabled += ask("isTimeLineMenuEnabled", id);
    }
    OvTimeProgramWidget *row = panel() ? panel()->currentRow() : nullptr;
    if (!row)
        return QStringLiteral("no current row");
    const double before = row->timeLine()->spacing();
    ask("runTimeLineMenu", OvTimeLineWidget::MenuZoomIn);
    return QStringLiteral("%1 shown %2 enabled, zoom in %3 to %4")
        .arg(visible)
        .arg(enabled)
        .arg(before)
        .arg(row->timeLine()->spacing());
}

QString play(int ms)
{
    OvTimeProgramWidget *row = rowOf(true);
    if (!row)
        return QStringLiteral("no main row");
    OvProgramItem *program = row->program()->program();
    OvTimeLine *ruler = row->timeLine();
    const int start = ruler->pointTime();
    const QPoint at = row->button(QStringLiteral("play"))->mapToGlobal(QPoint(9, 9));
    if (!clickWidget(row->button(QStringLiteral("play"))))
        return QStringLiteral("no pointer tool");
    if (!waitForHostState([program] { return program->isProgramPlaying(); }, 5000))
        return QStringLiteral("not playing after a click at %1,%2 (duration %3)").arg(at.x()).arg(at.y()).arg(program->duration());
    // Sampled apart from the pointer's own refresh, as an eye would see both.
    int worst = 0;
    int samples = 0;
    QTimer sampler;
    QObject::connect(&sampler, &QTimer::timeout, [&] {
        if (!ruler->isRefreshing())
            return;
        worst = std::max(worst, int(std::abs(ruler->pointTime() - program->getProgress())));
        ++samples;
    });
    sampler.start(15);
    turnHostEventsFor(ms);
    sampler.stop();
    return QStringLiteral("playing %1, pointer moved %2 ms in %3, %4 samples, at most %5 ms from the core")
        .arg(program->isProgramPlaying())
        .arg(ruler->pointTime() - start)
        .arg(ms)
        .arg(samples)
        .arg(worst);
}

bool capture(OvProgramItem *program, const QString &path)
{
    IVideoPlayerCOM *core = OvVideoPlayerLoader::instance() ? OvVideoPlayerLoader::instance()->player() : nullptr;
    OvCanvasItem *canvas = program->renderCanvas();
    IOrvaneRenderTarget *target = canvas ? canvas->coreTarget() : nullptr;
    if (!core || !target)
        return false;
    IOrvaneRenderObject *objects[] = {target};
    PointRect arranged = OvPointRectGeometry::rectAt(0, 0, arrangedWidth, arrangedHeight);
    QFile::remove(path);
    return SUCCEEDED(core->Capture(objects, &arranged, 1, arrangedWidth, arrangedHeight, path.toStdWString().c_str())) &&
           QFileInfo::exists(path);
}

QString click(const QString &argument)
{
    const int time = argument.section(QLatin1Char('|'), 0, 0).toInt();
    const QString picture = argument.section(QLatin1Char('|'), 1);
    OvTimeProgramWidget *row = rowOf(true);
    if (!row)
        return QStringLiteral("no main row");
    OvProgramItem *program = row->program()->program();
    OvTimeLine *ruler = row->timeLine();
    auto *scale = row->findChild<OvTimeLineHeader *>();
    const int x = ruler->posOfTime(time);
    if (!scale || x < 0 || x >= scale->width())
        return QStringLiteral("time off the scale");
    const bool wasPlaying = program->isProgramPlaying();
    if (!clickAt(scale->mapToGlobal(QPoint(x, scale->height() / 2))))
        return QStringLiteral("no pointer tool");
    waitForHostState([program] { return !program->isProgramPlaying(); }, 5000);
    program->waitForCoreSeek(5000);
    turnHostEventsFor(500);
    const qint64 core = program->getProgress();
    const bool captured = picture.isEmpty() || capture(program, picture);
    return QStringLiteral("was playing %1, paused %2, pointer %3, core %4%5")
        .arg(wasPlaying)
        .arg(!program->isProgramPlaying())
        .arg(ruler->pointTime())
        .arg(core)
        .arg(captured ? QString() : QStringLiteral(", no picture"));
}

// The program library panel's rows, as the panel counts them.
int libraryRows()
{
    OvMediaLibraryManager *library = OvMediaLibraryManager::library();
    OvMediaGroup *root = library ? library->groupOfType(OvMediaLibraryManager::programsGroupType) : nullptr;
    int count = 0;
    std::function<void(OvMediaNode *)> walk = [&](OvMediaNode *node) {
        for (OvMediaNode *child : node->children()) {
            if (dynamic_cast<OvMediaGroup *>(child))
                walk(child);
            else
                ++count;
        }
    };
    if (root)
        walk(root);
    return count;
}

// While it lives, a dialog's show is kept from the test host's answerer,
// which rejects every dialog at once: this command answers it itself.
class DialogKeeper : public QObject
{
public:
    DialogKeeper() { qApp->installEventFilter(this); }
    ~DialogKeeper() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Show || !qobject_cast<QDialog *>(watched))
            return false;
        // The dialog itself still takes its show, past every filter: it
        // centres itself on its window there, as it does for the operator.
        static_cast<QObject *>(watched)->event(event);
        return true;
    }
};

QDialog *shownDialog()
{
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (auto *dialog = qobject_cast<QDialog *>(window); dialog && dialog->isVisible())
            return dialog;
    }
    return nullptr;
}

// Runs the step once the condition holds, checked from the event loops
// that modal menus and dialogs run.
void whenReady(const std::function<bool()> &ready, const std::function<void()> &step, int tries = 250)
{
    QTimer::singleShot(20, qApp, [ready, step, tries] {
        if (ready())
            step();
        else if (tries > 0)
            whenReady(ready, step, tries - 1);
    });
}

QString saveAs()
{
    OvTimeProgramWidget *row = rowOf(true);
    QLabel *name = row ? row->findChild<QLabel *>(QStringLiteral("name")) : nullptr;
    if (!name)
        return QStringLiteral("no main row");
    const int before = libraryRows();
    int posted = 0;
    QMetaObject::Connection heard = QObject::connect(OvMsgEngine::instance()->createSignal(OvTimeLineProgram::MsgSaveProgramAs),
                                                     &OvMsgSignal::trigger, qApp, [&posted] { ++posted; },
                                                     Qt::DirectConnection);
    QString entry = QStringLiteral("no menu");
    QString title = QStringLiteral("no dialog");
    DialogKeeper keeper;
    // The menu and then the dialog run their own loops: the clicks come from
    // inside them.
    whenReady([] { return qobject_cast<QMenu *>(QApplication::activePopupWidget()) != nullptr; },
              [&entry, &title] {
                  auto *shown = qobject_cast<QMenu *>(QApplication::activePopupWidget());
                  QAction *chosen = nullptr;
                  for (QAction *action : shown->actions()) {
                      if (action->text() == OvTimeProgramWidget::tr("另存为"))
                          chosen = action;
                  }
                  entry = chosen ? chosen->text() : QStringLiteral("no save-as entry");
                  whenReady([] { return shownDialog() != nullptr; }, [&title] {
                      // The framed dialog shows its title in its own label;
                      // its Ok button is pressed as a person presses it.
                      QDialog *dialog = shownDialog();
                      auto *label = dialog->findChild<QLabel *>(QStringLiteral("label"));
                      title = label ? label->text() : dialog->windowTitle();
                      // The toolkit's own text of Ok, as the dialog shows it.
                      static const char okSource[] = "确认";
                      const QString ok = QCoreApplication::translate("OvFrameDialog", okSource);
                      for (QAbstractButton *button : dialog->findChildren<QAbstractButton *>()) {
                          if (button->isVisible() && button->text() == ok)
                              clickWidget(button);
                      }
                  });
                  if (chosen)
                      clickAt(shown->mapToGlobal(shown->actionGeometry(chosen).center()));
              });
    if (!clickWidget(name, 3))
        return QStringLiteral("no pointer tool");
    waitForHostState([before] { return libraryRows() > before; }, 8000);
    QObject::disconnect(heard);
    return QStringLiteral("%1 (%2 posted): %3, library rows %4 to %5")
        .arg(entry)
        .arg(posted)
        .arg(title)
        .arg(before)
        .arg(libraryRows());
}

QString arrange()
{
    // Each row is scrolled into view just before its click.
    OvTimeProgramWidget *main = rowOf(true);
    if (!main)
        return QStringLiteral("no rows");
    press(main->button(QStringLiteral("extend")));
    OvTimeProgramWidget *insert = rowOf(false);
    if (!insert)
        return QStringLiteral("no inserted row");
    press(insert->button(QStringLiteral("out")));
    waitForHostState([insert] { return insert->isPoppedOut(); }, 5000);
    turnHostEventsFor(500);
    OvFreeLayoutItem *floating = insert->popOutWindow();
    const QRect where = floating ? QRect(floating->mapToGlobal(QPoint(0, 0)), floating->size()) : QRect();
    return QStringLiteral("collapsed %1, popped out %2; at %3,%4 %5x%6 shown %7")
        .arg(main->isCollapsed())
        .arg(insert->isPoppedOut())
        .arg(where.x())
        .arg(where.y())
        .arg(where.width())
        .arg(where.height())
        .arg(floating && floating->isVisible());
}

QString tab()
{
    OvTimeProgramWidget *row = rowOf(true);
    if (!row)
        return QStringLiteral("no main row");
    QStringList reached;
    // A click on the name makes the window the keyboard's.
    clickWidget(row->findChild<QLabel *>(QStringLiteral("name")));
    QWidget *first = row->button(QStringLiteral("extend"));
    first->setFocus(Qt::TabFocusReason);
    for (int i = 0; i < 40; ++i) {
        QWidget *focus = QApplication::focusWidget();
        if (auto *button = qobject_cast<OvUILIB::OvToolButton *>(focus)) {
            if (button->window() == row->window() && row->isAncestorOf(button) && !reached.contains(button->objectName()))
                reached << button->objectName();
        }
        xdotool({QStringLiteral("key"), QStringLiteral("Tab")});
    }
    QStringList missing;
    for (OvUILIB::OvToolButton *button : row->findChildren<OvUILIB::OvToolButton *>()) {
        if (button->isVisibleTo(row) && button->isEnabled() && !reached.contains(button->objectName()))
            missing << button->objectName();
    }
    return QStringLiteral("%1 reached, missing [%2]").arg(reached.size()).arg(missing.join(QLatin1Char(' ')));
}

QString shot(const QString &path)
{
    turnHostEventsFor(800);
    QScreen *screen = QApplication::primaryScreen();
    const QPixmap picture = screen ? screen->grabWindow(0) : QPixmap();
    return picture.save(path) ? path : QString();
}

// The clip's tile in the media library panel, shown on the screen.
OvMediaPlayerWidget *clipTile()
{
    for (QWidget *widget : QApplication::allWidgets()) {
        auto *tile = qobject_cast<OvMediaPlayerWidget *>(widget);
        if (tile && tile->isVisible() && sceneClip() && tile->mediaItem() == sceneClip())
            return tile;
    }
    return nullptr;
}

bool dragWithPointer(const QPoint &from, const QPoint &to)
{
    const auto at = [](const QPoint &point) { return QStringList{QString::number(point.x()), QString::number(point.y())}; };
    QStringList steps{QStringLiteral("mousemove")};
    steps << at(from) << QStringLiteral("sleep") << QStringLiteral("0.3") << QStringLiteral("mousedown")
          << QStringLiteral("1") << QStringLiteral("sleep") << QStringLiteral("0.3") << QStringLiteral("mousemove")
          << at(from + QPoint(20, 20)) << QStringLiteral("sleep") << QStringLiteral("0.3") << QStringLiteral("mousemove")
          << at((from + to) / 2) << QStringLiteral("sleep") << QStringLiteral("0.3") << QStringLiteral("mousemove")
          << at(to + QPoint(3, 0)) << QStringLiteral("sleep") << QStringLiteral("0.3") << QStringLiteral("mousemove")
          << at(to) << QStringLiteral("sleep") << QStringLiteral("0.5") << QStringLiteral("mouseup") << QStringLiteral("1");
    return xdotool(steps);
}

QString libraryDrop(const QString &argument)
{
    const int time = argument.section(QLatin1Char('|'), 0, 0).toInt();
    OvTimeProgramWidget *row = rowOf(true);
    if (!row)
        return QStringLiteral("no main row");
    OvProgramItem *program = row->program()->program();
    const int layers = program->getLayers().size();
    press(row->button(QStringLiteral("addLayer")));
    if (!waitForHostState([program, layers] { return program->getLayers().size() == layers + 1; }, 5000))
        return QStringLiteral("no layer added");
    turnHostEventsFor(300);
    OvTimeLayerItem *target = row->layerRows().value(0);
    OvMediaPlayerWidget *tile = clipTile();
    if (!target || !tile)
        return target ? QStringLiteral("no tile of the clip in the media library panel") : QStringLiteral("no layer row");
    const QPoint from = tile->mapToGlobal(QPoint(tile->width() / 2, tile->height() / 3));
    const QPoint to = target->timeArea()->mapToGlobal(QPoint(row->timeLine()->posOfTime(time), target->timeArea()->height() / 2));
    OvProgramLayerItem *top = program->getLayer(layers);
    if (!dragWithPointer(from, to))
        return QStringLiteral("no pointer tool");
    if (!waitForHostState([top] { return !top->fileList().isEmpty(); }, 20000))
        return QStringLiteral("nothing placed (from %1,%2 to %3,%4)").arg(from.x()).arg(from.y()).arg(to.x()).arg(to.y());
    turnHostEventsFor(800);
    const qint64 placed = top->fileList().first()->currentPlayProperty().offsettime;
    // The program played from its start, as the operator plays it: the
    // picture read back once the core has passed 1 s before and 1 s after
    // the drop's time.
    OvTimeLineProgram *node = row->program();
    node->stop();
    turnHostEventsFor(500);
    node->play(true);
    QStringList seen;
    for (const auto &[at, picture] : {std::pair<int, QString>{time - 1000, argument.section(QLatin1Char('|'), 2, 2)},
                                      std::pair<int, QString>{time + 1000, argument.section(QLatin1Char('|'), 1, 1)}}) {
        waitForHostState([program, at = at] { return program->getProgress() >= at; }, 15000);
        const qint64 core = program->getProgress();
        seen << QStringLiteral("core %1%2").arg(core).arg(capture(program, picture) ? QString() : QStringLiteral(" no picture"));
    }
    node->play(false);
    return QStringLiteral("placed at %1 on layer %2 of %3; before: %4; after: %5")
        .arg(placed)
        .arg(top->index())
        .arg(program->getLayers().size())
        .arg(seen.value(0), seen.value(1));
}

// A right click on the row's time area at x, with the open menu shot.
QString shootMenuAt(OvTimeLayerItem *layer, int x, const QString &path)
{
    QString shot = QStringLiteral("no menu");
    whenReady([] { return qobject_cast<QMenu *>(QApplication::activePopupWidget()) != nullptr; }, [&shot, path] {
        turnHostEventsFor(300);
        QScreen *screen = QApplication::primaryScreen();
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        QStringList entries;
        for (QAction *action : menu->actions()) {
            if (!action->isSeparator())
                entries << action->text() + (action->isEnabled() ? QString() : QStringLiteral("(off)"));
        }
        shot = screen && screen->grabWindow(0).save(path) ? entries.join(QLatin1Char('/')) : QStringLiteral("not saved");
        menu->close();
    });
    // A second try when the first click came while the last menu closed.
    for (int attempt = 0; attempt < 2 && shot == QLatin1String("no menu"); ++attempt) {
        turnHostEventsFor(400);
        clickAt(layer->timeArea()->mapToGlobal(QPoint(x, layer->timeArea()->height() / 2 - 14)), 3);
        waitForHostState([&shot] { return shot != QLatin1String("no menu"); }, 4000);
    }
    turnHostEventsFor(200);
    return shot;
}

void placeOn(OvTimeLineLayer *layer, int time)
{
    std::unique_ptr<QMimeData> drag(OvMediaDragFormat::write({sceneClip().data()}, OvMediaDragFormat::Source::Tile));
    if (drag)
        layer->dropMime(drag.get(), nullptr, time);
}

QString cellShots(const QString &prefix)
{
    OvTimeProgramWidget *row = rowOf(true);
    if (!row || !sceneClip())
        return QStringLiteral("no main row");
    OvProgramItem *program = row->program()->program();
    row->program()->addLayer(-1);
    if (!waitForHostState([program] { return program->getLayers().size() == 2; }, 5000))
        return QStringLiteral("no layer added");
    OvTimeLineLayer *top = row->program()->layerNode(program->getLayer(1));
    OvTimeLineLayer *bottom = row->program()->layerNode(program->getLayer(0));
    // Above: two clips overlapping in part; below: a clip with a second one
    // trimmed to lie inside it, and instructions on both.
    placeOn(top, 3000);
    placeOn(top, 5000);
    placeOn(bottom, 1000);
    top->insertPauseControl(1500);
    bottom->insertJumpControl(6500);
    waitForHostState([top, bottom] { return top->row()->fileCells().size() == 2 && bottom->row()->fileCells().size() == 2; },
                     10000);
    row->timeLine()->setSpacing(10);
    row->timeLine()->setCurrentTime(0);
    for (OvTimeFileItem *cell : bottom->row()->fileCells()) {
        if (cell->startTime() == 1000) {
            cell->trimEnd(3000);
            cell->commitTime();
        }
    }
    turnHostEventsFor(500);
    row->selectCell(top->row()->fileCells().value(1), false);
    st_ProgramLayerInfoStru locked = program->getLayer(0)->info();
    locked.lock = true;
    OvCMD::executeCommand(std::make_shared<CmdImpl::Layer::Change>(program->getLayer(0), locked));
    bottom->row()->refresh();
    // The unlocked row on top, where a person would right-click.
    row->layerList()->scrollToItem(top->row()->listItem(), QAbstractItemView::PositionAtTop);
    turnHostEventsFor(500);
    const QString rows = shot(prefix + QStringLiteral("-rows.png"));
    // Every layer row as it paints, top first, however few the panel shows.
    const QList<OvTimeLayerItem *> layerRows = row->layerRows();
    QImage layers(layerRows.first()->width(), layerRows.size() * (layerRows.first()->height() + 1), QImage::Format_RGB32);
    layers.fill(Qt::black);
    {
        QPainter painter(&layers);
        for (int i = 0; i < layerRows.size(); ++i)
            painter.drawPixmap(0, i * (layerRows.first()->height() + 1), layerRows.at(i)->grab());
    }
    layers.save(prefix + QStringLiteral("-layers.png"));
    const QString layerMenu =
        shootMenuAt(top->row(), row->timeLine()->posOfTime(800), prefix + QStringLiteral("-layermenu.png"));
    const int body = row->timeLine()->posOfTime(3800);
    const QString cellMenu = shootMenuAt(top->row(), body, prefix + QStringLiteral("-cellmenu.png"));
    // The instruction menu as the layer menu's sub-menu shows it, opened
    // on its own at the same place.
    std::unique_ptr<OvMenu> instructions(top->row()->instructionMenu(nullptr));
    instructions->popup(top->row()->timeArea()->mapToGlobal(QPoint(400, 0)));
    turnHostEventsFor(400);
    QStringList entries;
    for (QAction *action : instructions->actions())
        entries << action->text();
    const QString instructionShot = shot(prefix + QStringLiteral("-instructions.png"));
    instructions->close();
    return QStringLiteral("rows %1; layer menu %2; cell menu %3; instructions %4 %5")
        .arg(rows.isEmpty() ? QStringLiteral("not saved") : QStringLiteral("saved"), layerMenu, cellMenu,
             entries.join(QLatin1Char('/')), instructionShot.isEmpty() ? QStringLiteral("not saved") : QStringLiteral("saved"));
}

// ---------------------------------------------------------------- key frames

// The file the key-frame commands work on, by GUID: a project opened again
// makes new items.
QString &keyFrameFileGuid()
{
    static QString guid;
    return guid;
}

OvProgramFileItem *keyFrameFile()
{
    return OvSafeObject::castGet<OvProgramFileItem>(keyFrameFileGuid());
}

OvTimeFileItem *cellOf(OvProgramFileItem *file)
{
    OvTimeProgramWidget *row = rowOf(true);
    for (OvTimeLayerItem *layer : row ? row->layerRows() : QList<OvTimeLayerItem *>()) {
        for (OvTimeFileItem *cell : layer->fileCells()) {
            if (cell->node() && cell->node()->file() == file)
                return cell;
        }
    }
    return nullptr;
}

// Runs the entry of the cell menu's "效果" sub-menu as a click would.
bool runEffectMenuEntry(OvTimeFileItem *cell, const QString &entry)
{
    bool ran = false;
    QTimer::singleShot(200, [&ran, entry] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        for (QAction *action : menu ? menu->actions() : QList<QAction *>()) {
            if (action->text() != QStringLiteral("效果") || !action->menu())
                continue;
            for (QAction *kind : action->menu()->actions()) {
                if (kind->text() == entry && kind->isEnabled()) {
                    kind->trigger();
                    ran = true;
                }
            }
        }
        if (menu)
            menu->close();
    });
    cell->row()->showCellMenu(cell);
    return ran;
}

// The pointer put on the time; the opacity the core's render item holds
// then and the centre of the composed picture.
QString opacityAt(OvProgramItem *program, OvTimeLine *ruler, OvProgramFileItem *file, int ms, const QString &picture)
{
    ruler->setPointTime(ms);
    turnHostEventsFor(400);
    VIDEO_PROPERTY property{};
    IOrvaneRenderItem *item = file->renderItem();
    const bool read = item && SUCCEEDED(item->GetVideoProperty(&property));
    const QString path = QStringLiteral("%1-%2.png").arg(picture).arg(ms);
    const QImage shown = capture(program, path) ? QImage(path) : QImage();
    const int centre = shown.isNull() ? -1 : qGray(shown.pixel(shown.width() / 2, shown.height() / 2));
    return QStringLiteral("at %1: item %2 picture %3").arg(ms).arg(read ? property.alpha : -1.0, 0, 'f', 3).arg(centre);
}

QString fade(const QString &argument)
{
    const QString path = argument.section(QLatin1Char('|'), 0, 0);
    OvMediaLibraryManager *library = OvMediaLibraryManager::library();
    OvMediaGroup *media = library ? library->groupOfType(OvMediaLibraryManager::mediaGroupType) : nullptr;
    OvMediaItemBase *clip =
        media ? library->addMediaFile(media, QFileInfo(path).fileName(), MT_Video, path, QFileInfo(path).size()) : nullptr;
    waitForHostState([library] { return !library || !library->initialisationsPending(); }, 20000);
    // The clip on a time-line program: the stage saved into the program
    // library and opened from there, so the project keeps it with its layers.
    if (!clip || !programWithClip(clip, QStringLiteral("主节目"), 0))
        return QStringLiteral("no program");
    const QString opened = asProgram();
    OvTimeProgramWidget *main = rowOf(true);
    OvProgramItem *program = main ? main->program()->program() : nullptr;
    if (!program || program->dataType() != PPDT_Program)
        return opened;
    OvProgramFileItem *file = program->getAllFiles().isEmpty() ? nullptr : program->getAllFiles().first();
    if (!file || !waitForHostState([file] { return cellOf(file) != nullptr; }, 5000))
        return QStringLiteral("no file cell");
    keyFrameFileGuid() = file->guid();
    if (!runEffectMenuEntry(cellOf(file), QStringLiteral("淡入淡出")))
        return QStringLiteral("no fade entry");
    OvTimeEffect *set = file->timeEffect();
    if (!set || !set->isOn(OvTimeEffect::transparencyKind))
        return QStringLiteral("no transparency line");
    OvTimeLine *ruler = rowOf(true)->timeLine();
    QStringList seen;
    for (int ms : {0, 500, 1000})
        seen << opacityAt(program, ruler, file, ms, argument.section(QLatin1Char('|'), 1));
    return QStringLiteral("fade %1 ms, kinds %2; %3").arg(set->fadeDuration()).arg(set->kinds().size()).arg(seen.join(QStringLiteral("; ")));
}

// Each value the blur took, with the core's time when it came.
class BlurWatch : public QObject
{
public:
    static constexpr int blurType = 18;
    static constexpr int blurKind = 20;

    BlurWatch(OvProgramFileItem *file, OvProgramItem *program) : m_file(file), m_program(program)
    {
        OvMsgEngine::instance()->subscribe(this, OvRenderRectBase::MsgTimeEffectsChanged, file);
    }
    ~BlurWatch() override { OvMsgEngine::instance()->removeReceiver(this); }
    int updates = 0;
    double lowest = 1e9;
    double highest = -1e9;
    double worst = 0;

protected:
    void customEvent(QEvent *) override
    {
        OvRenderEffectObj *effect = m_file->renderRect() ? m_file->renderRect()->renderEffectObj(blurType) : nullptr;
        if (!effect)
            return;
        // The effect holds the value over 10 (its rule); the line's value at
        // the core's time now is at most a frame and a tick later.
        const double value = effect->getParams().value(0).value.toDouble() * 10;
        const double expected = m_file->timeEffect()->valuesAt(blurKind, int(m_program->getProgress())).value(0);
        ++updates;
        lowest = std::min(lowest, value);
        highest = std::max(highest, value);
        worst = std::max(worst, std::abs(expected - value));
    }

private:
    OvProgramFileItem *m_file;
    OvProgramItem *m_program;
};

QString blur()
{
    OvProgramFileItem *file = keyFrameFile();
    OvProgramItem *program = file ? file->program() : nullptr;
    if (!program)
        return QStringLiteral("no file");
    OvProgramFileEffects::executeAddEffectOfType(file, BlurWatch::blurType, defaultEffectParams(BlurWatch::blurType));
    OvCMD::executeCommand(std::make_shared<CmdImpl::Effect::EffectOnOff>(file, BlurWatch::blurKind, true));
    OvEffectItem *item = file->timeEffect() ? file->timeEffect()->effectItem(BlurWatch::blurKind) : nullptr;
    OvRenderEffectObj *effect = file->renderRect() ? file->renderRect()->renderEffectObj(BlurWatch::blurType) : nullptr;
    if (!item || !effect)
        return QStringLiteral("no blur line or effect");
    OvEffectLine &line = *item->line(0);
    const int start = item->timeRange().first;
    line.setValueAt(start, 100, false);
    for (const auto &[at, value] : {std::pair<int, double>{0, 0}, {1000, 100}}) {
        const OvEffectLine::Position point = line.insertPointAt(start + at);
        line.setPointTimeValue(point, at, value);
    }
    OvTimeProgramWidget *row = rowOf(true);
    row->timeLine()->setPointTime(0);
    turnHostEventsFor(300);
    BlurWatch watch(file, program);
    row->button(QStringLiteral("play"))->click();
    if (!waitForHostState([program] { return program->isProgramPlaying(); }, 5000))
        return QStringLiteral("not playing");
    turnHostEventsFor(1500);
    row->button(QStringLiteral("play"))->click();
    turnHostEventsFor(300);
    return QStringLiteral("blur %1 updates, values %2 to %3, at most %4 from the line at the core's time, core instance %5")
        .arg(watch.updates)
        .arg(watch.lowest, 0, 'f', 1)
        .arg(watch.highest, 0, 'f', 1)
        .arg(watch.worst, 0, 'f', 1)
        .arg(effect->effCore() ? 1 : 0);
}

// The corners the core's render item of the file draws into.
bool coreCorners(OvProgramFileItem *file, PointRect &corners)
{
    IOrvaneRenderItem *item = file->renderItem();
    return item && SUCCEEDED(item->GetRect(nullptr, nullptr, nullptr, &corners));
}

// The mean place of the picture's bright pixels; (-1, -1) for none.
QPointF brightCentre(const QImage &picture)
{
    double x = 0;
    double y = 0;
    qint64 count = 0;
    for (int row = 0; row < picture.height(); ++row) {
        for (int column = 0; column < picture.width(); ++column) {
            if (qGray(picture.pixel(column, row)) < 128)
                continue;
            x += column;
            y += row;
            ++count;
        }
    }
    return count ? QPointF(x / count, y / count) : QPointF(-1, -1);
}

QString cornersText(const PointRect &corners)
{
    const DPOINT centre = OvPointRectGeometry::center(corners);
    float width = 0;
    float height = 0;
    OvPointRectGeometry::sideLengths(corners, width, height);
    return QStringLiteral("centre %1,%2 angle %3 size %4x%5")
        .arg(centre.x, 0, 'f', 1)
        .arg(centre.y, 0, 'f', 1)
        .arg(OvPointRectGeometry::rotationDegrees(corners), 0, 'f', 1)
        .arg(width, 0, 'f', 1)
        .arg(height, 0, 'f', 1);
}

QString geometry(const QString &picture)
{
    constexpr int positionKind = 0;
    constexpr int sizeKind = 1;
    constexpr int rotationKind = 2;
    OvProgramFileItem *file = keyFrameFile();
    OvProgramItem *program = file ? file->program() : nullptr;
    OvTimeProgramWidget *row = rowOf(true);
    if (!program || !row)
        return QStringLiteral("no file");
    const PointRect placed = file->record().position;
    const DPOINT centre = OvPointRectGeometry::center(placed);
    float width = 0;
    float height = 0;
    OvPointRectGeometry::sideLengths(placed, width, height);
    for (int kind : {positionKind, sizeKind, rotationKind})
        OvCMD::executeCommand(std::make_shared<CmdImpl::Effect::EffectOnOff>(file, kind, true));
    OvTimeEffect *set = file->timeEffect();
    OvEffectItem *position = set ? set->effectItem(positionKind) : nullptr;
    OvEffectItem *size = set ? set->effectItem(sizeKind) : nullptr;
    OvEffectItem *rotation = set ? set->effectItem(rotationKind) : nullptr;
    if (!position || !size || !rotation)
        return QStringLiteral("no position, size or rotation line");
    const int start = position->timeRange().first;
    const auto key = [start](OvEffectLine &line, double from, double to) {
        line.setValueAt(start, to, false);
        for (const auto &[at, value] : {std::pair<int, double>{0, from}, {1000, to}}) {
            const OvEffectLine::Position point = line.insertPointAt(start + at);
            line.setPointTimeValue(point, point->time, value);
        }
    };
    key(*position->line(0), centre.x, centre.x + 200);
    key(*position->line(1), centre.y, centre.y + 100);
    key(*size->line(0), width / 2.0, width / 6.0);
    key(*size->line(1), height / 2.0, height / 6.0);
    key(*rotation->line(0), 0, 90);
    row->timeLine()->setPointTime(start + 500);
    turnHostEventsFor(400);
    PointRect drawn{};
    const bool read = coreCorners(file, drawn);
    const QString path = picture + QStringLiteral("-500.png");
    const QPointF bright = capture(program, path) ? brightCentre(QImage(path)) : QPointF(-1, -1);
    const QString keyed = QStringLiteral("keyed %1,%2 size %3x%4")
                              .arg(centre.x + 100, 0, 'f', 1)
                              .arg(centre.y + 50, 0, 'f', 1)
                              .arg(width / 3.0, 0, 'f', 1)
                              .arg(height / 3.0, 0, 'f', 1);

    for (int kind : {positionKind, sizeKind, rotationKind})
        OvCMD::executeCommand(std::make_shared<CmdImpl::Effect::EffectOnOff>(file, kind, false));
    row->timeLine()->setPointTime(start + 500);
    turnHostEventsFor(400);
    PointRect after{};
    const bool back = coreCorners(file, after) && OvPointRectGeometry::center(after).x == centre.x
                      && OvPointRectGeometry::center(after).y == centre.y
                      && OvPointRectGeometry::rotationDegrees(after) == 0;
    const bool kept = std::memcmp(&placed, &file->record().position, sizeof(PointRect)) == 0;
    return QStringLiteral("at 500: core %1 (%2), picture centre %3,%4; off: core at the record %5, record kept %6")
        .arg(read ? cornersText(drawn) : QStringLiteral("unread"), keyed)
        .arg(bright.x(), 0, 'f', 1)
        .arg(bright.y(), 0, 'f', 1)
        .arg(back ? QStringLiteral("yes") : QStringLiteral("no"), kept ? QStringLiteral("yes") : QStringLiteral("no"));
}

QStringList pointsOf(OvProgramFileItem *file)
{
    QStringList texts;
    OvTimeEffect *set = file ? file->timeEffect() : nullptr;
    for (int kind : set ? set->kinds() : QList<int>()) {
        for (const OvEffectItem::LinePtr &line : set->effectItem(kind)->lines())
            texts << QStringLiteral("%1:%2").arg(kind).arg(line->pointsText());
    }
    return texts;
}

QString reopen(const QString &path)
{
    OvProgramFileItem *file = keyFrameFile();
    const QStringList before = pointsOf(file);
    if (!file || before.isEmpty())
        return QStringLiteral("no key-frame lines");
    // The file's pack as a project file holds it (a program keeps its files
    // in its pre-plan's pack), written and read as XML, and the file made
    // again from it as a program makes its files.
    OvDataPack filePack = file->pack();
    filePack.refreshBoundValues(true);
    QFile out(path);
    QXmlStreamWriter writer(&out);
    if (!out.open(QIODevice::WriteOnly) || !OvDataPack::writeXml(writer, filePack))
        return QStringLiteral("not written to %1").arg(path);
    out.close();
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly))
        return QStringLiteral("not read");
    QXmlStreamReader reader(&in);
    reader.readNextStartElement();
    OvDataPack read;
    if (!OvDataPack::readXml(read, reader))
        return QStringLiteral("not read back");
    st_ProgramFileInfoStru record;
    record.fromPack(read);
    record.guid = createGuid();
    const auto remade = std::make_unique<OvProgramFileItem>(record);
    const QStringList after = pointsOf(remade.get());
    int equal = 0;
    for (int i = 0; i < std::min(before.size(), after.size()); ++i)
        equal += before.at(i) == after.at(i) ? 1 : 0;
    return QStringLiteral("saved %1 lines, opened %2, equal %3").arg(before.size()).arg(after.size()).arg(equal);
}

// The first file on the real stage that carries key-frame lines.
OvProgramFileItem *fileWithLines()
{
    OvStageItem *stage = OvStageManager::instance()->stage(OvStageItem::realOutputGuid);
    for (OvProgramItem *program : stage ? stage->programsInStage() : QList<OvProgramItem *>())
        for (OvProgramFileItem *file : program->getAllFiles())
            if (!pointsOf(file).isEmpty())
                return file;
    return nullptr;
}

// The project saved, closed and opened again through the project
// operations; the key-frame lines of the file on the stage then compared
// with those it had.
QString projectReopen()
{
    const QStringList before = pointsOf(keyFrameFile());
    if (before.isEmpty())
        return QStringLiteral("no key-frame lines");
    const QString saved = saveProjectForHost();
    if (saved != QLatin1String("saved"))
        return saved;
    OvProjectManager *manager = OvProjectManager::instance();
    const QString path = manager->projectPath();
    OvUserOperations::shared()->closeProject(false, false);
    waitForHostState([manager] { return !manager->isProjectOpen() && !manager->isProjectInTransition(); }, 30000);
    if (fileWithLines())
        return QStringLiteral("the file outlived its project");
    OvUserOperations::shared()->openProject(path);
    waitForHostState([] { return fileWithLines() != nullptr; }, 60000);
    OvProgramFileItem *file = fileWithLines();
    if (!file)
        return QStringLiteral("no key-frame file after opening %1").arg(path);
    const QStringList after = pointsOf(file);
    int equal = 0;
    for (int i = 0; i < std::min(before.size(), after.size()); ++i)
        equal += before.at(i) == after.at(i) ? 1 : 0;
    return QStringLiteral("saved %1 lines, opened %2, equal %3 (%4)")
        .arg(before.size())
        .arg(after.size())
        .arg(equal)
        .arg(file->program() && file->program()->dataType() == PPDT_Program ? QStringLiteral("a time-line program")
                                                                            : QStringLiteral("not a time-line program"));
}

// Each program of the real stage as "name: layers L, files F,
// instructions I", in name order.
QString realStageContent()
{
    OvStageItem *stage = OvStageManager::instance()->stage(OvStageItem::realOutputGuid);
    QStringList programs;
    for (OvProgramItem *program : stage ? stage->programsInStage() : QList<OvProgramItem *>())
        programs << QStringLiteral("%1: layers %2, files %3, instructions %4")
                        .arg(program->getName())
                        .arg(program->getLayers().size())
                        .arg(program->getAllFiles().size())
                        .arg(program->labels().size());
    programs.sort();
    return programs.join(QStringLiteral("; "));
}

QString stageReopen()
{
    const QString before = realStageContent();
    const int rowsBefore = rows().size();
    OvProjectManager *manager = OvProjectManager::instance();
    // A save that finds the file as it stands writes nothing and says so.
    const QString saved = saveProjectForHost();
    if (saved != QLatin1String("saved") && (manager->isProjectModified() || !QFileInfo::exists(manager->projectPath())))
        return QStringLiteral("%1: %2").arg(saved, manager->lastSaveError());
    const QString path = manager->projectPath();
    OvUserOperations::shared()->closeProject(false, false);
    waitForHostState([manager] { return !manager->isProjectOpen() && !manager->isProjectInTransition(); }, 30000);
    const QString closed = realStageContent();
    OvUserOperations::shared()->openProject(path);
    waitForHostState([before] { return realStageContent() == before; }, 60000);
    waitForHostState([rowsBefore] { return rows().size() == rowsBefore; }, 10000);
    return QStringLiteral("before [%1], closed [%2], after [%3], rows %4 of %5")
        .arg(before, closed, realStageContent())
        .arg(rows().size())
        .arg(rowsBefore);
}

// ---------------------------------------------------------------- key-frame views

OvTimeProgramWidget *rowOfFile(OvProgramFileItem *file)
{
    for (OvTimeProgramWidget *row : rows()) {
        if (row->program()->program() == file->program())
            return row;
    }
    return nullptr;
}

OvTimeFileItem *cellIn(OvTimeProgramWidget *row, OvProgramFileItem *file)
{
    for (OvTimeLayerItem *layer : row ? row->layerRows() : QList<OvTimeLayerItem *>()) {
        for (OvTimeFileItem *cell : layer->fileCells()) {
            if (cell->node() && cell->node()->file() == file)
                return cell;
        }
    }
    return nullptr;
}

// The file's key-frame view, its cell made current and the row's effect
// area opened, as a click on the cell and the add-effect menu leave them.
OvTimeEffectView *showViewOf(OvProgramFileItem *file)
{
    OvTimeProgramWidget *row = rowOfFile(file);
    OvTimeFileItem *cell = cellIn(row, file);
    if (!cell)
        return nullptr;
    // The work page leaves the time line a strip too low for the effect
    // area: its panel is made taller from its top edge, as an operator who
    // edits curves drags it, and the row as tall as the panel's list.
    QWidget *item = panel();
    while (item && !qobject_cast<OvFreeLayoutItem *>(item))
        item = item->parentWidget();
    if (item && item->height() < 560) {
        const QRect was = item->geometry();
        const int taller = std::min(560 - was.height(), was.top());
        item->setGeometry(was.adjusted(0, -taller, 0, 0));
        item->raise();
        turnHostEventsFor(300);
    }
    if (QListWidgetItem *entry = row->listItem(); entry && entry->listWidget()) {
        entry->setSizeHint(QSize(entry->sizeHint().width(), entry->listWidget()->viewport()->height() - 2));
        turnHostEventsFor(200);
        entry->listWidget()->scrollToItem(entry, QAbstractItemView::PositionAtTop);
    }
    row->selectCell(cell, false);
    row->on_expand_clicked();
    turnHostEventsFor(500);
    return qobject_cast<OvTimeEffectView *>(cell->node()->effectView());
}

QString &curveFileGuid(int which)
{
    static QString guids[2];
    return guids[which];
}

OvProgramFileItem *curveFile(int which) { return OvSafeObject::castGet<OvProgramFileItem>(curveFileGuid(which)); }

double coreOpacity(OvProgramFileItem *file)
{
    VIDEO_PROPERTY property{};
    IOrvaneRenderItem *item = file->renderItem();
    return item && SUCCEEDED(item->GetVideoProperty(&property)) ? property.alpha : -1.0;
}

// The pointer of the file's program put on the time; the core's opacity.
QString opacityOfAt(OvProgramFileItem *file, int ms)
{
    OvTimeProgramWidget *row = rowOfFile(file);
    row->timeLine()->setPointTime(ms);
    turnHostEventsFor(400);
    return QString::number(coreOpacity(file), 'f', 3);
}

bool pressKeys(QWidget *target, const QString &keys)
{
    target->activateWindow();
    target->setFocus(Qt::OtherFocusReason);
    turnHostEventsFor(200);
    const bool sent = xdotool({QStringLiteral("key"), keys});
    turnHostEventsFor(400);
    return sent;
}

QString curve(const QString &path)
{
    OvMediaLibraryManager *library = OvMediaLibraryManager::library();
    OvMediaGroup *media = library ? library->groupOfType(OvMediaLibraryManager::mediaGroupType) : nullptr;
    OvMediaItemBase *clip =
        media ? library->addMediaFile(media, QFileInfo(path).fileName(), MT_Video, path, QFileInfo(path).size()) : nullptr;
    waitForHostState([library] { return !library || !library->initialisationsPending(); }, 20000);
    OvProgramItem *main = clip ? programWithClip(clip, QStringLiteral("主节目"), 0) : nullptr;
    OvProgramItem *inserted = clip ? programWithClip(clip, QStringLiteral("插播节目"), 1) : nullptr;
    if (!main || !inserted || main->getAllFiles().isEmpty() || inserted->getAllFiles().isEmpty())
        return QStringLiteral("no programs");
    sceneClip() = clip;
    OvProgramFileItem *first = main->getAllFiles().first();
    OvProgramFileItem *second = inserted->getAllFiles().first();
    curveFileGuid(0) = first->guid();
    curveFileGuid(1) = second->guid();
    waitForHostState([first, second] { return cellIn(rowOfFile(first), first) && cellIn(rowOfFile(second), second); }, 5000);
    OvCMD::executeCommand(std::make_shared<CmdImpl::Effect::EffectOnOff>(first, OvTimeEffect::transparencyKind, true));
    OvEffectItem *item = first->timeEffect() ? first->timeEffect()->effectItem(OvTimeEffect::transparencyKind) : nullptr;
    OvTimeEffectView *view = showViewOf(first);
    OvEffectPane *pane = view ? view->paneOf(OvTimeEffect::transparencyKind, 0) : nullptr;
    if (!item || !pane)
        return QStringLiteral("no transparency row");
    OvEffectLine &line = *item->line(0);
    line.setValueAt(0, 100, false);
    OvEffectLine::Position middle;
    for (const auto &[at, value] : {std::pair<int, double>{0, 0}, {1000, 50}, {2000, 100}}) {
        const OvEffectLine::Position point = line.insertPointAt(item->timeRange().first + at);
        line.setPointTimeValue(point, at, value);
        if (at == 1000)
            middle = point;
    }
    OvTimeLine *ruler = rowOfFile(first)->timeLine();
    ruler->setCurrentTime(0);
    turnHostEventsFor(300);
    const QString before = opacityOfAt(first, 1000);
    const QPoint from = pane->timeArea()->mapToGlobal(pane->pointPos(middle).toPoint());
    const QPoint to = pane->timeArea()->mapToGlobal(QPoint(int(pane->pointPos(middle).x()), qRound(pane->geometry().yOf(100))));
    if (!dragWithPointer(from, to))
        return QStringLiteral("no pointer tool");
    turnHostEventsFor(300);
    const QString dragged = QString::number(line.valueAt(item->timeRange().first + 1000), 'f', 1);
    QWidget *under = QApplication::widgetAt(from);
    const QString where = QStringLiteral(" (from %1,%2 to %3,%4 over %5, pane %6 visible %7)")
                              .arg(from.x()).arg(from.y()).arg(to.x()).arg(to.y())
                              .arg(under ? under->objectName() + QLatin1Char('/') + QLatin1String(under->metaObject()->className()) : QStringLiteral("nothing"))
                              .arg(pane->height()).arg(pane->isVisible()) + QStringLiteral(" view %1 at %2 area %3")
                              .arg(view->height()).arg(view->mapToGlobal(QPoint()).y()).arg(view->parentWidget()->height())
                              + QStringLiteral(" top %1 panel %2+%3 list %4+%5")
                                    .arg(QApplication::topLevelAt(from) ? QLatin1String(QApplication::topLevelAt(from)->metaObject()->className()) : QStringLiteral("none"))
                                    .arg(panel()->mapToGlobal(QPoint()).y()).arg(panel()->height())
                                    .arg(realCanvas()->list()->viewport()->mapToGlobal(QPoint()).y()).arg(realCanvas()->list()->viewport()->height());
    const QString after = opacityOfAt(first, 1000);

    // Every point of the line selected, copied and pasted with the keys.
    view->clearSelection();
    line.reselect([&line](QVector<OvEffectLine::Position> &chosen, OvEffectLine::Position point, int) {
        if (point->time > -OvEffectLine::sentinelTime && point->time < OvEffectLine::sentinelTime)
            chosen.append(point);
    });
    view->addToSelection(pane);
    QApplication::clipboard()->clear();
    pressKeys(view, QStringLiteral("ctrl+c"));
    const QMimeData *copied = QApplication::clipboard()->mimeData();
    if (!copied || !copied->hasFormat(OvTimePointsClipboard::format()))
        return QStringLiteral("Ctrl+C copied nothing");
    OvTimeEffectView *target = showViewOf(second);
    if (!target)
        return QStringLiteral("no view of the inserted file");
    rowOfFile(second)->timeLine()->setPointTime(0);
    pressKeys(target, QStringLiteral("ctrl+v"));
    OvTimeEffect *pasted = second->timeEffect();
    if (!pasted || !pasted->isOn(OvTimeEffect::transparencyKind))
        return QStringLiteral("Ctrl+V pasted nothing");
    QStringList fades;
    for (int ms : {0, 500, 1000})
        fades << QStringLiteral("%1: %2/%3").arg(ms).arg(opacityOfAt(first, ms), opacityOfAt(second, ms));
    return QStringLiteral("before %1, dragged to %2, after %3; pasted %4 points; %5")
        .arg(before, dragged + (dragged.startsWith(QLatin1String("50")) ? where : QString()), after)
        .arg(pasted->effectItem(OvTimeEffect::transparencyKind)->line(0)->pointCount() - 2)
        .arg(fades.join(QStringLiteral("; ")));
}

QString badPoints(const QString &path)
{
    OvProgramFileItem *file = curveFile(0);
    OvTimeEffectView *view = file ? showViewOf(file) : nullptr;
    if (!view)
        return QStringLiteral("no view");
    const int kindsBefore = file->timeEffect()->kinds().size();
    QFile record(path);
    if (!record.open(QIODevice::WriteOnly))
        return QStringLiteral("no record file");
    record.write(OvTimePointsClipboard::write({{99, 0, {{0, 50, 0}}}}));
    record.close();
    // xclip holds the clipboard in a process of its own until another
    // client takes it.
    QProcess writer;
    writer.start(QStringLiteral("xclip"), {QStringLiteral("-selection"), QStringLiteral("clipboard"), QStringLiteral("-t"),
                                           OvTimePointsClipboard::format(), QStringLiteral("-i"), path});
    if (!writer.waitForFinished(10000) || writer.exitCode() != 0)
        return QStringLiteral("xclip did not run");
    if (!waitForHostState([] {
            const QMimeData *clip = QApplication::clipboard()->mimeData();
            return clip && clip->hasFormat(OvTimePointsClipboard::format());
        }, 5000))
        return QStringLiteral("the clipboard shows no points");
    pressKeys(view, QStringLiteral("ctrl+v"));
    return QStringLiteral("said: %1; kinds %2 before, %3 after").arg(view->lastPasteRefusal()).arg(kindsBefore).arg(file->timeEffect()->kinds().size());
}

QString curveShots(const QString &prefix)
{
    OvProgramFileItem *file = curveFile(0);
    OvTimeEffectView *view = file ? showViewOf(file) : nullptr;
    if (!view)
        return QStringLiteral("no view");
    constexpr int chromaKind = 5;
    OvCMD::executeCommand(std::make_shared<CmdImpl::Effect::EffectOnOff>(file, chromaKind, true));
    turnHostEventsFor(500);
    view->scrollToTop();
    const QString viewShot = shot(prefix + QStringLiteral("-view.png"));
    DialogKeeper keeper;
    QString pointShot;
    QString settingsShot;
    QSize pointSize;
    QSize settingsSize;
    OvEffectPane *pane = view->paneOf(OvTimeEffect::transparencyKind, 0);
    OvEffectLine &line = *pane->line();
    // The point at 1 s, as a double click on it opens its dialog.
    const QVector<OvEffectPoint> points = line.points();
    const QPoint at = pane->geometry().posOf(points.value(2)).toPoint();
    QMouseEvent move(QEvent::MouseMove, at, pane->timeArea()->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(pane->timeArea(), &move);
    whenReady([] { return shownDialog() != nullptr; }, [&] {
        turnHostEventsFor(300);
        pointShot = shot(prefix + QStringLiteral("-point.png"));
        if (auto *body = shownDialog()->findChild<OvEffectPointSetDlg *>())
            pointSize = body->size();
        shownDialog()->findChild<OvFrameDialog *>()->button(OvFrameDialog::Cancel)->click();
    });
    pane->editPoint();
    whenReady([] { return shownDialog() != nullptr; }, [&] {
        turnHostEventsFor(300);
        settingsShot = shot(prefix + QStringLiteral("-settings.png"));
        if (auto *body = shownDialog()->findChild<OvTimeEffecttSetDlg *>())
            settingsSize = body->size();
        shownDialog()->findChild<OvFrameDialog *>()->button(OvFrameDialog::Cancel)->click();
    });
    if (OvEffectArrayPane *summary = view->arrayPaneOf(chromaKind))
        summary->openSettings();
    const auto said = [](const QString &path, const QSize &size) {
        return path.isEmpty() ? QStringLiteral("not saved") : QStringLiteral("saved %1x%2").arg(size.width()).arg(size.height());
    };
    return QStringLiteral("view %1 rows %2; point dialog %3; settings dialog %4")
        .arg(viewShot.isEmpty() ? QStringLiteral("not saved") : QStringLiteral("saved"))
        .arg(view->count())
        .arg(said(pointShot, pointSize), said(settingsShot, settingsSize));
}


// ------------------------------------------------------------ instructions

// Counts the instruction changes the change command announces (1270).
class InstructionChanges : public QObject
{
public:
    InstructionChanges() { OvMsgEngine::instance()->subscribe(this, changedMessage); }
    ~InstructionChanges() override { OvMsgEngine::instance()->unsubscribe(this, changedMessage); }
    int count = 0;

protected:
    void customEvent(QEvent *event) override
    {
        if (event->type() == QEvent::Type(changedMessage))
            ++count;
    }

private:
    static constexpr int changedMessage = 1270;
};

// The main program's second layer (added when missing) and its row.
OvTimeLineLayer *instructionLayer(OvTimeProgramWidget *row)
{
    OvProgramItem *program = row->program()->program();
    if (program->getLayers().size() < 2) {
        row->program()->addLayer(-1);
        waitForHostState([program] { return program->getLayers().size() >= 2; }, 5000);
    }
    return program->getLayers().size() >= 2 ? row->program()->layerNode(program->getLayer(1)) : nullptr;
}

// The program's pack as a project file holds it, written as XML.
bool writeProgram(OvProgramItem *program, const QString &path)
{
    OvDataPack pack = program->bindData();
    pack.refreshBoundValues(true);
    QFile out(path);
    QXmlStreamWriter writer(&out);
    return out.open(QIODevice::WriteOnly) && OvDataPack::writeXml(writer, pack);
}

// The entry of the active popup menu (a sub-menu followed by " > ")
// triggered once the menu shows.
void triggerMenuEntry(const QString &path, bool *done)
{
    whenReady([] { return qobject_cast<QMenu *>(QApplication::activePopupWidget()) != nullptr; }, [path, done] {
        QMenu *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        const QStringList steps = path.split(QStringLiteral(" > "));
        QAction *found = nullptr;
        for (const QString &step : steps) {
            found = nullptr;
            for (QAction *action : menu ? menu->actions() : QList<QAction *>()) {
                if (action->text().section(QLatin1Char('\t'), 0, 0) == step)
                    found = action;
            }
            if (!found)
                break;
            if (found->menu())
                menu = found->menu();
        }
        if (found)
            found->trigger();
        *done = found != nullptr;
        if (QWidget *open = QApplication::activePopupWidget())
            open->close();
    });
}

QString rightClickMenu(OvTimeLayerItem *layer, const QPoint &at, const QString &entry)
{
    bool done = false;
    for (int attempt = 0; attempt < 3 && !done; ++attempt) {
        triggerMenuEntry(entry, &done);
        turnHostEventsFor(300);
        clickAt(layer->timeArea()->mapToGlobal(at), 3);
        waitForHostState([&done] { return done; }, 4000);
    }
    turnHostEventsFor(200);
    return done ? QString() : QStringLiteral("no entry ") + entry;
}

// "插入指令" > "暂停" on the second layer's row at <ms>; the program then
// written to <path>.
QString instruct(const QString &argument)
{
    const int time = argument.section(QLatin1Char('|'), 0, 0).toInt();
    OvTimeProgramWidget *row = rowOf(true);
    OvTimeLineLayer *layer = row ? instructionLayer(row) : nullptr;
    if (!layer)
        return QStringLiteral("no second layer");
    row->layerList()->scrollToItem(layer->row()->listItem(), QAbstractItemView::PositionAtTop);
    turnHostEventsFor(300);
    const QPoint at(row->timeLine()->posOfTime(time), layer->row()->timeArea()->height() / 2 + 6);
    const QString missed = rightClickMenu(layer->row(), at, QObject::tr("插入指令") + QStringLiteral(" > ") + QObject::tr("暂停"));
    OvProgramLayerItem *target = layer->layer();
    waitForHostState([target] { return !target->controlItems().isEmpty(); }, 5000);
    if (target->controlItems().isEmpty())
        return missed.isEmpty() ? QStringLiteral("no instruction") : missed;
    const OvControlItem *made = target->controlItems().first();
    const bool written = writeProgram(row->program()->program(), argument.section(QLatin1Char('|'), 1));
    return QStringLiteral("type=%1 at=%2 layer=%3 %4")
        .arg(made->type())
        .arg(made->offsetTime())
        .arg(target->index())
        .arg(written ? QStringLiteral("written") : QStringLiteral("not written"));
}

// The instruction dragged with the pointer to <ms>: its offset and the
// change commands it ran.
QString instructDrag(const QString &argument)
{
    const int to = argument.toInt();
    OvTimeProgramWidget *row = rowOf(true);
    OvTimeLineLayer *layer = row ? instructionLayer(row) : nullptr;
    if (!layer || layer->layer()->controlItems().isEmpty())
        return QStringLiteral("no instruction");
    OvControlItem *control = layer->layer()->controlItems().first();
    QWidget *area = layer->row()->timeArea();
    const int y = area->height() / 2;
    const QPoint from = area->mapToGlobal(QPoint(row->timeLine()->posOfTime(int(control->offsetTime())) + 5, y));
    const QPoint target = area->mapToGlobal(QPoint(row->timeLine()->posOfTime(to) + 5, y));
    InstructionChanges changes;
    if (!dragWithPointer(from, target))
        return QStringLiteral("no pointer tool");
    waitForHostState([control] { return !control->isHeld(); }, 3000);
    turnHostEventsFor(500);
    return QStringLiteral("at=%1 layer=%2 changes=%3")
        .arg(control->offsetTime())
        .arg(control->layer() ? control->layer()->index() : -1)
        .arg(changes.count);
}

// Played from <ms> with the play button up to the instruction (a pause):
// the core's position and picture once it paused.
QString instructRun(const QString &argument)
{
    OvTimeProgramWidget *row = rowOf(true);
    OvTimeLineLayer *layer = row ? instructionLayer(row) : nullptr;
    if (!layer || layer->layer()->controlItems().isEmpty())
        return QStringLiteral("no instruction");
    const qint64 offset = layer->layer()->controlItems().first()->offsetTime();
    const QString sought = click(argument.section(QLatin1Char('|'), 0, 0));
    if (!sought.startsWith(QStringLiteral("was playing")))
        return sought;
    OvProgramItem *program = row->program()->program();
    if (!clickWidget(row->button(QStringLiteral("play"))))
        return QStringLiteral("no pointer tool");
    const bool played = waitForHostState([program] { return program->isProgramPlaying(); }, 5000);
    const bool paused = waitForHostState([program] { return !program->isProgramPlaying(); }, 15000);
    program->waitForCoreSeek(2000);
    turnHostEventsFor(500);
    const qint64 core = program->getProgress();
    const QString picture = argument.section(QLatin1Char('|'), 1);
    const bool captured = picture.isEmpty() || capture(program, picture);
    return QStringLiteral("played %1, paused %2, instruction %3, core %4%5")
        .arg(played)
        .arg(paused)
        .arg(offset)
        .arg(core)
        .arg(captured ? QString() : QStringLiteral(", no picture"));
}

// The instruction deleted from its cell menu; the program then written to
// <path>.
QString instructDelete(const QString &path)
{
    OvTimeProgramWidget *row = rowOf(true);
    OvTimeLineLayer *layer = nullptr;
    // Wherever the drag left it.
    for (const auto &each : row ? row->program()->program()->getLayers() : QList<std::shared_ptr<OvProgramLayerItem>>())
        if (!layer && !each->controlItems().isEmpty())
            layer = row->program()->layerNode(each.get());
    if (!layer)
        return QStringLiteral("no instruction");
    row->layerList()->scrollToItem(layer->row()->listItem(), QAbstractItemView::PositionAtTop);
    turnHostEventsFor(300);
    const OvControlItem *control = layer->layer()->controlItems().first();
    const QPoint at(row->timeLine()->posOfTime(int(control->offsetTime())) + 5, layer->row()->timeArea()->height() / 2);
    const QString missed = rightClickMenu(layer->row(), at, QObject::tr("删除"));
    OvProgramLayerItem *target = layer->layer();
    waitForHostState([target] { return target->controlItems().isEmpty(); }, 5000);
    const bool written = writeProgram(row->program()->program(), path);
    return QStringLiteral("left=%1 %2%3")
        .arg(target->controlItems().size())
        .arg(written ? QStringLiteral("written") : QStringLiteral("not written"), missed.isEmpty() ? QString() : " " + missed);
}

} // namespace

extern "C" __attribute__((visibility("default"))) int OvTimeLineHostCommand(const char *command, const char *argument,
                                                                            char *answer, int answerSize)
{
    const QString name = QString::fromUtf8(command);
    const QString text = QString::fromUtf8(argument ? argument : "");
    if (!panel())
        return answerHostCommand(QStringLiteral("no time line"), true, answer, answerSize);
    QString said;
    if (name == QLatin1String("open"))
        said = open(text);
    else if (name == QLatin1String("menu"))
        said = menu();
    else if (name == QLatin1String("play"))
        said = play(text.toInt());
    else if (name == QLatin1String("click"))
        said = click(text);
    else if (name == QLatin1String("saveas"))
        said = saveAs();
    else if (name == QLatin1String("asprogram"))
        said = asProgram();
    else if (name == QLatin1String("arrange"))
        said = arrange();
    else if (name == QLatin1String("tab"))
        said = tab();
    else if (name == QLatin1String("cellshots"))
        said = cellShots(text);
    else if (name == QLatin1String("libdrop"))
        said = libraryDrop(text);
    else if (name == QLatin1String("shot"))
        said = shot(text);
    else if (name == QLatin1String("fade"))
        said = fade(text);
    else if (name == QLatin1String("blur"))
        said = blur();
    else if (name == QLatin1String("geometry"))
        said = geometry(text);
    else if (name == QLatin1String("reopen"))
        said = reopen(text);
    else if (name == QLatin1String("projectreopen"))
        said = projectReopen();
    else if (name == QLatin1String("stagereopen"))
        said = stageReopen();
    else if (name == QLatin1String("curve"))
        said = curve(text);
    else if (name == QLatin1String("badpoints"))
        said = badPoints(text);
    else if (name == QLatin1String("curveshots"))
        said = curveShots(text);
    else if (name == QLatin1String("instruct"))
        said = instruct(text);
    else if (name == QLatin1String("instructdrag"))
        said = instructDrag(text);
    else if (name == QLatin1String("instructrun"))
        said = instructRun(text);
    else if (name == QLatin1String("instructdelete"))
        said = instructDelete(text);
    else
        return answerHostCommand(QString(), false, answer, answerSize);
    return answerHostCommand(said, true, answer, answerSize);
}
