// Saves that cannot be written, through the facade's project operations as
// the window calls them: a read-only folder, a full disk (a small file system
// of its own), a name that needs the ".y4" rename, a project over the size a
// project file may have. Every operation that has to save first keeps the
// open project, shows the file and the system's reason, and leaves the
// files on disk as they were.
#include "project/OvProject.h"
#include "project/OvProjectFile.h"
#include "project/OvProjectManager.h"
#include "project/OvProjectOperations.h"

#include "OvProjectTestSupport.h"

#include "datapack/OvBoundedXml.h"
#include "invoker/InvokerHelper.h"
#include "safefile/OvSafeFile.h"
#include "support/OvDialogAutoAnswer.h"
#include "support/OvSmallMount.h"
#include "support/OvWaitUntil.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>

#include <functional>

namespace {

QByteArray bytesOnDisk(const QString &file)
{
    QFile input(file);
    return input.open(QIODevice::ReadOnly) ? input.readAll() : QByteArray("<missing>");
}

QStringList temporaryFilesBelow(const QString &folder)
{
    QStringList found;
    QDir dir(folder);
    for (const QFileInfo &entry : dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)) {
        if (entry.isDir())
            found += temporaryFilesBelow(entry.absoluteFilePath());
        else if (entry.fileName().contains(OvSafeFile::tempMarker))
            found.append(entry.absoluteFilePath());
    }
    return found;
}

// Answers every box: "是" to the save question, "确认" to a message, and
// records "title|text".
void answerEverySaveBox(OvDialogAutoAnswer &answers, QStringList &said, int count)
{
    for (int i = 0; i < count; ++i)
        answers.run([&said](QWidget *dialog) {
            QStringList texts;
            for (const QLabel *label : dialog->findChildren<QLabel *>())
                if (!label->text().isEmpty() && label->text() != dialog->windowTitle())
                    texts.append(label->text());
            said.append(dialog->windowTitle() + QLatin1Char('|') + texts.join(QLatin1Char('/')));
            if (!OvDialogAutoAnswer::click(dialog, QStringLiteral("是")))
                OvDialogAutoAnswer::click(dialog, QStringLiteral("确认"));
        });
}

void letPostedCallsRun()
{
    OvTest::turnEventsUntil([] { return false; }, 50);
}

} // namespace

class OvProjectSaveFailureTest : public ProjectTest
{
protected:
    void SetUp() override
    {
        ProjectTest::SetUp();
        InvokerHelper::initOnLoad();
    }
    void TearDown() override
    {
        OvProjectParts::shared().keep(QStringLiteral("Medialibs"), OvDataPack());
        ProjectTest::TearDown();
    }
};

