// Every window and dialog of this build, shown on real X screens of
// 1024 x 768 and 1920 x 1080 pixels (private Xvfb displays), in Chinese and
// in English: no window reaches past the screen, no widget sticks out of its
// parent, no label's or button's text is wider than the widget, fields and
// buttons keep their text readable, and the title bar's lock button covers
// none of its neighbours at any width.
//
// The parent test starts one display per size and runs this program's child
// case inside it. OV_LAYOUT_SHOTS=<folder> keeps a screenshot of every
// window and dialog there.
#include "shell/tests/OvEnglishCatalogues.h"
#include "shell/tests/OvWindowTestSupport.h"
#include "support/OvXvfbChildRun.h"

#include "shell/window/OrvaneWindow.h"
#include "shell/window/OvCaptionWidget.h"
#include "machineusage/OvMachineUsage.h"
#include "shell/OvProjectFileCheck.h"
#include "shell/OvShellStyleSheets.h"
#include "shell/window/OvStandbyMask.h"
#include "shell/OvUnavailableNotice.h"
#include "shell/OvUserOperations.h"
#include "shell/window/ProjectPage.h"
#include "smalldialogs/OvUpdateWidget.h"
#include "displays/OvAddMonitorDialog.h"
#include "displays/OvMonitorEditWidget.h"
#include "displays/OvMonitorEditWidgetW6.h"
#include "displays/OvPaintedFieldRow.h"
#include "w6/W6CardsManager.h"
#include "w6/W6SimulatedDevice.h"
#include "project/OvAddTaskItemWidget.h"
#include "project/OvScheduledManager.h"
#include "project/OvScheduledTaskWidget.h"
#include "displays/OvMonitorItem.h"
#include "displays/OvMonitorManager.h"
#include "shell/st_MonitorInfoStru.h"
#include "OvHostMonitorRegistry.h"

#include "ovconfig/OvConfiger.h"
#include "support/OvDialogAutoAnswer.h"
#include "dialogs/OvFrameDialog.h"
#include "widgets/OvToolButton.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QDir>
#include <QDockWidget>
#include <QLabel>
#include <QScreen>
#include <QTest>
#include <QTextDocument>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

const char *const screenVariable = "OV_LAYOUT_SCREEN";
const char *const shotsVariable = "OV_LAYOUT_SHOTS";

// The width the text needs in the label's font: rich text as laid out on one
// line, plain text as its widest line.
int textWidth(const QLabel *label)
{
    const QString text = label->text();
    if (Qt::mightBeRichText(text) && label->textFormat() != Qt::PlainText) {
        QTextDocument document;
        document.setDefaultFont(label->font());
        document.setDocumentMargin(0);
        document.setHtml(text);
        return int(std::ceil(document.idealWidth()));
    }
    int widest = 0;
    for (const QString &line : text.split(QLatin1Char('\n')))
        widest = std::max(widest, label->fontMetrics().horizontalAdvance(line));
    return widest;
}

// Whether an ancestor scrolls its content (which may then reach past it).
bool insideScrolledContent(const QWidget *widget)
{
    for (const QWidget *w = widget->parentWidget(); w; w = w->parentWidget())
        if (qobject_cast<const QAbstractScrollArea *>(w))
            return true;
    return false;
}

QString nameOf(const QWidget *w)
{
    return QString::fromLatin1(w->metaObject()->className()) + QLatin1Char('#') + w->objectName();
}

double luminance(const QColor &colour)
{
    auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) + 0.0722 * channel(colour.blueF());
}

