// The test host's steps on the background-audio panel: folders dropped on
// the list, entries played from the list, a key set in the entry dialog and
// pressed on the display, the progress slider released at a place, the
// volume and mute, the file location shown, the project saved and opened
// again, and pictures of the panel, its menus and dialogs.
#include "features/audio/play/OvAudioPlayItemSetDlg.h"
#include "features/audio/play/OvAudioPlayItemsSetDlg.h"
#include "features/audio/play/OvAudioPlayListView.h"
#include "features/audio/play/OvAudioPlayWidget.h"
#include "ui/mainwindow/OvSlider.h"

#include "project/OvProjectManager.h"
#include "shell/OvHostCommandAnswer.h"
#include "shell/OvHostModalDialog.h"
#include "shell/OvMainWindowAccess.h"

#include "widgets/OvToolButton.h"

#include <QAction>
#include <QApplication>
#include <QDragEnterEvent>
#include <QFile>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMimeData>
#include <QScreen>
#include <QTimer>
#include <QUrl>

namespace AudioPlayHostSteps {

OvAudioPlayWidget *panel()
{
    for (QWidget *top : QApplication::topLevelWidgets())
        if (auto *found = top->findChild<OvAudioPlayWidget *>())
            return found;
    return nullptr;
}

// The host answers other dialogs by itself; these steps drive theirs.
template <class Body>
QString driveOwnDialog(const std::function<void()> &open, const std::function<QString(Body *)> &drive)
{
    qApp->setProperty("ovSceneDrivesDialogs", true);
    const QString answer = driveHostDialog<Body>(open, drive);
    qApp->setProperty("ovSceneDrivesDialogs", false);
    return answer;
}

OvCoreAudioPlayManager *manager()
{
    return OvCoreAudioPlayManager::instance();
}

QString stateText()
{
    OvCoreAudioPlayManager *m = manager();
    return QStringLiteral("rows=%1 playing=%2 state=%3 position=%4 duration=%5 volume=%6 mute=%7")
        .arg(m->playList().size())
        .arg(m->playingIndex())
        .arg(int(m->playState()))
        .arg(m->player()->position())
        .arg(m->duration())
        .arg(m->globalVolume())
        .arg(m->globalMute() ? 1 : 0);
}

// A drop of the paths from outside the program, as the file manager's.
QString dropPaths(OvAudioPlayWidget *shown, const QString &argument)
{
    QMimeData mime;
    QList<QUrl> urls;
    for (const QString &path : argument.split(QLatin1Char(';')))
        urls << QUrl::fromLocalFile(path);
    mime.setUrls(urls);
    QWidget *target = shown->listView->viewport();
    const QPoint at = target->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    QDragMoveEvent move(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &move);
    QDropEvent drop(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    turnHostEventsFor(100);
    QStringList names;
    for (const AudioPlayItem__ &item : manager()->playList())
        names << item.name;
    return QStringLiteral("rows=%1 names=%2").arg(names.size()).arg(names.join(QLatin1Char(',')));
}

void selectRow(OvAudioPlayWidget *shown, int row)
{
    shown->listView->setCurrentIndex(shown->listView->model()->index(row, 0));
}

QString playRow(OvAudioPlayWidget *shown, int row)
{
    selectRow(shown, row);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(shown, &enter);
    turnHostEventsFor(100);
    return stateText();
}

// The key set through the entry's settings dialog.
QString setKey(OvAudioPlayWidget *shown, const QString &argument)
{
    selectRow(shown, argument.section(QLatin1Char('|'), 0, 0).toInt());
    const QString key = argument.section(QLatin1Char('|'), 1);
    return driveOwnDialog<OvAudioPlayItemSetDlg>([shown] { shown->configAction->trigger(); },
                                                 [key](OvAudioPlayItemSetDlg *dialog) {
                                                     dialog->leShortCut->setText(key);
                                                     hostClickOn(hostFrameButton(dialog->window(), OvFrameDialog::Ok));
                                                     return QStringLiteral("key=%1").arg(dialog->getShortCut());
                                                 });
}

// The key pressed on the display with the main window in front.
QString pressKey(const QString &key)
{
    if (QMainWindow *window = OvMainWindowAccess::current()) {
        window->activateWindow();
        window->raise();
        if (OvAudioPlayWidget *shown = panel())
            shown->btnStop->setFocus();
    }
    turnHostEventsFor(200);
    hostPressKeys(key);
    waitForHostState([] { return manager()->playState() == OvAudioPlayer::PlayingState; }, 3000);
    return stateText();
}

QString seekTo(OvAudioPlayWidget *shown, int progress)
{
    shown->sdPlay->setSliderDown(true);
    shown->sdPlay->setSliderPosition(progress);
    shown->sdPlay->setSliderDown(false);
    turnHostEventsFor(50);
    return stateText();
}

QString grab(QWidget *widget, const QString &path)
{
    if (!widget)
        return QStringLiteral("nothing to picture");
    turnHostEventsFor(150);
    QScreen *screen = widget->screen();
    const QRect area(widget->mapToGlobal(QPoint(0, 0)), widget->size());
    const bool saved = screen && screen->grabWindow(0, area.x(), area.y(), area.width(), area.height()).save(path);
    return saved ? QStringLiteral("%1x%2").arg(area.width()).arg(area.height()) : QStringLiteral("not saved");
}

QString shootMenu(OvAudioPlayWidget *shown, QMenu *menu, const QString &path)
{
    QString size;
    QTimer::singleShot(300, menu, [menu, path, &size] {
        size = grab(menu, path);
        menu->close();
    });
    menu->exec(shown->listView->mapToGlobal(QPoint(40, 40)));
    return size;
}

template <class Body>
QString shootDialog(QAction *opening, const QString &path)
{
    return driveOwnDialog<Body>([opening] { opening->trigger(); },
                                 [path](Body *dialog) {
                                     const QString size = grab(dialog->window(), path);
                                     hostClickOn(hostFrameButton(dialog->window(), OvFrameDialog::Cancel));
                                     return size;
                                 });
}

QString shoot(OvAudioPlayWidget *shown, const QString &argument)
{
    const QString what = argument.section(QLatin1Char('|'), 0, 0);
    const QString path = argument.section(QLatin1Char('|'), 1);
    if (what == QLatin1String("panel"))
        return grab(shown, path);
    if (what == QLatin1String("listMenu")) {
        shown->listView->clearSelection();
        return shootMenu(shown, shown->menuFor(QPoint()), path);
    }
    if (what == QLatin1String("itemMenu")) {
        selectRow(shown, 0);
        shown->listView->selectionModel()->select(shown->listView->currentIndex(), QItemSelectionModel::ClearAndSelect);
        return shootMenu(shown, shown->menuFor(QPoint()), path);
    }
    if (what == QLatin1String("itemsMenu")) {
        shown->listView->selectAll();
        return shootMenu(shown, shown->menuFor(QPoint()), path);
    }
    if (what == QLatin1String("setDialog")) {
        selectRow(shown, 0);
        return shootDialog<OvAudioPlayItemSetDlg>(shown->configAction, path);
    }
    if (what == QLatin1String("batchDialog")) {
        shown->listView->selectAll();
        return shootDialog<OvAudioPlayItemsSetDlg>(shown->configItemsAction, path);
    }
    return QStringLiteral("no picture %1").arg(what);
}

// The panel's controls in the order Tab reaches them.
QString tabOrder(OvAudioPlayWidget *shown)
{
    QStringList names;
    shown->sdPlay->setFocus();
    QWidget *at = shown->sdPlay;
    for (int i = 0; i < 30 && at; ++i) {
        if (shown->isAncestorOf(at) && (at->focusPolicy() & Qt::TabFocus))
            names << at->objectName();
        at = at->nextInFocusChain();
        if (at == shown->sdPlay)
            break;
    }
    return names.join(QLatin1Char(','));
}

QString run(const QString &command, const QString &argument, bool *known)
{
    *known = true;
    OvAudioPlayWidget *shown = panel();
    if (command == QLatin1String("until"))
        return waitForHostFile(argument);
    if (command == QLatin1String("state"))
        return stateText();
    if (command == QLatin1String("press"))
        return pressKey(argument);
    if (command == QLatin1String("save"))
        return OvProjectManager::instance()->saveProject() ? OvProjectManager::instance()->projectPath()
                                                           : QStringLiteral("not saved");
    if (command == QLatin1String("open")) {
        // Without a path: the project open now, from its file.
        const QString path = argument.isEmpty() ? OvProjectManager::instance()->projectPath() : argument;
        const bool opened = OvProjectManager::instance()->openProjectFile(path);
        turnHostEventsFor(300);
        return opened ? stateText() : QStringLiteral("not opened");
    }
    if (command == QLatin1String("quit")) {
        if (QMainWindow *window = OvMainWindowAccess::current())
            QTimer::singleShot(0, window, [window] { window->close(); });
        return QStringLiteral("closing");
    }
    if (!shown)
        return QStringLiteral("no panel");
    if (command == QLatin1String("drop"))
        return dropPaths(shown, argument);
    if (command == QLatin1String("play"))
        return playRow(shown, argument.toInt());
    if (command == QLatin1String("key"))
        return setKey(shown, argument);
    if (command == QLatin1String("seek"))
        return seekTo(shown, argument.toInt());
    if (command == QLatin1String("volume")) {
        shown->sdVol->setValue(argument.toInt());
        return stateText();
    }
    if (command == QLatin1String("mute")) {
        shown->btnVol->click();
        return stateText();
    }
    if (command == QLatin1String("reveal")) {
        selectRow(shown, argument.toInt());
        shown->locationAction->trigger();
        return manager()->audioPlayItem(argument.toInt()).path;
    }
    if (command == QLatin1String("shot"))
        return shoot(shown, argument);
    if (command == QLatin1String("tab"))
        return tabOrder(shown);
    *known = false;
    return QString();
}

} // namespace AudioPlayHostSteps

extern "C" __attribute__((visibility("default"))) int OvAudioPlayHostCommand(const char *command, const char *argument,
                                                                             char *answer, int answerSize)
{
    return answerHostSteps(AudioPlayHostSteps::run, command, argument, answer, answerSize);
}
