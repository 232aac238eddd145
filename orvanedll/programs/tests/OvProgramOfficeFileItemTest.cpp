// The office file: its page label, the output page, start pages kept in step
// between files sharing a core, and followers limited to the page count.
#include "programs/OvProgramItem.h"
#include "programs/OvOfficeStageKeys.h"
#include "programs/OvProgramFileKinds.h"
#include "programs/OvProgramOfficeFileItem.h"

#include "media/E_MediaType.h"
#include "media/OvMediaItemBase.h"
#include "media/OvOfficeMedia.h"
#include "media/OvOfficePages.h"
#include "msgbus/OvAnyDataEvent.h"
#include "msgbus/OvMsgEngine.h"
#include "shell/OvShortCutManager.h"
#include "FileRect.h"
#include "FrameCore.h"
#include "ProgramTestMedia.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QUuid>
#include <QWidget>

#include <memory>

using namespace ProgramTest;

namespace {

class StandInDocument : public StandInMedia, public OvOfficePages
{
public:
    explicit StandInDocument(int type = MT_PowerPoint) : StandInMedia(type, QStringLiteral("{doc}")) {}

    int currentPageIndex() const override { return index; }
    int pageCount() const override { return count; }
    int forwardPages() const override { return forward; }
    void changePage(int page) override { turnedTo.append(page); }

    int index = 0;
    int count = 10;
    int forward = 1;
    QList<int> turnedTo;
};

// A real office item whose pages the test counts; its cores are stand-ins.
class PagedOffice : public OvOfficeMedia
{
public:
    explicit PagedOffice(int pages) : OvOfficeMedia(MT_PowerPoint, QUuid::createUuid().toString(), QStringLiteral("/docs/a.pptx")), pages(pages) {}
    ~PagedOffice() override
    {
        OvSafeObject::invalidate(this);
        releaseAllCores();
    }
    int pageCount() const override { return pages; }
    IOrvaneRenderObject *createCoreMedia(int) override { return newStandIn(); }
    long openCore(IOrvaneRenderObject *) override { return 0; }
    bool deleteCoreMedia(IOrvaneRenderObject *core) override { return core->Release(), true; }
    void updateFromPack(const OvDataPack &) override {}

    int pages;
};

// Keeps which files sent the page notice (1274 with 8192).
class PageNotices : public QObject
{
public:
    PageNotices() { OvMsgEngine::instance()->subscribe(this, OvProgramFileItem::MsgSettingChanged); }
    ~PageNotices() override { OvMsgEngine::instance()->removeReceiver(this); }
    QList<QObject *> senders;

protected:
    void customEvent(QEvent *event) override
    {
        const auto *any = dynamic_cast<OvAnyDataEvent *>(event);
        const qint64 *flag = any ? any->valueAs<qint64>() : nullptr;
        if (flag && *flag == OvProgramOfficeFileItem::PageSettingFlag)
            senders.append(any->sender());
    }
};

// A stage whose canvas takes the files' frames; it has no render target.
class DocumentStage : public OvStageItem
{
public:
    class Canvas : public OvCanvasItem
    {
    public:
        explicit Canvas(OvStageItem *stage) : m_stage(stage) {}
        OvStageItem *stage() const override { return m_stage; }

    private:
        OvStageItem *m_stage;
    };
    QString guid() const override { return preeditGuid; }
    OvCanvasItem *beginPerform(OvProgramItem *) override { return &canvas; }
    void endPerform(OvProgramItem *) override {}
    Canvas canvas{this};
};

// The files' frames come from the loader's recording frame object: the
// border as the canvas editor gives it, the text mask as the file makes it.
struct OfficeTest : ::testing::Test
{
    OfficeTest()
    {
        OvVideoPlayerLoader::install(&loader);
        program.open(&stage, true);
    }
    ~OfficeTest() override
    {
        program.clearContent(true, true);
        OvVideoPlayerLoader::install(nullptr);
    }
    std::shared_ptr<OvProgramOfficeFileItem> place(const QString &guid, IOrvaneRenderObject *shared = nullptr)
    {
        auto file = std::make_shared<OvProgramOfficeFileItem>(OvProgramSingleFile::newRecord(guid, &document),
                                                              &document, shared);
        giveRect(file.get());
        layer->addFile(file);
        giveBorder(file.get(), &stage.canvas);
        return file;
    }
    QStringList &calls() { return loader.recorder.made.calls; }

