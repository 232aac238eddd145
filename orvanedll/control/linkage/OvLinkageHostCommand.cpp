// The library's by-name entry for host programs and scripts that drive the
// device linkage from outside, through the pages the operator uses:
//   installed                 "master=<0|1> control=<0|1> slave=<0|1> test=<0|1>
//                             banner=<class of the title bar's banner>
//                             custom=<whether the custom device manager lives>"
//   discover=<mask>:<key>[:<ms>]  waits (default 30 s) for the discovery table
//                             of the mask to list the key; the listed ids
//   master-slaves=<keys>      the master page with these slaves (comma-
//                             separated) confirmed; the settings it gave
//   master-test=<key>:<text>  the master page's password test of that station
//                             as its backup; the tips text once it shows
//                             (20 s at most)
//   master-allow=<0|1>        the master page's "允许控制端控制" set and
//                             confirmed; "<settings given> now=<stored value>"
//   slave-mode=<0|1>          the slave page's matching mode chosen and
//                             confirmed; "<settings given> now=<stored value>"
//   banner                    "visible=<0|1> text=<label text>"
//   banner-wait=<id>[:<ms>]   waits (default 30 s) for the banner to show the id
//   banner-drop               clicks the banner's "断开连接"
//   comlist                   the COM list page's rows: "<port>=<text>" for a
//                             recognised kind, "<port>=[<index>]" for a list
//   comlist-set=<port>:<kind> chooses the kind in that port's list
//   protocol=<model>:<button>[:<group>:<number>]  opens the protocol test
//                             page (menu command 1859), sends its
//                             configuration for the model, sets "组" and "号"
//                             and clicks the button; "enabled=<0|1> sent=<n>"
//   shot=<class>:<file>       shows the page of that class in its framed
//                             dialog, stores its picture and walks the Tab
//                             chain: "saved=<0|1> size=<w>x<h>
//                             tab=<reached>/<focusable>"
// Each page is made, driven and dropped as the main window's dialog would.
#include "control/linkage/OvComProtocolTestDlg.h"
#include "control/linkage/OvCustomDeviceManager.h"
#include "control/linkage/OvHostSetDlg.h"
#include "control/linkage/OvSlaveSetDlg.h"
#include "control/protocols/OvComListDlg.h"
#include "shell/OvFramedContent.h"
#include "shell/OvHostCommandAnswer.h"
#include "shell/OvHostCommandTabChain.h"
#include "shell/OvHostCommandWait.h"
#include "shell/OvShellCommands.h"
#include "shell/OvShellExtensions.h"
#include "ui/OvDeviceSelectionWidget.h"

#include "menus/OvMenuCommandTable.h"
#include "ovconfig/OvConfiger.h"
#include "singleton/OvReleasedSingleton.h"
#include "smalldialogs/OvPasswordWidget.h"
#include "widgets/OvToolButton.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QGuiApplication>
#include <QHash>
#include <QScreen>
#include <QLabel>
#include <QScrollArea>
#include <QSpinBox>
#include <QTableWidget>
#include <QTextDocument>

#include <memory>

