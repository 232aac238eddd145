// The main window as this build makes it, with nothing installed beyond the
// shell: every menu entry, shortcut, start-page tile and status-bar link
// either does something a person sees (a dialog, a window, a setting or lock
// change, an address handed to the desktop), is disabled with a tool tip that
// says why, or answers with a message box or a status-bar message. None is
// silent, and what is refused changes nothing: no role, no setting, no
// folder.
#include "shell/tests/OvWindowTestSupport.h"

#include "shell/window/OrvaneWindow.h"
#include "shell/window/OvCaptionWidget.h"
#include "shell/window/OvFileThumbItemWidget.h"
#include "shell/window/OvHostCustomStatusWidget.h"
#include "shell/window/OvProjectNameDialog.h"
#include "shell/OvShortCutManager.h"
#include "shell/OvStartPageSource.h"
#include "shell/window/OvTemplateItemWidget.h"
#include "shell/OvUnavailableNotice.h"
#include "shell/window/ProjectPage.h"

#include "commands/OvUserCallerImpl.h"

#include "dialogs/OvTipDlg.h"
#include "menus/OvDynamicMenu.h"
#include "menus/OvMenuManager.h"
#include "ovconfig/OvConfiger.h"
#include "support/OvBusRecorder.h"
#include "support/OvDialogAutoAnswer.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QDirIterator>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <map>
#include <set>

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
        window.clearStatusMessage();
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
    QString statusMessage() const { return window.statusMessageLabel()->text(); }
    bool seen() const
    {
        return !newModals().isEmpty() || !newWindows().isEmpty() || !bus.ids.isEmpty()
            || urls.urls.size() > urlsBefore || !statusMessage().isEmpty();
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
        if (!statusMessage().isEmpty())
            parts.append(QStringLiteral("status: ") + statusMessage());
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
    // Settings, lock, project pages, and the mute, volume and work-mode
    // changes the facade's commands make.
    OvBusRecorder bus{1102, 1106, 1152, 1155, 1011, 1012, 1107};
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

    static QString disabled(const QString &reason) { return QStringLiteral("disabled: ") + reason; }

    // What a refused entry must leave as it was: the role, the switches the
    // commands toggle, and the folders of the home and the settings root.
    static QStringList stateSnapshot()
    {
        QStringList state;
        state << QStringLiteral("role=%1").arg(settings()->getConfigInt(QStringLiteral("OrvaneDeviceRole")));
        for (const char *key : {"RT_Locked", "OutputTop", "SyncCommandEnable", "enableBLN", "FrameSynchro",
                                "PreplanEnhance", "OvFS", "MouseHiddenOnOutScreen", "RT_BlackOutput", "Mute"})
            state << QString::fromLatin1(key) + QLatin1Char('=')
                         + QString::number(settings()->getConfigBool(QString::fromLatin1(key)));
        for (const QString &root : {QDir::homePath(), qEnvironmentVariable("ORVANE_TEST_SETTINGS_ROOT")}) {
            QDirIterator folders(root, QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
            while (folders.hasNext())
                state << folders.next();
        }
        state.sort();
        return state;
    }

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
                outcomes[QString::fromLatin1(name)] = disabled(button->toolTip());
                continue;
            }
            // A structured binding is not captured before C++20.
            const auto build = [&, menuKind = kind] {
                std::unique_ptr<OvDynamicMenu> menu(
                    OvMenuManager::instance()->buildCaptionMenu(menuKind, caption->functionsForKind(menuKind)));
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
                if (!action || !action->isVisible())
                    continue;  // hidden for this role
                QAction *parent = action->associatedWidgets().isEmpty()
                                      ? nullptr
                                      : qobject_cast<QMenu *>(action->associatedWidgets().first())->menuAction();
                const bool reachable = action->isVisible() && action->isEnabled()
                                       && (!parent || parent == menu->menuAction() || parent->isEnabled());
                if (!reachable) {
                    // The entry's own reason, or its sub-menu's.
                    QString reason = action->statusTip();
                    if (reason.isEmpty() && parent && !parent->isEnabled())
                        reason = parent->statusTip();
                    outcomes[key] = disabled(reason);
                    if (!OrvaneWindow::missingPartOf(id).isEmpty())
                        refusedIds.insert(id);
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
            ASSERT_NE(entry->shortcut, nullptr) << qPrintable(key);
            QShortcut *shortcut = entry->shortcut;
            if (shortcut->isEnabled()) {
                outcomes[key] = run(window, [shortcut] { emit shortcut->activated(); });
                continue;
            }
            // A refused key reaches the window like any key no shortcut
            // takes; it must say why and change nothing.
            const QStringList before = stateSnapshot();
            outcomes[key] = run(window, [&window, shortcut] { pressKey(window, shortcut->key()); });
            EXPECT_EQ(stateSnapshot(), before) << qPrintable(key);
        }
        // Keys a newcomer tries, with or without an entry in this build.
        for (const QKeySequence &key : {QKeySequence(Qt::Key_F1), QKeySequence(Qt::Key_Space)})
            outcomes[QStringLiteral("key ") + key.toString()] = run(window, [&window, key] { pressKey(window, key); });
    }

    static void pressKey(OrvaneWindow &window, const QKeySequence &key)
    {
        const int combined = key[0];
        QTest::keyClick(&window, Qt::Key(combined & ~int(Qt::KeyboardModifierMask)),
                        Qt::KeyboardModifiers(combined & int(Qt::KeyboardModifierMask)));
    }

    // Every command whose part is missing, reached the other way (the bus,
    // a tool button): refused in the status bar, nothing changed, no dialog.
    void refuseMissingParts(OrvaneWindow &window)
    {
        ASSERT_FALSE(refusedIds.empty());
        for (int id : refusedIds) {
            const QStringList before = stateSnapshot();
            const int modalsBefore = modals.size();
            window.clearStatusMessage();
            window.execMenuCommand(id);
            // A role switch's settings dialog would follow 100 ms later.
            QTest::qWait(150);
            EXPECT_EQ(window.statusMessageLabel()->text(), OrvaneWindow::missingPartOf(id)) << id;
            EXPECT_EQ(stateSnapshot(), before) << id;
            EXPECT_EQ(modals.size(), modalsBefore) << id << ": " << qPrintable(modals.mid(modalsBefore).join("; "));
        }
    }

    // Every menu entry for each station role, then every shortcut.
    void walkEveryEntry(OrvaneWindow &window)
    {
        for (int stationRole : {0, 1, 2, 8}) {
            role = stationRole;
            settings()->setConfigValue(QStringLiteral("OrvaneDeviceRole"), role);
            walkMenus(window);
        }
        role = 0;
        settings()->setConfigValue(QStringLiteral("OrvaneDeviceRole"), 0);
        walkShortcuts(window);
        expectNoneSilent();
    }

    void expectNoneSilent() const
    {
        for (const auto &[entry, outcome] : outcomes) {
            EXPECT_FALSE(outcome.isEmpty()) << qPrintable(entry) << " is silent";
            EXPECT_NE(outcome, disabled(QString())) << qPrintable(entry) << " is disabled without a reason";
            qInfo("%-24s %s", qPrintable(entry), qPrintable(outcome));
        }
    }

    std::unique_ptr<OvDialogAutoAnswer> answers;
    QStringList modals;
    UrlTaker urls;
    int role = 0;
    std::map<QString, QString> outcomes;
    std::set<int> refusedIds;
};

} // namespace

