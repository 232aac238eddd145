// Packing a project into a new folder: which media go along, the copies
// and the paths pointed at them, the refusals before anything is written,
// the end with and without files to copy, and Cancel.
#include "ui/plan/OvExportProject.h"
#include "ui/plan/OvExportProjectCopier.h"
#include "ui/plan/OvExportProjectPlan.h"

#include "ui/plan/tests/PlanDialogsTestSupport.h"

#include "project/OvProjectManager.h"

#include "datapack/PackSeeker.h"
#include "support/OvWaitUntil.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <thread>

namespace ExportProjectTest {

constexpr int video = 0x1, picture = 0x4, clock = 0x80, webPage = 0x100000, sequence = 0x10000000;

QString writeFile(const QString &path, qint64 bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    QByteArray block(qint64(1) << 20, 'x');
    for (qint64 left = bytes; left > 0; left -= block.size())
        file.write(block.constData(), qMin<qint64>(left, block.size()));
    return path;
}

OvDataPack fileItem(const QString &id, int type, const QString &path)
{
    OvDataPack file;
    file.setName(QStringLiteral("file"));
    file.setValue(QStringLiteral("type"), type);
    file.setValue(QStringLiteral("path"), path);
    file.setValue(QStringLiteral("resourceid"), id);
    return file;
}

// A project pack: one media library (nested folders allowed), one play list,
// the temporary and pre-plan libraries.
struct ProjectPack
{
    OvDataPack root;
    OvDataPack library;
    OvDataPack playList;
    ProjectPack()
    {
        OvDataPack libs;
        libs.setName(QStringLiteral("Medialibs"));
        library.setName(QStringLiteral("MediaGroup"));
        library.setValue(QStringLiteral("type"), 1);
        playList.setName(QStringLiteral("MediaGroup"));
        playList.setValue(QStringLiteral("type"), 2);
        libs.appendChild(library);
        libs.appendChild(playList);
        root.appendChild(libs);
        for (const char *name : {"TmpLib", "PrePlanLib"}) {
            OvDataPack lib;
            lib.setName(QLatin1String(name));
            root.appendChild(lib);
        }
    }
    void addMedia(const QString &id, int type, const QString &path) { library.appendChild(fileItem(id, type, path)); }
    void use(const char *where, const QString &id)
    {
        OvDataPack holder = QLatin1String(where) == QLatin1String("playlist") ? playList : root.child(QLatin1String(where));
        OvDataPack folder;  // references sit at any depth
        folder.setName(QStringLiteral("folder"));
        folder.appendChild(fileItem(id, video, QString()));
        holder.appendChild(folder);
    }
    QStringList libraryIds() const
    {
        QStringList ids;
        PackSeeker(library).descendants(false).byName(QStringLiteral("file")).forEach(
            [&ids](const OvDataPack &file) { ids.append(file.valueText(QStringLiteral("resourceid"))); });
        return ids;
    }
    QString pathOf(const QString &id) const
    {
        QString path;
        PackSeeker(library).descendants(false).byValue(QStringLiteral("resourceid"), id).forEach(
            [&path](const OvDataPack &file) { path = file.valueText(QStringLiteral("path")); });
        return path;
    }
};

struct ExportTest : ::testing::Test
{
    void SetUp() override
    {
        OvExportProject::setFreeSpaceProbe([this](const QString &) { return freeBytes; });
        out = QDir(dir.path()).filePath(QStringLiteral("out"));
        QDir().mkpath(out);
    }
    void TearDown() override { OvExportProject::setFreeSpaceProbe(nullptr); }
    QString source(const QString &name, qint64 bytes = 1000) { return writeFile(QDir(dir.path()).filePath("src/" + name), bytes); }
    std::unique_ptr<OvExportProject> body(const QString &name = QStringLiteral("show"), int choice = 0)
    {
        auto made = std::make_unique<OvExportProject>();
        made->setParam(&project.root);
        made->findChild<QLineEdit *>(QStringLiteral("lineEdit"))->setText(name);
        made->findChild<QLineEdit *>(QStringLiteral("lineEdit_2"))->setText(out);
        made->findChild<QComboBox *>(QStringLiteral("comboBox"))->setCurrentIndex(choice);
        return made;
    }
    // Ok, then the copy to its end, then Ok again closes the dialog.
    bool runToEnd(OvExportProject &made)
    {
        if (made.onOk())
            return false;
        const bool ended = OvTest::turnEventsUntil([&made] { return made.progressText().startsWith(QStringLiteral("打包完成!")); });
        return ended && made.onOk();
    }

