#include "ui/programeditor/OvProgramLibHostCommand.h"

#include "ui/programeditor/OvContainerList.h"
#include "ui/programeditor/OvContainerListViewWidget.h"
#include "ui/programeditor/OvProgramListItemWidget.h"
#include "ui/programeditor/OvProgramListWidget.h"
#include "ui/programeditor/OvProgreamListDispItem.h"
#include "ui/programeditor/OvTabContainer.h"
#include "ui/mainwindow/OvLineEdit.h"

#include "commands/MediaAddGroup.h"
#include "library/OvMediaLibraryManager.h"
#include "library/OvPrePlanMediaItem.h"
#include "media/E_MediaType.h"
#include "media/OvMediaGroup.h"
#include "programs/OvHostScenePrograms.h"
#include "programs/OvProgramFileItem.h"
#include "programs/OvProgramFileKinds.h"
#include "programs/OvProgramItem.h"
#include "programs/OvProgramLayerItem.h"
#include "programs/OvProgramManager.h"
#include "programs/OvProgramSingleFile.h"
#include "stage/OvCanvasItem.h"
#include "stage/OvPointRectGeometry.h"
#include "stage/OvStageItem.h"
#include "stage/OvStageManager.h"
#include "media/OvVideoPlayerLoader.h"
#include "interfaces/IOrvaneAskedState.h"
#include "interfaces/IOrvaneMedia.h"
#include "interfaces/IOrvaneProgram.h"
#include "interfaces/IOrvaneRenderTarget.h"

#include "command/OvCommandManager.h"
#include "safeobject/OvGuid.h"
#include "safeobject/OvSafeObject.h"
#include "shell/OvHostCommandAnswer.h"
#include "widgets/OvToolButton.h"

#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QProcess>
#include <QScrollBar>
#include <QDialog>
#include <QScreen>

