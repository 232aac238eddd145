#include "control/external/OvMappingEditorHostSteps.h"

#include "control/external/OvBindingFile.h"
#include "control/external/OvDmxKeyEditWidget.h"
#include "control/external/OvExternalControlDatas.h"
#include "control/external/OvMidiExtrnalControlManager.h"
#include "control/external/OvMidiKeyEditWidget.h"
#include "control/external/OvMidiOutColorsWidget.h"
#include "control/external/OvOscKeyEditWidget.h"

#include "shell/OvHostCommandWait.h"

#include "dialogs/OvFrameDialog.h"
#include "menus/OvMenuCommandTable.h"
#include "widgets/OvToolButton.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QSpinBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>

#include <cstdio>

namespace {

const int midiMenu = 2088;
const int dmxMenu = 2091;
const int oscMenu = 2095;

// Runs `drive` inside the modal run that `open` starts, once the modal
// window holding a Body shows; whether it ran.
template <class Body>
bool driveModal(const std::function<void()> &open, const std::function<void(Body *)> &drive)
{
    bool ran = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget *modal = QApplication::activeModalWidget();
        Body *body = modal && modal->isVisible() ? modal->findChild<Body *>() : nullptr;
        if (!body)
            return;
        poll.stop();
        turnHostEventsFor(300);
        drive(body);
        ran = true;
    });
    poll.start(50);
    open();
    return ran;
}

void closeFrame(QWidget *body)
{
    for (QObject *up = body; up; up = up->parent())
        if (auto *frame = qobject_cast<OvFrameDialog *>(up)) {
            frame->reject();
            return;
        }
}

void say(const QString &line)
{
    std::printf("EXTERNAL %s\n", qPrintable(line));
    std::fflush(stdout);
}

// The command's row shown and made current.
int showRow(OvMappingEditorBase *editor, int id)
{
    OvExternalControlDatas *datas = OvExternalControlDatas::instance();
    const int category = datas->categoryOf(id);
    editor->tabs()->setCurrentIndex(datas->categories().indexOf(category));
    const QList<int> groups = datas->effectGroups(category);
    for (int group = 0; category == OvExternalControlDatas::EffectParameters && group < groups.size(); ++group)
        if (datas->commandIds(category, groups.at(group)).contains(id))
            editor->groupList()->setCurrentRow(group);
    const int row = editor->rowOf(id);
    if (row >= 0)
        editor->table()->setCurrentCell(row, 0);
    return row;
}

QString fileOf(int menu)
{
    const char *name = menu == midiMenu ? "/ExternalControlConf_MIDI"
                       : menu == dmxMenu ? "/ExternalControlConf_DMX"
                                         : "/ExternalControlConf_OSC";
    return OvBindingFile::defaultPath(QString::fromLatin1(name));
}

QString fileStamp(int menu)
{
    const QFileInfo file(fileOf(menu));
    return file.exists() ? file.lastModified().toString(Qt::ISODateWithMs) + QString::number(file.size())
                         : QStringLiteral("none");
}

template <class Editor>
QString learn(int menu, const QString &argument)
{
    const int id = argument.section(QLatin1Char('|'), 0, 0).toInt();
    const QString expected = argument.section(QLatin1Char('|'), 1, 1);
    const int timeoutMs = argument.section(QLatin1Char('|'), 2).toInt();
    QString shown = QStringLiteral("<no editor>");
    driveModal<Editor>([menu] { runMenuCommand(menu); }, [&](Editor *editor) {
        editor->studyButton()->click();
        const int row = showRow(editor, id);
        if (row >= 0) {
            say(QStringLiteral("learning-ready %1").arg(id));
            waitForHostState([&] { return editor->keyCell(row)->text() == expected; }, timeoutMs > 0 ? timeoutMs : 30000);
            shown = editor->keyCell(row)->text();
        }
        closeFrame(editor);
    });
    return QStringLiteral("key=%1 file=%2").arg(shown).arg(QFileInfo::exists(fileOf(menu)) ? 1 : 0);
}

