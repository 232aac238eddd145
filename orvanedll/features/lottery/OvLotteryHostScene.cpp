#include "features/lottery/OvLotteryHostScene.h"

#include "features/lottery/OvLotteryControlWidget.h"
#include "features/lottery/OvLotteryWidget.h"

#include "commands/MediaAddGroup.h"
#include "library/OvMediaLibraryManager.h"
#include "media/OvLotteryMediaItem.h"
#include "media/OvMediaGroup.h"
#include "programs/OvProgramFileItem.h"
#include "ui/OvFreeLayoutItem.h"
#include "ui/OvFreeLayoutWidget.h"
#include "ui/medialibrary/OvGroupNaviItem.h"
#include "ui/medialibrary/OvGroupNaviWidget.h"
#include "ui/medialibrary/OvHostSceneSteps.h"
#include "ui/medialibrary/OvMediaDisplayWidget.h"
#include "ui/medialibrary/OvMediaLibWidget.h"
#include "ui/medialibrary/OvMediaLibWidgetUi.h"

#include "command/OvCommandManager.h"
#include "dialogs/OvTipDlg.h"
#include "msgbus/OvMsgEngine.h"
#include "safeobject/OvGuid.h"
#include "safeobject/OvSafeObject.h"
#include "shell/OvHostCommandWait.h"
#include "smallwidgets/OvTableWidget.h"
#include "widgets/OvToolButton.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScreen>
#include <QTime>
#include <QTimer>
#include <QWindow>

#include <algorithm>