namespace {

// Where the fill arranges its clip on the real stage.
constexpr int arrangedWidth = 1920;
constexpr int arrangedHeight = 1080;

OvProgramListWidget *panel()
{
    for (QWidget *widget : QApplication::allWidgets())
        if (auto *found = qobject_cast<OvProgramListWidget *>(widget))
            return found;
    return nullptr;
}

OvContainerListViewWidget *currentPage()
{
    OvProgramListWidget *shown = panel();
    return shown ? qobject_cast<OvContainerListViewWidget *>(shown->tabContainer()->currentPage()) : nullptr;
}

OvStageItem *realStage()
{
    return OvStageManager::instance()->stage(OvStageItem::realOutputGuid);
}

OvMediaGroup *addGroup(const QString &name, OvMediaGroup *parent)
{
    const QString guid = createGuid();
    OvCMD::executeCommand(std::make_shared<CmdImpl::Media::AddGroup>(guid, name, 0x100, parent ? parent->safeId() : QString(),
                                                                     -1, false, true));
    return OvSafeObject::castGet<OvMediaGroup>(guid);
}

// The clip full size on a program of the real stage, as the operator
// arranges a stage before saving it; null when it does not play.
OvProgramItem *stageWithClip(OvMediaItemBase *clip)
{
    return OvHostScenePrograms::openOnRealStage(clip, QStringLiteral("Arranged"), QStringLiteral("Layer"), arrangedWidth,
                                                arrangedHeight);
}

QString fill(const QString &argument)
{
    const QStringList parts = argument.split(QLatin1Char('|'));
    const QStringList counts = parts.value(0).split(QLatin1Char('x'));
    OvMediaLibraryManager *library = OvMediaLibraryManager::library();
    OvMediaGroup *media = library ? library->groupOfType(OvMediaLibraryManager::mediaGroupType) : nullptr;
    if (parts.size() != 2 || counts.size() != 2 || !media)
        return QStringLiteral("bad fill");
    const QString path = parts.at(1);
    OvMediaItemBase *clip = library->addMediaFile(media, QFileInfo(path).fileName(), MT_Video, path, QFileInfo(path).size());
    waitForHostState([library] { return !library->initialisationsPending(); }, 20000);
    OvProgramItem *arranged = clip ? stageWithClip(clip) : nullptr;
    OvMediaGroup *root = library->groupOfType(OvMediaLibraryManager::programsGroupType);
    if (!arranged || !root)
        return QStringLiteral("no stage to save");
    for (int f = 0; f < counts.at(0).toInt(); ++f) {
        // A new project's first folder is filled first.
        OvMediaGroup *folder = root->childGroupAt(f);
        if (!folder)
            folder = addGroup(QStringLiteral("节目-文件夹%1").arg(f + 1), root);
        for (int p = 0; p < counts.at(1).toInt(); ++p)
            OvPrePlanMediaItem::makeFromStage(realStage(), QStringLiteral("节目 %1-%2").arg(f + 1).arg(p + 1), folder,
                                              PPDT_Program, PPCT_PrePlan, PPIT_MainProgram, createGuid());
    }
    OvProgramManager::instance()->removeProgram(arranged);
    QCoreApplication::processEvents();
    OvContainerListViewWidget *page = currentPage();
    int rows = 0;
    const QList<OvProgramListItemWidget *> folders = page ? page->folderWidgets() : QList<OvProgramListItemWidget *>();
    for (OvProgramListItemWidget *folder : folders)
        rows += folder->rowCount();
    return QStringLiteral("%1 folders %2 rows").arg(folders.size()).arg(rows);
}

// The picture the player core composes on the canvas of the called
// program where the clip was arranged (the canvas itself is far larger),
// written to the path; false when the core gave none.
bool captureCalled(OvPrePlanMediaItem *shown, const QString &path)
{
    IVideoPlayerCOM *core = OvVideoPlayerLoader::instance() ? OvVideoPlayerLoader::instance()->player() : nullptr;
    const QList<OvProgramItem *> programs = shown ? shown->programs(false) : QList<OvProgramItem *>();
    OvCanvasItem *canvas = programs.isEmpty() ? nullptr : programs.first()->renderCanvas();
    IOrvaneRenderTarget *target = canvas ? canvas->coreTarget() : nullptr;
    if (!core || !target)
        return false;
    IOrvaneRenderObject *objects[] = {target};
    PointRect arranged = OvPointRectGeometry::rectAt(0, 0, arrangedWidth, arrangedHeight);
    QFile::remove(path);
    return SUCCEEDED(core->Capture(objects, &arranged, 1, arrangedWidth, arrangedHeight, path.toStdWString().c_str()))
           && QFileInfo::exists(path);
}

// The state last asked of a core, with its order.
template <class Core>
QString askedOf(Core *core)
{
    int32_t state = 0;
    int64_t position = -1;
    int64_t order = -1;
    auto *source = dynamic_cast<IOrvaneAskedState *>(core);
    if (!source || FAILED(source->GetAskedState(&state, &position, &order)))
        return QStringLiteral("asked ?");
    return QStringLiteral("asked %1@%2 #%3").arg(state).arg(position).arg(order);
}

// What the called pre-plan's programs and files stand at, for a call that
// never reached play.
QString stateOf(OvPrePlanMediaItem *shown)
{
    if (!shown)
        return QStringLiteral("not shown");
    QStringList states;
    for (OvProgramItem *program : shown->programs(false)) {
        QStringList files;
        for (OvProgramFileItem *file : program->getAllFiles()) {
            int32_t core = -1;
            if (file->coreObj())
                file->coreObj()->GetPlayStatus(&core);
            files << QStringLiteral("file %1 core %2 %3").arg(file->playState()).arg(core).arg(askedOf(file->coreObj()));
        }
        int64_t clock = -1;
        if (program->coreObj())
            program->coreObj()->GetProgress(&clock);
        states << QStringLiteral("program kind %1 core %2 %3 at %4 [%5]")
                      .arg(program->dataType())
                      .arg(askedOf(program->coreObj()))
                      .arg(program->getCoreState())
                      .arg(clock)
                      .arg(files.join(QStringLiteral(", ")));
    }
    return states.join(QStringLiteral("; "));
}

// "folder.row", or "folder.row|picture path": calls the row's program and
// waits until it plays on the real stage; with a path, the first picture
// the core then composes of it is written there.
QString call(const QString &argument)
{
    OvContainerListViewWidget *page = currentPage();
    const QStringList parts = argument.split(QLatin1Char('|'));
    const QStringList place = parts.value(0).split(QLatin1Char('.'));
    const QList<OvProgramListItemWidget *> folders = page ? page->folderWidgets() : QList<OvProgramListItemWidget *>();
    OvProgramListItemWidget *folder = folders.value(place.value(0).toInt() - 1);
    OvProgreamListDispItem *row = folder ? folder->rows().value(place.value(1).toInt() - 1) : nullptr;
    OvPrePlanMediaItem *prePlan = row ? row->prePlan() : nullptr;
    if (!prePlan)
        return QStringLiteral("no row");
    row->callButton()->click();
    const auto playing = [prePlan] {
        OvPrePlanMediaItem *shown = prePlan->findForStage(realStage(), true);
        if (!shown)
            return false;
        for (OvProgramItem *program : shown->programs(false))
            for (OvProgramFileItem *file : program->getAllFiles())
                if (file->playState() == OvProgramFileItem::Playing)
                    return true;
        return false;
    };
    waitForHostState(playing, 20000);
    if (!playing())
        return QStringLiteral("not on stage: ") + stateOf(prePlan->findForStage(realStage(), true));
    QString picture;
    if (parts.size() > 1)
        picture = captureCalled(prePlan->findForStage(realStage(), true), parts.at(1)) ? QStringLiteral(", picture read")
                                                                                      : QStringLiteral(", no picture");
    return QStringLiteral("on stage playing %1").arg(row->useFlagLabel()->property("picture").toString()) + picture;
}

bool xdotool(const QStringList &arguments)
{
    return runPointerTool(arguments);
}

QStringList moveTo(const QPoint &point)
{
    return {QStringLiteral("mousemove"), QString::number(point.x()), QString::number(point.y()), QStringLiteral("sleep"),
            QStringLiteral("0.3")};
}

// A point on the row's painted name, where a click selects the row.
QPoint rowPoint(OvProgreamListDispItem *row)
{
    return row->mapRowToGlobal(QPoint(120, OvProgreamListDispItem::rowHeight / 2));
}

// Shows the last two rows of the folder above the next folder's head, then
// clicks the two rows (the second with Ctrl) and drags them onto that head
// with the real pointer; answers the names the next folder then holds.
QString drag(int folderNumber)
{
    OvContainerListViewWidget *page = currentPage();
    const QList<OvProgramListItemWidget *> folders = page ? page->folderWidgets() : QList<OvProgramListItemWidget *>();
    OvProgramListItemWidget *from = folders.value(folderNumber - 1);
    OvProgramListItemWidget *to = folders.value(folderNumber);
    if (!from || !to || from->rows().size() < 2)
        return QStringLiteral("no rows");
    QListWidget *list = page->folderList();
    const int headTop = list->visualItemRect(to->outerEntry()).top() + list->verticalScrollBar()->value();
    list->verticalScrollBar()->setValue(headTop - 2 * OvProgreamListDispItem::rowHeight - 6);
    turnHostEventsFor(300);
    OvProgreamListDispItem *first = from->rows().at(from->rows().size() - 2);
    OvProgreamListDispItem *second = from->rows().last();
    const QString firstName = first->itemName(), secondName = second->itemName();
    const QPoint head = list->viewport()->mapToGlobal(to->headRect().topLeft() + QPoint(60, 8));
    QStringList steps = moveTo(rowPoint(first));
    steps << QStringLiteral("click") << QStringLiteral("1");
    steps << moveTo(rowPoint(second)) << QStringLiteral("keydown") << QStringLiteral("ctrl") << QStringLiteral("click")
          << QStringLiteral("1") << QStringLiteral("keyup") << QStringLiteral("ctrl") << QStringLiteral("sleep")
          << QStringLiteral("0.3") << QStringLiteral("mousedown") << QStringLiteral("1");
    steps << moveTo(rowPoint(second) + QPoint(8, 8)) << moveTo(head + QPoint(4, 4)) << moveTo(head)
          << QStringLiteral("mouseup") << QStringLiteral("1");
    if (!xdotool(steps))
        return QStringLiteral("xdotool failed");
    OvMediaGroup *target = to->folder();
    const auto names = [target] {
        QStringList held;
        for (OvMediaNode *child : target->children())
            if (auto *item = dynamic_cast<OvMediaItemBase *>(child))
                held << item->name();
        return held;
    };
    waitForHostState([&] { return names().contains(secondName); }, 10000);
    const QStringList held = names();
    return QStringLiteral("moved %1 %2 of %3, rows %4 %5")
        .arg(held.contains(firstName))
        .arg(held.contains(secondName))
        .arg(held.size())
        .arg(from->rows().size())
        .arg(to->rows().size());
}

// Scrolls the page so that the row stands near the top of the list.
void showRow(OvContainerListViewWidget *page, OvProgreamListDispItem *row)
{
    QListWidget *list = page->folderList();
    const int top = list->viewport()->mapFromGlobal(row->mapRowToGlobal(QPoint(0, 0))).y();
    list->verticalScrollBar()->setValue(list->verticalScrollBar()->value() + top - 80);
    turnHostEventsFor(200);
}

// Clicks the row with the pointer, then sends the keys with the keyboard.
bool clickAndPress(OvContainerListViewWidget *page, OvProgreamListDispItem *row, const QStringList &keys)
{
    showRow(page, row);
    QStringList steps = moveTo(rowPoint(row));
    steps << QStringLiteral("click") << QStringLiteral("1") << QStringLiteral("sleep") << QStringLiteral("0.3") << keys;
    return xdotool(steps);
}

bool holdsName(OvMediaGroup *folder, const QString &name)
{
    for (OvMediaNode *child : folder ? folder->children() : QList<OvMediaNode *>())
        if (auto *item = dynamic_cast<OvMediaItemBase *>(child); item && item->name() == name)
            return true;
    return false;
}

bool awaited(const std::function<bool()> &done)
{
    waitForHostState(done, 10000);
    return done();
}

// Keeps the titles of the dialogs shown while it lives.
class DialogTitles : public QObject
{
public:
    DialogTitles() { qApp->installEventFilter(this); }
    ~DialogTitles() override { qApp->removeEventFilter(this); }
    QStringList titles;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show)
            if (auto *dialog = qobject_cast<QDialog *>(watched))
                titles.append(dialog->windowTitle());
        return false;
    }
};

