#include "ui/medialibrary/OvTableHostScene.h"

#include "ui/medialibrary/OvMediaDisplayWidget.h"
#include "ui/medialibrary/OvGroupNaviWidget.h"
#include "ui/medialibrary/OvMediaLibWidget.h"
#include "ui/medialibrary/OvMediaLibWidgetUi.h"

#include "commands/MediaAddGroup.h"

#include "features/table/OvTableForm.h"
#include "features/table/OvTableView.h"
#include "library/OvMediaLibraryManager.h"
#include "media/OvMediaGroup.h"
#include "media/OvTableData.h"
#include "media/OvTableEditorPage.h"
#include "media/OvTableMediaItem.h"
#include "media/OvTableState.h"
#include "programs/OvProgramFileItem.h"
#include "programs/OvProgramFileKinds.h"
#include "programs/OvProgramItem.h"
#include "programs/OvProgramLayerItem.h"
#include "programs/OvProgramManager.h"
#include "programs/OvProgramSingleFile.h"
#include "project/OvProjectManager.h"
#include "stage/OvPointRectGeometry.h"
#include "stage/OvStageItem.h"
#include "stage/OvStageManager.h"
#include "stage/OvVideoPlayerBinding.h"

#include "interfaces/IOrvaneMedia.h"
#include "interfaces/IVideoPlayerCOM.h"
#include "shell/OvHostCommandWait.h"
#include "smallwidgets/OvMenu.h"

#include "command/OvCommandManager.h"
#include "safeobject/OvGuid.h"
#include "safeobject/OvSafeObject.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QHeaderView>
#include <QPointer>
#include <QProcess>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <functional>
#include <memory>
#include <vector>

namespace OvTableHostScene {

QPointer<OvTableMediaItem> sceneItem;
QByteArray addedBytes;

// The program that shows the item on the work page's stage; it lives until
// the process ends.
struct Placed
{
    OvProgramItem *program = nullptr;
    OvProgramFileItem *file = nullptr;
};
Placed placed;

QString digest(const QByteArray &bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex());
}

QString describe(OvTableMediaItem *item)
{
    OvTableState state;
    QString error;
    const bool read = OvTableState::fromBytes(item->tableData(), state, &error);
    QStringList texts;
    for (auto it = state.cells.constBegin(); it != state.cells.constEnd(); ++it) {
        const QString text = it.value().value(Qt::DisplayRole).toString();
        if (!text.isEmpty())
            texts << QStringLiteral("%1.%2:%3").arg(it.key().first).arg(it.key().second).arg(text);
    }
    QStringList widths;
    for (int width : state.columnWidths)
        widths << QString::number(width);
    const QImage shown = item->currentImage(nullptr, true);
    return QStringLiteral("read=%1 old=%2 size=%3x%4 cells=%5 widths=%6 texts=%7 picture=%8 md5=%9")
        .arg(read ? 1 : 0)
        .arg(OvTableData::hasOldMagic(item->tableData()) ? 1 : 0)
        .arg(state.rowCount)
        .arg(state.columnCount)
        .arg(state.cells.size())
        .arg(widths.join(QLatin1Char(',')))
        .arg(texts.join(QLatin1Char(',')))
        .arg(shown == tablePictureOf(item->tableData()) ? QStringLiteral("same") : QStringLiteral("differs"))
        .arg(digest(item->tableData()));
}

OvMediaDisplayWidget *shownWidget(OvMediaLibWidget *panel)
{
    for (OvMediaDisplayWidget *widget : panel->findChildren<OvMediaDisplayWidget *>())
        if (sceneItem && widget->mediaItem() == sceneItem.data() && widget->isVisible())
            return widget;
    return nullptr;
}

