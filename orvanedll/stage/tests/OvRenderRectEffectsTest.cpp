// The render effects of a rectangle and the time effects that drive them,
// on rectangles of the real player core: one effect per type, the copy of
// the list, the highlight, and the conversion of the values of a placed
// file's key-frame lines into effect parameters at times of a clock the
// test moves.
#include "RectOnCoreFixture.h"
#include "support/OvEffectTables.h"

#include "stage/OvRenderEffectObj.h"
#include "stage/OvRenderEffects.h"
#include "timeline/OvEffectItem.h"
#include "timeline/OvTimeEffect.h"

#include "programs/OvProgramFileItem.h"
#include "safeobject/OvGuid.h"

#include "media/OvProgramFileItemBase.h"

#include "msgbus/OvAnyDataEvent.h"
#include "msgbus/OvMsgEngine.h"

#include <QCoreApplication>
#include <QMap>

#include <thread>

using namespace OvPointRectGeometry;

namespace {


// The type's default list with its first values replaced.
QList<RenderEffectParam> paramsOf(int type, std::initializer_list<double> values)
{
    QList<RenderEffectParam> params = defaultEffectParams(type);
    int i = 0;
    for (double v : values) {
        if (i < params.size())
            params[i++].value = v;
    }
    return params;
}

// The key-frame effects of a placed file at offset 0: per kind, the values
// at key times; between keys the values run linearly, and after the last
// key they hold.
class KeyFrameTimeEffect
{
public:
    KeyFrameTimeEffect() : m_file(std::make_unique<OvProgramFileItem>(record())) {}
    // Switches the kind on with its lines keyed at the times.
    void key(int kind, const QMap<int, QList<double>> &keys)
    {
        OvEffectItem *item = set().addEffect(kind, false);
        ASSERT_TRUE(item) << kind;
        for (int i = 0; i < item->lines().size(); ++i) {
            OvEffectLine &line = *item->line(i);
            line.setValueAt(0, keys.last().value(i), false);
            for (auto it = keys.cbegin(); it != keys.cend(); ++it) {
                const OvEffectLine::Position point = line.insertPointAt(it.key());
                line.setPointTimeValue(point, it.key(), it.value().value(i));
            }
        }
    }
    OvTimeEffect &set() const { return *m_file->timeEffect(); }
    operator const OvTimeEffectValues &() const { return set(); }

private:
    static st_ProgramFileInfoStru record()
    {
        st_ProgramFileInfoStru r;
        r.guid = createGuid();
        r.playMode = 1;
        r.playtime = 60000;
        return r;
    }
    std::unique_ptr<OvProgramFileItem> m_file;
};

// A program file item as the rectangles see their owner.
class FileItemOwner : public QObject, public OvProgramFileItemBase
{
public:
    void setName(const QString &) override {}
    bool isSized() const override { return true; }
    void setSized(bool) override {}
    void setMediaSize(int, int) override {}
};

// The change masks of time effects, with their senders, as they arrive.
class TimeEffectMessages : public QObject
{
public:
    TimeEffectMessages() { OvMsgEngine::instance()->subscribe(this, OvRenderRectBase::MsgTimeEffectsChanged); }
    ~TimeEffectMessages() override { OvMsgEngine::instance()->removeReceiver(this); }
    QList<std::pair<QObject *, quint64>> masks;

protected:
    void customEvent(QEvent *event) override
    {
        auto *message = static_cast<OvAnyDataEvent *>(event);
        const quint64 *mask = message->valueAs<quint64>();
        masks.append({message->sender(), mask ? *mask : 0});
    }
};

struct RectEffectsTest : StageTest::RectOnCoreTest
{
    void SetUp() override
    {
        RectOnCoreTest::SetUp();
        tables = std::make_unique<OvTest::EffectTables>();
        g_EffectTimeLineMap() = {{9, 17}, {20, 10}, {25, 5}, {1, 0}};
    }
    void TearDown() override
    {
        RectOnCoreTest::TearDown();
        tables.reset();
    }
    std::unique_ptr<OvTest::EffectTables> tables;
    double param(int type, int index) { return rect->renderEffectObj(type)->getParams().at(index).value.toDouble(); }
};

} // namespace