TEST_F(NoSilentEntryTest, EveryMenuEntryAndShortcutDoesItsJobIsDisabledOrSaysSo)
{
    answerEveryModal();
    OrvaneWindow window;
    window.initialize();
    walkEveryEntry(window);
    refuseMissingParts(window);

    // The entries a newcomer found silent or misleading, as this build
    // answers them.
    const QString noProjects = OrvaneWindow::missingPartOf(259);
    EXPECT_FALSE(noProjects.isEmpty());
    const std::pair<const char *, QString> seen[] = {
        {"259@0", disabled(noProjects)},
        {"257@0", disabled(noProjects)},
        {"key Ctrl+N", QStringLiteral("status: Ctrl+N: ") + noProjects},
        {"key Ctrl+O", QStringLiteral("status: Ctrl+O: ") + noProjects},
        {"key Ctrl+S", QStringLiteral("status: Ctrl+S: ") + noProjects},
        {"key F6", QStringLiteral("status: F6: ") + noProjects},
        {"key Ctrl+K", QStringLiteral("status: Ctrl+K: ") + OrvaneWindow::missingPartOf(2081)},
        {"key F1", QStringLiteral("status: F1: ") + OrvaneWindow::unboundKeyReason(QKeySequence(Qt::Key_F1))},
        // Space plays and pauses the stages once a project is open.
        {"key Space", QStringLiteral("status: Space: ") + noProjects},
        {"2081@0", disabled(OrvaneWindow::missingPartOf(2081))},
        {"268@0", disabled(OrvaneWindow::missingPartOf(268))},
        {"2085@0", disabled(OrvaneWindow::missingPartOf(2085))},
        {"2083@0", disabled(OrvaneWindow::missingPartOf(2083))},
        {"2309@2", disabled(OrvaneWindow::missingPartOf(2309))},
        {"1111@2", disabled(OrvaneWindow::missingPartOf(1111))},
        {"1029@0", disabled(OrvaneWindow::missingPartOf(1029))},
        {"1825@0", disabled(OrvaneWindow::missingPartOf(1825))},
        {"2053@0", disabled(OrvaneWindow::missingPartOf(2053))},
        // Master, control and slave mode need their settings dialogs: refused
        // before the role changes, saying which.
        {"2334@0", disabled(OrvaneWindow::missingPartOf(2307))},
        {"2335@0", disabled(OrvaneWindow::missingPartOf(2306))},
        {"2337@0", disabled(OrvaneWindow::missingPartOf(2308))},
        // Backup mode: the standby mask covers the window.
        {"2336@0", QStringLiteral("window: OvStandbyMask; bus 1102")},
    };
    for (const auto &[entry, outcome] : seen)
        EXPECT_EQ(outcomes[QString::fromLatin1(entry)], outcome) << entry;
    // The reason names the missing dialog.
    for (const auto &[entry, part] : {std::pair{"2334@0", "主端设置"}, {"2335@0", "控制端设置"}, {"2337@0", "从端设置"}})
        EXPECT_TRUE(outcomes[QString::fromLatin1(entry)].contains(QString::fromUtf8(part))) << entry;
    EXPECT_EQ(answers->timedOut(), 0);
}