namespace OvLotteryHostScene {

using namespace OvHostSceneSteps;

namespace {

// The program editor selects the file this message names on its canvas.
constexpr int showFileMessage = 1290;

QPointer<OvLotteryMediaItem> sceneDraw;
OvProgramFileItem *placedFile = nullptr;

// Another station's window may lie over this one on a shared display: the
// operator's clicks go to this one.
void raiseWindowOf(QWidget *widget)
{
    QWidget *window = widget->window();
    window->raise();
    window->activateWindow();
    if (window->windowHandle())
        xdo({"windowraise", QString::number(window->windowHandle()->winId())});
    turnHostEventsFor(500);
}

// The test host answers the dialogs no scene drives at once; this scene
// answers its questions and folder dialogs itself while it runs.
struct DrivingDialogs
{
    DrivingDialogs() { qApp->setProperty("ovSceneDrivesDialogs", true); }
    ~DrivingDialogs() { qApp->setProperty("ovSceneDrivesDialogs", false); }
};

// Progress on the error channel, so that a stuck walk says where it stands.
void mark(const char *step)
{
    qInfo("lottery scene: %s at %s", step, qPrintable(QTime::currentTime().toString(QStringLiteral("hh:mm:ss.zzz"))));
}

OvLotteryControlWidget *controlPanel()
{
    for (QWidget *top : QApplication::topLevelWidgets())
        if (auto *found = top->findChild<OvLotteryControlWidget *>())
            return found;
    return nullptr;
}

OvMediaDisplayWidget *displayOf(OvMediaLibWidget *panel)
{
    for (OvMediaDisplayWidget *widget : panel->findChildren<OvMediaDisplayWidget *>())
        if (sceneDraw && widget->mediaItem() == sceneDraw.data() && widget->isVisible())
            return widget;
    return nullptr;
}

// "lotteryadd=<guid>|<folder>": the draw of the folder's photos, with two
// prizes and the photos rolling in name order on every station.
QString addDraw(OvMediaLibWidget *panel, const QString &argument)
{
    const QString tab = QStringLiteral("抽奖场景");
    const QString tabId = createGuid();
    OvCMD::executeCommand(std::make_shared<CmdImpl::Media::AddGroup>(tabId, tab, 32, QString(), -1, false, true));
    auto *group = OvSafeObject::castGet<OvMediaGroup>(tabId);
    if (!group)
        return QStringLiteral("no library");
    sceneDraw = qobject_cast<OvLotteryMediaItem *>(
        OvMediaLibraryManager::library()->addLottery(group, QStringLiteral("年会抽奖"), argument.section(QLatin1Char('|'), 0, 0)));
    if (!sceneDraw)
        return QStringLiteral("no draw");
    st_LotterySetting setting;
    setting.name = QStringLiteral("年会抽奖");
    setting.folder = argument.section(QLatin1Char('|'), 1);
    setting.loadPersons(st_LotterySetting::pictureFiles(setting.folder));
    setting.prizes = {{QStringLiteral("一等奖"), 1, 0}, {QStringLiteral("二等奖"), 2, 0}};
    QVector<QString> order = setting.fileNames().toVector();
    std::sort(order.begin(), order.end());
    sceneDraw->applySetting(setting, order);
    // The master's tab of the same name reaches a backup too: this
    // station's own tab by its group.
    panel->form()->groupNavi->selectTabOf(group);
    const bool shown = waitForHostState([panel] { return displayOf(panel) != nullptr; }, 10000);
    QString answer = QStringLiteral("shown=%1 persons=%2").arg(shown ? 1 : 0).arg(sceneDraw->setting(false).persons.size());
    if (!shown) {
        int named = 0;
        for (OvGroupNaviItem *each : panel->form()->groupNavi->tabs())
            named += each->name() == tab ? 1 : 0;
        answer += QStringLiteral(" current=%1 named=%2").arg(panel->form()->groupNavi->currentGroupName()).arg(named);
    }
    return answer;
}

QString place()
{
    QString why;
    placedFile = placeOnStage(sceneDraw.data(), QStringLiteral("Lottery"), &why);
    return placedFile ? QStringLiteral("playing=1") : why;
}

template <class Widget>
Widget *control(QWidget *form, const char *name)
{
    return form ? form->findChild<Widget *>(QLatin1String(name)) : nullptr;
}

bool waitState(int state)
{
    return waitForHostState([state] { return sceneDraw && sceneDraw->state() == state; }, 15000);
}

// A framed dialog runs inside a plain dialog of its own: the window shown.
bool isQuestion(QWidget *top)
{
    return top->findChild<OvTipDlg *>(QString(), Qt::FindDirectChildrenOnly) != nullptr;
}

bool isFolderDialog(QWidget *top)
{
    return qobject_cast<QFileDialog *>(top) != nullptr;
}

QWidget *shownWindow(const std::function<bool(QWidget *)> &kind)
{
    for (QWidget *top : QApplication::topLevelWidgets())
        if (top->isVisible() && kind(top) && top->windowHandle() && top->windowHandle()->isExposed())
            return top;
    return nullptr;
}

// Clicks the trigger and turns the events until the window it opened has
// closed again.
void clickAndWaitClosed(QWidget *trigger, const std::function<bool(QWidget *)> &kind)
{
    // The window runs a loop of its own: a timer, which turns in that loop
    // too, notes that it showed.
    bool seen = false;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] { seen = seen || shownWindow(kind) != nullptr; });
    watch.start(50);
    clickOn(trigger);
    waitForHostState([&] { return seen && shownWindow(kind) == nullptr; }, 30000);
}

// A step that answers the question shown with the button.
void addAnswerStep(Steps &steps, const QStringList &button)
{
    steps.add([button] {
        QWidget *question = shownWindow(isQuestion);
        if (!question)
            return false;
        if (QAbstractButton *chosen = dialogButton(question, button))
            clickOn(chosen);
        return true;
    });
}

// A click that opens a modal question; the question is answered with the
// button and its text kept.
bool answerQuestion(QWidget *trigger, const QStringList &button, const QString &shot, QString *text)
{
    return runDialog([trigger] { clickAndWaitClosed(trigger, isQuestion); }, isQuestion,
        [=](Steps &steps, QWidget *dialog) {
            addSettledStep(steps, dialog);
            steps.addAction([=] {
                QStringList texts;
                for (QLabel *label : dialog->findChildren<QLabel *>())
                    texts << label->text();
                *text = texts.join(QLatin1Char(' ')).simplified();
                if (!shot.isEmpty())
                    shoot(dialog, shot);
            });
            addButtonStep(steps, dialog, button);
        });
}