// The contrast ratio of two colours: 1 (none) to 21 (black on white).
double contrast(const QColor &a, const QColor &b)
{
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Fields and buttons whose text is hard to read: the colours they paint
// their text and their own background with (after the style sheets) are too
// close. Disabled ones are left out; they are meant to look faint.
QStringList unreadable(QWidget *top)
{
    QStringList found;
    for (QWidget *w : top->findChildren<QWidget *>()) {
        if (!w->isVisible() || !w->isEnabled())
            continue;
        QPalette::ColorRole text = QPalette::Text, ground = QPalette::Base;
        if (qobject_cast<QPushButton *>(w) || (qobject_cast<QComboBox *>(w) && !static_cast<QComboBox *>(w)->isEditable())) {
            text = QPalette::ButtonText;
            ground = QPalette::Button;
            // Buttons that draw themselves (pictures, painters) keep their own colours.
            if (qobject_cast<OvUILIB::OvToolButton *>(w))
                continue;
        } else if (!qobject_cast<QLineEdit *>(w) && !qobject_cast<QAbstractItemView *>(w)) {
            continue;
        }
        w->ensurePolished();
        const double ratio = contrast(w->palette().color(text), w->palette().color(ground));
        if (ratio < 4.5)
            found << QStringLiteral("%1 text %2 on %3 (contrast %4)")
                         .arg(nameOf(w), w->palette().color(text).name(), w->palette().color(ground).name())
                         .arg(ratio, 0, 'f', 1);
    }
    return found;
}

// Everything that does not fit in the top-level widget `top`.
QStringList misfits(QWidget *top, const QRect &screen)
{
    QStringList found;
    const QRect frame = top->frameGeometry();
    if (!screen.contains(frame))
        found << QStringLiteral("%1 at (%2,%3 %4x%5) reaches past the screen")
                     .arg(nameOf(top)).arg(frame.x()).arg(frame.y()).arg(frame.width()).arg(frame.height());
    for (QWidget *w : top->findChildren<QWidget *>()) {
        if (!w->isVisible() || w->isWindow())
            continue;
        const QWidget *parent = w->parentWidget();
        if (!insideScrolledContent(w) && !parent->rect().contains(w->geometry()))
            found << QStringLiteral("%1 sticks out of %2").arg(nameOf(w), nameOf(parent));
        if (auto *label = qobject_cast<QLabel *>(w)) {
            if (label->text().isEmpty())
                continue;
            const QRect room = label->contentsRect();
            if (label->wordWrap()) {
                if (label->heightForWidth(room.width()) > room.height() + 1)
                    found << QStringLiteral("%1 \"%2\" needs more height").arg(nameOf(w), label->text());
            } else if (textWidth(label) + 2 * label->margin() + std::max(0, label->indent()) > room.width()) {
                found << QStringLiteral("%1 \"%2\" is cut (%3 > %4)")
                             .arg(nameOf(w), label->text()).arg(textWidth(label)).arg(room.width());
            }
        } else if (auto *button = qobject_cast<QAbstractButton *>(w)) {
            if (!button->text().isEmpty()
                && button->fontMetrics().horizontalAdvance(button->text()) > button->contentsRect().width())
                found << QStringLiteral("%1 \"%2\" is cut").arg(nameOf(w), button->text());
        } else if (auto *row = qobject_cast<OvPaintedFieldRow *>(w)) {
            // A painted row's texts, as its labels were checked.
            for (const QString &name : row->textNames()) {
                const QString text = row->text(name);
                const int width = row->fontMetrics().horizontalAdvance(text);
                if (!text.isEmpty() && width > row->textRect(name).width())
                    found << QStringLiteral("%1 text %2 \"%3\" is cut (%4 > %5)")
                                 .arg(nameOf(w), name, text).arg(width).arg(row->textRect(name).width());
            }
        }
    }
    return found;
}

// The screen's picture of the window, as a person sees it.
void keepShot(QWidget *top, const QString &name)
{
    const QString folder = qEnvironmentVariable(shotsVariable);
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    QScreen *screen = top->screen();
    const QRect frame = top->frameGeometry();
    screen->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height())
        .save(QDir(folder).filePath(QStringLiteral("%1-%2.png").arg(qEnvironmentVariable(screenVariable), name)));
}