TEST_F(RectEffectsTest, OneEffectPerTypeAndTheSecondParametersAreDropped)
{
    OvRenderEffectObj *first = rect->addRenderEffectObj(9, paramsOf(9, {1, 2}));
    OvRenderEffectObj *second = rect->addRenderEffectObj(9, paramsOf(9, {7, 8}));
    EXPECT_EQ(first, second);
    EXPECT_EQ(first->renderRect(), rect);
    EXPECT_EQ(param(9, 0), 1);
    auto *extra = new OvRenderEffectObj(9);
    rect->addRenderEffectObj(extra);
    extra->setParams(paramsOf(9, {5}), true);
    EXPECT_EQ(rect->effectObjList().size(), 2);
    EXPECT_EQ(rect->renderEffectObj(9), first);

    rect->removeAllRenderEffectObj();
    EXPECT_EQ(rect->renderEffectObj(9), first);
    rect->removeRenderEffectObj(9);
    EXPECT_EQ(rect->effectObjList().size(), 1);
    EXPECT_EQ(param(9, 0), 5);
    rect->addRenderEffectObj(nullptr);
    EXPECT_EQ(rect->effectObjList().size(), 1);
}

TEST_F(RectEffectsTest, TheListHandedOutIsACopyThatOutlivesRemoval)
{
    rect->addRenderEffectObj(9, paramsOf(9, {1}));
    const auto copy = rect->effectObjList(true);
    rect->removeRenderEffectObj(9);
    ASSERT_EQ(copy.size(), 1);
    EXPECT_EQ(copy.first()->type(), 9);
    EXPECT_EQ(copy.first()->getParams().at(0).value.toDouble(), 1);
    EXPECT_TRUE(rect->effectObjList().isEmpty());
}

TEST_F(RectEffectsTest, HighlightDimsOnceAndAResetAlphaOverridesIt)
{
    auto fade = rect->switchEffector(RenderSwitchFadeInOut);
    EXPECT_TRUE(rect->isHighLight());
    rect->setHighLight(false);
    EXPECT_FLOAT_EQ(fade->currentAlpha(), 0.4f);
    fade->setCurrentAlpha(0.9f);
    rect->setHighLight(false);
    EXPECT_FLOAT_EQ(fade->currentAlpha(), 0.9f);
    rect->resetEffectAlpha(0.7f);
    EXPECT_FLOAT_EQ(fade->currentAlpha(), 0.7f);
    EXPECT_FALSE(rect->isHighLight());
    rect->setHighLight(true);
    EXPECT_FLOAT_EQ(fade->currentAlpha(), 1.0f);
}

TEST_F(RectEffectsTest, TimeEffectsFollowTheClockThroughTheConversionRows)
{
    rect->addRenderEffectObj(9, paramsOf(9, {0, 0, 0, 0, 0, 0}));
    rect->addRenderEffectObj(20, paramsOf(20, {0, 0, 0}));
    KeyFrameTimeEffect time;
    time.key(17, {{0, {50, 20, 10, 30, 4, 8}}, {1000, {150, 120, 10, 30, 4, 8}}});
    time.key(10, {{0, {0, 100, 50}}, {1000, {55, 100, 50}}});
    struct Case { qint64 ms; double mosaic0, mosaic1, wave0; };
    const Case cases[] = {{0, 0.2, 0.5, 5500}, {500, 0.7, 1.0, 2750}, {1000, 1.2, 1.5, 0}, {4000, 1.2, 1.5, 0}};
    for (const Case &c : cases) {
        rect->setTimeEffectParams(time, c.ms);
        EXPECT_NEAR(param(9, 0), c.mosaic0, 1e-9) << c.ms;
        EXPECT_NEAR(param(9, 1), c.mosaic1, 1e-9) << c.ms;
        EXPECT_NEAR(param(20, 0), c.wave0, 1e-9) << c.ms;
    }
    EXPECT_DOUBLE_EQ(param(9, 2), 0.1);
    EXPECT_DOUBLE_EQ(param(9, 4), 0.25);
    EXPECT_DOUBLE_EQ(param(9, 5), 0.125);
    EXPECT_DOUBLE_EQ(param(20, 1), 1.0);
}

TEST_F(RectEffectsTest, AMosaicKeepsAtLeastOneBlock)
{
    rect->addRenderEffectObj(9, paramsOf(9, {0, 0, 0, 0, 0.5, 0.5}));
    KeyFrameTimeEffect time;
    time.key(17, {{0, {50, 20, 10, 30, 0, 4}}, {1000, {50, 20, 10, 30, 0.5, 400}}});
    struct Case { qint64 ms; double p4, p5; };
    // No blocks (or less than one) would be one block larger than the picture.
    for (const Case &c : {Case{0, 1.0, 0.25}, Case{1000, 1.0, 0.0025}}) {
        rect->setTimeEffectParams(time, c.ms);
        EXPECT_EQ(param(9, 4), c.p4) << c.ms;
        EXPECT_NEAR(param(9, 5), c.p5, 1e-12) << c.ms;
    }
    EXPECT_EQ(param(9, 0), 0.2);
}