// With the user-operation facade installed (and no project subsystem behind
// it), the entries that waited on it come alive: each does its job through a
// command, or says that its part is not in this build.
TEST_F(NoSilentEntryTest, WithTheFacadeEveryEntryThatReachesItDoesItsJobOrSaysItIsNotAvailable)
{
    answerEveryModal();
    OvUserCallerImpl facade;
    ASSERT_TRUE(OvUserOperations::isInstalled());
    OrvaneWindow window;
    window.initialize();
    walkEveryEntry(window);

    // The project forms open; what needs an open project says so; the lock
    // runs as a command and covers the window.
    const std::pair<const char *, const char *> seen[] = {
        {"257@0", "file dialog"},
        {"259@0", "dialog: "},
        {"key Ctrl+N", "dialog: "},
        {"key Ctrl+O", "file dialog"},
        {"260@0", "disabled: "},
        {"261@0", "disabled: "},
        {"key Ctrl+B", "status: Ctrl+B: "},
        {"key Atl+V", "status: Atl+V: "},
        {"key F6", "status: F6: "},
        {"key Ctrl+L", "window: OvGlobalLockFrame; bus 1106"},
    };
    for (const auto &[entry, outcome] : seen) {
        const auto found = outcomes.find(QString::fromLatin1(entry));
        ASSERT_NE(found, outcomes.end()) << entry;
        EXPECT_TRUE(found->second.startsWith(QString::fromUtf8(outcome))) << entry << ": " << qPrintable(found->second);
    }
    EXPECT_EQ(answers->timedOut(), 0);
    settings()->setConfigValue(QStringLiteral("Mute"), false);
}

