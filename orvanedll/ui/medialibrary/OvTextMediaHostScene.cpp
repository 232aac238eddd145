#include "ui/medialibrary/OvTextMediaHostScene.h"

#include "ui/medialibrary/OvGroupNaviWidget.h"
#include "ui/medialibrary/OvHostSceneSteps.h"
#include "ui/medialibrary/OvMediaDisplayWidget.h"
#include "ui/medialibrary/OvMediaLibWidget.h"
#include "ui/medialibrary/OvMediaLibWidgetUi.h"

#include "dialogs/OvDialogContentBase.h"

#include "commands/MediaAddGroup.h"
#include "features/creation/OvSubtitle.h"
#include "features/creation/OvWeatherDlg.h"
#include "library/OvMediaLibraryManager.h"
#include "media/E_MediaType.h"
#include "media/OvMediaGroup.h"
#include "media/OvMediaManager.h"
#include "media/OvParseWeatherData.h"
#include "media/OvSubtitleMediaItem.h"
#include "media/OvWeatherMediaItem.h"
#include "programs/OvProgramFileItem.h"
#include "stage/OvStageItem.h"
#include "stage/OvStageManager.h"

#include "command/OvCommandManager.h"
#include "ovconfig/OvConfiger.h"
#include "safeobject/OvGuid.h"
#include "safeobject/OvSafeObject.h"
#include "shell/OvHostCommandWait.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QLineEdit>
#include <QSet>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPointer>
#include <QTextEdit>
#include <QTimer>

#include <functional>
#include <memory>

