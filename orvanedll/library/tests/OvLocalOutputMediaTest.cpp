// The media a display station needs: what the pre-plans place on the screens
// its own outputs show, each item once, play lists through their entries.
#include "LibraryTestItems.h"

#include "library/OvLocalOutputMedia.h"
#include "library/OvMediaLibraryManager.h"
#include "library/OvPrePlanMediaItem.h"
#include "media/OvMediaGroup.h"
#include "media/OvPlayListMediaItem.h"
#include "shell/st_MonitorInfoStru.h"

#include <gtest/gtest.h>

using namespace LibraryTest;

namespace {

PointRect rectAt(double x, double y, double width, double height)
{
    return PointRect{{{x, y}, {x + width, y}, {x + width, y + height}, {x, y + height}}};
}

struct ScreensOf : OvLocalOutputScreens
{
    QList<PointRect> shownScreenRects() const override { return screens; }
    QList<PointRect> screens;
};

OvDataPack placedFile(const OvMediaItemBase *media, const PointRect &position, int type = 0x1)
{
    OvDataPack file;
    file.setName(QStringLiteral("file"));
    file.setValue(QStringLiteral("resourceid"), media->safeId());
    file.setValue(QStringLiteral("position"), pointRectToText(position));
    file.setValue(QStringLiteral("type"), type);
    return file;
}

OvDataPack programsOf(const QList<OvDataPack> &files)
{
    OvDataPack layer;
    layer.setName(QStringLiteral("layer"));
    for (const OvDataPack &file : files)
        layer.appendChild(file);
    OvDataPack list;
    list.setName(QStringLiteral("LayerList"));
    list.appendChild(layer);
    OvDataPack program;
    program.setName(QStringLiteral("Program"));
    program.appendChild(list);
    OvDataPack pack;
    pack.appendChild(program);
    return pack;
}

struct LocalOutputMediaTest : ::testing::Test
{
    static void SetUpTestSuite() { useTemporarySettings(); }

    OvMediaLibraryManager manager;
    OvMediaGroup *media = nullptr;
    OvMediaGroup *cues = nullptr;
    ScreensOf screens;

    void SetUp() override
    {
        media = addGroup(QStringLiteral("素材"), 1);
        cues = addGroup(QStringLiteral("预案"), 8);
        screens.screens = {rectAt(0, 0, 1920, 1080)};
        OvLocalOutputScreens::install(&screens);
    }
    void TearDown() override { OvLocalOutputScreens::install(nullptr); }

    OvMediaGroup *addGroup(const QString &name, int type)
    {
        auto *group = new OvMediaGroup(createGuid(), name, type);
        manager.root()->addChild(group, -1, false);
        return group;
    }
    OvMediaItemBase *addMedia(const QString &name)
    {
        auto item = makeItem(MT_Video, name);
        EXPECT_TRUE(manager.addItem(media, item));
        return item.get();
    }
    void addPrePlan(const QList<OvDataPack> &files)
    {
        auto item = std::make_shared<OvPrePlanMediaItem>(createGuid(), programsOf(files), QStringLiteral("P"), cues,
                                                         PPCT_PrePlan);
        EXPECT_TRUE(manager.addItem(cues, item));
    }
    QSet<OvMediaItemBase *> needed() const
    {
        const QList<OvMediaItemBase *> list = OvLocalOutputMedia::mediaOnLocalOutputs();
        EXPECT_EQ(QSet<OvMediaItemBase *>(list.begin(), list.end()).size(), list.size()) << "each item once";
        return QSet<OvMediaItemBase *>(list.begin(), list.end());
    }
};

} // namespace

TEST_F(LocalOutputMediaTest, OnlyMediaPlacedOnAShownScreenIsNeededAndOnlyOnce)
{
    OvMediaItemBase *inside = addMedia(QStringLiteral("inside"));
    OvMediaItemBase *outside = addMedia(QStringLiteral("outside"));
    OvMediaItemBase *touching = addMedia(QStringLiteral("touching"));
    OvMediaItemBase *overlapping = addMedia(QStringLiteral("overlapping"));
    addPrePlan({placedFile(inside, rectAt(100, 100, 400, 300)), placedFile(outside, rectAt(3000, 0, 400, 300)),
                placedFile(touching, rectAt(1920, 0, 400, 300)),
                placedFile(overlapping, rectAt(1900, 1000, 400, 300))});
    addPrePlan({placedFile(inside, rectAt(0, 0, 1920, 1080))});

    EXPECT_EQ(needed(), (QSet<OvMediaItemBase *>{inside, overlapping}));

    screens.screens.clear();
    EXPECT_TRUE(needed().isEmpty()) << "no local output shows a screen";
}

TEST_F(LocalOutputMediaTest, APlayListOnAScreenNeedsItsEntriesNotItself)
{
    OvMediaItemBase *first = addMedia(QStringLiteral("first"));
    OvMediaItemBase *second = addMedia(QStringLiteral("second"));
    auto list = std::make_shared<OvPlayListMediaItem>(createGuid(), QStringLiteral("list"));
    for (OvMediaItemBase *entry : {first, second}) {
        OvPlayListMediaItem::Entry played;
        played.resourceid = entry->safeId();
        list->addEntry(played);
    }
    ASSERT_TRUE(manager.addItem(media, list));
    addPrePlan({placedFile(list.get(), rectAt(10, 10, 100, 100), 0x400)});

    EXPECT_EQ(needed(), (QSet<OvMediaItemBase *>{first, second}));
}

TEST_F(LocalOutputMediaTest, ShowingNeedsMoreThanTouching)
{
    const PointRect screen = rectAt(0, 0, 100, 100);
    struct Case
    {
        PointRect position;
        bool shows;
    } cases[] = {
        {rectAt(10, 10, 10, 10), true},
        {rectAt(100, 0, 50, 50), false},   // right edge
        {rectAt(0, -50, 50, 50), false},   // top edge
        {rectAt(98, 98, 50, 50), true},    // a corner inside
        {rectAt(-50, -50, 300, 300), true},
        {rectAt(10, 10, 0, 0), false},     // nothing to show
    };
    for (const Case &test : cases)
        EXPECT_EQ(OvLocalOutputMedia::showsOn(test.position, screen), test.shows)
            << test.position.pt[0].x << "," << test.position.pt[0].y;
}