TEST_F(NoSilentEntryTest, TheCurrentOperatingModeIsChecked)
{
    OrvaneWindow window;
    window.initialize();
    for (const auto &[stationRole, checkedId] : {std::pair{2, 2334}, {1, 2335}, {4, 2336}, {8, 2337}}) {
        settings()->setConfigValue(QStringLiteral("OrvaneDeviceRole"), stationRole);
        const OvMenuEntryFunctions functions = window.caption()->functionsForKind(OvMenuManager::MultiStationMenu);
        std::unique_ptr<OvDynamicMenu> menu(OvMenuManager::instance()->buildCaptionMenu(OvMenuManager::MultiStationMenu, functions));
        ASSERT_NE(menu, nullptr);
        menu->refreshItems();
        for (int id : {2334, 2335, 2336, 2337}) {
            QAction *action = menu->actionOf(id);
            ASSERT_NE(action, nullptr) << id;
            const QImage checkMark = QIcon(OvDynamicMenu::checkMarkIconPath()).pixmap(16).toImage();
            const bool marked = action->icon().pixmap(16).toImage() == checkMark;
            EXPECT_EQ(window.caption()->isMenuItemChecked(id), id == checkedId) << stationRole << " " << id;
            EXPECT_EQ(marked, id == checkedId) << stationRole << " " << id;
        }
    }
    settings()->setConfigValue(QStringLiteral("OrvaneDeviceRole"), 0);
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
        // The tile asks through the bus; the window answers at once.
        const QStringList before = stateSnapshot();
        outcomes[QStringLiteral("template ") + name] = run(window, [page, name] {
            OvTemplateItemWidget *tile = page->templateTile(name);
            ASSERT_NE(tile, nullptr);
            QWidget *picture = tile->thumbnailLabel();
            QTest::mouseClick(picture, Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
        }, true);
        EXPECT_EQ(stateSnapshot(), before) << qPrintable(name);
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
                                                         : disabled(link->toolTip());
    expectNoneSilent();

    // No form is shown for a project that cannot be made or opened.
    for (const QString &name : templates)
        EXPECT_EQ(outcomes[QStringLiteral("template ") + name],
                  QStringLiteral("box: ") + OvUnavailableNotice::projectsText() + QStringLiteral("; bus 1152"))
            << qPrintable(name);
    EXPECT_EQ(outcomes[QStringLiteral("recent project")], QStringLiteral("box: ") + OvUnavailableNotice::projectsText());
    EXPECT_EQ(outcomes[QStringLiteral("open button")],
              QStringLiteral("status: Ctrl+O: ") + OrvaneWindow::missingPartOf(257));
    OvStartPageSource::shared()->setRecentProjects({});
}

TEST_F(NoSilentEntryTest, ProjectFormsAreRefusedBeforeTheyOpenWithoutTouchingTheDisk)
{
    OrvaneWindow window;
    const QStringList before = stateSnapshot();
    QStringList notices;
    OvDialogAutoAnswer flow;
    for (int i = 0; i < 2; ++i)
        flow.run([&](QWidget *dialog) {
            notices.append(describeModal(dialog));
            OvDialogAutoAnswer::sendKey(dialog, Qt::Key_Escape);
        });
    EXPECT_FALSE(window.newProject(QStringLiteral("三分屏")));
    EXPECT_FALSE(window.openProjectDialog());
    const QString notice = QStringLiteral("box: ") + OvUnavailableNotice::projectsText();
    EXPECT_EQ(notices, (QStringList{notice, notice}));
    // Neither the form nor the documents folder it would propose was made.
    EXPECT_EQ(stateSnapshot(), before);
    EXPECT_FALSE(QFileInfo::exists(settings()->userDocumentsFolder()));
    EXPECT_EQ(flow.timedOut(), 0);
}

#include "OvNoSilentEntryTest.moc"