// A table item in a tab of its own of the library: new, or holding the
// first editor's bytes.
QString add(OvMediaLibWidget *panel, const QString &kind)
{
    const QString tabId = createGuid();
    const QString tabName = QStringLiteral("表格场景");
    OvCMD::executeCommand(std::make_shared<CmdImpl::Media::AddGroup>(tabId, tabName, 32, QString(), -1, false, true));
    auto *media = OvSafeObject::castGet<OvMediaGroup>(tabId);
    if (!media)
        return QStringLiteral("no library");
    QByteArray bytes;
    if (kind.startsWith(QLatin1String("old"))) {
        OvTableData old = OvTableData::defaultTable();
        old.texts[0] = QStringLiteral("旧");
        old.columnWidths[1] = 150;
        bytes = old.toBytes();
    }
    // Stations of one scene give the same GUID, so that a peer's command finds it.
    const QString guid = kind.section(QLatin1Char('@'), 1).isEmpty() ? createGuid() : kind.section(QLatin1Char('@'), 1);
    sceneItem = new OvTableMediaItem(guid, bytes);
    addedBytes = bytes;
    media->addChild(sceneItem, -1, true);
    panel->form()->groupNavi->selectTabByName(tabName);
    waitForHostState([panel] { return shownWidget(panel) != nullptr; }, 10000);
    return describe(sceneItem);
}

// xdotool commands, run to their end (they only send events to the server).
void xdo(const QStringList &arguments)
{
    QProcess::execute(QStringLiteral("xdotool"), arguments);
}

QString point(const QPoint &global)
{
    return QStringLiteral("%1 %2").arg(global.x()).arg(global.y());
}

QPoint cellAt(OvTableView *view, int row, int column)
{
    return view->viewport()->mapToGlobal(view->visualRect(view->model()->index(row, column)).center());
}

void clickAt(const QPoint &global, int button = 1)
{
    xdo({"mousemove", "--sync", QString::number(global.x()), QString::number(global.y()), "click",
         QString::number(button)});
}

void typeRow(OvTableView *view, int row, const QStringList &texts)
{
    clickAt(cellAt(view, row, 0));
    for (int i = 0; i < texts.size(); ++i) {
        xdo({"type", "--delay", "20", texts.at(i)});
        xdo({"key", i + 1 < texts.size() ? "Tab" : "Return"});
    }
}

void selectCells(OvTableView *view, int row, int column, int lastRow, int lastColumn)
{
    clickAt(cellAt(view, row, column));
    const QPoint last = cellAt(view, lastRow, lastColumn);
    xdo({"keydown", "shift", "mousemove", "--sync", QString::number(last.x()), QString::number(last.y()), "click", "1",
         "keyup", "shift"});
}

// What xclip gives of the clipboard as that target, the host's loop turning
// meanwhile (the host owns the selection and must answer xclip).
QByteArray clipboardAs(const QString &target)
{
    QProcess xclip;
    xclip.start(QStringLiteral("xclip"), {"-o", "-selection", "clipboard", "-t", target});
    waitForHostState([&] { return xclip.state() == QProcess::NotRunning; }, 10000);
    return xclip.readAllStandardOutput();
}

void save(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
}

void shoot(QWidget *window, const QString &path)
{
    turnHostEventsFor(400);
    QScreen *screen = window->screen();
    const QRect area = window->frameGeometry();
    if (screen)
        screen->grabWindow(0, area.x(), area.y(), area.width(), area.height()).save(path);
}

QAction *menuAction(OvTableView *view, const char *label)
{
    return qobject_cast<QAction *>(view->contextMenu()->itemObject(OvTableView::tr(label)));
}

// The steps of a scene, one per tick of a timer that runs in whatever loop
// turns (the dialog's, the context menu's): a step answers false to be
// asked again at the next tick.
struct Steps
{
    std::vector<std::function<bool()>> steps;
    size_t next = 0;
    bool busy = false;

    void add(std::function<bool()> step) { steps.push_back(std::move(step)); }
    void addAction(std::function<void()> action)
    {
        steps.push_back([action] {
            action();
            return true;
        });
    }
    void tick()
    {
        if (busy || next >= steps.size())
            return;
        busy = true;
        if (steps[next]())
            ++next;
        busy = false;
    }
    bool done() const { return next >= steps.size(); }
};

