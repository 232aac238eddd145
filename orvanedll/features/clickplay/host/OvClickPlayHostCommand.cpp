// The test host's steps on the display station's click-to-play kiosk, worked
// as a manager and a visitor would, with the display's pointer and keys: the
// settings dialog opened from the display page's menu ("点播设置"), a grid
// set up cell by cell through the add-file form and its file choosers,
// exported and imported as an ".ovdt" file; a double click on the simulated
// monitor bringing the page; a touch on a cover playing its media in the
// preview player and Back returning; the manager button leaving the page.
// A clip placed on the station's output plays meanwhile, so a scene can hear
// that the page silences it. Pictures of the page come from the screen.
//   "window"                      "ok" once the main window and the page exist
//   "until"   "<file>|<ms>"       waits for the file ("found", "timed out")
//   "output"                      adds a simulated output window
//   "clip"    "<path>"            plays the clip on the output's stage
//   "setup"   "<rows>|<cols>|<cover>,<cover>...|<media>"
//                                 one file a cell, row by row; save and exit
//   "export"  "<path>"            exports, then exits; the message shown
//   "import"  "<path>"            imports, then saves and exits
//   "monitor"                     double click on the simulated monitor
//   "grid"    "<picture>"         the page's grid, and the page's picture
//   "touch"   "<row>|<col>|<picture>"  plays the cell, pictured playing
//   "back"                        the player's Back
//   "leave"                       the manager button
//   "state"                       which view is in front, and the mute key
//   "shots"   "<folder>"          pictures of the dialog, the add-file form,
//                                 the page and the password prompt there
//   "quit"                        closes the main window
#include "features/clickplay/OvClickPlayItemWidget.h"
#include "features/clickplay/OvDemandAddFileFrm.h"
#include "features/clickplay/OvDemandDataHandleButton.h"
#include "features/clickplay/OvDemandSettingDlg.h"
#include "features/clickplay/OvDemandStore.h"
#include "features/clickplay/OvMediaClickPlayPage.h"

#include "displays/OvHostOutputWindow.h"
#include "media/E_MediaType.h"
#include "media/OvFileMediaItem.h"
#include "programs/OvProgramFileItem.h"
#include "programs/OvProgramFileKinds.h"
#include "programs/OvProgramItem.h"
#include "programs/OvProgramLayerItem.h"
#include "programs/OvProgramManager.h"
#include "programs/OvProgramSingleFile.h"
#include "shell/OvHostCommandAnswer.h"
#include "shell/OvHostCommandWait.h"
#include "shell/OvHostModalDialog.h"
#include "shell/OvMainWindowAccess.h"
#include "shell/OvWindowServices.h"
#include "shell/st_MonitorInfoStru.h"
#include "stage/OvPointRectGeometry.h"
#include "stage/OvStageItem.h"
#include "stage/OvStageManager.h"
#include "stage/OvVideoPlayerBinding.h"

#include "dialogs/OvTipDlgAIO.h"
#include "ovconfig/OvConfiger.h"
#include "preview/OvAVPlayerCtrlPanel.h"
#include "safeobject/OvGuid.h"
#include "widgets/OvToolButton.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QTimer>
#include <QWindow>

#include <memory>

namespace ClickPlayHostSteps {

QWidget *displayPage()
{
    QMainWindow *window = OvMainWindowAccess::current();
    return window ? window->findChild<QWidget *>(QStringLiteral("DisplayPage")) : nullptr;
}

OvMediaClickPlayPage *page()
{
    QWidget *display = displayPage();
    return display ? display->findChild<OvMediaClickPlayPage *>() : nullptr;
}

bool typeText(const QString &text)
{
    const bool typed = runPointerTool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("8"), text});
    turnHostEventsFor(100);
    return typed;
}

// The shown modal window, once it is exposed and active.
QWidget *activeModal()
{
    QWidget *modal = QApplication::activeModalWidget();
    if (!modal || !modal->windowHandle() || !modal->windowHandle()->isExposed() || QApplication::activeWindow() != modal)
        return nullptr;
    return modal;
}