    FrameLoader loader;
    DocumentStage stage;
    StandInDocument document;
    OvProgramItem program{QStringLiteral("{office}"), QStringLiteral("p")};
    OvProgramItem::LayerPtr layer = program.addLayer(QStringLiteral("{l}"), QStringLiteral("layer"), 0);
};

} // namespace

TEST_F(OfficeTest, ALastPageWithAFollowerShowsTheLastPageOnBoth)
{
    auto presenter = place("{presenter}");
    auto follower = place("{follower}");
    follower->record().follow = true;
    document.index = 9;
    presenter->applyStartPage();
    EXPECT_EQ(presenter->pageLabel().text, QStringLiteral("10/10"));
    EXPECT_EQ(follower->pageLabel().text, QStringLiteral("10/10"));
    EXPECT_EQ(follower->currentPage(), 10);

    document.index = 3;
    presenter->applyStartPage();
    EXPECT_EQ(follower->pageLabel().text, QStringLiteral("5/10")) << "one page ahead";
}

TEST_F(OfficeTest, TheOutputPageMovesTheLabelToItsOwnFrameAndSize)
{
    auto file = place("{f}");
    OvRenderRectBase *rect = file->renderRect();
    ASSERT_NE(file->borderFrame(), nullptr);
    EXPECT_EQ(rect->subFrame(OvRenderRectBase::TextMask), nullptr) << "no output page yet";
    calls().clear();
    file->setOutputPixSize(48);
    file->showPageLabel(-1);
    EXPECT_EQ(file->pageLabel().subFrame, 0);
    EXPECT_EQ(file->pageLabel().fontSize, 16);
    EXPECT_EQ(file->borderFrame()->frameText(OvProgramOfficeFileItem::PageLabelId), QStringLiteral("1/10"));
    EXPECT_EQ(calls(), QStringList({"size 1/10 16", "size 1/10 16"})) << "placing drew the label already";

    calls().clear();
    file->setOutputPage(true);
    OvRenderRectFrame *mask = rect->subFrame(OvRenderRectBase::TextMask);
    ASSERT_NE(mask, nullptr) << "the output page gets the text mask on the program's canvas";
    EXPECT_EQ(mask->info().destination, &stage.canvas);
    EXPECT_EQ(mask->frameProperty().borderColor, 0u) << "a transparent mask";
    EXPECT_EQ(file->pageLabel().subFrame, 1);
    EXPECT_EQ(file->pageLabel().fontSize, 48);
    EXPECT_EQ(mask->frameText(OvProgramOfficeFileItem::PageLabelId), QStringLiteral("1/10"));
    EXPECT_TRUE(file->borderFrame()->frameText(OvProgramOfficeFileItem::PageLabelId).isEmpty());
    EXPECT_EQ(calls(), QStringList({"add 1/10 48 ffffffff 99000000 1 2 5", "size 1/10 48", "remove 1/10"}));
}

TEST_F(OfficeTest, StartPagesFollowEachOtherOnOneCore)
{
    auto first = place("{a}");
    auto second = place("{b}", first->core());
    auto own = place("{c}");
    first->setStartPage(4, false);
    EXPECT_EQ(second->startPage(), 4);
    EXPECT_EQ(own->startPage(), 1);
    first->setStartPageEnabled(true);
    EXPECT_TRUE(second->isStartPageEnabled());
    EXPECT_FALSE(own->isStartPageEnabled());

    // Going to the start page turns the document.
    first->setStartPage(7, true);
    EXPECT_EQ(document.turnedTo, QList<int>({6}));
    EXPECT_EQ(first->pageLabel().text, QStringLiteral("7/10"));
}

