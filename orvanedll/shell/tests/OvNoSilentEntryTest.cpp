// The main window as this build makes it, with nothing installed beyond the
// shell: every menu entry, shortcut, start-page tile and status-bar link
// either does something a person sees (a dialog, a window, a setting or lock
// change, an address handed to the desktop), is disabled, or answers with a
// message box. None is silent.
#include "OvWindowTestSupport.h"

#include "shell/OrvaneWindow.h"
#include "shell/OvCaptionWidget.h"
#include "shell/OvFileThumbItemWidget.h"
#include "shell/OvHostCustomStatusWidget.h"
#include "shell/OvProjectNameDialog.h"
#include "shell/OvShortCutManager.h"
#include "shell/OvStartPageSource.h"
#include "shell/OvTemplateItemWidget.h"
#include "shell/OvUnavailableNotice.h"
#include "shell/ProjectPage.h"

#include "dialogs/OvTipDlg.h"
#include "menus/OvDynamicMenu.h"
#include "menus/OvMenuManager.h"
#include "ovconfig/OvConfiger.h"
#include "support/OvBusRecorder.h"
#include "support/OvDialogAutoAnswer.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <map>

namespace {

// Takes the addresses the program hands to the desktop.
class UrlTaker : public QObject
{
    Q_OBJECT
public:
    UrlTaker()
    {
        for (const char *scheme : {"http", "https", "file", "mailto"})
            QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), this, "take");
    }
    ~UrlTaker() override
    {
        for (const char *scheme : {"http", "https", "file", "mailto"})
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    }
    QList<QUrl> urls;
public Q_SLOTS:
    void take(const QUrl &url) { urls.append(url); }
};

// How a modal window that showed looks: the text of a message box, the
// title of another framed dialog, or "file dialog".
QString describeModal(QWidget *dialog)
{
    if (qobject_cast<QFileDialog *>(dialog))
        return QStringLiteral("file dialog");
    if (auto *tip = dialog->findChild<OvTipDlg *>())
        return QStringLiteral("box: ") + tip->text();
    return QStringLiteral("dialog: ") + dialog->windowTitle();
}

// Watches one entry: what becomes visible, what is said on the bus, which
// modal windows show and what reaches the desktop.
class EntryWatch
{
public:
    EntryWatch(OrvaneWindow &window, const QStringList &modals, const UrlTaker &urls)
        : window(window), modals(modals), urls(urls), modalsBefore(modals.size()), urlsBefore(urls.urls.size())
    {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->isVisible())
                visibleBefore.insert(w);
    }

    QStringList newWindows() const
    {
        QStringList shown;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->isVisible() && !visibleBefore.contains(w) && w->windowModality() == Qt::NonModal)
                shown.append(QString::fromLatin1(w->metaObject()->className()));
        return shown;
    }
    QStringList newModals() const { return modals.mid(modalsBefore); }
    bool seen() const
    {
        return !newModals().isEmpty() || !newWindows().isEmpty() || !bus.ids.isEmpty()
            || urls.urls.size() > urlsBefore;
    }
    QString outcome() const
    {
        QStringList parts = newModals();
        for (const QString &w : newWindows())
            parts.append(QStringLiteral("window: ") + w);
        for (int id : bus.ids)
            parts.append(QStringLiteral("bus %1").arg(id));
        for (int i = urlsBefore; i < urls.urls.size(); ++i)
            parts.append(QStringLiteral("desktop: ") + urls.urls.at(i).toString());
        return parts.join(QStringLiteral("; "));
    }
    // Hides what the entry brought up, so the next entry starts alike.
    void tidy() const
    {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->isVisible() && !visibleBefore.contains(w) && w != &window)
                w->hide();
    }

private:
    OrvaneWindow &window;
    const QStringList &modals;
    const UrlTaker &urls;
    OvBusRecorder bus{1102, 1106, 1152, 1155};
    QSet<QWidget *> visibleBefore;
    int modalsBefore;
    int urlsBefore;
};

class NoSilentEntryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        useTestSettingsRoot();
        for (const char *key : {"RT_Locked", "Unattended", "OutputTop", "AutoLoadProject"})
            settings()->setConfigValue(QString::fromLatin1(key), false);
        // The debug menu is walked too.
        settings()->setConfigValue(QStringLiteral("DevelopTool"), true);
        settings()->setConfigValue(QStringLiteral("OrvaneDeviceRole"), 0);
    }

    // Every modal window that shows from now on is described, then
    // dismissed with Escape.
    void answerEveryModal()
    {
        answers = std::make_unique<OvDialogAutoAnswer>();
        answers->setTimeout(3000);
        for (int i = 0; i < 1000; ++i)
            answers->run([this](QWidget *dialog) {
                modals.append(describeModal(dialog));
                OvDialogAutoAnswer::sendKey(dialog, Qt::Key_Escape);
            });
    }

    static OvConfiger *settings() { return OvConfiger::instance(); }

    // Runs one entry and keeps what it did (empty: silent).
    // `modalFollows`: a modal window comes after the first visible effect.
    QString run(OrvaneWindow &window, const std::function<void()> &trigger, bool modalFollows = false)
    {
        EntryWatch watch(window, modals, urls);
        trigger();
        // A silent entry shows nothing in this time; the outcome says so.
        (void)QTest::qWaitFor([&] { return watch.seen(); }, 5000);
        if (modalFollows)
            (void)QTest::qWaitFor([&] { return !watch.newModals().isEmpty(); }, 5000);
        const QString outcome = watch.outcome();
        watch.tidy();
        // The entry may have switched the role or locked the window: start
        // the next one from the same state.
        settings()->setConfigValue(QStringLiteral("OrvaneDeviceRole"), role);
        settings()->setConfigValue(QStringLiteral("RT_Locked"), false);
        OvShortCutManager::instance()->refreshEnabled();
        return outcome;
    }

    // Walks every entry of every menu the title bar offers.
    void walkMenus(OrvaneWindow &window)
    {
        OvCaptionWidget *caption = window.caption();
        const std::pair<const char *, int> buttons[] = {
            {"btnFileMenu", OvMenuManager::ProjectMenu},   {"btnEditMenu", OvMenuManager::EditMenu},
            {"btnCanvarsMenu", OvMenuManager::ViewMenu},   {"btnMultiOnlineMenu", OvMenuManager::MultiStationMenu},
            {"btnMediasMenu", OvMenuManager::MediaMenu},   {"btnProgramMenu", OvMenuManager::ProgramMenu},
            {"btnWindowMenu", OvMenuManager::WindowMenu},  {"btnTimeLineMenu", OvMenuManager::TimeLineMenu},
            {"btnSettingMenu", OvMenuManager::SettingsMenu}, {"btnHelp", OvMenuManager::HelpMenu},
            {"btnTool", OvMenuManager::ToolsMenu},         {"btnDebug", OvMenuManager::DebugMenu}};
        for (const auto &[name, kind] : buttons) {
            auto *button = caption->findChild<QAbstractButton *>(QString::fromLatin1(name));
            ASSERT_NE(button, nullptr) << name;
            if (button->isHidden())
                continue;
            if (!button->isEnabled()) {
                outcomes[QString::fromLatin1(name)] = QStringLiteral("disabled");
                continue;
            }
            const auto build = [&] {
                std::unique_ptr<OvDynamicMenu> menu(
                    OvMenuManager::instance()->buildCaptionMenu(kind, caption->functionsForKind(kind)));
                if (menu)
                    menu->refreshItems();
                return menu;
            };
            std::vector<int> ids;
            if (auto menu = build())
                for (const auto &[id, entry] : menu->entries())
                    if (entry->isAction == 1)
                        ids.push_back(id);
            for (int id : ids) {
                const QString key = QString::number(id) + QStringLiteral("@") + QString::number(role);
                auto menu = build();
                QAction *action = menu->actionOf(id);
                if (!action)
                    continue;  // hidden for this role
                QAction *parent = action->associatedWidgets().isEmpty()
                                      ? nullptr
                                      : qobject_cast<QMenu *>(action->associatedWidgets().first())->menuAction();
                const bool reachable = action->isVisible() && action->isEnabled()
                                       && (!parent || parent == menu->menuAction() || parent->isEnabled());
                if (!reachable) {
                    outcomes[key] = QStringLiteral("disabled");
                    continue;
                }
                // The Part's role switches open their settings dialog 100 ms later.
                const bool modalFollows = id == 2334 || id == 2335 || id == 2337;
                OvDynamicMenu *shown = menu.get();
                outcomes[key] = run(window, [shown, action] { shown->onMenuActionTriggered(action); }, modalFollows);
            }
        }
    }

    void walkShortcuts(OrvaneWindow &window)
    {
        OvShortCutHandler *handler = OvShortCutManager::instance()->handler();
        ASSERT_NE(handler, nullptr);
        OvShortCutManager::instance()->refreshEnabled();
        // The hidden diagnostic chords work with the pointer in the corner.
        QCursor::setPos(window.mapToGlobal(QPoint(5, window.height() - 5)));
        for (const OvShortCutEntryPtr &entry : handler->entries()) {
            const QString key = QStringLiteral("key ") + entry->name;
            if (!entry->shortcut || !entry->shortcut->isEnabled()) {
                outcomes[key] = QStringLiteral("disabled");
                continue;
            }
            QShortcut *shortcut = entry->shortcut;
            outcomes[key] = run(window, [shortcut] { emit shortcut->activated(); });
        }
    }

    void expectNoneSilent() const
    {
        for (const auto &[entry, outcome] : outcomes) {
            EXPECT_FALSE(outcome.isEmpty()) << qPrintable(entry) << " is silent";
            qInfo("%-24s %s", qPrintable(entry), qPrintable(outcome));
        }
    }

    std::unique_ptr<OvDialogAutoAnswer> answers;
    QStringList modals;
    UrlTaker urls;
    int role = 0;
    std::map<QString, QString> outcomes;
};

} // namespace

