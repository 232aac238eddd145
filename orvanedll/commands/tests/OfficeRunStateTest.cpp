// The office page of a restored run state, on the real player core with a
// Word document whose pages are converted pictures: a station following its
// master turns the document through the office page command on this station
// alone, and a station taking over the master's project through the same
// command with its own sync flags. Either way the document shows the
// recorded page (1-based in the pack), kept within the document's pages.
#include "CoreProgramFixture.h"

#include "../../media/tests/OfficeTestCache.h"

#include "library/OvPrePlanMediaItem.h"
#include "media/OvPlayerHostCallback.h"
#include "media/OvWordImageMediaItem.h"
#include "programs/OvProgramOfficeFileItem.h"
#include "programs/OvSwitchDetector.h"

#include "md5cache/OvMD5CacheManager.h"
#include "msgbus/OvMsgEngine.h"
#include "support/OvRecordingStationNetwork.h"
#include "support/OvWaitUntil.h"

#include <QDir>
#include <QFile>

namespace {

using namespace CommandsTest;

constexpr int officePageCommand = 244;
const QString shownPreplan = QStringLiteral("{5D0C9A1E-44B1-4F0B-9A63-0C1F2E7B6A01}");

const QColor pageColours[] = {Qt::red, Qt::green, Qt::blue};

struct OfficeRunStateTest : CoreFixture
{
    void SetUp() override
    {
        CoreFixture::SetUp();
        if (!player)
            return;
        settings()->setConfigValue(QStringLiteral("SyncCommandEnable"), true);
        settings()->setConfigValue(QStringLiteral("SwitchEffLen"), 0);
        // The core asks this library for the document's page pictures.
        ASSERT_TRUE(OvPlayerHostCallback::attach(player));
        manager->setRegistry(std::make_shared<OvHostProgramRegistry>(manager->classMaker()));
        stage = std::make_unique<CoreRealStage>(player, kClipWidth, kClipHeight);
        ASSERT_TRUE(stage->isMade());
        stages.stages.insert(OvStageItem::realOutputGuid, stage.get());
        ASSERT_NO_FATAL_FAILURE(openConvertedDocument());
    }
    void TearDown() override
    {
        // The project ends the load it began (1157) once it is open; a load
        // left running holds every later switch of the test program back.
        OvMsgEngine::instance()->sendMessage(OvSwitchDetector::MsgProgramEnd, 0, false);
        if (player) {
            for (OvProgramItem *program : manager->programs())
                manager->removeProgram(program);
            // The suite's other cases start without a registry.
            manager->setRegistry(nullptr);
        }
        document.reset();
        stage.reset();
        if (player)
            OvPlayerHostCallback::detach(player);
        for (const char *key : {"SwitchEffLen", "SyncCommandEnable"})
            settings()->removeConfigValue(QString::fromLatin1(key));
        CoreFixture::TearDown();
    }
    // A Word document the office runner converted before: its pages red,
    // green and blue in its cache folder, opened without the runner.
    void openConvertedDocument()
    {
        cache = MediaTest::officeTestCache(dir);
        const QString path = dir.filePath(QStringLiteral("notes.docx"));
        QFile words(path);
        ASSERT_TRUE(words.open(QIODevice::WriteOnly));
        words.write("three pages " + createGuid().toUtf8());
        words.close();
        const QString folder = cache->officeCachePath(path, QString());
        ASSERT_TRUE(QDir().mkpath(folder));
        int number = 1;
        for (const QColor &colour : pageColours) {
            QImage page(80, 60, QImage::Format_RGB32);
            page.fill(colour);
            ASSERT_TRUE(page.save(QStringLiteral("%1/%2.png").arg(folder).arg(number++)));
        }
        QFile done(folder + QStringLiteral("/done.txt"));
        ASSERT_TRUE(done.open(QIODevice::WriteOnly));
        done.close();
        document = std::make_unique<OvWordImageMediaItem>(createGuid(), path, nullptr, cache.get());
        ASSERT_TRUE(document->loadDocument());
        ASSERT_TRUE(OvTest::turnEventsUntil([this] { return document->initState() == IS_Ready; }, 20000));
        ASSERT_EQ(document->pageCount(), 3);
    }
    // The document's "file" record on the whole canvas.
    OvDataPack fileRecord(const QString &guid) const
    {
        st_ProgramFileInfoStru record = OvProgramSingleFile::newRecord(guid, document.get());
        record.position = OvPointRectGeometry::rectAt(0, 0, kClipWidth, kClipHeight);
        OvDataPack pack;
        pack.setName(QStringLiteral("file"));
        record.toPack(pack);
        return pack;
    }
    // What the master's pack records of the file's run: at 0, on the page
    // (1-based).
    static QByteArray runState(const QString &fileGuid, int page, bool playing = false)
    {
        OvDataPack files;
        OvDataPack file;
        file.setName(QStringLiteral("runtime_file"));
        file.setValue(QStringLiteral("guid"), fileGuid);
        file.setValue(QStringLiteral("bAutoPlay"), playing);
        file.setValue(QStringLiteral("llCurPos"), qlonglong(0));
        file.setRuntimeValue(QStringLiteral("runtime_iCurrentPage"), page);
        files.appendChild(file);
        return OvDataPack::toByteArray(files);
    }
    static OvDataPack programRecord(const QString &from, const QByteArray &files, bool playing = false)
    {
        OvDataPack record;
        record.setName(QStringLiteral("Program"));
        record.setValue(QStringLiteral("name"), QStringLiteral("notes"));
        record.setValue(QStringLiteral("from"), from);
        record.setValue(QStringLiteral("stage"), OvStageItem::realOutputGuid);
        record.setValue(QStringLiteral("invokeType"), 0);
        record.setRuntimeValue(QStringLiteral("runtime_bAutoPlay"), playing);
        record.setRuntimeValue(QStringLiteral("runtime_files"), files);
        return record;
    }
    // The programs of the real stage shown from `shownPreplan`, the office
    // file in its one layer; the layer's record as the master has it.
    OvDataPack showDocumentHere(const QString &fileGuid)
    {
        OvProgramItem *program =
            manager->createProgram(OvProgramItem::makeProgramPack(createGuid(), QStringLiteral("notes"), {}));
        EXPECT_NE(program, nullptr);
        if (!program)
            return {};
        program->setFromPreplan(shownPreplan, 0);
        EXPECT_TRUE(program->createProgCoreObj(player));
        program->open(stage.get(), true);
        auto layer = program->addLayer(createGuid(), QStringLiteral("layer"), 0);
        st_ProgramFileInfoStru record;
        record.fromPack(fileRecord(fileGuid));
        auto file = OvProgramFileKinds::makeFile(record, document.get(), nullptr);
        EXPECT_NE(dynamic_cast<OvProgramOfficeFileItem *>(file.get()), nullptr) << "a Word file is an office file";
        EXPECT_TRUE(file && program->addProgFile(layer.get(), file, true));
        OvDataPack master;
        master.setName(QStringLiteral("layer"));
        master.setValue(QStringLiteral("guid"), layer->guid());
        master.appendChild(file ? file->pack().clone() : fileRecord(fileGuid));
        return master;
    }
    static OvDataPack named(const QString &name, const QList<OvDataPack> &children)
    {
        OvDataPack pack;
        pack.setName(name);
        for (const OvDataPack &child : children)
            pack.appendChild(child);
        return pack;
    }
    // Through the data-stream form, as a station hands the pack over.
    static OvDataPack handedOver(const OvDataPack &pack)
    {
        return OvDataPack::fromByteArray(OvDataPack::toByteArray(pack));
    }
    static OvDataPack masterRoot(const OvDataPack &record, const OvDataPack &layer)
    {
        return handedOver(named(QString(), {named(QStringLiteral("Programs"), {record}),
                                            named(QStringLiteral("TmpLib"), {named(QStringLiteral("PrePlan"), {layer})})}));
    }
    // The forwarding flags of every office page command handed on.
    QList<int> pageCommandFlags() const
    {
        QList<int> flags;
        for (const auto &sent : network.sent)
            if (sent.typeId == officePageCommand)
                flags.append(sent.forwardingFlags);
        return flags;
    }
    // The real output read back on the core shows the page's colour.
    bool outputShows(const QColor &colour)
    {
        const QString shot = dir.filePath(QStringLiteral("output.png"));
        return OvTest::turnEventsUntil(
            [&] {
                const QImage picture = stage->readBack(shot);
                if (picture.isNull())
                    return false;
                const QColor seen = picture.pixelColor(picture.width() / 2, picture.height() / 2);
                return qAbs(seen.red() - colour.red()) < 40 && qAbs(seen.green() - colour.green()) < 40
                       && qAbs(seen.blue() - colour.blue()) < 40;
            },
            10000);
    }
    QColor shownColour() const
    {
        const QImage page = document->currentImage(nullptr, true);
        return page.isNull() ? QColor() : page.pixelColor(10, 10);
    }

