#include "ui/medialibrary/OvTableHostScene.h"

#include "ui/medialibrary/OvMediaDisplayWidget.h"
#include "ui/medialibrary/OvGroupNaviWidget.h"
#include "ui/medialibrary/OvHostSceneSteps.h"
#include "ui/medialibrary/OvMediaLibWidget.h"
#include "ui/medialibrary/OvMediaLibWidgetUi.h"

#include "commands/MediaAddGroup.h"

#include "features/clock/OvColorButton.h"
#include "features/clock/OvColourChoice.h"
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

#include "viewers/OvImageViewer.h"

#include "interfaces/IOrvaneMedia.h"
#include "interfaces/IVideoPlayerCOM.h"
#include "shell/OvHostCommandWait.h"
#include "smallwidgets/OvMenu.h"

#include "command/OvCommandManager.h"
#include "safeobject/OvGuid.h"
#include "safeobject/OvSafeObject.h"

#include <QAbstractButton>
#include <QAction>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QApplication>
#include <QGuiApplication>
#include <QCryptographicHash>
#include <QDialog>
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

using namespace OvHostSceneSteps;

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

// The merged blocks ("row.column+rows x columns") and the styled cells
// ("row.column:bold or plain,text colour,background").
QString looks(const OvTableState &state)
{
    QStringList spans;
    for (const QRect &span : state.spans)
        spans << QStringLiteral("%1.%2+%3x%4").arg(span.y()).arg(span.x()).arg(span.height()).arg(span.width());
    QStringList styled;
    for (auto it = state.cells.constBegin(); it != state.cells.constEnd(); ++it) {
        const OvTableRoleMap &roles = it.value();
        if (!roles.contains(Qt::FontRole) && !roles.contains(Qt::ForegroundRole) && !roles.contains(Qt::BackgroundRole))
            continue;
        styled << QStringLiteral("%1.%2:%3,%4,%5")
                      .arg(it.key().first)
                      .arg(it.key().second)
                      .arg(roles.value(Qt::FontRole).value<QFont>().bold() ? QStringLiteral("bold") : QStringLiteral("plain"))
                      .arg(roles.value(Qt::ForegroundRole).value<QBrush>().color().name())
                      .arg(roles.value(Qt::BackgroundRole).value<QBrush>().color().name());
    }
    return QStringLiteral("spans=%1 styled=%2 ").arg(spans.join(QLatin1Char(',')), styled.join(QLatin1Char(',')));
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
    return QStringLiteral("read=%1 old=%2 size=%3x%4 cells=%5 widths=%6 texts=%7 picture=%8 %10md5=%9")
        .arg(read ? 1 : 0)
        .arg(OvTableData::hasOldMagic(item->tableData()) ? 1 : 0)
        .arg(state.rowCount)
        .arg(state.columnCount)
        .arg(state.cells.size())
        .arg(widths.join(QLatin1Char(',')))
        .arg(texts.join(QLatin1Char(',')))
        .arg(shown == tablePictureOf(item->tableData()) ? QStringLiteral("same") : QStringLiteral("differs"))
        .arg(digest(item->tableData()))
        .arg(looks(state));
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

QString point(const QPoint &global)
{
    return QStringLiteral("%1 %2").arg(global.x()).arg(global.y());
}

QPoint cellAt(OvTableView *view, int row, int column)
{
    return view->viewport()->mapToGlobal(view->visualRect(view->model()->index(row, column)).center());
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

QAction *menuAction(OvTableView *view, const char *label)
{
    return qobject_cast<QAction *>(view->contextMenu()->itemObject(OvTableView::tr(label)));
}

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

QWidget *shownTop(const std::function<bool(QWidget *)> &is)
{
    for (QWidget *top : QApplication::topLevelWidgets())
        if (top->isVisible() && is(top))
            return top;
    return nullptr;
}

bool isFileDialog(QWidget *top)
{
    return qobject_cast<QFileDialog *>(top) != nullptr;
}

bool isPreview(QWidget *top)
{
    return qobject_cast<QDialog *>(top) && top->findChild<OvImageViewer *>() != nullptr;
}

// Clicks into a field of the window and types the text over what it holds,
// then Return.
void typeOver(QLineEdit *edit, const QString &text)
{
    clickOn(edit);
    xdo({"key", "ctrl+a"});
    xdo({"type", "--delay", "10", text});
    xdo({"key", "Return"});
}

// Opens the window with the click, types into its first visible field that
// `field` accepts, and waits until it closed.
void addTypedWindowSteps(Steps &steps, const std::function<void()> &open, const std::function<bool(QWidget *)> &is,
                         const std::function<bool(QLineEdit *)> &field, const QString &text)
{
    steps.addAction(open);
    steps.add([=] {
        QWidget *window = shownTop(is);
        if (!window || !window->windowHandle() || !window->windowHandle()->isExposed())
            return false;
        for (QLineEdit *edit : window->findChildren<QLineEdit *>()) {
            if (edit->isVisible() && field(edit)) {
                typeOver(edit, text);
                return true;
            }
        }
        return false;
    });
    steps.add([=] { return shownTop(is) == nullptr; });
}

// The colour button's "..." clicked; the colour dialog answers as the
// operator would (the chooser the scene installs, one colour a click).
void addColourSteps(Steps &steps, OvTableForm *form, const char *button)
{
    auto *colour = form->findChild<OvColorButton *>(QString::fromLatin1(button));
    steps.addAction([=] { clickOn(colour->chooseButton()); });
    addPauseStep(steps, 2);
}

// A path typed into the file dialog of the form's load or save button.
void addFileSteps(Steps &steps, OvTableForm *form, const char *button, const QString &path)
{
    auto *push = form->findChild<QPushButton *>(QString::fromLatin1(button));
    addTypedWindowSteps(
        steps, [=] { clickOn(push); }, isFileDialog,
        [](QLineEdit *edit) { return edit->objectName() == QLatin1String("fileNameEdit"); }, path);
}

// The preview of the table, shot and closed with its Ok.
void addPreviewSteps(Steps &steps, OvTableForm *form, const QString &shot)
{
    steps.addAction([=] { clickOn(form->findChild<QPushButton *>(QStringLiteral("scan"))); });
    steps.add([=] {
        QWidget *preview = shownTop(isPreview);
        if (!preview || !preview->windowHandle() || !preview->windowHandle()->isExposed())
            return false;
        shoot(preview, shot);
        if (QAbstractButton *ok = dialogButton(preview, {"确认", "OK", "Ok", "Confirm"}))
            clickOn(ok);
        return true;
    });
    steps.add([] { return shownTop(isPreview) == nullptr; });
}

// Puts bytes on the desktop's clipboard as one target, served by xclip
// (which then owns the clipboard until another program takes it).
void putOnClipboard(const QString &target, const QByteArray &bytes, const QString &file)
{
    save(file, bytes);
    QProcess::startDetached(QStringLiteral("xclip"), {"-selection", "clipboard", "-t", target, "-i", file});
}

// Ctrl+V at the cell of what another program put on the clipboard.
void addPasteSteps(Steps &steps, OvTableView *view, int row, const QString &target, const QByteArray &bytes,
                   const QString &file)
{
    steps.addAction([=] { putOnClipboard(target, bytes, file); });
    addPauseStep(steps, 4);
    steps.addAction([=] {
        clickAt(cellAt(view, row, 0));
        xdo({"key", "ctrl+v"});
    });
    addPauseStep(steps, 4);
    // The table's own copy takes the clipboard back, and xclip ends.
    steps.addAction([] { xdo({"key", "ctrl+c"}); });
}

// The editor's controls: a cell made bold red on blue, a 2 x 2 block
// merged, the table saved to a file, changed, and the file loaded again.
void addFormSteps(Steps &steps, QWidget *dialog, const QString &prefix)
{
    auto *form = dialog->findChild<OvTableForm *>();
    OvTableView *view = form ? form->tableView() : nullptr;
    if (!view)
        return;
    addSettledStep(steps, dialog);
    steps.addAction([=] { typeRow(view, 0, {"bold"}); });
    steps.addAction([=] { clickAt(cellAt(view, 0, 0)); });
    steps.addAction([=] { clickOn(form->findChild<QAbstractButton *>(QStringLiteral("bold"))); });
    addColourSteps(steps, form, "fontColor");
    addColourSteps(steps, form, "backColor");
    steps.addAction([=] { selectCells(view, 1, 1, 2, 2); });
    steps.addAction([=] { clickOn(form->findChild<QPushButton *>(QStringLiteral("merge"))); });
    const QString file = prefix + QStringLiteral("-saved.ovmdtf");
    steps.addAction([=] { QFile::remove(file); });
    addFileSteps(steps, form, "save", file);
    steps.addAction([=] { typeRow(view, 4, {"later"}); });
    addFileSteps(steps, form, "load", file);
    addPreviewSteps(steps, form, prefix + QStringLiteral("-preview.png"));
    steps.addAction([=] { shoot(dialog, prefix + QStringLiteral("-form.png")); });
    addOkStep(steps, dialog, true);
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
    addPreviewSteps(steps, form, prefix + QStringLiteral("-preview.png"));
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
    addPasteSteps(steps, view, 5, QStringLiteral("text/html"),
                  "<html><body><table><tr><td>h1</td><td>h2</td></tr></table></body></html>",
                  prefix + QStringLiteral("-put.html"));
    addPasteSteps(steps, view, 7, QStringLiteral("text/plain"), "t1\tt2\nt3\tt4\n", prefix + QStringLiteral("-put.txt"));
    addPreviewSteps(steps, form, prefix + QStringLiteral("-preview.png"));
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
    auto colours = std::make_shared<QList<QColor>>(QList<QColor>{QColor(255, 0, 0), QColor(0, 0, 255)});
    if (mode == QLatin1String("form")) {
        OvColourChoice::setChooser([colours](QColor &colour) {
            if (colours->isEmpty())
                return false;
            colour = colours->takeFirst();
            return true;
        });
    }
    const bool operated = runDialog([shown] { shown->openSettings(); },
                                    // The dialog itself, not the main window that parents it.
                                    [](QWidget *top) {
                                        return qobject_cast<QDialog *>(top) && top->findChild<OvTableForm *>();
                                    },
                                    [&](Steps &steps, QWidget *dialog) {
                                        if (mode == QLatin1String("look"))
                                            addLookingSteps(steps, dialog, prefix);
                                        else if (mode == QLatin1String("form"))
                                            addFormSteps(steps, dialog, prefix);
                                        else
                                            addOperatorSteps(steps, dialog, prefix, mode != QLatin1String("cancel"));
                                    });
    OvColourChoice::setChooser(nullptr);
    return QStringLiteral("operated=%1 changed=%2 ").arg(operated ? 1 : 0)
               .arg(before != sceneItem->tableData() ? 1 : 0) +
           describe(sceneItem);
}

// The item on a program of the work page's stage, played by the real core.
QString place()
{
    QString why;
    placed.file = placeOnStage(sceneItem.data(), QStringLiteral("Table"), &why);
    return placed.file ? QStringLiteral("playing=1") : why;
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
    const bool captured = captureFrame(placed.file, expected.size(), path);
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