// Arms a check that runs `drive` inside the modal loop of the next window
// that `match` finds its widget in (the click that opens the window runs
// that loop in the caller's stack). The flag says whether it ran.
std::shared_ptr<bool> whenModal(const std::function<QWidget *(QWidget *modal)> &match,
                                const std::function<void(QWidget *found)> &drive)
{
    auto ran = std::make_shared<bool>(false);
    auto *poll = new QTimer(qApp);
    QObject::connect(poll, &QTimer::timeout, [poll, match, drive, ran] {
        QWidget *modal = activeModal();
        QWidget *found = modal ? match(modal) : nullptr;
        if (!found)
            return;
        poll->stop();
        poll->deleteLater();
        turnHostEventsFor(300);
        drive(found);
        *ran = true;
    });
    poll->start(100);
    return ran;
}

template <class Body>
std::function<QWidget *(QWidget *)> holding()
{
    return [](QWidget *modal) -> QWidget * { return modal->findChild<Body *>(); };
}

// Clicks the widget that opens a modal window and waits until that window
// was driven and has closed again.
bool openAndDrive(QWidget *opener, const std::function<QWidget *(QWidget *)> &match,
                  const std::function<void(QWidget *)> &drive)
{
    const auto ran = whenModal(match, drive);
    hostClickOn(opener);
    return waitForHostState([&] { return *ran && !(activeModal() && match(activeModal())); }, 60000);
}

QWidget *isChooser(QWidget *modal)
{
    return qobject_cast<QFileDialog *>(modal);
}

// The open chooser takes the path typed into its name field.
void typeInto(QWidget *chooser, const QString &path)
{
    hostClickOn(chooser->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")));
    hostPressKeys(QStringLiteral("ctrl+a"));
    typeText(path);
    hostPressKeys(QStringLiteral("Return"));
}

bool chooseThrough(QWidget *button, const QString &path)
{
    return openAndDrive(button, isChooser, [path](QWidget *chooser) { typeInto(chooser, path); });
}

// The text of the touch message box the button brings, answered with OK.
QString messageThrough(QWidget *button)
{
    QString text;
    openAndDrive(button, holding<OvTipDlgAIO>(), [&text](QWidget *box) {
        QStringList lines;
        for (QLabel *label : box->findChildren<QLabel *>())
            if (!label->text().isEmpty() && label->pixmap(Qt::ReturnByValue).isNull())
                lines << label->text();
        text = lines.join(QLatin1Char('|'));
        hostClickOn(hostFrameButton(box->window(), OvFrameDialog::Ok));
    });
    return text;
}

// The settings dialog from the display page's menu; `drive` runs inside it
// and ends it with one of its buttons.
QString withSettingsDialog(const std::function<QString(OvDemandSettingDlg *)> &drive)
{
    QWidget *display = displayPage();
    QMainWindow *window = OvMainWindowAccess::current();
    if (!display || !window)
        return QStringLiteral("no display page");
    window->raise();
    window->activateWindow();
    waitForHostState([window] { return QApplication::activeWindow() == window; }, 30000);
    // The scene answers the dialog and its boxes itself.
    qApp->setProperty("ovSceneDrivesDialogs", true);
    QString answer = QStringLiteral("no dialog");
    const auto ran = whenModal(holding<OvDemandSettingDlg>(), [&](QWidget *body) {
        answer = drive(static_cast<OvDemandSettingDlg *>(body));
    });
    // The menu is a popup of its own loop: its entry is clicked once it shows.
    QPointer<QTimer> menuPoll = new QTimer(qApp);
    QObject::connect(menuPoll, &QTimer::timeout, [menuPoll] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu || !menu->isVisible() || !menu->windowHandle() || !menu->windowHandle()->isExposed()
            || menu->actions().size() < 2)
            return;
        menuPoll->stop();
        menuPoll->deleteLater();
        hostClickAt(menu->mapToGlobal(menu->actionGeometry(menu->actions().at(1)).center()));
    });
    menuPoll->start(100);
    // A loaded machine may let the first click go before the page takes it.
    for (int attempt = 0; attempt < 5 && !*ran && !activeModal(); ++attempt) {
        runPointerTool({QStringLiteral("mousemove"), QString::number(display->mapToGlobal(QPoint(40, 40)).x()),
                        QString::number(display->mapToGlobal(QPoint(40, 40)).y())});
        runPointerTool({QStringLiteral("click"), QStringLiteral("3")});
        waitForHostState([&] { return *ran || activeModal(); }, 5000);
    }
    waitForHostState([&] { return *ran && !(activeModal() && activeModal()->findChild<OvDemandSettingDlg *>()); }, 120000);
    if (menuPoll)
        menuPoll->deleteLater();
    qApp->setProperty("ovSceneDrivesDialogs", false);
    return answer;
}