TEST_F(NoSilentEntryTest, EveryMenuEntryAndShortcutDoesItsJobIsDisabledOrSaysSo)
{
    answerEveryModal();
    OrvaneWindow window;
    window.initialize();
    for (int stationRole : {0, 1, 2, 8}) {
        role = stationRole;
        settings()->setConfigValue(QStringLiteral("OrvaneDeviceRole"), role);
        walkMenus(window);
    }
    role = 0;
    settings()->setConfigValue(QStringLiteral("OrvaneDeviceRole"), 0);
    walkShortcuts(window);
    expectNoneSilent();

    // The entries a newcomer found silent, as this build answers them.
    const std::pair<const char *, QString> seen[] = {
        {"259@0", QStringLiteral("dialog: ") + QStringLiteral("新建工程")},
        {"257@0", QStringLiteral("file dialog")},
        {"key Ctrl+N", QStringLiteral("dialog: 新建工程")},
        {"key Ctrl+O", QStringLiteral("file dialog")},
        {"2081@0", QStringLiteral("disabled")},
        {"key Ctrl+K", QStringLiteral("disabled")},
        {"268@0", QStringLiteral("disabled")},
        {"2085@0", QStringLiteral("disabled")},
        {"2083@0", QStringLiteral("disabled")},
        {"2084@0", QStringLiteral("disabled")},
        {"2309@2", QStringLiteral("disabled")},
        {"1111@2", QStringLiteral("disabled")},
        {"1112@2", QStringLiteral("disabled")},
        {"1113@2", QStringLiteral("disabled")},
        {"1029@0", QStringLiteral("disabled")},
        {"1825@0", QStringLiteral("disabled")},
        {"2053@0", QStringLiteral("disabled")},
        // Backup mode: the standby mask covers the window.
        {"2336@0", QStringLiteral("window: OvStandbyMask; bus 1102")},
    };
    for (const auto &[entry, outcome] : seen)
        EXPECT_EQ(outcomes[QString::fromLatin1(entry)], outcome) << entry;
    // Master mode switches the role and then says that its dialog is missing.
    for (const char *entry : {"2334@0", "2335@0", "2337@0"}) {
        EXPECT_TRUE(outcomes[QString::fromLatin1(entry)].startsWith(QStringLiteral("box: ") + OvUnavailableNotice::text()))
            << entry << ": " << qPrintable(outcomes[QString::fromLatin1(entry)]);
        EXPECT_TRUE(outcomes[QString::fromLatin1(entry)].contains(QStringLiteral("bus 1102"))) << entry;
    }
    EXPECT_EQ(answers->timedOut(), 0);
}