QFileDialog *openFileDialog()
{
    return qobject_cast<QFileDialog *>(shownWindow(isFolderDialog));
}

// A step that types the folder into the open folder dialog and accepts it.
void addFolderSteps(Steps &steps, const QString &folder)
{
    steps.add([] { return openFileDialog() != nullptr; });
    addPauseStep(steps, 2);
    steps.addAction([folder] {
        QFileDialog *dialog = openFileDialog();
        if (auto *field = dialog ? dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")) : nullptr) {
            clickOn(field);
            xdo({"key", "ctrl+a"});
            xdo({"type", "--delay", "10", folder});
        }
    });
    addPauseStep(steps, 2);
    steps.addAction([] { xdo({"key", "Return"}); });
}

void pickAndStop(OvLotteryControlWidget *lottery, const QString &rollingShot, QString *stopText)
{
    auto *pick = control<QAbstractButton>(lottery, "pick");
    const int before = sceneDraw->records(true).size();
    // The first click on a window that was not active may only activate it.
    for (int tries = 0; tries < 3 && sceneDraw->state() == 0; ++tries) {
        clickOn(pick);
        waitForHostState([] { return sceneDraw && sceneDraw->state() != 0; }, 3000);
    }
    waitState(2);
    turnHostEventsFor(600);
    *stopText = pick->text();
    if (!rollingShot.isEmpty())
        lottery->grab().save(rollingShot);
    clickOn(pick);
    waitForHostState([before] { return sceneDraw && sceneDraw->state() == 0 && sceneDraw->records(true).size() > before; },
                     15000);
    turnHostEventsFor(600);
}

// Tab reaches an exclusive group of buttons through the one that had the
// focus last and the arrow keys move within it, as Qt leaves the others
// without Tab focus.
bool reachedInItsGroup(QWidget *widget)
{
    auto *button = qobject_cast<QAbstractButton *>(widget);
    QButtonGroup *group = button ? button->group() : nullptr;
    if (!group)
        return false;
    const QList<QAbstractButton *> buttons = group->buttons();
    return std::any_of(buttons.begin(), buttons.end(),
                       [](QAbstractButton *other) { return other->isVisible() && (other->focusPolicy() & Qt::TabFocus); });
}

// The interactive controls Tab never reaches.
QString untabbed(QWidget *form)
{
    QStringList names;
    for (QWidget *w : form->findChildren<QWidget *>()) {
        const bool isControl = qobject_cast<QAbstractButton *>(w) || qobject_cast<QComboBox *>(w)
            || qobject_cast<QLineEdit *>(w) || (qobject_cast<QAbstractItemView *>(w) && !qobject_cast<QHeaderView *>(w));
        const bool inner = qobject_cast<QAbstractSpinBox *>(w->parentWidget()) || qobject_cast<QComboBox *>(w->parentWidget());
        if (isControl && !inner && w->isVisible() && w->isEnabled() && !(w->focusPolicy() & Qt::TabFocus)
            && !reachedInItsGroup(w))
            names << (w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName());
    }
    names.removeDuplicates();
    return names.isEmpty() ? QStringLiteral("-") : names.join(QLatin1Char(','));
}

QString recordsText()
{
    QStringList records;
    for (const st_LotteryRecord &record : sceneDraw->records(true))
        records << record.prize + QLatin1Char(':') + st_LotterySetting::personName(record.person) +
                       (record.givenUp ? QStringLiteral("!") : QString());
    return records.join(QLatin1Char(','));
}