    QTemporaryDir dir;
    QString out;
    ProjectPack project;
    qint64 freeBytes = qint64(1) << 40;
    QList<PlanDialogsTest::SeenBox> seen;
    OvDialogAutoAnswer answers;
};

TEST_F(ExportTest, UsedMediaAreThoseThatAPlayListTheTemporaryLibraryOrAPrePlanNames)
{
    for (const char *id : {"a", "b", "c", "d"})
        project.addMedia(QLatin1String(id), video, source(QLatin1String(id) + QStringLiteral(".mp4")));
    project.use("playlist", "a");
    project.use("TmpLib", "b");
    project.use("PrePlanLib", "c");
    OvExportProjectPlan::markUsedMedia(project.root);
    QStringList used;
    PackSeeker(project.library).children().forEach([&used](const OvDataPack &file) {
        if (file.runtimeValue(QStringLiteral("used")).toBool())
            used.append(file.valueText(QStringLiteral("resourceid")));
    });
    EXPECT_EQ(used, (QStringList{"a", "b", "c"}));
}

TEST_F(ExportTest, UsedOnlyDropsUnusedItemsOfEveryKindAndKeepsUsedOnesWithoutFiles)
{
    project.addMedia("clip", video, source("clip.mp4"));
    project.addMedia("still", picture, source("still.png"));
    project.addMedia("clock", clock, QString());
    project.addMedia("web", webPage, QStringLiteral("https://example.org"));
    project.addMedia("oldclock", clock, QString());
    for (const char *id : {"clip", "clock", "web"})
        project.use("playlist", QLatin1String(id));
    auto made = body();
    ASSERT_TRUE(runToEnd(*made));
    EXPECT_EQ(project.libraryIds(), (QStringList{"clip", "clock", "web"}));
    EXPECT_EQ(project.pathOf("web"), QStringLiteral("https://example.org"));
    const QStringList copies = QDir(made->projectFolder() + "/media").entryList(QDir::Files);
    ASSERT_EQ(copies.size(), 1);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\{[0-9a-fA-F-]{36}\\}clip\\.mp4$")).match(copies.first()).hasMatch());
}

TEST_F(ExportTest, AllMediaKeepsEveryItemAndCopiesEveryFile)
{
    project.addMedia("clip", video, source("clip.mp4"));
    project.addMedia("still", picture, source("still.png"));
    project.addMedia("clock", clock, QString());
    auto made = body(QStringLiteral("all"), 1);
    ASSERT_TRUE(runToEnd(*made));
    EXPECT_EQ(project.libraryIds(), (QStringList{"clip", "still", "clock"}));
    EXPECT_EQ(QDir(made->projectFolder() + "/media").entryList(QDir::Files).size(), 2);
    EXPECT_TRUE(project.pathOf("still").startsWith(made->projectFolder() + "/media/{"));
}

TEST_F(ExportTest, PlayListEntriesAndTabItemsOfACopiedFileFollowTheCopy)
{
    const QString clip = source("clip.mp4");
    project.addMedia("clip", video, clip);
    OvDataPack entry = fileItem(QStringLiteral("clip"), video, clip);
    project.playList.appendChild(entry);
    const QString elsewhere = QDir(dir.path()).filePath("src/not-in-library.mp4");
    OvDataPack stranger = fileItem(QStringLiteral("other"), video, elsewhere);
    project.playList.appendChild(stranger);
    OvDataPack tab;
    tab.setName(QStringLiteral("MediaGroup"));
    tab.setValue(QStringLiteral("type"), 32);
    OvDataPack tabItem = fileItem(QStringLiteral("tabbed"), video, clip);
    tab.appendChild(tabItem);
    project.root.child(QStringLiteral("Medialibs")).appendChild(tab);
    auto made = body(QStringLiteral("lists"));
    ASSERT_TRUE(runToEnd(*made));
    EXPECT_EQ(tabItem.valueText(QStringLiteral("path")), project.pathOf("clip"));
    EXPECT_EQ(entry.valueText(QStringLiteral("path")), project.pathOf("clip"));
    EXPECT_TRUE(entry.valueText(QStringLiteral("path")).startsWith(made->projectFolder()));
    EXPECT_EQ(stranger.valueText(QStringLiteral("path")), elsewhere);
}

TEST_F(ExportTest, OnePathGivesOneCopyAndNamesakesGetTheirOwn)
{
    const QString shared = source("a/clip.mp4", 3000);
    project.addMedia("one", video, shared);
    project.addMedia("two", video, shared);
    project.addMedia("namesake", video, source("b/clip.mp4", 5000));
    auto made = body(QStringLiteral("shared"), 1);
    ASSERT_TRUE(runToEnd(*made));
    EXPECT_EQ(project.pathOf("one"), project.pathOf("two"));
    EXPECT_NE(project.pathOf("one"), project.pathOf("namesake"));
    EXPECT_EQ(QFileInfo(project.pathOf("one")).size(), 3000);
    EXPECT_EQ(QFileInfo(project.pathOf("namesake")).size(), 5000);
    EXPECT_EQ(QDir(made->projectFolder() + "/media").entryList(QDir::Files).size(), 2);
}

TEST_F(ExportTest, TheWrittenProjectNamesTheCopiesBelowItsFolder)
{
    project.addMedia("clip", video, source("clip.mp4"));
    const QString lookalike = out + "/relative-show/elsewhere.mp4";  // shares the folder's text, not the folder
    project.addMedia("web", video, lookalike);  // missing, so kept as it was
    OvDataPack list;  // a play list whose entry names the clip by its path too
    list.setName(QStringLiteral("playlist"));
    OvDataPack entry;
    entry.setName(QStringLiteral("file"));
    entry.setValue(QStringLiteral("resourceid"), QStringLiteral("clip"));
    list.appendChild(entry);
    project.playList.appendChild(list);
    auto made = body(QStringLiteral("relative"), 1);
    ASSERT_TRUE(runToEnd(*made));
    entry.setValue(QStringLiteral("path"), project.pathOf("clip"));  // as the play list writes it on save
    OvProjectManager::relativiseMediaPaths(project.root, made->projectFolder());
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^media/\\{[0-9a-fA-F-]{36}\\}clip\\.mp4$")).match(project.pathOf("clip")).hasMatch())
        << project.pathOf("clip").toStdString();
    EXPECT_EQ(entry.valueText(QStringLiteral("path")), project.pathOf("clip"));
    EXPECT_EQ(project.pathOf("web"), lookalike);
}

TEST_F(ExportTest, APictureSequenceTakesItsPicturesAndNoLinks)
{
    const QString folder = QDir(dir.path()).filePath("src/seq");
    for (const char *name : {"001.png", "002.jpg", "notes.txt"})
        writeFile(folder + "/" + QLatin1String(name), 100);
    QFile::link(source("outside.png"), folder + "/003.png");
    project.addMedia("seq", sequence, folder);
    auto made = body(QStringLiteral("seq"), 1);
    ASSERT_TRUE(runToEnd(*made));
    const QString copy = project.pathOf("seq");
    EXPECT_EQ(QDir(copy).entryList(QDir::Files, QDir::Name), (QStringList{"001.png", "002.jpg"}));
    EXPECT_TRUE(made->progressText().contains(QStringLiteral("003.png")));
}

TEST_F(ExportTest, AMissingFileKeepsItsPathAndIsNamedAtTheEnd)
{
    const QString missing = QDir(dir.path()).filePath("src/gone.mp4");
    project.addMedia("gone", video, missing);
    project.addMedia("here", video, source("here.mp4"));
    auto made = body(QStringLiteral("missing"), 1);
    ASSERT_TRUE(runToEnd(*made));
    EXPECT_EQ(project.pathOf("gone"), missing);
    EXPECT_TRUE(made->progressText().contains(missing));
    EXPECT_TRUE(QFileInfo::exists(project.pathOf("here")));
}

TEST_F(ExportTest, AnUnreadableFileIsNamedAtTheEndInsteadOfEndingAsCancelled)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "root reads every file";
    const QString locked = source("locked.mp4");
    QFile::setPermissions(locked, QFileDevice::WriteOwner);
    project.addMedia("locked", video, locked);
    auto made = body(QStringLiteral("locked"), 1);
    EXPECT_TRUE(runToEnd(*made));
    EXPECT_TRUE(made->progressText().contains(locked));
}