TEST(OvProgramOfficeFileItem, AStartPageOfAnotherKindChangesNothing)
{
    StandInDocument video(MT_Video);
    OvProgramOfficeFileItem file(OvProgramSingleFile::newRecord("{v}", &video), &video);
    file.setStartPage(5, true);
    EXPECT_EQ(file.startPage(), 1);
    EXPECT_TRUE(video.turnedTo.isEmpty());
}

TEST(OvProgramOfficeFileItem, NoLabelWithoutARectangleOrPages)
{
    StandInDocument document;
    OvProgramOfficeFileItem file(OvProgramSingleFile::newRecord("{d}", &document), &document);
    file.showPageLabel(2);
    EXPECT_FALSE(file.pageLabel().shown);
    giveRect(&file);
    document.count = 0;
    file.showPageLabel(2);
    EXPECT_FALSE(file.pageLabel().shown);
}

TEST(OfficeDocumentTest, TheOfficeItemTurnsThePagesOfItsProgramFilesAndTheyAnnounceIt)
{
    PagedOffice document(4);
    document.setPageOffset(1);
    OvProgramItem program{QStringLiteral("{office-doc}"), QStringLiteral("p")};
    OvProgramItem::LayerPtr layer = program.addLayer(QStringLiteral("{l}"), QStringLiteral("layer"), 0);
    auto presenter = std::make_shared<OvProgramOfficeFileItem>(OvProgramSingleFile::newRecord("{p}", &document), &document);
    auto follower = std::make_shared<OvProgramOfficeFileItem>(OvProgramSingleFile::newRecord("{f}", &document), &document);
    follower->record().follow = true;
    for (const auto &file : {presenter, follower}) {
        giveRect(file.get());
        layer->addFile(file);
    }
    ASSERT_TRUE(document.hasCores());
    PageNotices notices;

    OvOfficePages *pages = &document;
    pages->changePage(1);
    EXPECT_EQ(presenter->currentPage(), 2);
    EXPECT_EQ(follower->currentPage(), 3) << "the page-number offset applies to a follower";
    document.nextPage();
    document.nextPage();
    EXPECT_EQ(pages->currentPageIndex(), 3);
    EXPECT_EQ(presenter->currentPage(), 4);
    EXPECT_EQ(follower->currentPage(), 4) << "never past the page count";
    EXPECT_EQ(presenter->pageLabel().text, QStringLiteral("4/4"));
    EXPECT_EQ(pages->forwardPages(), document.forward());

    QCoreApplication::processEvents();
    EXPECT_EQ(notices.senders.count(presenter.get()), 3);
    EXPECT_EQ(notices.senders.count(follower.get()), 3);
}

TEST(OfficeDocumentTest, StageKeysTurnEachActiveDocumentOnceAndPassOverTheOthers)
{
    PagedOffice shown(5);
    PagedOffice later(5);
    OvProgramItem program{QStringLiteral("{stage-keys}"), QStringLiteral("p")};
    OvProgramItem::LayerPtr layer = program.addLayer(QStringLiteral("{l}"), QStringLiteral("layer"), 0);
    const auto place = [&](const QString &guid, PagedOffice &document, qint64 offset) {
        auto file = std::make_shared<OvProgramOfficeFileItem>(OvProgramSingleFile::newRecord(guid, &document), &document);
        file->record().offsettime = offset;
        giveRect(file.get());
        layer->addFile(file);
    };
    place("{a}", shown, 0);
    place("{b}", shown, 0);
    place("{c}", later, 60000);   // starts a minute into the program

    EXPECT_EQ(OvOfficeStageKeys::nextPageOnStage(), 0) << "no stage named yet";
    OvOfficeStageKeys::setStagePrograms([&] { return QList<OvProgramItem *>{&program}; });
    EXPECT_EQ(OvOfficeStageKeys::itemsOnStage({&program}, OvOfficeStageKeys::officeMask),
              QList<OvMediaItemBase *>{&shown});
    EXPECT_EQ(OvOfficeStageKeys::nextPageOnStage(), 1);
    EXPECT_EQ(OvOfficeStageKeys::nextPageOnStage(), 1);
    EXPECT_EQ(shown.currentPage(), 2) << "one turn per key press, however many files show it";
    EXPECT_EQ(OvOfficeStageKeys::previousPageOnStage(), 1);
    EXPECT_EQ(shown.currentPage(), 1);
    EXPECT_EQ(later.currentPage(), 0);
    EXPECT_EQ(OvOfficeStageKeys::playPauseOnStage(), 0) << "no presentation on the stage";
    OvOfficeStageKeys::setStagePrograms(nullptr);
}