namespace {

QString mapText(const QVariantMap &settings)
{
    QStringList pairs;
    for (auto it = settings.cbegin(); it != settings.cend(); ++it)
        pairs << it.key() + QLatin1Char('=') + it.value().toString();
    return QStringLiteral("{") + pairs.join(QLatin1Char(',')) + QLatin1Char('}');
}

QString confirmed(QWidget *page, const char *key)
{
    QVariantMap settings;
    static_cast<OvDialogContentBase *>(page)->getParam(&settings);
    OvShellCommands::runSysSetting(settings);
    return mapText(settings) + QStringLiteral(" now=") + OvConfiger::instance()->value(QLatin1String(key)).toString();
}

QString installed()
{
    const OvShellExtensions &extensions = OvShellExtensions::shared();
    QWidget *banner = nullptr;
    for (QWidget *top : QApplication::topLevelWidgets())
        if (!banner)
            banner = top->findChild<QWidget *>(QStringLiteral("padControlWidget"));
    return QStringLiteral("master=%1 control=%2 slave=%3 test=%4 banner=%5 custom=%6")
        .arg(extensions.hasContent(QStringLiteral("OvHostSetDlg")))
        .arg(extensions.hasContent(QStringLiteral("OvControlSetDlg")))
        .arg(extensions.hasContent(QStringLiteral("OvSlaveSetDlg")))
        .arg(extensions.hasContent(QStringLiteral("OvComProtocolTestDlg")))
        .arg(banner ? QString::fromLatin1(banner->metaObject()->className()) : QStringLiteral("none"))
        .arg(OvReleasedSingleton<OvCustomDeviceManager>::existing() ? 1 : 0);
}

QStringList listedIds(int mask)
{
    OvDeviceSelectionWidget table(mask, true);
    table.refreshDeviceList();
    QStringList ids;
    for (int row = 0; row < table.table()->rowCount(); ++row) {
        const QTableWidgetItem *item = table.table()->item(row, OvDeviceSelectionWidget::IdColumn);
        const QString id = item ? item->data(Qt::UserRole).toString() : QString();
        ids << (id.isEmpty() && item ? item->text() : id);
    }
    return ids;
}

QString discover(const QString &argument)
{
    const QStringList parts = argument.split(QLatin1Char(':'));
    const int mask = parts.value(0).toInt();
    const QString key = parts.mid(1, 2).join(QLatin1Char(':'));
    const int waitMs = parts.size() > 3 ? parts.at(3).toInt() : 30000;
    waitForHostState([&] { return listedIds(mask).join(QLatin1Char(',')).contains(key); }, waitMs, 200);
    return listedIds(mask).join(QLatin1Char(','));
}

QString masterTest(const QString &argument)
{
    const int colon = argument.lastIndexOf(QLatin1Char(':'));
    OvHostSetDlg page;
    page.takeDiscoveredBackup(argument.left(colon));
    page.passwordField()->setText(argument.mid(colon + 1));
    page.testButton()->click();
    QLabel *tips = page.tipsLabel();
    waitForHostState([tips, &page] { return tips->isVisibleTo(&page); }, 20000);
    return tips->isVisibleTo(&page) ? tips->text() : QStringLiteral("no answer");
}

QString masterSlaves(const QString &argument)
{
    OvHostSetDlg page;
    page.setSlaveNames(argument.split(QLatin1Char(','), Qt::SkipEmptyParts));
    return confirmed(&page, OvHostSetDlg::allowControlKey);
}

QString masterAllow(bool allow)
{
    OvHostSetDlg page;
    page.allowControlBox()->setChecked(allow);
    return confirmed(&page, OvHostSetDlg::allowControlKey);
}

QString slaveMode(int mode)
{
    OvSlaveSetDlg page;
    page.modeBox()->setCurrentIndex(mode);
    return confirmed(&page, OvSlaveSetDlg::modeKey);
}

QWidget *findTop(const QString &objectName)
{
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (top->objectName() == objectName)
            return top;
        if (QWidget *inner = top->findChild<QWidget *>(objectName))
            return inner;
    }
    return nullptr;
}

QString bannerState()
{
    QWidget *banner = findTop(QStringLiteral("padControlWidget"));
    auto *label = banner ? banner->findChild<QLabel *>(QStringLiteral("label")) : nullptr;
    if (!label)
        return QStringLiteral("none");
    QTextDocument text;
    text.setHtml(label->text());
    return QStringLiteral("visible=%1 text=%2").arg(banner->isVisible() ? 1 : 0).arg(text.toPlainText());
}

QString bannerWait(const QString &argument)
{
    const QString id = argument.section(QLatin1Char(':'), 0, 0);
    const int waitMs = argument.contains(QLatin1Char(':')) ? argument.section(QLatin1Char(':'), 1).toInt() : 30000;
    waitForHostState([&] { return bannerState().startsWith(QStringLiteral("visible=1")) && bannerState().contains(id); },
                     waitMs, 100);
    return bannerState();
}

QString bannerDrop()
{
    QWidget *banner = findTop(QStringLiteral("padControlWidget"));
    auto *button = banner ? banner->findChild<QAbstractButton *>(QStringLiteral("pushButton")) : nullptr;
    if (!button)
        return QStringLiteral("none");
    button->click();
    return QStringLiteral("clicked");
}

QString comList()
{
    OvComListDlg page;
    QStringList rows;
    QTableWidget *table = page.table();
    for (int row = 0; row < table->rowCount(); ++row) {
        const QString port = table->item(row, 0)->text().trimmed();
        auto *kinds = table->cellWidget(row, 1) ? table->cellWidget(row, 1)->findChild<QComboBox *>() : nullptr;
        rows << port + QLatin1Char('=')
                    + (kinds ? QStringLiteral("[%1]").arg(kinds->currentIndex()) : table->item(row, 1)->text().trimmed());
    }
    return rows.join(QLatin1Char(','));
}

QString comListSet(const QString &argument)
{
    const QString port = argument.section(QLatin1Char(':'), 0, -2);
    const int kind = argument.section(QLatin1Char(':'), -1).toInt();
    OvComListDlg page;
    QTableWidget *table = page.table();
    for (int row = 0; row < table->rowCount(); ++row) {
        if (table->item(row, 0)->text().trimmed() != port)
            continue;
        auto *kinds = table->cellWidget(row, 1) ? table->cellWidget(row, 1)->findChild<QComboBox *>() : nullptr;
        if (!kinds)
            return QStringLiteral("recognised");
        kinds->setCurrentIndex(kind);
        waitForHostState([] { return false; }, 100);
        return comList();
    }
    return QStringLiteral("no port");
}