    OvProgramManager *manager = OvProgramManager::instance();
    std::unique_ptr<CoreRealStage> stage;
    ListedStages stages;
    std::unique_ptr<OvMD5CacheManager> cache;
    std::unique_ptr<OvWordImageMediaItem> document;
    OvRecordingStationNetwork network;
};

struct PageCase
{
    int recordedPage;   // 1-based, as the pack carries it
    int shownIndex;     // 0-based, kept within the three pages
};
const PageCase pageCases[] = {{3, 2}, {1, 0}, {9, 2}, {0, 0}};

} // namespace

TEST_F(OfficeRunStateTest, AStationFollowingItsMasterTurnsTheDocumentToTheRecordedPageHereAlone)
{
    const QString fileGuid = createGuid();
    const OvDataPack layer = showDocumentHere(fileGuid);
    ASSERT_TRUE(layer.isValid());
    for (const PageCase &c : pageCases) {
        document->setPage((c.shownIndex + 1) % 3);
        network.sent.clear();
        const OvDataPack root = masterRoot(programRecord(shownPreplan, runState(fileGuid, c.recordedPage, true), true), layer);
        EXPECT_EQ(manager->followMasterPrograms(root), 0) << "the master still has the file";
        EXPECT_EQ(document->currentPage(), c.shownIndex) << "recorded page " << c.recordedPage;
        EXPECT_EQ(shownColour(), pageColours[c.shownIndex]) << "recorded page " << c.recordedPage;
        EXPECT_EQ(pageCommandFlags(), QList<int>{0}) << "one page command, for this station only";
        EXPECT_TRUE(outputShows(pageColours[c.shownIndex])) << "recorded page " << c.recordedPage;
    }
}

