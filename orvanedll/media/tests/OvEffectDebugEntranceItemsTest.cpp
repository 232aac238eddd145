// The debug item on the real player core, the effect item and the entrance
// items.
#include "MediaTestSupport.h"

#include "media/OvDebugMediaItem.h"
#include "media/OvEffectMediaItem.h"
#include "media/OvEntranceMeidaItem.h"
#include "media/OvMediaCommands.h"
#include "media/OvMediaGroup.h"
#include "media/OvMediaManager.h"
#include "media/OvVideoPlayerLoader.h"

#include "interfaces/IOrvaneRenderDebug.h"
#include "invoker/InvokerHelper.h"
#include "safeobject/OvGuid.h"
#include "support/OvPlayerCoreLibrary.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

// Its own namespace: the program compiles its files in batches, where RealPlayerLoader and RecordingCommands name other files' helpers too.
namespace EffectDebugEntranceCases {

using namespace MediaTest;

namespace {

// The player binding's place, taken by the real player core of the build.
class RealPlayerLoader : public OvVideoPlayerLoader
{
public:
    IVideoPlayerCOM *player() override { return OvTest::PlayerCoreLibrary::player(); }
};

class PlayerEnvironment : public ::testing::Environment
{
public:
    void TearDown() override { OvTest::PlayerCoreLibrary::close(); }
};
const auto *const playerEnvironment = ::testing::AddGlobalTestEnvironment(new PlayerEnvironment);

class RecordingCommands : public OvMediaCommands
{
public:
    QStringList removed;
    bool remove(const QString &guid) override
    {
        removed.append(guid);
        return true;
    }
};

// References on a core object besides the one this call takes.
ULONG referencesOf(IOrvaneRenderObject *core)
{
    const ULONG count = core->AddRef();
    core->Release();
    return count - 1;
}

struct DebugItemTest : ::testing::Test
{
    void SetUp() override
    {
        InvokerHelper::initOnLoad();
        QString error;
        if (!OvTest::PlayerCoreLibrary::player(&error))
            GTEST_SKIP() << "no player core: " << qPrintable(error);
        OvVideoPlayerLoader::install(&loader);
        OvMediaCommands::install(&commands);
    }
    void TearDown() override
    {
        OvVideoPlayerLoader::install(nullptr);
        keptCommands.restore();
    }
    KeptSeam<OvMediaCommands> keptCommands;
    RealPlayerLoader loader;
    RecordingCommands commands;
};

} // namespace

TEST_F(DebugItemTest, EachUserGetsAnOverlayOfItsOwnFromThePlayerCore)
{
    auto *item = OvDebugMediaItem::createInGroup(nullptr, QStringLiteral("{debug-two}"));
    EXPECT_FALSE(item->isVisible());
    EXPECT_EQ(item->name(), QStringLiteral("调试"));
    EXPECT_EQ(item->typeId(), QStringLiteral("ovmedia/debug"));
    EXPECT_EQ(item->typeColor(), QColor(11, 195, 117, 255));
    EXPECT_FALSE(item->icon().isNull());
    RecordingUser first, second;
    IOrvaneRenderObject *a = first.createCore(item, 0);
    IOrvaneRenderObject *b = second.createCore(item, 0);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    EXPECT_EQ(item->initState(), int(IS_Ready));
    // The player core, the item and the user's take each hold a reference.
    EXPECT_EQ(referencesOf(a), 3u);
    // They are the player core's overlays: they take a media object to watch.
    EXPECT_EQ(static_cast<IOrvaneRenderDebug *>(a)->SetObject(nullptr), S_OK);

    a->AddRef();
    first.releaseAll();
    EXPECT_EQ(referencesOf(a), 1u) << "the player core and the item let go of the overlay";
    a->Release();
    QCoreApplication::sendPostedEvents();
    EXPECT_TRUE(commands.removed.isEmpty()) << "the second user still holds an overlay";

    second.releaseAll();
    EXPECT_TRUE(commands.removed.isEmpty()) << "the removal is posted, never run inside the release";
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(commands.removed, QStringList{QStringLiteral("{debug-two}")});
    delete item;
}

TEST_F(DebugItemTest, AnObserverKeepsTheItemUntilItLeaves)
{
    auto *item = OvDebugMediaItem::createInGroup(nullptr, QStringLiteral("{debug-observed}"));
    RecordingUser user, observer;
    observer.attach(item);
    IOrvaneRenderObject *overlay = user.createCore(item, 0);
    ASSERT_NE(overlay, nullptr);
    user.releaseCore(item, overlay);
    QCoreApplication::sendPostedEvents();
    EXPECT_TRUE(commands.removed.isEmpty());
    observer.detach(item);
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(commands.removed, QStringList{QStringLiteral("{debug-observed}")});
    delete item;
}

TEST_F(DebugItemTest, AnOverlayHandedBackByReleaseAllStaysValidForItsUser)
{
    auto *item = OvDebugMediaItem::createInGroup(nullptr, QStringLiteral("{debug-all}"));
    RecordingUser user;
    IOrvaneRenderObject *overlay = user.createCore(item, 0);
    ASSERT_NE(overlay, nullptr);
    item->releaseAllCores();
    EXPECT_FALSE(item->hasCores());
    EXPECT_EQ(referencesOf(overlay), 1u) << "only the user's take is left";
    EXPECT_EQ(overlay->SetName(L"still here"), S_OK);
    user.releaseAll();
    delete item;
}

TEST_F(DebugItemTest, ForeignCoresAreRefusedAndNoPlayerMeansNoOverlay)
{
    auto *item = OvDebugMediaItem::createInGroup(nullptr, QStringLiteral("{debug-foreign}"));
    auto *foreign = new OvStandInFileRender();
    EXPECT_FALSE(item->deleteCoreMedia(static_cast<IOrvaneFile *>(foreign)));
    EXPECT_EQ(foreign->refCount(), 1);
    foreign->Release();

    OvVideoPlayerLoader::install(nullptr);
    item->setInitState(IS_Initialising);
    RecordingUser user;
    EXPECT_EQ(user.createCore(item, 0), nullptr);
    EXPECT_EQ(item->initState(), int(IS_Ready));
    delete item;
}

TEST(OvEffectMediaItem, StandsForOneEffectTypeAndIsReadyWithoutCores)
{
    g_EffectStringList().append({9, QStringLiteral("马赛克"), QStringLiteral("Mosaic"), QString(), {}});
    OvMediaGroup effects(QStringLiteral("{effects}"), QStringLiteral("特效"), 64);
    const QList<RenderEffectParam> params{{QStringLiteral("width"), 16}, {QStringLiteral("height"), 9}};
    auto *mosaic = createEffectMediaItem(false, QString(), &effects, 9, params);
    auto *unknown = createEffectMediaItem(true, QStringLiteral("unused"), nullptr, 4242, {});
    std::unique_ptr<OvEffectMediaItem> owned[] = {std::unique_ptr<OvEffectMediaItem>(mosaic),
                                                  std::unique_ptr<OvEffectMediaItem>(unknown)};

    EXPECT_EQ(effects.children(), QList<OvMediaNode *>{mosaic});
    EXPECT_EQ(mosaic->effectName(), QStringLiteral("马赛克"));
    EXPECT_EQ(mosaic->effectSecondText(), QStringLiteral("Mosaic"));
    EXPECT_EQ(mosaic->name(), QStringLiteral("马赛克"));
    EXPECT_EQ(mosaic->mediaType(), int(MT_Effect));
    EXPECT_EQ(mosaic->params().size(), 2);
    EXPECT_EQ(mosaic->params().at(1).value.toInt(), 9);
    EXPECT_EQ(mosaic->typeColor(), QColor(218, 188, 77, 255));
    EXPECT_EQ(mosaic->typeId(), QStringLiteral("ovmedia/effect"));
    EXPECT_EQ(mosaic->safeId().size(), 38);
    EXPECT_NE(mosaic->safeId(), unknown->safeId());

    EXPECT_TRUE(unknown->effectName().isEmpty());
    EXPECT_TRUE(unknown->effectSecondText().isEmpty());

    mosaic->setInitState(IS_Initialising);
    EXPECT_TRUE(mosaic->initialize());
    EXPECT_EQ(mosaic->initState(), int(IS_Ready));
    RecordingUser user;
    EXPECT_EQ(user.createCore(mosaic, 0), nullptr);
    EXPECT_FALSE(mosaic->hasCores());
    g_EffectStringList().clear();
}

// What a drop adds: the item's pack, the same for every item of the type
// and always switched on; a type the table lacks packs an empty core name,
// which the add-effect command refuses.
TEST(OvEffectMediaItem, ItsPackNamesTheCoreEffectIsSwitchedOnAndCarriesItsList)
{
    g_EffectStringList().append({3, QStringLiteral("镜像"), QStringLiteral("Mirror"), QString(), {}});
    const QList<RenderEffectParam> params{{QStringLiteral("bx"), true}, {QStringLiteral("by"), false}};
    std::unique_ptr<OvEffectMediaItem> first(createEffectMediaItem(false, QString(), nullptr, 3, params));
    std::unique_ptr<OvEffectMediaItem> second(createEffectMediaItem(false, QString(), nullptr, 3, params));
    std::unique_ptr<OvEffectMediaItem> unknown(createEffectMediaItem(false, QString(), nullptr, 4242, params));

    const OvDataPack pack = first->effectPack();
    EXPECT_EQ(pack.name(), QStringLiteral("effect"));
    QStringList keys;
    pack.forEachValue([&keys](const QString &key, const QVariant &) { keys << key; });
    EXPECT_EQ(keys, (QStringList{"name", "type", "enable", "bx", "by"}));
    EXPECT_EQ(pack.value(QStringLiteral("name")).toString(), QStringLiteral("Mirror"));
    EXPECT_EQ(pack.value(QStringLiteral("type")).toInt(), 3);
    EXPECT_EQ(pack.value(QStringLiteral("enable")), QVariant(true));
    EXPECT_EQ(pack.value(QStringLiteral("bx")), QVariant(true));
    EXPECT_EQ(OvDataPack::toByteArray(pack), OvDataPack::toByteArray(second->effectPack()))
        << "two items of one type give equal packs";
    EXPECT_NE(first->safeId(), second->safeId());
    EXPECT_FALSE(pack.isSame(first->effectPack())) << "each call makes a new pack";
    EXPECT_EQ(unknown->effectPack().value(QStringLiteral("name")), QVariant(QString()));
    EXPECT_EQ(first->openCore(nullptr), 0);
    EXPECT_EQ(first->createCoreMedia(0), nullptr);
    EXPECT_TRUE(first->deleteCoreMedia(nullptr));
    g_EffectStringList().clear();
}

namespace {

struct EntranceTest : ::testing::Test
{
    void TearDown() override { OvEntranceMeidaItem::entranceCreators().clear(); }