QPushButton *valueButton(OvDemandDataHandleButton *value, const char *name)
{
    return value->findChild<QPushButton *>(QLatin1String(name));
}

void clickGridCell(OvDemandSettingDlg *dialog, int row, int col)
{
    QTableWidget *grid = dialog->tblLayout;
    hostClickAt(grid->viewport()->mapToGlobal(grid->visualRect(grid->model()->index(row, col)).center()));
}

// The stored grid: "rows=<r> cols=<c> cells=<key>:<cover file names>;...".
QString storedGrid()
{
    const OvDemandData data = OvDemandStore::load();
    QStringList cells;
    for (auto it = data.layoutCellData.cbegin(); it != data.layoutCellData.cend(); ++it) {
        QStringList covers;
        for (const OvDemandFileItem &file : it->files)
            covers << QFileInfo(file.thumbPath).fileName();
        cells << it.key() + QLatin1Char(':') + covers.join(QLatin1Char(','));
    }
    return QStringLiteral("rows=%1 cols=%2 cells=%3").arg(data.layoutRow).arg(data.layoutCol).arg(cells.join(QLatin1Char(';')));
}

// Rows and columns through the value buttons' plus and minus (one up and
// back down first, as a manager tries them), then one file a cell.
QString setUp(OvDemandSettingDlg *dialog, int rows, int cols, const QStringList &covers, const QString &media)
{
    for (OvDemandDataHandleButton *value : {dialog->frmBtnRow, dialog->frmBtnCol}) {
        hostClickOn(valueButton(value, "btnIncrese"));
        hostClickOn(valueButton(value, "btnReduce"));
    }
    for (int step = 0; step < 9 && dialog->record().layoutRow != rows; ++step)
        hostClickOn(valueButton(dialog->frmBtnRow, dialog->record().layoutRow < rows ? "btnIncrese" : "btnReduce"));
    for (int step = 0; step < 9 && dialog->record().layoutCol != cols; ++step)
        hostClickOn(valueButton(dialog->frmBtnCol, dialog->record().layoutCol < cols ? "btnIncrese" : "btnReduce"));
    for (int cell = 0; cell < rows * cols && cell < covers.size(); ++cell) {
        clickGridCell(dialog, cell / cols, cell % cols);
        const QString cover = covers[cell];
        openAndDrive(dialog->btnAddFile, holding<OvDemandAddFileFrm>(), [&](QWidget *found) {
            auto *form = static_cast<OvDemandAddFileFrm *>(found);
            chooseThrough(form->btnMediaBrowse, media);
            chooseThrough(form->btnThumbBrowse, cover);
            hostClickOn(form->btnOK);
        });
    }
    hostClickOn(dialog->btnSaveExit);
    return QString();
}

QString setUpStep(const QString &argument)
{
    const QStringList parts = argument.split(QLatin1Char('|'));
    if (parts.size() != 4)
        return QStringLiteral("bad argument");
    withSettingsDialog([&](OvDemandSettingDlg *dialog) {
        return setUp(dialog, parts[0].toInt(), parts[1].toInt(), parts[2].split(QLatin1Char(',')), parts[3]);
    });
    return storedGrid();
}

QString exportStep(const QString &path)
{
    return withSettingsDialog([&](OvDemandSettingDlg *dialog) {
        const auto ran = whenModal(isChooser, [path](QWidget *chooser) { typeInto(chooser, path); });
        // The chooser and then the box: the box's watch runs after the
        // chooser has closed.
        const QString shown = messageThrough(dialog->btnExport);
        hostClickOn(dialog->btnExit);
        return (*ran ? QString() : QStringLiteral("no chooser ")) + shown;
    });
}

