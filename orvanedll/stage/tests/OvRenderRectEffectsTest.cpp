// The render effects of a rectangle and the time effects that drive them,
// on rectangles of the real player core: one effect per type, the copy of
// the list, the highlight, and the conversion of time-line values into
// effect parameters at times of a clock the test moves.
#include "RectOnCoreFixture.h"
#include "support/OvEffectTables.h"

#include "stage/OvRenderEffectObj.h"
#include "stage/OvRenderEffects.h"
#include "stage/OvTimeEffect.h"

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

// Key-frame lines: per kind, the values at key times; between keys the
// values run linearly, as the time line draws them.
class KeyFrameTimeEffect : public OvTimeEffect
{
public:
    QMap<int, QMap<qint64, QList<double>>> lines;
    QList<double> valuesAt(int kind, qint64 ms) const override
    {
        const auto line = lines.value(kind);
        if (line.isEmpty())
            return {};
        auto after = line.lowerBound(ms);
        if (after == line.end())
            return (--after).value();
        if (after.key() == ms || after == line.begin())
            return after.value();
        auto before = std::prev(after);
        const double t = double(ms - before.key()) / double(after.key() - before.key());
        QList<double> values;
        for (int i = 0; i < before.value().size(); ++i)
            values.append(before.value().at(i) + t * (after.value().at(i) - before.value().at(i)));
        return values;
    }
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
        g_EffectTimeLineMap() = {{9, 109}, {20, 120}, {25, 125}, {1, 0}};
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
    time.lines[109] = {{0, {50, 20, 10, 30, 4, 8}}, {1000, {150, 120, 10, 30, 4, 8}}};
    time.lines[120] = {{0, {0, 100, 50}}, {1000, {55, 100, 50}}};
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

TEST_F(RectEffectsTest, ZeroDivisorsKeepTheirParameterAndShortListsSkipTheEffect)
{
    rect->addRenderEffectObj(9, paramsOf(9, {0, 0, 0, 0, 0.5, 0.5}));
    rect->addRenderEffectObj(20, paramsOf(20, {7, 7, 7}));
    KeyFrameTimeEffect time;
    time.lines[109] = {{0, {50, 20, 10, 30, 0, 4}}};
    time.lines[120] = {{0, {1, 2}}};
    rect->setTimeEffectParams(time, 0);
    EXPECT_EQ(param(9, 4), 0.5);
    EXPECT_EQ(param(9, 5), 0.25);
    EXPECT_EQ(param(9, 0), 0.2);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(param(20, i), 7) << i;
}

TEST_F(RectEffectsTest, HslaSetsItsConstantAndEffectsWithoutKindStayAlone)
{
    rect->addRenderEffectObj(25, paramsOf(25, {0.3, 0.5, 0.75, 1.0}));
    rect->addRenderEffectObj(1, paramsOf(1, {9, 9, 9, 9}));
    KeyFrameTimeEffect time;
    time.lines[125] = {{0, {0, 50, 100}}};
    time.lines[0] = {{0, {255, 255, 255, 1}}};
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
    time.lines[109] = {{0, {50, 20, 10, 30, 4, 8}}};
    time.lines[120] = {{0, {0, 100, 50}}, {1000, {55, 100, 50}}};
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
