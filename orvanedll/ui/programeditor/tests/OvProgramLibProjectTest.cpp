// The program library panel across projects: a new project's program
// libraries show their first folders, and a project written to its main
// file with programs in folders shows them again when it is opened.
#include "ProgramLibraryTestSupport.h"

#include "ui/programeditor/OvProgramListWidget.h"
#include "ui/programeditor/OvTabContainer.h"

#include "project/OvProject.h"
#include "project/OvProjectManager.h"

#include <QTemporaryDir>

using namespace ProgramLibraryTest;

namespace {

const QString libraryProjectId = QStringLiteral("{5A3C47D1-7E0B-4F6A-9D2B-1C8E2F4A6B90}");

struct ProgramLibProjectTest : MediaLibraryWidgetsTest::LibraryTest
{
    void SetUp() override
    {
        LibraryTest::SetUp();
        ASSERT_TRUE(files.isValid());
        // The fixture's own groups are not a project's: start from none.
        manager.clear();
        panel = std::make_unique<OvProgramListWidget>();
        panel->resize(500, 700);
    }
    void TearDown() override
    {
        panel.reset();
        LibraryTest::TearDown();
    }
    std::unique_ptr<OvProject> project()
    {
        return std::make_unique<OvProject>(libraryProjectId, files.filePath(QStringLiteral("show.y4")),
                                           files.filePath(QStringLiteral("data")), 0, nullptr);
    }
    OvContainerListViewWidget *pageOf(int groupType) const
    {
        OvMediaGroup *root = manager.groupOfType(groupType);
        return root ? qobject_cast<OvContainerListViewWidget *>(panel->tabContainer()->pageOfRoot(root)) : nullptr;
    }
    // Folder titles and row names of a page, as the panel shows them.
    static QStringList shown(OvContainerListViewWidget *page)
    {
        QStringList seen;
        for (OvProgramListItemWidget *folder : page ? page->folderWidgets() : QList<OvProgramListItemWidget *>()) {
            seen.append(QLatin1Char('[') + folder->folder()->name() + QLatin1Char(']'));
            for (OvProgreamListDispItem *row : folder->rows())
                seen.append(row->nameLabel()->text());
        }
        return seen;
    }

    QTemporaryDir files;
    OvProjectManager projects;
    std::unique_ptr<OvProgramListWidget> panel;
};

} // namespace

TEST_F(ProgramLibProjectTest, ANewProjectShowsTheFirstFolderOfEachLibrary)
{
    auto fresh = project();
    fresh->open(QString());
    runPosted();
    ASSERT_TRUE(pageOf(0x100));
    ASSERT_TRUE(pageOf(0x4));
    EXPECT_EQ(shown(pageOf(0x100)), QStringList{QStringLiteral("[节目-文件夹1]")});
    EXPECT_EQ(shown(pageOf(0x4)), QStringList{QStringLiteral("[子节目-文件夹1]")});
    EXPECT_EQ(panel->tabContainer()->currentPage(), pageOf(0x100)) << "the program library is on show";
}

TEST_F(ProgramLibProjectTest, ASavedProjectShowsItsFoldersAndProgramsAgain)
{
    auto saved = project();
    saved->open(QString());
    OvMediaGroup *programs = manager.groupOfType(0x100);
    OvMediaGroup *first = programs->childGroupAt(0);
    OvMediaGroup *second = manager.createGroup(createGuid(), QStringLiteral("晚会"), 0x100, programs, -1, false, true);
    addProgram(manager, first, QStringLiteral("开场"), PPDT_Program, PPIT_MainProgram);
    addProgram(manager, second, QStringLiteral("颁奖"), PPDT_Program, PPIT_MainProgram);
    addProgram(manager, second, QStringLiteral("谢幕"), PPDT_Program, PPIT_MainProgram);
    addProgram(manager, manager.groupOfType(0x4)->childGroupAt(0), QStringLiteral("片头"), PPDT_SubProgram,
               PPIT_MainProgram);
    runPosted();
    const QStringList before = shown(pageOf(0x100));
    EXPECT_EQ(before, (QStringList{"[节目-文件夹1]", "1.1  开场", "[晚会]", "2.1  颁奖", "2.2  谢幕"}));
    ASSERT_TRUE(saved->writeMainFile(saved->toDataPack(), QString(), QString()));
    saved->close();
    saved.reset();
    runPosted();
    EXPECT_TRUE(shown(pageOf(0x100)).isEmpty()) << "a closed project leaves no folder";

    auto reopened = project();
    ASSERT_TRUE(reopened->openFromFile());
    runPosted();
    EXPECT_EQ(shown(pageOf(0x100)), before);
    EXPECT_EQ(shown(pageOf(0x4)), (QStringList{"[子节目-文件夹1]", "1.1  片头"}));
    OvProgreamListDispItem *row = pageOf(0x100)->folderWidgets().value(1)->rows().value(0);
    ASSERT_TRUE(row && row->prePlan());
    EXPECT_EQ(row->prePlan()->dataType(), int(PPDT_Program));
}