    OvMediaGroup entrances{QStringLiteral("{C5E17BEA-B0B0-4DD6-81F8-F22B9D9F2EB0}"), QStringLiteral("入口"), 16};
    OvMediaGroup media{QStringLiteral("{entrance-media}"), QStringLiteral("媒体"), 1};
    std::vector<std::unique_ptr<OvMediaItemBase>> made;

    OvEntranceMeidaItem::Instancer instancerOf(int type, const QString &tag)
    {
        return [this, type, tag](const QString &id, OvMediaGroup *group) -> OvMediaItemBase * {
            made.push_back(std::make_unique<PlainItem>(type, id, tag));
            group->addChild(made.back().get(), -1, false);
            return made.back().get();
        };
    }
    OvEntranceMeidaItem *makeEntrance(int targetType, const QString &tag)
    {
        st_EntryMeidaInfo info;
        info.name = QStringLiteral("入口 ") + tag;
        info.targetType = targetType;
        info.iconPath = QStringLiteral(":/mediaitem/Resources/mediaItem/icon_clock2.png");
        info.color = QColor(1, 2, 3);
        OvMediaItemBase *item = OvMediaManager::instance()->createEntranceItem(info, &entrances, createGuid(),
                                                                               instancerOf(targetType, tag));
        made.emplace_back(item);
        return dynamic_cast<OvEntranceMeidaItem *>(item);
    }
};

} // namespace

TEST_F(EntranceTest, EachPlacementMakesADistinctItemOfTheTargetKind)
{
    OvEntranceMeidaItem *clock = makeEntrance(MT_NumClock, QStringLiteral("clock"));
    ASSERT_NE(clock, nullptr);
    EXPECT_EQ(clock->parent(), &entrances);
    EXPECT_EQ(clock->mediaType(), int(MT_Entrance));
    EXPECT_EQ(clock->name(), QStringLiteral("入口 clock"));
    EXPECT_EQ(clock->typeId(), QStringLiteral("ovmedia/entrance"));
    EXPECT_EQ(clock->typeColor(), QColor(1, 2, 3));
    EXPECT_EQ(clock->ei().targetType, int(MT_NumClock));
    EXPECT_FALSE(clock->icon().isNull());

    OvMediaItemBase *one = clock->instance(&media, createGuid());
    OvMediaItemBase *two = clock->instance(&media, createGuid());
    ASSERT_TRUE(one && two);
    EXPECT_NE(one, two);
    EXPECT_NE(one->safeId(), two->safeId());
    EXPECT_EQ(one->mediaType(), int(MT_NumClock));
    EXPECT_EQ(media.children(), (QList<OvMediaNode *>{one, two}));

    // An entrance never has a core object and ignores packs.
    RecordingUser user;
    EXPECT_EQ(user.createCore(clock, 0), nullptr);
    OvDataPack pack;
    pack.setValue("name", QStringLiteral("other"));
    clock->updateFromPack(pack);
    EXPECT_EQ(clock->name(), QStringLiteral("入口 clock"));
}

TEST_F(EntranceTest, ALaterInstancerForTheKindReplacesTheEarlierOne)
{
    OvEntranceMeidaItem *first = makeEntrance(MT_CountDown, QStringLiteral("first"));
    makeEntrance(MT_CountDown, QStringLiteral("second"));
    OvMediaItemBase *item = first->instance(&media, QStringLiteral("{replaced}"));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->name(), QStringLiteral("second"));
}