// Right-clicks the cell; once the menu shows, clicks the item.
void addMenuSteps(Steps &steps, OvTableView *view, int row, int column, const char *label, const QString &shot)
{
    steps.addAction([=] { clickAt(cellAt(view, row, column), 3); });
    steps.add([=] {
        OvMenu *menu = view->contextMenu();
        if (!menu->isVisible())
            return false;
        if (!shot.isEmpty())
            shoot(menu, shot);
        if (QAction *action = menuAction(view, label))
            clickAt(menu->mapToGlobal(menu->actionGeometry(action).center()));
        return true;
    });
    steps.add([=] { return !view->contextMenu()->isVisible(); });
}

// Drags the right border of a column by `by` pixels, Alt held at the
// release: the header reads the keyboard when the release arrives, so the
// key goes up only at a later step.
void altDragColumnBorder(OvTableView *view, int column, int by)
{
    QHeaderView *header = view->horizontalHeader();
    const int x = header->sectionViewportPosition(column) + header->sectionSize(column) - 1;
    const QPoint from = header->viewport()->mapToGlobal(QPoint(x, header->height() / 2));
    xdo({"mousemove", "--sync", QString::number(from.x()), QString::number(from.y()), "mousedown", "1"});
    for (int step = 1; step <= 5; ++step)
        xdo({"mousemove", "--sync", QString::number(from.x() + by * step / 5), QString::number(from.y())});
    xdo({"keydown", "alt"});
    waitForHostState([] { return QGuiApplication::queryKeyboardModifiers() & Qt::AltModifier; }, 3000);
    turnHostEventsFor(200);
    xdo({"mouseup", "1"});
}

QAbstractButton *dialogButton(QWidget *dialog, const QStringList &texts)
{
    for (QAbstractButton *button : dialog->findChildren<QAbstractButton *>())
        if (button->isVisible() && texts.contains(button->text().remove(QLatin1Char('&'))))
            return button;
    return nullptr;
}

// The operator's edits in the open dialog; the results of Ctrl+C go to files
// beside `prefix`.
void addOkStep(Steps &steps, QWidget *dialog, bool ok)
{
    steps.addAction([=] {
        if (QAbstractButton *button = dialogButton(dialog, ok ? QStringList{"确认", "OK", "Ok", "Confirm"}
                                                              : QStringList{"取消", "Cancel"}))
            clickAt(button->mapToGlobal(button->rect().center()));
    });
}

// Waits until the window stands still (it is placed once it shows).
void addSettledStep(Steps &steps, QWidget *window)
{
    auto last = std::make_shared<QRect>();
    steps.add([=] {
        const QRect now = window->frameGeometry();
        const bool still = now == *last;
        *last = now;
        return still;
    });
}

// Only looks: the dialog and its menu, closed with Escape, then Ok.
void addLookingSteps(Steps &steps, QWidget *dialog, const QString &prefix)
{
    auto *form = dialog->findChild<OvTableForm *>();
    OvTableView *view = form ? form->tableView() : nullptr;
    if (!view)
        return;
    addSettledStep(steps, dialog);
    steps.addAction([=] { shoot(dialog, prefix + QStringLiteral("-dialog.png")); });
    steps.addAction([=] { clickAt(cellAt(view, 0, 0), 3); });
    steps.add([=] {
        if (!view->contextMenu()->isVisible())
            return false;
        shoot(view->contextMenu(), prefix + QStringLiteral("-menu.png"));
        xdo({"key", "Escape"});
        return true;
    });
    steps.add([=] { return !view->contextMenu()->isVisible(); });
    addOkStep(steps, dialog, true);
}