// The page's keys on rows of the folder, each sent with the keyboard after
// a click on its row: F2 and a typed name, Ctrl+C and Ctrl+V in the same
// folder, Ctrl+X there and Ctrl+V on a row of the folder before, Delete,
// which asks first, and Enter, which calls the row's program
// on the work mode's stage. Answers what each reached.
QString keys(int folderNumber)
{
    OvContainerListViewWidget *page = currentPage();
    const QList<OvProgramListItemWidget *> folders = page ? page->folderWidgets() : QList<OvProgramListItemWidget *>();
    OvProgramListItemWidget *widget = folders.value(folderNumber - 1);
    OvProgramListItemWidget *before = folders.value(folderNumber - 2);
    if (!widget || !before || widget->rows().size() < 5 || before->rows().isEmpty())
        return QStringLiteral("no rows");
    OvMediaGroup *folder = widget->folder();
    const int held = folder->childCount();
    QStringList said;
    const auto key = [](const char *name) { return QStringList{QStringLiteral("key"), QLatin1String(name)}; };

    OvProgreamListDispItem *renamed = widget->rows().at(0);
    OvPrePlanMediaItem *renamedItem = renamed->prePlan();
    const bool editing = clickAndPress(page, renamed, key("F2")) && awaited([renamed] { return renamed->nameEditor()->isVisible(); });
    xdotool(key("End") << key("shift+Home"));
    xdotool({QStringLiteral("type"), QStringLiteral("Encore")});
    xdotool(key("Return"));
    said << QStringLiteral("F2 %1 %2").arg(editing).arg(awaited([renamedItem] { return renamedItem->name() == QLatin1String("Encore"); }));

    OvProgreamListDispItem *copied = widget->rows().at(1);
    clickAndPress(page, copied, key("ctrl+c") << key("ctrl+v"));
    said << QStringLiteral("copy %1").arg(awaited([folder, held] { return folder->childCount() == held + 1; }));

    OvProgreamListDispItem *cut = widget->rows().at(2);
    const QString cutName = cut->itemName();
    clickAndPress(page, cut, key("ctrl+x"));
    clickAndPress(page, before->rows().first(), key("ctrl+v"));
    OvMediaGroup *target = before->folder();
    said << QStringLiteral("cut %1").arg(awaited([=] { return holdsName(target, cutName) && !holdsName(folder, cutName); }));

    OvProgreamListDispItem *deleted = widget->rows().at(3);
    const QString deletedName = deleted->itemName();
    // The box asks first; the test host answers every box with No.
    DialogTitles asked;
    clickAndPress(page, deleted, key("Delete"));
    awaited([&asked] { return !asked.titles.isEmpty(); });
    said << QStringLiteral("delete asks %1 kept %2").arg(asked.titles.join(QLatin1Char('|'))).arg(holdsName(folder, deletedName));

    OvProgreamListDispItem *opened = widget->rows().at(3);
    OvPrePlanMediaItem *openedItem = opened->prePlan();
    clickAndPress(page, opened, key("Return"));
    said << QStringLiteral("enter %1").arg(awaited([openedItem] {
        return openedItem->findForStage(OvProgreamListDispItem::workModeStage(), true) != nullptr;
    }));
    return said.join(QStringLiteral(", "));
}