TEST_F(ExportTest, NothingToCopyEndsAtOnce)
{
    project.addMedia("clock", clock, QString());
    auto made = body();
    EXPECT_FALSE(made->onOk());
    EXPECT_EQ(made->progressText(), QStringLiteral("打包完成!"));
    EXPECT_TRUE(made->onOk());
    EXPECT_TRUE(QFileInfo(made->projectFolder() + "/media").isDir());
}

TEST_F(ExportTest, RefusalsChangeNothing)
{
    project.addMedia("clip", video, source("clip.mp4", 4096));
    project.addMedia("unused", video, source("unused.mp4"));
    QDir().mkpath(QDir(out).filePath("taken"));
    struct Case
    {
        QString folder;
        QString name;
        qint64 free;
        QString text;
    };
    const qint64 enough = 4096 + OvExportProject::spareBytes;
    const QList<Case> cases{
        {QString(), QStringLiteral("p"), enough + 1, QStringLiteral("路径不存在，请选择正确的路径!")},
        {QStringLiteral("/no/such/folder"), QStringLiteral("p"), enough + 1, QStringLiteral("路径不存在，请选择正确的路径!")},
        {out, QString(), enough + 1, QStringLiteral("请输入工程名称!")},
        {out, QStringLiteral("taken"), enough + 1, QStringLiteral("工程已存在，请重新输入工程名称！")},
        {out, QStringLiteral("p"), enough, QStringLiteral("打包目录磁盘空间不足，请更改目录!")},
        {out, QStringLiteral("p"), -1, QStringLiteral("打包目录磁盘空间不足，请更改目录!")},
    };
    project.use("playlist", QStringLiteral("clip"));
    for (const Case &refused : cases) {
        SCOPED_TRACE(refused.text.toStdString() + " " + refused.name.toStdString());
        auto made = body(refused.name);
        made->findChild<QLineEdit *>(QStringLiteral("lineEdit_2"))->setText(refused.folder);
        freeBytes = refused.free;
        seen.clear();
        answers.run(PlanDialogsTest::noteBox(seen));
        EXPECT_FALSE(made->onOk());
        ASSERT_EQ(seen.size(), 1);
        EXPECT_EQ(seen.first().title, QStringLiteral("提示"));
        EXPECT_TRUE(seen.first().texts.contains(refused.text));
        made->onCancel();
        EXPECT_EQ(project.libraryIds(), (QStringList{"clip", "unused"}));
        EXPECT_EQ(QDir(out).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList{"taken"});
    }
    freeBytes = enough + 1;
    auto made = body(QStringLiteral("p"));
    EXPECT_TRUE(runToEnd(*made));
}