TEST_F(OvProjectSaveFailureTest, EveryOperationThatMustSaveFirstKeepsTheProjectAndSaysWhy)
{
    // A project elsewhere, for the operation that opens another.
    const QString otherProject = path(QStringLiteral("other/Project.y4"));
    {
        OvProjectManager manager;
        QDir().mkpath(path(QStringLiteral("other")));
        manager.createProject(otherProject, QString());
        ASSERT_TRUE(manager.saveProject());
        manager.closeProject();
    }

    struct Condition
    {
        const char *name;
        const char *mainName;
        const char *reason;
        std::function<bool(OvSmallMount &)> apply;
    };
    const QString tooLarge = QStringLiteral("%1 MB").arg(OvBoundedXml::MaxDocumentBytes >> 20);
    const Condition conditions[] = {
        {"read-only folder", "show.y4", "Read-only file system", [](OvSmallMount &disk) { return disk.setReadOnly(true); }},
        {"full disk", "show.y4", "No space left on device", [](OvSmallMount &disk) { disk.fill(); return true; }},
        {"a name that needs the .y4 rename", "show.xml", "Read-only file system",
         [](OvSmallMount &disk) { return disk.setReadOnly(true); }},
        {"over the size limit", "show.y4", nullptr,
         [](OvSmallMount &) {
             OvDataPack libraries;
             libraries.setValue(QStringLiteral("note"),
                                QString(int(OvBoundedXml::MaxDocumentBytes) + 1024, QLatin1Char('n')));
             OvProjectParts::shared().keep(QStringLiteral("Medialibs"), libraries);
             return true;
         }},
    };

    struct Operation
    {
        const char *name;
        int boxes; // the save question first when there is one
        std::function<void(OvProjectOperations &, OvProjectManager &, OvSmallMount &)> run;
    };
    const Operation operations[] = {
        {"save", 1, [](OvProjectOperations &facade, OvProjectManager &, OvSmallMount &) { facade.saveProject(); }},
        {"save as", 1,
         [](OvProjectOperations &facade, OvProjectManager &, OvSmallMount &disk) {
             facade.saveProjectAs(disk.filePath(QStringLiteral("renamed.y4")));
         }},
        {"close, yes save", 2,
         [](OvProjectOperations &facade, OvProjectManager &, OvSmallMount &) { facade.closeProject(true, true); }},
        {"quit, yes save", 2,
         [](OvProjectOperations &facade, OvProjectManager &, OvSmallMount &) { facade.requestQuit(true); }},
        {"new project", 1,
         [this](OvProjectOperations &facade, OvProjectManager &, OvSmallMount &) {
             facade.createProject(path(QStringLiteral("new/Project.y4")), QString());
         }},
        {"open another", 1,
         [&otherProject](OvProjectOperations &facade, OvProjectManager &, OvSmallMount &) {
             facade.openProject(otherProject);
         }},
        {"a peer's project", 1,
         [](OvProjectOperations &, OvProjectManager &manager, OvSmallMount &) {
             OvDataPack root = manager.projectPack().clone();
             root.setValue(QStringLiteral("guid"), QStringLiteral("{0badbeef-0000-4000-8000-000000000001}"));
             OvDataPack fromPeer;
             fromPeer.appendChild(root);
             EXPECT_FALSE(manager.openProjectPack(fromPeer, true));
         }},
        {"export", 1,
         [](OvProjectOperations &, OvProjectManager &manager, OvSmallMount &disk) {
             manager.writeProjectFile(disk.filePath(QStringLiteral("export")), manager.projectPack());
         }},
    };

    for (const Condition &condition : conditions) {
        for (const Operation &operation : operations) {
            SCOPED_TRACE(std::string(condition.name) + ", " + operation.name);
            OvSmallMount disk(1 << 20);
            if (!disk.isMounted())
                GTEST_SKIP() << disk.reason().toStdString();
            ASSERT_TRUE(QDir().mkpath(disk.filePath(QStringLiteral("export"))));
            const QString mainFile = disk.filePath(QLatin1String(condition.mainName));

            OvProjectManager manager;
            OvProjectOperations facade(&manager);
            manager.createProject(mainFile, QString());
            ASSERT_TRUE(manager.saveProject()) << manager.lastSaveError().toStdString();
            settings()->setConfigValue(QStringLiteral("Volume"), settings()->getConfigInt(QStringLiteral("Volume")) % 90 + 1);
            ASSERT_TRUE(manager.isProjectModified());
            const QString guid = manager.projectGuid();
            const QByteArray before = bytesOnDisk(mainFile);
            ASSERT_TRUE(condition.apply(disk));

            OvDialogAutoAnswer answers;
            QStringList said;
            answerEverySaveBox(answers, said, operation.boxes);
            operation.run(facade, manager, disk);
            ASSERT_TRUE(OvTest::turnEventsUntil([&] { return answers.pending() == 0; }, 20000))
                << said.join(';').toStdString();
            letPostedCallsRun();

            EXPECT_TRUE(manager.isProjectOpen());
            EXPECT_EQ(manager.projectGuid(), guid);
            EXPECT_EQ(manager.projectPath(), mainFile);
            EXPECT_TRUE(manager.isProjectModified()) << "the change still asks to be saved";
            ASSERT_FALSE(said.isEmpty());
            const QString told = said.last();
            EXPECT_TRUE(told.contains(QStringLiteral("工程文件保存失败"))) << told.toStdString();
            EXPECT_TRUE(told.contains(QLatin1String(condition.reason ? condition.reason : "")))
                << told.toStdString();
            if (!condition.reason)
                EXPECT_TRUE(told.contains(tooLarge)) << told.toStdString();
            EXPECT_EQ(bytesOnDisk(mainFile), before) << "the file on disk is the old one, whole";
            if (QLatin1String(condition.mainName) != QLatin1String("show.y4"))
                EXPECT_FALSE(QFileInfo::exists(disk.filePath(QStringLiteral("show.y4"))));
            EXPECT_FALSE(QFileInfo::exists(disk.filePath(QStringLiteral("renamed.y4"))));
            EXPECT_FALSE(QFileInfo::exists(disk.filePath(QStringLiteral("export/Project.y4"))));
            EXPECT_TRUE(temporaryFilesBelow(disk.path()).isEmpty()) << temporaryFilesBelow(disk.path()).join(' ').toStdString();
            EXPECT_EQ(answers.timedOut(), 0);

            // Once the cause is gone the same save goes through.
            OvProjectParts::shared().keep(QStringLiteral("Medialibs"), OvDataPack());
            ASSERT_TRUE(disk.setReadOnly(false));
            disk.empty();
            EXPECT_TRUE(manager.saveProject()) << manager.lastSaveError().toStdString();
            manager.closeProject();
        }
    }
}

// A save that writes nothing because nothing changed is no failure: the
// operations that save first go on.
TEST_F(OvProjectSaveFailureTest, AnUnchangedProjectIsNoFailure)
{
    OvProjectManager manager;
    manager.createProject(path(QStringLiteral("show.y4")), QString());
    ASSERT_TRUE(manager.saveProject());
    EXPECT_FALSE(manager.saveProject());
    EXPECT_TRUE(manager.lastSaveError().isEmpty());
    EXPECT_TRUE(manager.createProject(path(QStringLiteral("next.y4")), QString()));
    EXPECT_EQ(manager.projectPath(), path(QStringLiteral("next.y4")));
}
