// Pictures of the program library panel for a person to look at, in Chinese
// and in English at 1024 x 768 and 1920 x 1080: open and closed folders, the
// head's and the rows' menus, the new-folder and the save-as dialogs,
// written beside the build. The test checks what a machine can: the rows are
// painted with their names, every menu shows entries and the dialogs open
// with their titles.
#include "ProgramLibraryTestSupport.h"

#include "ui/programeditor/OvProgramListWidget.h"
#include "ui/programeditor/OvTabContainer.h"

#include "menus/OvMenuManager.h"
#include "msgbus/OvMsgEngine.h"
#include "programs/OvProgramItem.h"
#include "support/OvTestPaths.h"
#include "widgets/OvToolButton.h"

#include <QLabel>
#include <QTest>
#include <QTranslator>

#include <vector>

using namespace ProgramLibraryTest;

namespace {

struct ProgramLibShotsTest : MediaLibraryWidgetsTest::LibraryTest
{
    // The panel first, then the library it shows, as a project opens.
    void build()
    {
        panel = std::make_unique<OvProgramListWidget>();
        OvMediaGroup *programs =
            manager.createGroup(createGuid(), QStringLiteral("节目"), 0x100, nullptr, -1, false, true);
        manager.createGroup(createGuid(), QStringLiteral("子节目"), 0x4, nullptr, -1, false, true);
        for (int f = 0; f < 3; ++f) {
            OvMediaGroup *folder = manager.createGroup(createGuid(), QStringLiteral("节目-文件夹%1").arg(f + 1),
                                                       0x100, programs, -1, false, true);
            folders.append(folder);
            for (int p = 0; p < 4; ++p) {
                OvPrePlanMediaItem *item = addProgram(manager, folder, QStringLiteral("节目 %1-%2").arg(f + 1).arg(p + 1),
                                                      p == 3 ? PPDT_SubProgram : PPDT_Program, p % 2);
                item->setThumbnail(thumbnail(f * 4 + p), true);
            }
        }
        page = qobject_cast<OvContainerListViewWidget *>(panel->tabContainer()->pageOfRoot(programs));
    }
    void TearDown() override
    {
        panel.reset();
        LibraryTest::TearDown();
    }
    static QPixmap thumbnail(int i)
    {
        QPixmap picture(192, 108);
        picture.fill(QColor::fromHsv((i * 41) % 360, 150, 210));
        return picture;
    }
    QString shot(const QString &name) const { return OvTest::buildDir() + QStringLiteral("/programlibrary-") + name; }
    void saveAt(const QSize &size, const QString &name)
    {
        panel->resize(size);
        panel->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(panel.get()));
        runPosted();
        ASSERT_TRUE(panel->grab().save(shot(name)));
    }
    // Pops the folder's head or rows menu up, saves its picture and answers
    // how many entries it shows.
    int saveMenu(OvProgramListItemWidget *folder, bool head, const QString &name)
    {
        std::unique_ptr<OvDynamicMenu> menu(OvMenuManager::instance()->createMediaItemMenu(
            [folder](int id) { return folder->menuEnabled(id); },
            [folder, head](int id) { return head ? folder->headMenuVisibled(id) : folder->listMenuVisibled(id); },
            [](int) {}, [folder](int id) { return folder->menuChecked(id); }));
        if (!menu)
            return 0;
        menu->refreshItems();
        menu->popup(panel->mapToGlobal(QPoint(60, 60)));
        EXPECT_TRUE(QTest::qWaitForWindowExposed(menu.get()));
        EXPECT_TRUE(menu->grab().save(shot(name)));
        int shown = 0;
        for (QAction *action : menu->actions())
            shown += action->isVisible() && !action->isSeparator();
        menu->close();
        return shown;
    }
    // Opens a dialog through the button or the message, saves its picture,
    // cancels it and answers its title.
    QString saveDialog(const std::function<void()> &open, const QString &name)
    {
        QString title;
        OvDialogAutoAnswer answers;
        answers.run([&](QWidget *dialog) {
            title = MediaLibraryWidgetsTest::dialogTitle(dialog);
            dialog->grab().save(shot(name));
            OvDialogAutoAnswer::sendKey(dialog, Qt::Key_Escape);
        });
        open();
        runPosted();
        return title;
    }
    void allShots(const QString &language)
    {
        OvProgramListItemWidget *second = page->folderWidgetOf(folders.at(1));
        ASSERT_TRUE(second);
        second->setExpanded(false);
        second->openButton()->setChecked(false);
        for (const QSize &size : {QSize(1024, 768), QSize(1920, 1080)})
            saveAt(size, QStringLiteral("%1-%2x%3.png").arg(language).arg(size.width()).arg(size.height()));
        OvProgramListItemWidget *first = page->folderWidgetOf(folders.at(0));
        first->rows().at(1)->entry()->setSelected(true);
        first->pageList()->setCurrentItem(first->rows().at(1)->entry());
        EXPECT_GE(saveMenu(first, true, language + QStringLiteral("-head-menu.png")), 5);
        EXPECT_GE(saveMenu(first, false, language + QStringLiteral("-row-menu.png")), 8);
        EXPECT_FALSE(saveDialog([this] { panel->addFolderButton()->click(); }, language + QStringLiteral("-new-folder.png"))
                         .isEmpty());
        OvProgramItem program(createGuid(), QStringLiteral("time line"));
        EXPECT_FALSE(saveDialog([&program] {
                         OvMsgEngine::instance()->sendMessage(OvProgramListWidget::SaveProgramMessage,
                                                              program.safeId(), false);
                     }, language + QStringLiteral("-save-as.png"))
                         .isEmpty());
    }

    std::unique_ptr<OvProgramListWidget> panel;
    QList<OvMediaGroup *> folders;
    OvContainerListViewWidget *page = nullptr;
};

} // namespace

TEST_F(ProgramLibShotsTest, ThePanelItsMenusAndDialogsInChinese)
{
    build();
    ASSERT_TRUE(page);
    allShots(QStringLiteral("zh"));
    EXPECT_EQ(page->folderWidgetOf(folders.at(0))->rows().at(0)->nameLabel()->text(), QStringLiteral("1.1  节目 1-1"));
}

TEST_F(ProgramLibShotsTest, ThePanelItsMenusAndDialogsInEnglish)
{
    // The library's and the toolkit's English, as the build ships them.
    std::vector<std::unique_ptr<QTranslator>> english;
    for (const char *file : {"orvanedll.qm", "ovuilib.qm"}) {
        english.push_back(std::make_unique<QTranslator>());
        ASSERT_TRUE(english.back()->load(OvTest::buildDir() + QStringLiteral("/bin/Language/en/") + QLatin1String(file)));
        QCoreApplication::installTranslator(english.back().get());
    }
    build();
    ASSERT_TRUE(page);
    allShots(QStringLiteral("en"));
    panel.reset();
    for (const auto &translator : english)
        QCoreApplication::removeTranslator(translator.get());
}
