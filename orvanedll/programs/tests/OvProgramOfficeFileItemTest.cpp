// The office file: its page label, the output page, start pages kept in step
// between files sharing a core, and followers limited to the page count.
#include "programs/OvProgramItem.h"
#include "programs/OvProgramOfficeFileItem.h"

#include "media/E_MediaType.h"
#include "media/OvMediaItemBase.h"
#include "media/OvOfficePages.h"
#include "ProgramTestMedia.h"

#include <gtest/gtest.h>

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