QString importStep(const QString &path)
{
    QString shown;
    withSettingsDialog([&](OvDemandSettingDlg *dialog) {
        const auto ran = whenModal(isChooser, [path](QWidget *chooser) { typeInto(chooser, path); });
        shown = messageThrough(dialog->btnImport);
        if (!*ran)
            shown.prepend(QStringLiteral("no chooser "));
        hostClickOn(dialog->btnSaveExit);
        return QString();
    });
    return shown + QLatin1Char(' ') + storedGrid();
}

// One simulated output window, bound to no display.
QString addOutput()
{
    addHostOutputWindow();
    const auto monitors = OvWindowServices::shared().analogMonitors;
    return QStringLiteral("monitors=%1").arg(monitors ? monitors().size() : 0);
}

// What the clip step placed; it lives until the process ends.
struct Placed
{
    std::unique_ptr<OvFileMediaItem> media;
    OvProgramItem *program = nullptr;
    OvProgramFileItem *file = nullptr;
};

Placed &placed()
{
    static Placed *scene = nullptr;
    if (!scene) {
        scene = new Placed;
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, [] {
            if (scene->program && OvProgramManager::existing())
                OvProgramManager::existing()->removeProgram(scene->program);
            delete scene;
            scene = new Placed;
        });
    }
    return *scene;
}

QString playOnOutput(const QString &path)
{
    // The display station has no editing area to choose a stage: the real
    // one, which its outputs show.
    OvStageItem *stage = OvStageManager::instance()->currentStage();
    if (!stage)
        stage = OvStageManager::instance()->stages([](OvStageItem *s) { return s->isReal(); }).value(0);
    IVideoPlayerCOM *core = OvVideoPlayerLoader::instance() ? OvVideoPlayerLoader::instance()->player() : nullptr;
    if (!stage || !core)
        return QStringLiteral("no stage");
    Placed &scene = placed();
    scene.media = std::make_unique<OvFileMediaItem>(MT_Video, createGuid(), path);
    scene.media->initialize();
    scene.program = OvProgramManager::instance()->createProgram(
        OvProgramItem::makeProgramPack(createGuid(), QStringLiteral("Output clip"), {}));
    if (!scene.program || !scene.program->createProgCoreObj(core))
        return QStringLiteral("no program");
    scene.program->open(stage, true);
    OvProgramLayerItem *layer = scene.program->addLayer(createGuid(), QStringLiteral("Layer"), 0).get();
    st_ProgramFileInfoStru record = OvProgramSingleFile::newRecord(createGuid(), scene.media.get());
    record.position = OvPointRectGeometry::rectAt(0, 0, 800, 450);
    auto file = OvProgramFileKinds::makeFile(record, scene.media.get(), nullptr);
    if (!scene.program->addProgFile(layer, file, true))
        return QStringLiteral("not placed");
    scene.file = file.get();
    scene.program->play(0);
    OvProgramFileItem *shown = scene.file;
    const bool playing = waitForHostState([shown] { return shown->playState() == OvProgramFileItem::Playing; }, 20000);
    return playing ? QStringLiteral("playing") : QStringLiteral("not playing");
}

QString doubleClickMonitor()
{
    const auto monitors = OvWindowServices::shared().analogMonitors;
    const QList<QWidget *> windows = monitors ? monitors() : QList<QWidget *>();
    OvMediaClickPlayPage *kiosk = page();
    if (windows.isEmpty() || !windows.first() || !kiosk)
        return QStringLiteral("no monitor");
    QWidget *monitor = windows.first();
    monitor->window()->raise();
    turnHostEventsFor(300);
    const QPoint centre = monitor->mapToGlobal(monitor->rect().center());
    for (int attempt = 0; attempt < 3 && !kiosk->isVisible(); ++attempt) {
        runPointerTool({QStringLiteral("mousemove"), QString::number(centre.x()), QString::number(centre.y())});
        runPointerTool({QStringLiteral("click"), QStringLiteral("--repeat"), QStringLiteral("2"),
                        QStringLiteral("--delay"), QStringLiteral("80"), QStringLiteral("1")});
        waitForHostState([kiosk] { return kiosk->isVisible(); }, 5000);
    }
    QMainWindow *window = OvMainWindowAccess::current();
    window->raise();
    window->activateWindow();
    turnHostEventsFor(800);
    return kiosk->isVisible() ? QStringLiteral("page shown") : QStringLiteral("page hidden");
}