TEST_F(OfficeRunStateTest, AStationTakingOverTheMastersProjectTurnsTheDocumentWithThePageCommandsOwnFlags)
{
    const QString fileGuid = createGuid();
    OvDataPack program = OvProgramItem::makeProgramPack(createGuid(), QStringLiteral("notes"), {createGuid()});
    program.child(QStringLiteral("LayerList")).firstChild().appendChild(fileRecord(fileGuid));
    auto cue = std::make_shared<OvPrePlanMediaItem>(createGuid(), named(QString(), {program}), QStringLiteral("cue"),
                                                    nullptr, 0);
    const OvDataPack programs =
        handedOver(named(QStringLiteral("Programs"), {programRecord(cue->guid(), runState(fileGuid, 2))}));

    int restored = -1;
    ASSERT_EQ(manager->loadPrograms(programs, true, [&](bool loaded) { restored = loaded; }), 1);
    ASSERT_TRUE(OvTest::turnEventsUntil([&] { return restored >= 0; }, 30000));
    EXPECT_EQ(document->currentPage(), 1);
    EXPECT_EQ(shownColour(), pageColours[1]);
    const QList<int> flags = pageCommandFlags();
    ASSERT_EQ(flags.size(), 1);
    EXPECT_NE(flags.first(), 0) << "the command keeps its own sync flags here";
}