TEST_F(RectEffectsTest, AnEffectWhoseKindIsOffKeepsWhatTheUserSet)
{
    rect->addRenderEffectObj(9, paramsOf(9, {0.3, 0.3, 0.3, 0.3, 0.5, 0.5}));
    rect->addRenderEffectObj(20, paramsOf(20, {0, 0, 0}));
    KeyFrameTimeEffect time;
    time.key(10, {{0, {10, 100, 50}}});
    rect->setTimeEffectParams(time, 0);
    EXPECT_EQ(param(9, 0), 0.3);
    EXPECT_EQ(param(9, 4), 0.5);
    EXPECT_EQ(param(20, 0), 4500);
    time.set().removeEffect(10, false);
    rect->setTimeEffectParams(time, 500);
    EXPECT_EQ(param(20, 0), 4500) << "off again: the last values stay";
}

TEST_F(RectEffectsTest, HslaSetsItsConstantAndEffectsWithoutKindStayAlone)
{
    rect->addRenderEffectObj(25, paramsOf(25, {0.3, 0.5, 0.75, 1.0}));
    rect->addRenderEffectObj(1, paramsOf(1, {9, 9, 9, 9}));
    KeyFrameTimeEffect time;
    time.key(5, {{0, {0, 50, 100}}});
    time.key(0, {{0, {255, 255}}});
    rect->setTimeEffectParams(time, 0);
    EXPECT_EQ(param(25, 0), 1.0);
    EXPECT_EQ(param(25, 2), 0.75);
    EXPECT_EQ(param(1, 0), 9);
}

TEST_F(RectEffectsTest, AFileItemHearsEachChangedTypeOnceAndOnlyWhenSomethingChanged)
{
    FileItemOwner file;
    st_RenderRectInfo info;
    info.owner = &file;
    info.dstRect = rectAt(0, 0, 64, 64);
    OvRenderRectBase *shown = OvRenderRectManager::instance()->addRenderRect(info);
    shown->addRenderEffectObj(9, paramsOf(9, {0, 0, 0, 0, 0, 0}));
    shown->addRenderEffectObj(new OvRenderEffectObj(9));
    shown->addRenderEffectObj(20, paramsOf(20, {0, 0, 0}));
    KeyFrameTimeEffect time;
    time.key(17, {{0, {50, 20, 10, 30, 4, 8}}});
    time.key(10, {{0, {0, 100, 50}}, {1000, {55, 100, 50}}});
    TimeEffectMessages messages;

    shown->setTimeEffectParams(time, 0);
    shown->setTimeEffectParams(time, 0);
    shown->setTimeEffectParams(time, 1000);
    QCoreApplication::sendPostedEvents(&messages);
    const quint64 mosaic = quint64(1) << 25, wave = quint64(1) << 41;
    ASSERT_EQ(messages.masks.size(), 2);
    EXPECT_EQ(messages.masks.at(0).first, &file);
    EXPECT_EQ(messages.masks.at(0).second, mosaic | wave);
    EXPECT_EQ(messages.masks.at(1).second, wave);

    // A rectangle whose owner is not a file item changes its effects silently.
    rect->addRenderEffectObj(20, paramsOf(20, {0, 0, 0}));
    rect->setTimeEffectParams(time, 1000);
    QCoreApplication::sendPostedEvents(&messages);
    EXPECT_EQ(messages.masks.size(), 2);
    EXPECT_EQ(param(20, 0), 0);
    OvRenderRectManager::instance()->removeRenderRect(shown);
}

TEST_F(RectEffectsTest, ThreadsAddingOneTypeTogetherGetOneEffectAndReadWholeCopies)
{
    for (int round = 0; round < 50; ++round) {
        OvRenderEffectObj *got[2] = {};
        std::thread other([&] { got[1] = rect->addRenderEffectObj(9, paramsOf(9, {1})); });
        got[0] = rect->addRenderEffectObj(9, paramsOf(9, {2}));
        for (int i = 0; i < 20; ++i) {
            for (const auto &effect : rect->effectObjList())
                EXPECT_EQ(effect->type(), 9);
        }
        other.join();
        EXPECT_EQ(got[0], got[1]) << round;
        EXPECT_EQ(rect->effectObjList().size(), 1) << round;
        rect->removeRenderEffectObj(9);
    }
}