TEST_F(NoSilentEntryTest, StartPageTilesAndStatusLinksAnswer)
{
    ProjectRecord recent{QStringLiteral("show.y4"), QDir::temp().filePath(QStringLiteral("show.y4")), QString(),
                         QStringLiteral("2026-01-02 03:04:05")};
    OvStartPageSource::shared()->setRecentProjects({recent});
    answerEveryModal();
    OrvaneWindow window;
    window.initialize();
    ProjectPage *page = window.startPage();
    ASSERT_NE(page, nullptr);

    // Tiles are rebuilt whenever the page's width changes: each is looked up
    // again right before its click.
    QStringList templates;
    for (OvTemplateItemWidget *tile : page->findChildren<OvTemplateItemWidget *>())
        templates.append(tile->templateName());
    ASSERT_EQ(templates.size(), 2);
    for (const QString &name : templates) {
        // The tile asks through the bus; the window's dialog follows.
        outcomes[QStringLiteral("template ") + name] = run(window, [page, name] {
            OvTemplateItemWidget *tile = page->templateTile(name);
            ASSERT_NE(tile, nullptr);
            QWidget *picture = tile->findChild<QLabel *>(QStringLiteral("labelPicture"));
            QTest::mouseClick(picture, Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
        }, true);
    }
    outcomes[QStringLiteral("recent project")] = run(window, [page] {
        const QList<OvFileThumbItemWidget *> projects = page->findChildren<OvFileThumbItemWidget *>();
        ASSERT_EQ(projects.size(), 1);
        QTest::mouseClick(projects.first(), Qt::LeftButton, Qt::NoModifier, QPoint(50, 50));
    });
    QPushButton *open = page->findChild<QPushButton *>(QStringLiteral("btnOpen"));
    outcomes[QStringLiteral("open button")] = run(window, [open] { open->click(); });

    auto *footer = window.findChild<OvHostCustomStatusWidget *>();
    ASSERT_NE(footer, nullptr);
    for (QPushButton *link : {footer->settingsConnectButton(), footer->manageButton()})
        outcomes[link->objectName()] = link->isEnabled() ? run(window, [link] { link->click(); })
                                                         : QStringLiteral("disabled");
    expectNoneSilent();

    for (const QString &name : templates)
        EXPECT_EQ(outcomes[QStringLiteral("template ") + name], QStringLiteral("dialog: 新建工程; bus 1152"))
            << qPrintable(name);
    EXPECT_EQ(outcomes[QStringLiteral("recent project")], QStringLiteral("box: ") + OvUnavailableNotice::projectsText());
    EXPECT_EQ(outcomes[QStringLiteral("open button")], QStringLiteral("file dialog"));
    EXPECT_EQ(outcomes[QStringLiteral("btnSettingConnect")], QStringLiteral("disabled"));
    EXPECT_EQ(outcomes[QStringLiteral("btnManage")], QStringLiteral("disabled"));
    OvStartPageSource::shared()->setRecentProjects({});
}

TEST_F(NoSilentEntryTest, ProjectDialogsEndInTheNoticeWithoutTouchingTheDisk)
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("shows"));
    OrvaneWindow window;
    QDialog *seenDialog = nullptr;
    QString templateShown, focused;
    OvDialogAutoAnswer flow;
    flow.run([&](QWidget *dialog) {
        seenDialog = qobject_cast<QDialog *>(dialog);
        auto *content = dialog->findChild<OvProjectNameDialog *>();
        ASSERT_NE(content, nullptr);
        templateShown = content->templateLabel()->isVisibleTo(dialog) ? content->templateLabel()->text() : QString();
        focused = dialog->focusWidget() ? dialog->focusWidget()->objectName() : QString();
        content->folderEdit()->setText(folder);
        content->nameEdit()->setText(QStringLiteral("night"));
        OvDialogAutoAnswer::click(dialog, QStringLiteral("确认"));
    });
    QStringList notices;
    flow.run([&](QWidget *dialog) {
        notices.append(describeModal(dialog));
        OvDialogAutoAnswer::sendKey(dialog, Qt::Key_Escape);
    });
    EXPECT_FALSE(window.newProject(QStringLiteral("三分屏")));
    EXPECT_NE(seenDialog, nullptr);
    EXPECT_EQ(templateShown, QStringLiteral("三分屏"));
    EXPECT_EQ(focused, QStringLiteral("nameEdit"));
    EXPECT_EQ(notices, QStringList{QStringLiteral("box: ") + OvUnavailableNotice::projectsText()});
    // Nothing was asked about or made for the folder.
    EXPECT_FALSE(QFileInfo::exists(folder));

    // Choosing a file in the open dialog ends in the same notice.
    const QString file = dir.filePath(QStringLiteral("old.y4"));
    QFile(file).open(QIODevice::WriteOnly);
    flow.run([&](QWidget *dialog) {
        auto *files = qobject_cast<QFileDialog *>(dialog);
        ASSERT_NE(files, nullptr);
        files->selectFile(file);
        QMetaObject::invokeMethod(files, "accept");
    });
    flow.run([&](QWidget *dialog) {
        notices.append(describeModal(dialog));
        OvDialogAutoAnswer::sendKey(dialog, Qt::Key_Escape);
    });
    EXPECT_TRUE(window.openProjectDialog());
    EXPECT_EQ(notices.value(1), QStringLiteral("box: ") + OvUnavailableNotice::projectsText());
    EXPECT_EQ(flow.timedOut(), 0);
}

#include "OvNoSilentEntryTest.moc"