class ChildRun
{
public:
    explicit ChildRun(const QString &language) : language(language)
    {
        if (language == QLatin1String("en")) {
            english = std::make_unique<OvEnglishCatalogues>();
            EXPECT_EQ(english->loaded.size(), 3) << qPrintable(english->loaded.join(' '));
        }
        qApp->setStyleSheet(loadApplicationStyleSheet());
    }
    ~ChildRun() { qApp->setStyleSheet(QString()); }

    // Checks the top-level widget once it is on screen.
    void check(QWidget *top, const QString &name)
    {
        top->activateWindow();
        (void)QTest::qWaitForWindowExposed(top, 5000);
        QCoreApplication::processEvents();
        const QRect screen = top->screen()->geometry();
        for (const QString &misfit : misfits(top, screen) + unreadable(top))
            ADD_FAILURE() << qPrintable(language) << " " << qPrintable(name) << ": " << qPrintable(misfit);
        keepShot(top, language + QLatin1Char('-') + name);
    }

    // A check of a modal dialog that `open` runs: checked, then dismissed.
    void checkModal(const QString &name, const std::function<void()> &open)
    {
        OvDialogAutoAnswer answers;
        answers.run([this, name](QWidget *dialog) {
            check(dialog, name);
            OvDialogAutoAnswer::sendKey(dialog, Qt::Key_Escape);
        });
        open();
        EXPECT_EQ(answers.answered(), 1) << qPrintable(name);
    }

private:
    QString language;
    std::unique_ptr<OvEnglishCatalogues> english;
};