namespace OvTextMediaHostScene {

using namespace OvHostSceneSteps;

namespace {

const QString tabName = QStringLiteral("文字场景");
QString tabId;
QPointer<OvMediaItemBase> subtitleItem;
OvProgramFileItem *subtitleFile = nullptr;
QPointer<OvMediaItemBase> weatherItem;

OvMediaDisplayWidget *displayOf(OvMediaLibWidget *panel, OvMediaItemBase *item)
{
    for (OvMediaDisplayWidget *widget : panel->findChildren<OvMediaDisplayWidget *>())
        if (item && widget->mediaItem() == item && widget->isVisible())
            return widget;
    return nullptr;
}

QString makeTab(OvMediaLibWidget *panel)
{
    tabId = createGuid();
    OvCMD::executeCommand(std::make_shared<CmdImpl::Media::AddGroup>(tabId, tabName, 32, QString(), -1, false, true));
    if (!OvSafeObject::castGet<OvMediaGroup>(tabId))
        return QStringLiteral("no library");
    panel->form()->groupNavi->selectTabByName(tabName);
    return QStringLiteral("tab=1");
}

// Picks the entry `index` of a combo box the way the operator does: opens
// its list with a click and, once it shows, walks down to the entry with the
// keyboard (a Down before the list shows would go to the box, and Return to
// the dialog's default button).
void addChooseSteps(Steps &steps, QComboBox *box, int index)
{
    steps.addAction([=] { clickOn(box); });
    steps.add([=] { return box->view() && box->view()->isVisible(); });
    addPauseStep(steps, 2);
    steps.addAction([=] {
        for (int i = box->currentIndex(); i < index; ++i)
            xdo({"key", "Down"});
        xdo({"key", "Return"});
    });
}

// Replaces the box's text as the operator does: typed with the keyboard,
// or, for characters the display's keyboard has no keys for (Chinese
// without an input method), pasted from the clipboard.
void addTypeSteps(Steps &steps, QTextEdit *edit, const QString &text)
{
    steps.addAction([=] {
        clickOn(edit);
        xdo({"key", "ctrl+a"});
        xdo({"type", "--delay", "40", text});
    });
    addPauseStep(steps, 3);
    steps.addAction([=] {
        if (edit->toPlainText() == text)
            return;
        QGuiApplication::clipboard()->setText(text);
        clickOn(edit);
        xdo({"key", "ctrl+a"});
        xdo({"key", "ctrl+v"});
    });
    addPauseStep(steps, 3);
}

// The columns' brightness of a picture, for finding how far it moved.
std::vector<double> columnProfile(const QImage &picture)
{
    std::vector<double> columns(size_t(picture.width()), 0.0);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            columns[size_t(x)] += qGray(picture.pixel(x, y)) * qAlpha(picture.pixel(x, y)) / 255.0;
    return columns;
}

// How many pixels `later` lies to the left of `earlier` (the best match of
// their column profiles over at least half the width); -1 when none fits.
int leftShift(const QImage &earlier, const QImage &later)
{
    const std::vector<double> a = columnProfile(earlier);
    const std::vector<double> b = columnProfile(later);
    const int width = int(a.size());
    int best = -1;
    double bestError = 0;
    for (int shift = 0; shift <= width / 2; ++shift) {
        double error = 0;
        for (int x = 0; x + shift < width; ++x)
            error += std::abs(b[size_t(x)] - a[size_t(x + shift)]);
        error /= double(width - shift);
        if (best < 0 || error < bestError) {
            best = shift;
            bestError = error;
        }
    }
    return best;
}

// Two pictures of the stage where the subtitle lies (the core scrolls it as
// it composes the stage), read back a little apart: how far the text moved
// between them, and whether that is a whole number of 3-pixel steps.
QString scrolled(const QSize &size, const QString &framePrefix)
{
    OvStageItem *stage = OvStageManager::instance() ? OvStageManager::instance()->currentStage() : nullptr;
    if (!stage)
        return QStringLiteral("stage=0");
    PointRect area{};
    area.pt[1] = {double(size.width()), 0};
    area.pt[2] = {0, double(size.height())};
    area.pt[3] = {double(size.width()), double(size.height())};
    QImage frames[2];
    for (int i = 0; i < 2; ++i) {
        const QString path = framePrefix + QStringLiteral("-%1.png").arg(i);
        turnHostEventsFor(i == 0 ? 1500 : 120);
        QFile::remove(path);
        if (!stage->capture(path, area, size.width(), size.height()))
            return QStringLiteral("frame=0");
        frames[i] = QImage(path).convertToFormat(QImage::Format_ARGB32);
    }
    const int shift = leftShift(frames[0], frames[1]);
    return QStringLiteral("moved=%1 steps-of-3=%2").arg(shift > 0 ? 1 : 0).arg(shift > 0 && shift % 3 == 0 ? 1 : 0);
}

QString addSubtitle(OvMediaLibWidget *panel, const QString &shot, const QString &text, const QString &framePrefix)
{
    const QList<OvMediaItemBase *> before = OvMediaManager::instance()->mediaItemsOfType(MT_Subtitle);
    QString typed;
    const bool operated = runDialog(
        [panel] { panel->menuExec(1363); }, [](QWidget *top) { return top->findChild<OvSubtitle *>() != nullptr; },
        [&](Steps &steps, QWidget *dialog) {
            auto *page = dialog->findChild<OvSubtitle *>();
            auto *edit = page->findChild<QTextEdit *>(QStringLiteral("textEdit"));
            addSettledStep(steps, dialog);
            addPauseStep(steps, 4);
            addTypeSteps(steps, edit, text);
            addChooseSteps(steps, page->findChild<QComboBox *>(QStringLiteral("cbScrollMode")), 2);
            addPauseStep(steps, 3);
            addChooseSteps(steps, page->findChild<QComboBox *>(QStringLiteral("cbScrollSpeed")), 2);
            addPauseStep(steps, 6);
            steps.addAction([=, &typed] {
                typed = edit->toPlainText();
                shoot(dialog, shot);
            });
            addOkStep(steps, dialog, true);
        });
    OvMediaItemBase *added = nullptr;
    waitForHostState(
        [&] {
            for (OvMediaItemBase *item : OvMediaManager::instance()->mediaItemsOfType(MT_Subtitle))
                if (!before.contains(item))
                    added = item;
            return added != nullptr;
        },
        15000);
    auto *subtitle = dynamic_cast<OvSubtitleMediaItem *>(added);
    QString answer = QStringLiteral("operated=%1 typed=[%2]").arg(operated ? 1 : 0).arg(typed);
    if (!subtitle)
        return answer + QStringLiteral(" added=0");
    subtitleItem = subtitle;
    const st_SubtitleMediaStru &record = subtitle->subtitleRecord();
    answer += QStringLiteral(" added=1 text=[%1] mode=%2 speed=%3")
                  .arg(record.text)
                  .arg(record.scrollDirection)
                  .arg(record.scrollSpeed);
    QString why;
    subtitleFile = placeOnStage(subtitle, QStringLiteral("Subtitle"), &why);
    if (!subtitleFile)
        return answer + QLatin1Char(' ') + why;
    return answer + QStringLiteral(" playing=1 ")
           + scrolled(QSize(record.width, record.height), framePrefix);
}

// The placed subtitle's settings, its text replaced and Apply clicked: the
// core's picture of it must change while the dialog is still open.
QString applySubtitle(OvMediaLibWidget *panel, const QString &text, const QString &framePrefix)
{
    OvMediaDisplayWidget *shown = displayOf(panel, subtitleItem.data());
    if (!shown || !subtitleFile)
        return QStringLiteral("no placed subtitle");
    auto *subtitle = static_cast<OvSubtitleMediaItem *>(subtitleItem.data());
    const QSize before(subtitle->record()->width, subtitle->record()->height);
    QString applied;
    bool changed = false;
    const bool operated = runDialog(
        [shown] { shown->openSettings(); }, [](QWidget *top) { return top->findChild<OvSubtitle *>() != nullptr; },
        [&](Steps &steps, QWidget *dialog) {
            auto *edit = dialog->findChild<QTextEdit *>(QStringLiteral("textEdit"));
            addSettledStep(steps, dialog);
            addTypeSteps(steps, edit, text);
            addButtonStep(steps, dialog, {QStringLiteral("应用"), QStringLiteral("Apply")});
            addPauseStep(steps, 10);
            steps.addAction([=, &applied, &changed] {
                applied = subtitle->subtitleRecord().text;
                const QSize now(subtitle->record()->width, subtitle->record()->height);
                const QString path = framePrefix + QStringLiteral("-applied.png");
                changed = now != before && captureFrame(subtitleFile, now, path) && !QImage(path).isNull();
            });
            addOkStep(steps, dialog, false);
        });
    return QStringLiteral("operated=%1 applied=[%2] changed=%3").arg(operated ? 1 : 0).arg(applied).arg(changed ? 1 : 0);
}

QString addWeather(OvMediaLibWidget *panel, const QString &address)
{
    OvConfiger::instance()->setConfigValue(OvParseWeatherData::addressSetting, address);
    auto *group = OvSafeObject::castGet<OvMediaGroup>(tabId);
    auto *manager = dynamic_cast<OvMediaLibraryManager *>(OvMediaManager::instance());
    if (!group || !manager)
        return QStringLiteral("no library");
    weatherItem = manager->addWeather(group, QStringLiteral("天气"));
    auto *weather = qobject_cast<OvWeatherMediaItem *>(weatherItem.data());
    if (!weather)
        return QStringLiteral("added=0");
    waitForHostState([weather] { return !weather->isQuerying(); }, 5000);
    const bool shown = waitForHostState([&] { return displayOf(panel, weather) != nullptr; }, 10000);
    return QStringLiteral("added=1 shown=%1 temperature=[%2]").arg(shown ? 1 : 0).arg(weather->weatherRecord()._strTemp);
}

// The weather page's Apply with the service at `address`: the texts the
// item shows afterwards, and the longest the window's loop went without
// turning (a 5 ms timer's largest gap) while the answer was awaited.
QString applyWeather(OvMediaLibWidget *panel, const QString &shot, const QString &address)
{
    auto *weather = qobject_cast<OvWeatherMediaItem *>(weatherItem.data());
    OvMediaDisplayWidget *shown = displayOf(panel, weather);
    if (!shown)
        return QStringLiteral("no weather item");
    OvConfiger::instance()->setConfigValue(OvParseWeatherData::addressSetting, address);
    const QString before = weather->weatherRecord()._strTemp;
    qint64 longestGap = 0;
    QElapsedTimer sinceTick;
    QTimer meter;
    meter.setInterval(5);
    QObject::connect(&meter, &QTimer::timeout, [&] {
        longestGap = std::max(longestGap, sinceTick.restart());
    });
    bool answered = false;
    const bool operated = runDialog(
        [shown] { shown->openSettings(); }, [](QWidget *top) { return top->findChild<OvWeatherDlg *>() != nullptr; },
        [&](Steps &steps, QWidget *dialog) {
            auto *page = dialog->findChild<OvWeatherDlg *>();
            QObject::connect(page, &OvWeatherDlg::applyFinished, [&answered] { answered = true; });
            addSettledStep(steps, dialog);
            steps.addAction([=] { shoot(dialog, shot); });
            // The click's own xdotool run is the scene's, not the window's:
            // the loop is measured from its end until the answer.
            steps.addAction([&, dialog] {
                QAbstractButton *apply = dialogButton(dialog, {QStringLiteral("应用"), QStringLiteral("Apply")});
                if (apply)
                    clickOn(apply);
                sinceTick.start();
                meter.start();
            });
            steps.add([&answered] { return answered; });
            steps.addAction([&] { meter.stop(); });
            addOkStep(steps, dialog, false);
        });
    const st_WeatherMediaStru record = weather->weatherRecord();
    return QStringLiteral("operated=%1 answered=%2 changed=%3 place=[%4] temperature=[%5] stall-under-1s=%6")
        .arg(operated ? 1 : 0)
        .arg(answered ? 1 : 0)
        .arg(record._strTemp != before ? 1 : 0)
        .arg(record._strPlace, record._strTemp)
        .arg(longestGap < 1000 ? 1 : 0);
}

// The visible controls of a page that take the focus by Tab.
QList<QWidget *> tabControls(QWidget *page)
{
    QList<QWidget *> controls;
    for (QWidget *w : page->findChildren<QWidget *>()) {
        const bool control = qobject_cast<QAbstractButton *>(w) || qobject_cast<QComboBox *>(w)
                             || qobject_cast<QLineEdit *>(w) || qobject_cast<QTextEdit *>(w)
                             || qobject_cast<QAbstractSpinBox *>(w);
        const bool inner = qobject_cast<QAbstractSpinBox *>(w->parentWidget()) || qobject_cast<QComboBox *>(w->parentWidget());
        if (control && !inner && w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus))
            controls.append(w);
    }
    return controls;
}

// Those of them that Tab, pressed on the display, never reached.
QString unreached(QWidget *page, const QSet<QWidget *> &reached)
{
    QStringList names;
    for (QWidget *w : tabControls(page))
        if (!reached.contains(w))
            names << (w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName());
    return names.isEmpty() ? QStringLiteral("-") : names.join(QLatin1Char(','));
}

OvMediaItemBase *addKind(const QString &kind)
{
    auto *group = OvSafeObject::castGet<OvMediaGroup>(tabId);
    auto *manager = dynamic_cast<OvMediaLibraryManager *>(OvMediaManager::instance());
    if (!group || !manager)
        return nullptr;
    if (kind == QLatin1String("subtitle"))
        return subtitleItem.data();
    if (kind == QLatin1String("weather"))
        return manager->addWeather(group, QStringLiteral("天气"));
    if (kind == QLatin1String("countdown") || kind == QLatin1String("countup"))
        return manager->addTimer(group, QString(), kind == QLatin1String("countdown"));
    if (kind == QLatin1String("clock"))
        return manager->addNumClock(group, QStringLiteral("数字时钟"));
    return nullptr;
}

// A new item of the kind, its settings page opened from its tile, shot, and
// walked with Tab on the display; then cancelled.
// A new subtitle's page comes from the library's entry instead.
QString shootPage(OvMediaLibWidget *panel, const QString &shot, const QString &kind)
{
    std::function<void()> open = [panel] { panel->menuExec(1363); };
    if (kind != QLatin1String("subtitlenew")) {
        QPointer<OvMediaItemBase> item = addKind(kind);
        if (!item)
            return QStringLiteral("added=0");
        OvMediaDisplayWidget *shown = nullptr;
        waitForHostState([&] { return (shown = displayOf(panel, item.data())) != nullptr; }, 10000);
        if (!shown)
            return QStringLiteral("shown=0");
        open = [shown] { shown->openSettings(); };
    }
    QSet<QWidget *> reached;
    QString missed;
    const bool operated = runDialog(
        open,
        [](QWidget *top) { return top->isModal() && top->findChild<OvDialogContentBase *>() != nullptr; },
        [&](Steps &steps, QWidget *dialog) {
            addSettledStep(steps, dialog);
            addPauseStep(steps, 2);
            steps.addAction([=] { shoot(dialog, shot); });
            steps.addAction([&, dialog] {
                auto *page = dialog->findChild<OvDialogContentBase *>();
                // Once round the page and past its dialog's own buttons.
                const int presses = tabControls(page).size() + 4;
                for (int i = 0; i < presses; ++i) {
                    xdo({"key", "Tab"});
                    turnHostEventsFor(10);
                    if (QWidget *focus = QApplication::focusWidget())
                        reached.insert(qobject_cast<QComboBox *>(focus->parentWidget()) ? focus->parentWidget()
                                                                                         : focus);
                }
                missed = unreached(page, reached);
            });
            addOkStep(steps, dialog, false);
        });
    return QStringLiteral("operated=%1 shot=%2 untabbed=%3")
        .arg(operated ? 1 : 0)
        .arg(QImage(shot).isNull() ? 0 : 1)
        .arg(missed);
}

// The test host answers dialogs on its own unless a scene drives them.
struct DrivingDialogs
{
    DrivingDialogs() { qApp->setProperty("ovSceneDrivesDialogs", true); }
    ~DrivingDialogs() { qApp->setProperty("ovSceneDrivesDialogs", false); }
};

} // namespace

QString run(OvMediaLibWidget *panel, const QString &command, const QString &argument, bool *known)
{
    *known = true;
    const DrivingDialogs driving;
    const QString first = argument.section(QLatin1Char('|'), 0, 0);
    const QString second = argument.section(QLatin1Char('|'), 1, 1);
    const QString third = argument.section(QLatin1Char('|'), 2, 2);
    if (command == QLatin1String("texttab"))
        return makeTab(panel);
    if (command == QLatin1String("subtitleadd"))
        return addSubtitle(panel, first, second, third);
    if (command == QLatin1String("subtitleapply"))
        return applySubtitle(panel, first, second);
    if (command == QLatin1String("weatheradd"))
        return addWeather(panel, first);
    if (command == QLatin1String("weatherapply"))
        return applyWeather(panel, first, second);
    if (command == QLatin1String("pageshot"))
        return shootPage(panel, first, second);
    *known = false;
    return QString();
}

} // namespace OvTextMediaHostScene
