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

struct OfficeTest : ::testing::Test
{
    std::shared_ptr<OvProgramOfficeFileItem> place(const QString &guid, IOrvaneRenderObject *shared = nullptr)
    {
        auto file = std::make_shared<OvProgramOfficeFileItem>(OvProgramSingleFile::newRecord(guid, &document),
                                                              &document, shared);
        file->setRect(OvProgramFileRect());
        layer->addFile(file);
        return file;
    }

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
    file->setOutputPixSize(48);
    file->showPageLabel(-1);
    EXPECT_EQ(file->pageLabel().subFrame, 0);
    EXPECT_EQ(file->pageLabel().fontSize, 16);
    file->setOutputPage(true);
    EXPECT_TRUE(file->hasOutputFrame());
    EXPECT_EQ(file->pageLabel().subFrame, 1);
    EXPECT_EQ(file->pageLabel().fontSize, 48);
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
    file.setRect(OvProgramFileRect());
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
        file->setRect(OvProgramFileRect());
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
        file->setRect(OvProgramFileRect());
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
    file->setRect(OvProgramFileRect());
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
    file->setRect(OvProgramFileRect());
    layer->addFile(file);
    document.index = 4;
    EXPECT_TRUE(file->pageLabel().text.isEmpty()) << "nothing drawn before the document is ready";
    document.setInitState(IS_Initialising);
    EXPECT_TRUE(file->pageLabel().text.isEmpty());
    document.setInitState(IS_Ready);
    EXPECT_EQ(file->pageLabel().text, QStringLiteral("6/10")) << "the current page, one ahead as it follows";
}