QString shot(const QString &path)
{
    OvProgramListWidget *shown = panel();
    if (!shown)
        return QString();
    turnHostEventsFor(1000);
    QScreen *screen = shown->screen();
    const QPoint at = shown->mapToGlobal(QPoint(0, 0));
    const QPixmap picture = screen ? screen->grabWindow(0, at.x(), at.y(), shown->width(), shown->height()) : QPixmap();
    return picture.save(path) ? path : QString();
}

} // namespace

extern "C" __attribute__((visibility("default"))) int OvProgramLibHostCommand(const char *command, const char *argument,
                                                                              char *answer, int answerSize)
{
    const QString name = QString::fromUtf8(command);
    const QString text = QString::fromUtf8(argument ? argument : "");
    if (!panel())
        return answerHostCommand(QStringLiteral("no program library"), true, answer, answerSize);
    if (name == QLatin1String("fill"))
        return answerHostCommand(fill(text), true, answer, answerSize);
    if (name == QLatin1String("call"))
        return answerHostCommand(call(text), true, answer, answerSize);
    if (name == QLatin1String("drag"))
        return answerHostCommand(drag(text.toInt()), true, answer, answerSize);
    if (name == QLatin1String("keys"))
        return answerHostCommand(keys(text.toInt()), true, answer, answerSize);
    if (name == QLatin1String("shot"))
        return answerHostCommand(shot(text), true, answer, answerSize);
    return answerHostCommand(QString(), false, answer, answerSize);
}