bool savePage(const QString &file)
{
    OvMediaClickPlayPage *kiosk = page();
    const QRect area(kiosk->mapToGlobal(QPoint(0, 0)), kiosk->size());
    return kiosk->screen()->grabWindow(0).copy(area).save(file);
}

// "<rows>x<cols> <row>-<col>@<x>,<y>;..." with each cell's centre in the
// page's picture, and whether the picture was saved.
QString gridStep(const QString &file)
{
    OvMediaClickPlayPage *kiosk = page();
    if (!kiosk || !kiosk->isVisible())
        return QStringLiteral("no page");
    turnHostEventsFor(1500);
    QStringList places;
    int rows = 0;
    int cols = 0;
    for (OvClickPlayItemWidget *cell : kiosk->cells()) {
        const int r = cell->property("gridRow").toInt();
        const int c = cell->property("gridCol").toInt();
        rows = qMax(rows, r + 1);
        cols = qMax(cols, c + 1);
        const QPoint centre = cell->mapTo(kiosk, cell->rect().center());
        places << QStringLiteral("%1-%2@%3,%4").arg(r).arg(c).arg(centre.x()).arg(centre.y());
    }
    places.sort();
    return QStringLiteral("%1x%2 %3 %4")
        .arg(rows)
        .arg(cols)
        .arg(places.join(QLatin1Char(';')))
        .arg(savePage(file) ? QStringLiteral("saved") : QStringLiteral("not saved"));
}

QString touchStep(const QString &argument)
{
    const QStringList parts = argument.split(QLatin1Char('|'));
    OvMediaClickPlayPage *kiosk = page();
    OvClickPlayItemWidget *cell = kiosk && parts.size() == 3 ? kiosk->cellAt(parts[0].toInt(), parts[1].toInt()) : nullptr;
    if (!cell)
        return QStringLiteral("no cell");
    hostClickOn(cell);
    OvUILIB::OvAVPlayerWidget *player = kiosk->player();
    const bool playing = waitForHostState([player] {
        return player->isVisible() && player->mediaPlayer()->state() == OvMpvPlayer::PlayingState
               && !player->mediaPlayer()->isOpening();
    }, 30000);
    turnHostEventsFor(1500);
    const bool saved = savePage(parts[2]);
    return QStringLiteral("playing=%1 media=%2 buttons=%3 %4")
        .arg(playing ? 1 : 0)
        .arg(QFileInfo(player->mediaPlayer()->file()).fileName())
        .arg(kiosk->managerButton()->isVisible() ? QStringLiteral("shown") : QStringLiteral("hidden"))
        .arg(saved ? QStringLiteral("saved") : QStringLiteral("not saved"));
}

QString state()
{
    OvMediaClickPlayPage *kiosk = page();
    if (!kiosk)
        return QStringLiteral("no page");
    const bool playing = kiosk->player()->isVisible();
    return QStringLiteral("page=%1 player=%2 buttons=%3 visibleKey=%4")
        .arg(kiosk->isVisible() ? QStringLiteral("shown") : QStringLiteral("hidden"))
        .arg(playing ? QStringLiteral("shown") : QStringLiteral("hidden"))
        .arg(kiosk->managerButton()->isVisible() ? QStringLiteral("shown") : QStringLiteral("hidden"))
        .arg(OvConfiger::instance()->getConfigBool(QStringLiteral("RT_VisibleClickPlayPage")) ? 1 : 0);
}

// A press on the video slides the control bar up; its Back is clicked.
QString backStep()
{
    OvMediaClickPlayPage *kiosk = page();
    if (!kiosk)
        return QStringLiteral("no page");
    OvUILIB::OvAVPlayerWidget *player = kiosk->player();
    for (int attempt = 0; attempt < 3 && player->isVisible(); ++attempt) {
        hostClickOn(player);
        turnHostEventsFor(700);
        hostClickOn(player->controlBar()->backButton());
        waitForHostState([player] { return !player->isVisible(); }, 5000);
    }
    turnHostEventsFor(300);
    return state();
}