TEST_F(ExportTest, TheNameTakesNoSeparatorsNorAThirtyThirdCharacter)
{
    auto made = body();
    const QValidator *validator = made->findChild<QLineEdit *>(QStringLiteral("lineEdit"))->validator();
    ASSERT_NE(validator, nullptr);
    for (const QString &bad : {QString(33, QLatin1Char('a')), QStringLiteral("a/b"), QStringLiteral("a\\b"), QStringLiteral("a:b"),
                               QStringLiteral("a*"), QStringLiteral("?"), QStringLiteral("\""), QStringLiteral("<a>"), QStringLiteral("|")}) {
        QString text = bad;
        int position = 0;
        EXPECT_EQ(validator->validate(text, position), QValidator::Invalid) << bad.toStdString();
    }
    QString good(32, QChar(0x5DE5));
    int position = 0;
    EXPECT_EQ(validator->validate(good, position), QValidator::Acceptable);
}

TEST_F(ExportTest, CancelDuringTheCopyRemovesOnlyTheFolderItMade)
{
    project.addMedia("big", video, source("big.mp4", qint64(64) << 20));
    writeFile(QDir(out).filePath("neighbour/keep.txt"), 10);
    auto made = body(QStringLiteral("big"), 1);
    EXPECT_FALSE(made->onOk());
    ASSERT_TRUE(QFileInfo(made->projectFolder()).isDir());
    made->onCancel();
    EXPECT_FALSE(QFileInfo::exists(made->projectFolder()));
    EXPECT_TRUE(QFileInfo::exists(QDir(out).filePath("neighbour/keep.txt")));
}

TEST_F(ExportTest, CancelAfterACompleteCopyKeepsIt)
{
    project.addMedia("clip", video, source("clip.mp4"));
    auto made = body(QStringLiteral("kept"), 1);
    ASSERT_TRUE(runToEnd(*made));
    made->onCancel();
    EXPECT_TRUE(QFileInfo::exists(project.pathOf("clip")));
}

TEST_F(ExportTest, ACancelledJobStopsWithinOneChunk)
{
    const qint64 size = qint64(64) << 20;
    const QString from = source("big.mp4", size);
    OvExportProjectCopier copier({{from, QDir(out).filePath("copy.mp4"), size}}, {}, size);
    copier.markBusy();
    std::thread worker([&copier] {
        copier.run();
        copier.markIdle();
    });
    while (copier.remainingBytes() == size && !copier.isIdle())
        QThread::usleep(50);
    copier.requestCancel();
    const qint64 writtenAtCancel = size - copier.remainingBytes();
    copier.waitUntilIdle();
    worker.join();
    const qint64 written = size - copier.remainingBytes();
    EXPECT_LT(written, size);
    EXPECT_LE(written - writtenAtCancel, OvExportProjectCopier::chunkBytes);
}

} // namespace ExportProjectTest