TEST_F(EntranceTest, NoInstancerOrAnEmptyOneMakesNothing)
{
    st_EntryMeidaInfo info;
    info.targetType = MT_Weather;
    made.emplace_back(OvMediaManager::instance()->createEntranceItem(info, nullptr, createGuid(), nullptr));
    auto *empty = dynamic_cast<OvEntranceMeidaItem *>(made.back().get());
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->parent(), nullptr);
    EXPECT_EQ(empty->instance(&media, createGuid()), nullptr);
    EXPECT_TRUE(media.isEmpty());
}

TEST_F(EntranceTest, TheManagerFillsAnEmptyEntranceGroupInInsertionOrder)
{
    QStringList order;
    OvEntranceMeidaItem::addEntranceCreator(MT_Weather, [&](OvMediaGroup *) { order.append("weather"); });
    OvEntranceMeidaItem::addEntranceCreator(MT_NumClock, [&](OvMediaGroup *group) {
        order.append("clock");
        EXPECT_EQ(group, &entrances);
    });
    OvEntranceMeidaItem::addEntranceCreator(MT_Weather, [&](OvMediaGroup *) { order.append("weather 2"); });
    OvMediaManager::instance()->fillEntranceGroup(&entrances);
    EXPECT_EQ(order, QStringList({"weather 2", "clock"}));

    PlainItem already(MT_Video, QStringLiteral("{entrance-already}"));
    entrances.addChild(&already, -1, false);
    OvMediaManager::instance()->fillEntranceGroup(&entrances);
    EXPECT_EQ(order.size(), 2) << "a group that holds items is left alone";
}

} // namespace EffectDebugEntranceCases