void addOperatorSteps(Steps &steps, QWidget *dialog, const QString &prefix, bool ok)
{
    auto *form = dialog->findChild<OvTableForm *>();
    OvTableView *view = form ? form->tableView() : nullptr;
    if (!view)
        return;
    addSettledStep(steps, dialog);
    steps.addAction([=] { shoot(dialog, prefix + QStringLiteral("-dialog.png")); });
    steps.addAction([=] { typeRow(view, 0, {"a", "b", "c"}); });
    steps.addAction([=] { typeRow(view, 1, {"d", "e", "f"}); });
    steps.addAction([=] {
        selectCells(view, 0, 0, 1, 2);
        xdo({"key", "ctrl+c"});
    });
    steps.addAction([=] {
        save(prefix + QStringLiteral("-clip.txt"), clipboardAs(QStringLiteral("UTF8_STRING")));
        save(prefix + QStringLiteral("-clip.html"), clipboardAs(QStringLiteral("text/html")));
        save(prefix + QStringLiteral("-clip.png"), clipboardAs(QStringLiteral("image/png")));
    });
    addMenuSteps(steps, view, 0, 0, "后插入行", prefix + QStringLiteral("-menu.png"));
    addMenuSteps(steps, view, 0, view->columnCount() - 1, "删除列", QString());
    steps.addAction([=] { selectCells(view, 0, 1, 0, 3); });
    steps.addAction([=] { altDragColumnBorder(view, 2, -30); });
    steps.addAction([=] { xdo({"keyup", "alt"}); });
    steps.addAction([=] { shoot(dialog, prefix + QStringLiteral("-edited.png")); });
    addOkStep(steps, dialog, ok);
}

// Opens the item's dialog from its display widget, as a double click on it
// does, and runs the operator's edits once it shows.
QString edit(OvMediaLibWidget *panel, const QString &argument)
{
    if (!sceneItem)
        return QStringLiteral("no table item");
    const QString prefix = argument.section(QLatin1Char('|'), 0, 0);
    const QString mode = argument.section(QLatin1Char('|'), 1);
    OvMediaDisplayWidget *shown = shownWidget(panel);
    if (!shown)
        return QStringLiteral("no display widget");
    const QByteArray before = sceneItem->tableData();
    QTimer ticks;
    Steps steps;
    bool started = false;
    QObject::connect(&ticks, &QTimer::timeout, [&] {
        if (!started) {
            QWidget *dialog = nullptr;
            for (QWidget *top : QApplication::topLevelWidgets())
                if (top->isVisible() && top->findChild<OvTableForm *>())
                    dialog = top;
            if (!dialog || !dialog->windowHandle() || !dialog->windowHandle()->isExposed())
                return;
            started = true;
            if (mode == QLatin1String("look"))
                addLookingSteps(steps, dialog, prefix);
            else
                addOperatorSteps(steps, dialog, prefix, mode != QLatin1String("cancel"));
        }
        steps.tick();
    });
    ticks.start(250);
    shown->openSettings();
    ticks.stop();
    turnHostEventsFor(800);
    return QStringLiteral("operated=%1 changed=%2 ").arg(started && steps.done() ? 1 : 0)
               .arg(before != sceneItem->tableData() ? 1 : 0) +
           describe(sceneItem);
}

// The item on a program of the work page's stage, played by the real core.
QString place()
{
    OvStageItem *stage = OvStageManager::instance() ? OvStageManager::instance()->currentStage() : nullptr;
    IVideoPlayerCOM *core = OvVideoPlayerLoader::instance() ? OvVideoPlayerLoader::instance()->player() : nullptr;
    if (!sceneItem || !stage || !core)
        return QStringLiteral("nothing to place on");
    placed.program = OvProgramManager::instance()->createProgram(
        OvProgramItem::makeProgramPack(createGuid(), QStringLiteral("Table"), {}));
    if (!placed.program || !placed.program->createProgCoreObj(core))
        return QStringLiteral("no program");
    placed.program->open(stage, true);
    OvProgramLayerItem *layer = placed.program->addLayer(createGuid(), QStringLiteral("Layer"), 0).get();
    st_ProgramFileInfoStru record = OvProgramSingleFile::newRecord(createGuid(), sceneItem.data());
    record.position = OvPointRectGeometry::rectAt(0, 0, sceneItem->record()->width, sceneItem->record()->height);
    auto file = OvProgramFileKinds::makeFile(record, sceneItem.data(), nullptr);
    if (!placed.program->addProgFile(layer, file, true))
        return QStringLiteral("not placed");
    placed.file = file.get();
    placed.program->play(0);
    OvProgramFileItem *shown = placed.file;
    const bool playing =
        waitForHostState([shown] { return shown->playState() == OvProgramFileItem::Playing; }, 20000);
    return QStringLiteral("playing=%1").arg(playing ? 1 : 0);
}