QString protocolTest(const QString &argument)
{
    if (!findTop(QStringLiteral("OvComProtocolTestDlg")))
        runMenuCommand(1859);
    waitForHostState([] { return findTop(QStringLiteral("OvComProtocolTestDlg")) != nullptr; }, 5000);
    auto *page = qobject_cast<OvComProtocolTestDlg *>(findTop(QStringLiteral("OvComProtocolTestDlg")));
    if (!page)
        return QStringLiteral("no page");
    const QStringList parts = argument.split(QLatin1Char(':'));
    page->findChild<QComboBox *>(QStringLiteral("comboBox"))->setCurrentText(parts.value(0));
    page->findChild<QAbstractButton *>(QStringLiteral("btnCfg"))->click();
    if (parts.size() > 3) {
        page->findChild<QSpinBox *>(QStringLiteral("spinBoxGroup"))->setValue(parts.at(2).toInt());
        page->findChild<QSpinBox *>(QStringLiteral("spinBoxIndex"))->setValue(parts.at(3).toInt());
    }
    if (auto *button = page->findChild<QAbstractButton *>(parts.value(1)))
        button->click();
    return QStringLiteral("enabled=%1 sent=%2")
        .arg(page->findChild<QScrollArea *>(QStringLiteral("scrollArea"))->isEnabled() ? 1 : 0)
        .arg(page->sentCount());
}

QString shot(const QString &argument)
{
    const QString className = argument.section(QLatin1Char(':'), 0, 0);
    const QString file = argument.section(QLatin1Char(':'), 1);
    QWidget *content = className == QLatin1String("OvComListDlg")
                           ? new OvComListDlg
                           : OvShellExtensions::shared().createContent(className, nullptr);
    if (!content)
        return QStringLiteral("no content");
    // The titles the main window gives the pages.
    static const QHash<QString, const char *> titles{{QStringLiteral("OvHostSetDlg"), "主端设置"},
                                                     {QStringLiteral("OvControlSetDlg"), "控制端设置"},
                                                     {QStringLiteral("OvSlaveSetDlg"), "从端设置"},
                                                     {QStringLiteral("OvComListDlg"), "COM口"},
                                                     {QStringLiteral("OvComProtocolTestDlg"), "中控协议测试"}};
    const QString title = QCoreApplication::translate("OrvaneWindow", titles.value(className, ""));
    const bool asDock = className == QLatin1String("OvComProtocolTestDlg");
    std::unique_ptr<OvFrameDialog> frame(OvFramedContent::make(
        title, content, asDock ? OvFrameDialog::NoButton : (OvFrameDialog::Ok | OvFrameDialog::Cancel), nullptr));
    frame->show();
    if (asDock) {
        // The size of its floating dock, as far as the screen holds it.
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        frame->window()->resize(qMin(1280, screen.width() - 20), qMin(680, screen.height() - 40));
    }
    waitForHostState([] { return false; }, 500);
    QWidget *shown = frame->window();
    const bool saved = shown->grab().save(file);
    return QStringLiteral("saved=%1 size=%2x%3 tab=%4")
        .arg(saved ? 1 : 0)
        .arg(shown->width())
        .arg(shown->height())
        .arg(hostTabChain(content));
}

QString run(const QString &command, const QString &argument, bool *known)
{
    *known = true;
    if (command == QLatin1String("installed"))
        return installed();
    if (command == QLatin1String("discover"))
        return discover(argument);
    if (command == QLatin1String("master-test"))
        return masterTest(argument);
    if (command == QLatin1String("master-slaves"))
        return masterSlaves(argument);
    if (command == QLatin1String("master-allow"))
        return masterAllow(argument == QLatin1String("1"));
    if (command == QLatin1String("slave-mode"))
        return slaveMode(argument.toInt());
    if (command == QLatin1String("banner"))
        return bannerState();
    if (command == QLatin1String("banner-wait"))
        return bannerWait(argument);
    if (command == QLatin1String("banner-drop"))
        return bannerDrop();
    if (command == QLatin1String("comlist"))
        return comList();
    if (command == QLatin1String("comlist-set"))
        return comListSet(argument);
    if (command == QLatin1String("protocol"))
        return protocolTest(argument);
    if (command == QLatin1String("shot"))
        return shot(argument);
    *known = false;
    return QStringLiteral("unknown");
}

} // namespace

extern "C" __attribute__((visibility("default"))) int OvLinkageHostCommand(const char *command, const char *argument,
                                                                           char *answer, int answerSize)
{
    bool known = false;
    const QString text = run(QString::fromUtf8(command), QString::fromUtf8(argument ? argument : ""), &known);
    return answerHostCommand(text, known, answer, answerSize);
}