// "lotterypanel=<shots prefix>|<export folder>": the panel's walk.
QString drivePanel(const QString &argument)
{
    const QString prefix = argument.section(QLatin1Char('|'), 0, 0);
    const QString exportFolder = argument.section(QLatin1Char('|'), 1);
    OvLotteryControlWidget *lottery = controlPanel();
    if (!sceneDraw || !placedFile || !lottery)
        return QStringLiteral("nothing to drive");
    const DrivingDialogs driving;
    QStringList answer;
    raiseWindowOf(lottery);
    OvMsgEngine::instance()->sendPointer(showFileMessage, static_cast<void *>(placedFile), false);
    const bool bound = waitForHostState([lottery] { return lottery->lottery() == sceneDraw.data(); }, 10000);
    OvFreeLayoutItem *dock = nullptr;
    for (QWidget *up = lottery->parentWidget(); up && !dock; up = up->parentWidget())
        dock = qobject_cast<OvFreeLayoutItem *>(up);
    const bool forward = dock && dock->isVisible() && dock->freeLayoutWidget() &&
                         dock->freeLayoutWidget()->currentItem() == dock;
    turnHostEventsFor(800);
    answer << QStringLiteral("bound=%1 forward=%2 enabled=%3").arg(bound).arg(forward).arg(lottery->isEnabled());
    answer << QStringLiteral("untabbed=") + untabbed(lottery);
    lottery->grab().save(prefix + QStringLiteral("-panel-ready.png"));

    mark("bound");
    QString stopText;
    pickAndStop(lottery, prefix + QStringLiteral("-panel-rolling.png"), &stopText);
    auto *info = control<QLabel>(lottery, "info");
    answer << QStringLiteral("stop=%1 full=%2").arg(stopText, info->isVisible() ? info->text() : QStringLiteral("-"));
    lottery->grab().save(prefix + QStringLiteral("-panel-full.png"));

    mark("first draw");
    // The second prize, chosen in its box.
    auto *awards = control<QComboBox>(lottery, "awards");
    clickOn(awards);
    turnHostEventsFor(500);
    xdo({"key", "Down"});
    xdo({"key", "Return"});
    waitForHostState([] { return sceneDraw->currentPrize() == QStringLiteral("二等奖"); }, 5000);
    answer << QStringLiteral("prize=") + sceneDraw->currentPrize();
    mark("second prize");
    pickAndStop(lottery, QString(), &stopText);
    pickAndStop(lottery, QString(), &stopText);
    mark("three draws");
    lottery->grab().save(prefix + QStringLiteral("-panel-winners.png"));

    QString question;
    auto *table = control<OvTableWidget>(lottery, "tableView");
    QWidget *giveUp = table->findChild<QAbstractButton *>(QStringLiteral("giveUp"));

    answerQuestion(giveUp, {"是", "Yes"}, prefix + QStringLiteral("-giveup.png"), &question);
    waitForHostState([] { return sceneDraw->records(true).last().givenUp; }, 5000);
    answer << QStringLiteral("giveup=%1").arg(question.contains(QStringLiteral("弃奖")) || question.contains(QStringLiteral("Giving up")));
    mark("given up");
    const QString beforeReset = recordsText();
    answerQuestion(control<QWidget>(lottery, "reset"), {"否", "No"}, QString(), &question);
    answer << QStringLiteral("resetno=%1").arg(recordsText() == beforeReset);
    answer << QStringLiteral("records=") + recordsText();

    mark("reset declined");
    QWidget *exportButton = lottery->findChild<QWidget *>(QStringLiteral("exportRecords"));
    mark("export");
    const bool exported = runDialog([exportButton] { clickAndWaitClosed(exportButton, isFolderDialog); }, isFolderDialog,
                                    [exportFolder](Steps &steps, QWidget *) { addFolderSteps(steps, exportFolder); });
    turnHostEventsFor(500);
    const QStringList files = QDir(exportFolder).entryList({QStringLiteral("*.txt")}, QDir::Files);
    answer << QStringLiteral("exported=%1 files=%2").arg(exported).arg(files.size());
    return answer.join(QLatin1Char(' '));
}

bool isEditor(QWidget *top)
{
    return top->findChild<OvLotteryWidget *>() != nullptr;
}