void checkWindowAndDialogs(ChildRun &run)
{
    OrvaneWindow window;
    window.initialize();
    // The status strip with the widest figures it shows.
    OvMachineUsage usage;
    usage.cpuLoad = 100;
    usage.memoryLoad = 100;
    usage.temperature = 100;
    window.updateMachineUsage(&usage);
    // And the longest kind of status message: a refused key's.
    window.showStatusMessage(QStringLiteral("Ctrl+K: ") + OrvaneWindow::missingPartOf(2081));
    run.check(&window, QStringLiteral("window"));

    // The title bar from the smallest width the window takes to the screen's.
    OvCaptionWidget *caption = window.caption();
    QWidget *lock = caption->globalLockButton();
    const int narrowest = window.minimumSizeHint().width();
    const int widest = window.screen()->availableGeometry().width();
    for (int width = narrowest; width <= widest; width += 64) {
        window.resize(width, window.height());
        QCoreApplication::processEvents();
        for (QWidget *w : caption->findChildren<QWidget *>()) {
            if (w == lock || !w->isVisible() || w->isAncestorOf(lock) || qobject_cast<QLayout *>(w))
                continue;
            const QRect area(w->mapTo(caption, QPoint(0, 0)), w->size());
            // Frames that hold other widgets are containers, not neighbours.
            if (!w->findChildren<QWidget *>().isEmpty())
                continue;
            EXPECT_FALSE(area.intersects(lock->geometry()))
                << "at width " << width << " the lock covers " << qPrintable(nameOf(w));
        }
    }
    window.resize(window.screen()->availableGeometry().size() * 0.8);

    // The backup screen over the whole window, its button text whole.
    OvConfiger::instance()->setConfigValue(QStringLiteral("OrvaneDeviceRole"), 4);
    window.updateStandbyMask(window.globalRect());
    ASSERT_NE(window.standbyMaskFrame(), nullptr);
    run.check(window.standbyMaskFrame(), QStringLiteral("standby"));
    OvConfiger::instance()->setConfigValue(QStringLiteral("OrvaneDeviceRole"), 0);
    window.updateStandbyMask(window.globalRect());

    run.checkModal(QStringLiteral("new-project"), [&] { window.newProject(QStringLiteral("三分屏")); });
    run.checkModal(QStringLiteral("open-project"), [&] { window.openProjectDialog(); });
    run.checkModal(QStringLiteral("contact"), [&] { window.execMenuCommand(2050); });
    run.checkModal(QStringLiteral("about"), [&] { window.execMenuCommand(2051); });
    run.checkModal(QStringLiteral("feedback"), [&] { window.execMenuCommand(2052); });
    run.checkModal(QStringLiteral("notice"), [&] {
        OvUnavailableNotice::show(&window, QObject::tr("打开工程"), OvUnavailableNotice::projectsText());
    });
    run.checkModal(QStringLiteral("quit"), [&] { window.onQuit(); });
    // A project path as long as a real one deep in a share, so the box has to
    // wrap it.
    const QString deepPath = QStringLiteral("/srv/shows/2026/winter-gala/main-hall/projector-wall/rehearsal/"
                                            "final-version-with-late-changes/missing.y4");
    run.checkModal(QStringLiteral("project-missing"), [&] { OvProjectFileCheck::confirmUsable(deepPath, &window); });
    run.checkModal(QStringLiteral("delete-project"), [&] {
        window.startPage()->askDelete(&window, ProjectPage::deleteTitle(), ProjectPage::deleteQuestion());
    });
    // The download dialog after a failed download shows its longest text.
    run.checkModal(QStringLiteral("update-failed"), [&] {
        auto *body = new OvUpdateWidget;
        body->updateProgress();
        OvFrameDialog dialog(QCoreApplication::translate("OvUpdateManager", "在线升级"), body, OvFrameDialog::NoButton, &window);
        dialog.exec();
    });

    // The timed tasks with a row of every kind of cell text.
    st_TaskTimeStru task;
    task.content = QStringLiteral("播放预案");
    task.name = QStringLiteral("Opening ceremony, main hall");
    task.execTime = QDateTime::currentDateTime();
    task.dateLimited = task.weekLimited = true;
    task.startDate = task.endDate = QDate::currentDate();
    task.weekdays.fill(true);
    st_ScheduledTaskStru row;
    row.setSchedule(task);
    OvScheduledManager::instance()->addTask(row);
    run.checkModal(QStringLiteral("timed-task-list"), [] { OvScheduledTaskWidget::openTimedTaskDialog(); });
    run.checkModal(QStringLiteral("timed-task-edit"), [&] {
        auto *body = new OvAddTaskItemWidget;
        body->setParam(&task);
        OvFrameDialog dialog(QCoreApplication::translate("OvScheduledTaskWidget", "定时指令"), body,
                             OvFrameDialog::Ok | OvFrameDialog::Cancel, &window);
        dialog.exec();
    });
    OvScheduledManager::instance()->clearTasks();

    // The send tables with an output of a long name.
    OvMonitorManager *outputs = OvMonitorManager::instance();
    outputs->setRegistry(std::make_shared<OvHostMonitorRegistry>(&OvCreateOutputItem, &OvCreateScreenItem));
    st_MonitorInfoStru output;
    output.guid = QStringLiteral("{layout-output}");
    output.name = QStringLiteral("LED-Main-Hall-West");
    outputs->addMonitor(output);
    run.checkModal(QStringLiteral("ndi-send"), [outputs] { outputs->ndiSendSetting(); });
    run.checkModal(QStringLiteral("spout-send"), [outputs] { outputs->spoutSendSetting(); });
    outputs->clearAll();
    outputs->setRegistry(nullptr);

    // The output and screen editor as the program editor opens it, and its
    // add-output dialog in both modes.
    run.checkModal(QStringLiteral("monitor-edit"), [&] {
        auto *body = new OvMonitorEditWidget;
        OvFrameDialog dialog(QCoreApplication::translate("OvMonitorEditWidget", "屏幕管理"), body,
                             OvFrameDialog::Ok | OvFrameDialog::Cancel | OvFrameDialog::Apply, &window);
        dialog.setMargin(16, 20, 16, 20);
        dialog.setMaxEnable();
        dialog.exec();
    });
    // The W6 port editor as the program editor opens it, on the cards of a
    // processor of five input and five output cards.
    W6CardsManager::instance()->setInputCards({});
    W6CardsManager::instance()->setOutputCards({});
    QList<W6CardsManager::CardPtr> cards;
    for (int id = 0; id < 5; ++id)
        for (const int kind : {int(W6CardsManager::InputCard), int(W6CardsManager::OutputCard)}) {
            auto card = std::make_shared<st_W6CardInfoStru>();
            card->iCardType = kind;
            card->iCardID = id;
            for (int p = 0; p < 4; ++p) {
                std::shared_ptr<st_W6Port> port;
                if (kind == W6CardsManager::InputCard)
                    port = std::make_shared<st_W6InputPortInfo>();
                else
                    port = std::make_shared<st_W6OutputPortInfo>();
                port->iCard = id;
                port->iPort = p;
                port->iActive = 1;
                port->iWidth = 3840;
                port->iHeight = 2160;
                port->sName = QStringLiteral("%1%2-%3").arg(kind == 0 ? "HDMI-IN" : "DVI-OUT").arg(id + 1).arg(p + 1);
                port->sDisplayName = QStringLiteral("Main hall LED %1.%2").arg(id + 1).arg(p + 1);
                card->ports.append(port);
            }
            cards.append(card);
        }
    const W6SimulatedDevice w6Device(cards);
    run.checkModal(QStringLiteral("w6-edit"), [&] {
        auto *body = new OvMonitorEditWidgetW6;
        OvFrameDialog dialog(QCoreApplication::translate("OvMonitorEditWidgetW6", "W6屏幕管理"), body,
                             OvFrameDialog::Ok | OvFrameDialog::Cancel | OvFrameDialog::Apply, &window);
        dialog.setMargin(16, 20, 16, 20);
        dialog.setMaxEnable();
        dialog.exec();
    });
    W6CardsManager::instance()->setInputCards({});
    W6CardsManager::instance()->setOutputCards({});
    for (const bool local : {true, false}) {
        run.checkModal(local ? QStringLiteral("add-output") : QStringLiteral("add-output-remote"), [&] {
            OvMonitorEditWidget editor;
            auto *body = new OvAddMonitorDialog(editor.nextMonitorName(), 49920, 27904);
            body->setParam(&editor);
            if (!local)
                body->localButton->click();
            OvFrameDialog dialog(QCoreApplication::translate("OvMonitorEditWidget", "添加显示口"), body,
                                 OvFrameDialog::Ok | OvFrameDialog::Cancel, &window);
            dialog.setMargin(18, 13, 18, 11);
            dialog.exec();
        });
    }

    window.showLogPanel();
    run.check(window.logPanelDialog(), QStringLiteral("log-panel"));
    window.logPanelDialog()->hide();
    window.showStatusPanel();
    run.check(window.statusPanelDialog(), QStringLiteral("status-panel"));
    window.statusPanelDialog()->hide();
    window.showPerformanceTool();
    run.check(window.performanceDock(), QStringLiteral("performance-tool"));
    window.performanceDock()->hide();
}

} // namespace

TEST(LayoutFit, WindowsAndDialogsFitScreensOf1024x768And1920x1080InBothLanguages)
{
    if (!OvXvfbDisplay::isAvailable())
        GTEST_SKIP() << "no Xvfb";
    for (const QSize size : {QSize(1024, 768), QSize(1920, 1080)}) {
        const QString name = QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
        SCOPED_TRACE(qPrintable(name));
        QProcessEnvironment env;
        env.insert(QString::fromLatin1(screenVariable), name);
        const OvXvfbChildResult run = runChildOnXvfb(QStringLiteral("LayoutFitChild.*"), size.width(), size.height(), env);
        ASSERT_TRUE(run.started) << qPrintable(run.output);
        EXPECT_TRUE(run.passed) << qPrintable(run.output);
    }
}

// Runs only inside the display the parent started.
TEST(LayoutFitChild, DISABLED_OnThisScreen)
{
    ASSERT_FALSE(qEnvironmentVariableIsEmpty(screenVariable));
    useTestSettingsRoot();
    for (const char *language : {"zh_cn", "en"}) {
        ChildRun run{QString::fromLatin1(language)};
        checkWindowAndDialogs(run);
    }
}