QString chooseColour(const QString &argument)
{
    const int id = argument.section(QLatin1Char('|'), 0, 0).toInt();
    const int state = argument.section(QLatin1Char('|'), 1, 1).toInt();
    const int colour = argument.section(QLatin1Char('|'), 2).toInt();
    driveModal<OvMidiKeyEditWidget>([] { runMenuCommand(midiMenu); }, [&](OvMidiKeyEditWidget *editor) {
        editor->studyButton()->click();
        showRow(editor, id);
        auto *states = editor->findChild<QComboBox *>(QStringLiteral("comboBoxStatus"));
        states->setCurrentIndex(states->findData(state));
        auto *button = editor->findChild<QAbstractButton *>(QStringLiteral("btnClr"));
        driveModal<OvMidiOutColorsWidget>([button] { button->click(); }, [&](OvMidiOutColorsWidget *colours) {
            const QPoint at = OvMidiOutColorsWidget::cellRect(colour).center();
            QMouseEvent press(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(colours->grid(), &press);
            for (QObject *up = colours; up; up = up->parent())
                if (auto *frame = qobject_cast<OvFrameDialog *>(up)) {
                    frame->button(OvFrameDialog::Ok)->click();
                    break;
                }
        });
        closeFrame(editor);
    });
    return QStringLiteral("colour=%1").arg(OvMidiExtrnalControlManager::instance()->invokeConf(id).statusClr.value(state).first);
}

QString copyOsc(const QString &argument)
{
    const int id = argument.section(QLatin1Char('|'), 0, 0).toInt();
    const QString marker = argument.section(QLatin1Char('|'), 1, 1);
    const int timeoutMs = argument.section(QLatin1Char('|'), 2).toInt();
    QString copied;
    driveModal<OvOscKeyEditWidget>([] { runMenuCommand(oscMenu); }, [&](OvOscKeyEditWidget *editor) {
        showRow(editor, id);
        editor->copyButton()->click();
        copied = editor->addressEdit()->text();
        closeFrame(editor);
    });
    say(QStringLiteral("copied %1").arg(copied));
    waitForHostState([&marker] { return QFileInfo::exists(marker); }, timeoutMs > 0 ? timeoutMs : 30000);
    return QStringLiteral("address=%1").arg(copied);
}

QString openUnchanged(int menu)
{
    const QString before = fileStamp(menu);
    const auto close = [](QWidget *editor) { closeFrame(editor); };
    if (menu == midiMenu)
        driveModal<OvMidiKeyEditWidget>([menu] { runMenuCommand(menu); }, close);
    else if (menu == dmxMenu)
        driveModal<OvDmxKeyEditWidget>([menu] { runMenuCommand(menu); }, close);
    else
        driveModal<OvOscKeyEditWidget>([menu] { runMenuCommand(menu); }, close);
    return QStringLiteral("touched=%1").arg(fileStamp(menu) == before ? 0 : 1);
}

// The names of the body's enabled, visible controls that Tab does not reach
// from the window's focus chain (a widget counts through its focus proxy).
QStringList missedByTab(QWidget *body)
{
    QSet<QWidget *> reached;
    QWidget *window = body->window();
    QWidget *at = window;
    for (int step = 0; step < 1000; ++step) {
        at = at->nextInFocusChain();
        if (at == window)
            break;
        if (at->isVisible() && at->isEnabled() && (at->focusPolicy() & Qt::TabFocus))
            reached << at << at->focusProxy();
    }
    QStringList missed;
    for (QWidget *control : body->findChildren<QWidget *>()) {
        const bool interactive = qobject_cast<QAbstractButton *>(control) || qobject_cast<QComboBox *>(control)
                                 || qobject_cast<QLineEdit *>(control) || qobject_cast<QTabBar *>(control)
                                 || (qobject_cast<QAbstractItemView *>(control) && !qobject_cast<QHeaderView *>(control));
        // A combo box's or spin box's own line edit goes with its box.
        const bool part = qobject_cast<QComboBox *>(control->parent()) || qobject_cast<QAbstractSpinBox *>(control->parent());
        if (interactive && !part && control->isVisible() && control->isEnabled() && !reached.contains(control))
            missed << (control->objectName().isEmpty() ? QString::fromLatin1(control->metaObject()->className())
                                                       : control->objectName());
    }
    return missed;
}

bool saveModal(QWidget *body, const QString &file)
{
    QWidget *window = body->window();
    return window->screen()->grabWindow(0).copy(window->frameGeometry()).save(file);
}

QString shots(const QString &folder)
{
    QDir().mkpath(folder);
    int saved = 0;
    QStringList missed;
    // The editor with learn on (or not) and a row shown, pictured, its Tab
    // chain checked.
    const auto picture = [&](OvMappingEditorBase *editor, bool learning, int id, const char *name) {
        if (learning)
            editor->studyButton()->click();
        showRow(editor, id);
        turnHostEventsFor(300);
        saved += saveModal(editor, folder + QLatin1Char('/') + QLatin1String(name));
        missed += missedByTab(editor);
    };
    driveModal<OvMidiKeyEditWidget>([] { runMenuCommand(midiMenu); }, [&](OvMidiKeyEditWidget *editor) {
        picture(editor, true, 100001, "midi.png");
        auto *button = editor->findChild<QAbstractButton *>(QStringLiteral("btnClr"));
        driveModal<OvMidiOutColorsWidget>([button] { button->click(); }, [&](OvMidiOutColorsWidget *colours) {
            saved += saveModal(colours, folder + QStringLiteral("/colours.png"));
            missed += missedByTab(colours);
            closeFrame(colours);
        });
        closeFrame(editor);
    });
    driveModal<OvDmxKeyEditWidget>([] { runMenuCommand(dmxMenu); }, [&](OvDmxKeyEditWidget *editor) {
        picture(editor, true, 100002, "dmx.png");
        closeFrame(editor);
    });
    driveModal<OvOscKeyEditWidget>([] { runMenuCommand(oscMenu); }, [&](OvOscKeyEditWidget *editor) {
        picture(editor, false, 100016, "osc.png");
        closeFrame(editor);
    });
    return QStringLiteral("shots=%1 tab-missed=%2")
        .arg(saved)
        .arg(missed.isEmpty() ? QStringLiteral("none") : missed.join(QLatin1Char(',')));
}

} // namespace

bool OvMappingEditorHostSteps::run(const QByteArray &command, const QString &argument, QString *answer)
{
    if (command == "mapping-learn-midi")
        *answer = learn<OvMidiKeyEditWidget>(midiMenu, argument);
    else if (command == "mapping-learn-dmx")
        *answer = learn<OvDmxKeyEditWidget>(dmxMenu, argument);
    else if (command == "mapping-colour")
        *answer = chooseColour(argument);
    else if (command == "mapping-copy-osc")
        *answer = copyOsc(argument);
    else if (command == "mapping-unchanged")
        *answer = openUnchanged(argument.toInt());
    else if (command == "mapping-shots")
        *answer = shots(argument);
    else if (command == "midi-binding")
        *answer = OvMidiExtrnalControlManager::channelText(
            OvMidiExtrnalControlManager::instance()->invokeConf(argument.toInt()).chno);
    else
        return false;
    return true;
}