// Waits until a peer's command changed the item's table.
QString waitForChange(int timeoutMs)
{
    const bool changed =
        waitForHostState([] { return sceneItem && sceneItem->tableData() != addedBytes; }, timeoutMs);
    turnHostEventsFor(1000);
    return QStringLiteral("changed=%1 ").arg(changed ? 1 : 0) + (sceneItem ? describe(sceneItem) : QString());
}

// The frame the core holds of the placed item into `path`, and the picture
// of the stored bytes beside it (path + ".expected.png"), for the scene to
// compare.
QString frame(const QString &path)
{
    IVideoPlayerCOM *core = OvVideoPlayerLoader::instance() ? OvVideoPlayerLoader::instance()->player() : nullptr;
    if (!sceneItem || !placed.file || !placed.file->coreObj() || !core)
        return QStringLiteral("no placed item");
    const QImage expected = tablePictureOf(sceneItem->tableData());
    expected.save(path + QStringLiteral(".expected.png"));
    // The core draws a new picture at its next frame.
    turnHostEventsFor(1500);
    IOrvaneRenderObject *objects[] = {placed.file->coreObj()};
    PointRect whole{};
    whole.pt[1] = {double(expected.width()), 0};
    whole.pt[2] = {0, double(expected.height())};
    whole.pt[3] = {double(expected.width()), double(expected.height())};
    QFile::remove(path);
    const bool captured =
        SUCCEEDED(core->Capture(objects, &whole, 1, expected.width(), expected.height(), path.toStdWString().c_str()));
    const QImage read(path);
    return QStringLiteral("captured=%1 size=%2x%3 md5=%4")
        .arg(captured ? 1 : 0)
        .arg(read.width())
        .arg(read.height())
        .arg(digest(sceneItem->tableData()));
}

// Saves the project and opens it again; the item of the same GUID then.
QString reopen(const QString &projectPath)
{
    if (!sceneItem)
        return QStringLiteral("no table item");
    const QString guid = sceneItem->safeId();
    OvProjectManager *manager = OvProjectManager::instance();
    const bool saved = manager->saveProject();
    const QString saveError = manager->lastSaveError();
    const bool opened = saved && manager->openProjectFile(projectPath);
    turnHostEventsFor(1500);
    sceneItem = OvSafeObject::castGet<OvTableMediaItem>(guid);
    return QStringLiteral("saved=%1 opened=%2 %3").arg(saved ? 1 : 0).arg(opened ? 1 : 0)
               .arg(saved ? QString() : QStringLiteral("error=%1 ").arg(saveError)) +
           (sceneItem ? describe(sceneItem) : QStringLiteral("no item of that guid"));
}

QString run(OvMediaLibWidget *panel, const QString &command, const QString &argument, bool *known)
{
    *known = true;
    if (command == QLatin1String("tableadd"))
        return add(panel, argument);
    if (command == QLatin1String("tableedit"))
        return edit(panel, argument);
    if (command == QLatin1String("tableplace"))
        return place();
    if (command == QLatin1String("tablewait"))
        return waitForChange(argument.toInt());
    if (command == QLatin1String("tableframe"))
        return frame(argument);
    if (command == QLatin1String("tablereopen"))
        return reopen(argument);
    if (command == QLatin1String("tablestate"))
        return sceneItem ? describe(sceneItem) : QStringLiteral("no table item");
    *known = false;
    return QString();
}

} // namespace OvTableHostScene