TEST(OfficeDocumentTest, PageKeysWorkAndTheArrowsOnlyWithOfficeTurningOn)
{
    PagedOffice shown(5);
    OvProgramItem program{QStringLiteral("{keys}"), QStringLiteral("p")};
    OvProgramItem::LayerPtr layer = program.addLayer(QStringLiteral("{l}"), QStringLiteral("layer"), 0);
    auto file = std::make_shared<OvProgramOfficeFileItem>(OvProgramSingleFile::newRecord("{k}", &shown), &shown);
    giveRect(file.get());
    layer->addFile(file);
    OvOfficeStageKeys::setStagePrograms([&] { return QList<OvProgramItem *>{&program}; });

    OvShortCutManager::Context context;
    context.projectPresent = true;
    QWidget window;
    OvShortCutManager manager;
    manager.setContextSource([&context] { return context; });
    manager.setReceiver(&window);
    OvOfficeStageKeys::registerShortcuts(&manager);

    EXPECT_TRUE(manager.activate("PageDown"));
    EXPECT_TRUE(manager.activate("PageDown"));
    EXPECT_TRUE(manager.activate("PageUp"));
    EXPECT_EQ(shown.currentPage(), 1);
    EXPECT_FALSE(manager.activate("Down")) << "arrows turn pages only with office turning on";
    EXPECT_FALSE(manager.activate("Right"));
    EXPECT_TRUE(manager.activate("Alt+P")) << "no presentation on the stage, but the key works";
    EXPECT_EQ(shown.currentPage(), 1);

    context.officeTurning = true;
    manager.refreshEnabled();
    EXPECT_TRUE(manager.activate("Down"));
    EXPECT_TRUE(manager.activate("Right"));
    EXPECT_TRUE(manager.activate("Left"));
    EXPECT_EQ(shown.currentPage(), 2);
    OvOfficeStageKeys::setStagePrograms(nullptr);
}

TEST_F(OfficeTest, AFileMadeFromItsRecordShowsThePageWhenTheDocumentIsReady)
{
    // Made as the layers make files from a saved pack: through the creator
    // registered for the document's type, which watches the document.
    auto made = OvProgramFileKinds::makeFile(OvProgramSingleFile::newRecord(QStringLiteral("{saved}"), &document),
                                             &document, nullptr);
    auto file = std::dynamic_pointer_cast<OvProgramOfficeFileItem>(made);
    ASSERT_NE(file, nullptr);
    file->record().follow = true;
    giveRect(file.get());
    layer->addFile(file);
    document.index = 4;
    EXPECT_TRUE(file->pageLabel().text.isEmpty()) << "nothing drawn before the document is ready";
    document.setInitState(IS_Initialising);
    EXPECT_TRUE(file->pageLabel().text.isEmpty());
    document.setInitState(IS_Ready);
    EXPECT_EQ(file->pageLabel().text, QStringLiteral("6/10")) << "the current page, one ahead as it follows";
}