// "lotteryeditor=<shots prefix>|<folder to import>": a reset agreed then
// Cancel; then the folder imported, a prize added and Ok.
QString driveEditor(OvMediaLibWidget *panel, const QString &argument)
{
    const QString prefix = argument.section(QLatin1Char('|'), 0, 0);
    const QString folder = argument.section(QLatin1Char('|'), 1);
    OvMediaDisplayWidget *shown = displayOf(panel);
    if (!sceneDraw || !shown)
        return QStringLiteral("no draw shown");
    const DrivingDialogs driving;
    QStringList answer;
    raiseWindowOf(panel);
    const QString before = recordsText();
    const bool cancelled = runDialog([shown] { shown->openSettings(); }, isEditor, [](Steps &steps, QWidget *dialog) {
        addSettledStep(steps, dialog);
        steps.addAction([dialog] { clickOn(control<QWidget>(dialog, "refreshPerson")); });
        addAnswerStep(steps, {"是", "Yes"});
        addPauseStep(steps, 3);
        steps.add([dialog] {
            auto *form = dialog->findChild<OvLotteryWidget *>();
            return form && form->resetAgreed();
        });
        addOkStep(steps, dialog, false);
    });
    answer << QStringLiteral("cancelled=%1 kept=%2").arg(cancelled).arg(recordsText() == before && !before.isEmpty());

    mark("editor cancelled");
    QString tabs;
    const bool applied = runDialog([shown] { shown->openSettings(); }, isEditor, [&](Steps &steps, QWidget *dialog) {
        addSettledStep(steps, dialog);
        addPauseStep(steps, 3);
        addSettledStep(steps, dialog);
        steps.addAction([=, &tabs] {
            tabs = untabbed(dialog->findChild<OvLotteryWidget *>());
            shoot(dialog, prefix + QStringLiteral("-editor-participants.png"));
        });
        steps.addAction([dialog] { clickOn(control<QWidget>(dialog, "loadPerson")); });
        addFolderSteps(steps, folder);
        // The draw is under way: importing asks first.
        addAnswerStep(steps, {"是", "Yes"});
        addPauseStep(steps, 3);
        steps.addAction([=, &tabs] {
            shoot(dialog, prefix + QStringLiteral("-editor-imported.png"));
            clickOn(control<QWidget>(dialog, "award"));
        });
        addPauseStep(steps, 2);
        steps.addAction([dialog] { clickOn(control<QWidget>(dialog, "addAward")); });
        addPauseStep(steps, 2);
        steps.addAction([] { xdo({"key", "Return"}); });
        addPauseStep(steps, 2);
        steps.addAction([=, &tabs] {
            tabs += QLatin1Char('/') + untabbed(dialog->findChild<OvLotteryWidget *>());
            shoot(dialog, prefix + QStringLiteral("-editor-prizes.png"));
        });
        addOkStep(steps, dialog, true);
    });
    mark("editor applied");
    waitForHostState([] { return sceneDraw->setting(false).prizes.size() == 3; }, 5000);
    const st_LotterySetting setting = sceneDraw->setting(false);
    QStringList prizes;
    for (const st_LotterySetting::Prize &prize : setting.prizes)
        prizes << QStringLiteral("%1:%2").arg(prize.name).arg(prize.total);
    answer << QStringLiteral("applied=%1 untabbed=%2 prizes=%3 persons=%4 folder=%5 records=%6")
                  .arg(applied)
                  .arg(tabs, prizes.join(QLatin1Char(',')))
                  .arg(setting.persons.size())
                  .arg(setting.folder == folder)
                  .arg(sceneDraw->records(true).size());
    return answer.join(QLatin1Char(' '));
}

// "lotteryfollow=<ms>": the second station sees the draw's records and
// then its new setting.
QString follow(int timeoutMs)
{
    if (!sceneDraw)
        return QStringLiteral("no draw");
    const bool given = waitForHostState(
        [] {
            const QVector<st_LotteryRecord> records = sceneDraw->records(true);
            return records.size() == 3 && records.last().givenUp;
        },
        timeoutMs);
    const QString records = recordsText();
    const bool applied = waitForHostState([] { return sceneDraw->setting(false).prizes.size() == 3; }, timeoutMs);
    const st_LotterySetting setting = sceneDraw->setting(false);
    return QStringLiteral("given=%1 records=%2 applied=%3 persons=%4 left=%5")
        .arg(given)
        .arg(records)
        .arg(applied)
        .arg(setting.persons.size())
        .arg(sceneDraw->records(true).size());
}