QString leaveStep()
{
    OvMediaClickPlayPage *kiosk = page();
    if (!kiosk)
        return QStringLiteral("no page");
    hostClickOn(kiosk->managerButton());
    waitForHostState([kiosk] { return !kiosk->isVisible(); }, 10000);
    return state();
}

bool saveWindow(QWidget *window, const QString &file)
{
    return window->screen()->grabWindow(0).copy(window->frameGeometry()).save(file);
}

// The dialog and the add-file form pictured; a manager password typed and
// saved, so that the manager button then brings the prompt, pictured too.
QString shotsStep(const QString &folder)
{
    QStringList saved;
    const auto keep = [&saved, &folder](QWidget *window, const char *name) {
        if (saveWindow(window, QStringLiteral("%1/%2.png").arg(folder, QLatin1String(name))))
            saved << QLatin1String(name);
    };
    withSettingsDialog([&](OvDemandSettingDlg *dialog) {
        keep(dialog->window(), "dialog");
        clickGridCell(dialog, 0, 0);
        openAndDrive(dialog->btnAddFile, holding<OvDemandAddFileFrm>(), [&](QWidget *form) {
            keep(form->window(), "addfile");
            hostClickOn(static_cast<OvDemandAddFileFrm *>(form)->btnCancel);
        });
        hostClickOn(dialog->edtMgrPwd);
        typeText(QStringLiteral("kiosk"));
        keep(dialog->window(), "dialog-cell");
        hostClickOn(dialog->btnSaveExit);
        return QString();
    });
    OvMediaClickPlayPage *kiosk = page();
    if (doubleClickMonitor() == QLatin1String("page shown")) {
        turnHostEventsFor(1000);
        keep(kiosk->window(), "page");
        hostClickOn(kiosk->managerButton());
        waitForHostState([kiosk] { return kiosk->prompt() && kiosk->prompt()->isVisible(); }, 5000);
        turnHostEventsFor(300);
        if (kiosk->prompt()) {
            hostClickOn(kiosk->prompt()->passwordField());
            typeText(QStringLiteral("wrong"));
            hostClickOn(kiosk->prompt()->findChild<QPushButton *>());
            turnHostEventsFor(300);
            keep(kiosk->window(), "prompt");
        }
    }
    return QStringLiteral("saved=%1").arg(saved.join(QLatin1Char(',')));
}

// The window, its kiosk page and the stages the outputs show (the host
// prepares them once the window is made).
QString windowReady()
{
    const bool ready = OvMainWindowAccess::current() && OvMainWindowAccess::isInitialized() && page()
                       && !OvStageManager::instance()->stages([](OvStageItem *s) { return s->isReal(); }).isEmpty();
    return ready ? QStringLiteral("ok") : QStringLiteral("waiting");
}

QString run(const QString &command, const QString &argument, bool *known)
{
    *known = true;
    if (command == QLatin1String("window"))
        return windowReady();
    if (command == QLatin1String("until"))
        return waitForHostFile(argument);
    if (command == QLatin1String("output"))
        return addOutput();
    if (command == QLatin1String("clip"))
        return playOnOutput(argument);
    if (command == QLatin1String("setup"))
        return setUpStep(argument);
    if (command == QLatin1String("export"))
        return exportStep(argument);
    if (command == QLatin1String("import"))
        return importStep(argument);
    if (command == QLatin1String("monitor"))
        return doubleClickMonitor();
    if (command == QLatin1String("grid"))
        return gridStep(argument);
    if (command == QLatin1String("touch"))
        return touchStep(argument);
    if (command == QLatin1String("back"))
        return backStep();
    if (command == QLatin1String("leave"))
        return leaveStep();
    if (command == QLatin1String("state"))
        return state();
    if (command == QLatin1String("shots"))
        return shotsStep(argument);
    if (command == QLatin1String("quit")) {
        if (QMainWindow *window = OvMainWindowAccess::current())
            QTimer::singleShot(0, window, [window] { window->close(); });
        return QStringLiteral("closing");
    }
    *known = false;
    return QString();
}

} // namespace ClickPlayHostSteps

extern "C" __attribute__((visibility("default"))) int OvClickPlayHostCommand(const char *command, const char *argument,
                                                                             char *answer, int answerSize)
{
    return answerHostSteps(ClickPlayHostSteps::run, command, argument, answer, answerSize);
}