// "lotteryshots=<shots prefix>": the panel in its four states (unbound,
// ready, rolling, its prize drawn out with the winner listed), the main
// window around it and the editor's two tabs, for a person to look at; the
// editor is cancelled. Answers the pictures saved.
QString takeShots(OvMediaLibWidget *panel, const QString &prefix)
{
    OvLotteryControlWidget *lottery = controlPanel();
    OvMediaDisplayWidget *shown = displayOf(panel);
    if (!sceneDraw || !placedFile || !lottery || !shown)
        return QStringLiteral("nothing to picture");
    const DrivingDialogs driving;
    raiseWindowOf(lottery);
    QStringList saved;
    const auto save = [&saved, &prefix](QWidget *widget, const char *name) {
        if (widget->grab().save(prefix + QLatin1String(name)))
            saved << QString::fromLatin1(name).mid(1).section(QLatin1Char('.'), 0, 0);
    };
    OvMsgEngine::instance()->sendPointer(showFileMessage, nullptr, false);
    if (waitForHostState([lottery] { return !lottery->lottery(); }, 10000))
        save(lottery, "-panel-unbound.png");
    OvMsgEngine::instance()->sendPointer(showFileMessage, static_cast<void *>(placedFile), false);
    if (waitForHostState([lottery] { return lottery->lottery() == sceneDraw.data(); }, 10000)) {
        turnHostEventsFor(500);
        save(lottery, "-panel-ready.png");
        save(lottery->window(), "-window.png");
    }
    auto *pick = control<QAbstractButton>(lottery, "pick");
    pick->click();
    if (waitState(2)) {
        turnHostEventsFor(300);
        save(lottery, "-panel-rolling.png");
    }
    pick->click();
    if (waitForHostState([] { return sceneDraw && sceneDraw->state() == 0 && !sceneDraw->records(true).isEmpty(); }, 15000)) {
        turnHostEventsFor(500);
        save(lottery, "-panel-full.png");
    }
    raiseWindowOf(panel);
    runDialog([shown] { shown->openSettings(); }, isEditor, [&](Steps &steps, QWidget *dialog) {
        addSettledStep(steps, dialog);
        addPauseStep(steps, 3);
        steps.addAction([&, dialog] {
            shoot(dialog, prefix + QStringLiteral("-editor-participants.png"));
            saved << QStringLiteral("editor-participants");
            control<QAbstractButton>(dialog, "award")->click();
        });
        addPauseStep(steps, 3);
        steps.addAction([&, dialog] {
            shoot(dialog, prefix + QStringLiteral("-editor-prizes.png"));
            saved << QStringLiteral("editor-prizes");
        });
        addOkStep(steps, dialog, false);
    });
    return QStringLiteral("saved=") + saved.join(QLatin1Char(','));
}

// The library's host commands reach this scene.
const bool sceneRegistered = [] {
    addLibraryScene(&OvLotteryHostScene::run);
    return true;
}();

} // namespace

QString run(OvMediaLibWidget *panel, const QString &command, const QString &argument, bool *known)
{
    *known = true;
    if (command == QLatin1String("lotteryadd"))
        return addDraw(panel, argument);
    if (command == QLatin1String("lotteryplace"))
        return place();
    if (command == QLatin1String("lotterypanel"))
        return drivePanel(argument);
    if (command == QLatin1String("lotteryeditor"))
        return driveEditor(panel, argument);
    if (command == QLatin1String("lotteryshots"))
        return takeShots(panel, argument);
    if (command == QLatin1String("lotteryfollow"))
        return follow(argument.toInt());
    *known = false;
    return QString();
}

} // namespace OvLotteryHostScene
