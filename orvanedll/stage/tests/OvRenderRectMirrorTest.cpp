// Mirrors of render rectangles on the real player core: a mirror follows
// each notifying change of its source (copying the geometry when asked),
// mirrors of mirrors follow in turn, a rectangle follows one source at a
// time, and no chain of mirrors can close into a cycle.
#include "StageTestSupport.h"

#include "stage/OvPointRectGeometry.h"
#include "stage/OvRenderRectBase.h"
#include "stage/OvRenderRectManager.h"

#include "media/OvRenderRectOwner.h"
#include "support/OvBusRecorder.h"

#include <QCoreApplication>

using namespace OvPointRectGeometry;

namespace {

struct RenderRectMirrorTest : ::testing::Test
{
    void SetUp() override
    {
        if (!StageTest::RealBinding::player())
            GTEST_SKIP() << "no player core: " << qPrintable(StageTest::RealBinding::binding()->missingPlayerReason());
    }
    void TearDown() override
    {
        for (OvRenderRectBase *rect : made)
            OvRenderRectManager::instance()->removeRenderRect(rect);
    }
    OvRenderRectBase *rect(double x)
    {
        st_RenderRectInfo info;
        info.owner = &owner;
        info.dstRect = rectAt(x, 0, 100, 50);
        made << OvRenderRectManager::instance()->addRenderRect(info);
        return made.last();
    }
    OvRenderRectOwner owner;
    QList<OvRenderRectBase *> made;
};

} // namespace

TEST_F(RenderRectMirrorTest, MirrorsOfMirrorsFollowANotifyingChange)
{
    OvRenderRectBase *source = rect(0);
    OvRenderRectBase *copy = rect(500);
    OvRenderRectBase *copyOfCopy = rect(900);
    OvRenderRectBase *follower = rect(1300);   // flags 0: updated, keeps its geometry
    source->addMirroring(copy, OvRenderRectBase::MirrorGeometry);
    copy->addMirroring(copyOfCopy, OvRenderRectBase::MirrorGeometry);
    source->addMirroring(follower, 0);

    source->rotate(90, false);   // no notify: nobody follows
    EXPECT_FALSE(StageTest::samePointRect(copy->dstRect(), source->dstRect()));

    OvBusRecorder bus({OvRenderRectBase::MsgGeometryChanged});
    source->dstRect() = rectAt(40, 60, 200, 100);
    source->update(true);
    EXPECT_TRUE(StageTest::samePointRect(copy->dstRect(), source->dstRect()));
    EXPECT_TRUE(StageTest::samePointRect(copyOfCopy->dstRect(), source->dstRect()));
    EXPECT_EQ(copyOfCopy->angle(), 90.0f);
    EXPECT_TRUE(StageTest::samePointRect(follower->dstRect(), rectAt(1300, 0, 100, 50)));
    QCoreApplication::sendPostedEvents();
    for (OvRenderRectBase *each : {source, copy, copyOfCopy, follower})
        EXPECT_EQ(bus.pointers.count(each), 1);
}

TEST_F(RenderRectMirrorTest, ARectangleFollowsOneSourceAndNoChainClosesIntoACycle)
{
    OvRenderRectBase *a = rect(0);
    OvRenderRectBase *b = rect(200);
    OvRenderRectBase *c = rect(400);
    OvRenderRectBase *d = rect(600);
    a->addMirroring(b, OvRenderRectBase::MirrorGeometry);
    b->addMirroring(c, OvRenderRectBase::MirrorGeometry);
    struct Case
    {
        OvRenderRectBase *source;
        OvRenderRectBase *mirror;
    };
    // Itself, null, its own source, and an ancestor further up are refused.
    for (const Case &refused : {Case{a, a}, Case{a, nullptr}, Case{b, a}, Case{c, a}, Case{c, b}}) {
        refused.source->addMirroring(refused.mirror, OvRenderRectBase::MirrorGeometry);
        EXPECT_EQ(a->mirrorSource(), nullptr);
        EXPECT_EQ(b->mirrorSource(), a);
        EXPECT_EQ(c->mirrorSource(), b);
    }
    // A second source takes the mirror from the first.
    d->addMirroring(c, 0);
    EXPECT_EQ(c->mirrorSource(), d);
    EXPECT_TRUE(b->mirrors().isEmpty());
    a->update(true);   // ends

    // A source that goes leaves its mirrors free.
    OvRenderRectManager::instance()->removeRenderRect(d);
    made.removeOne(d);
    EXPECT_EQ(c->mirrorSource(), nullptr);
}

TEST_F(RenderRectMirrorTest, AChainLongerThanTheBoundStopsFollowingAtTheBound)
{
    QList<OvRenderRectBase *> chain{rect(0)};
    for (int i = 0; i < OvRenderRectBase::maxMirrorDepth + 3; ++i) {
        chain << rect(200 + i);
        chain.at(i)->addMirroring(chain.last(), OvRenderRectBase::MirrorGeometry);
    }
    chain.first()->dstRect() = rectAt(7, 7, 70, 70);
    chain.first()->update(true);
    EXPECT_TRUE(StageTest::samePointRect(chain.at(OvRenderRectBase::maxMirrorDepth)->dstRect(), rectAt(7, 7, 70, 70)));
    EXPECT_FALSE(
        StageTest::samePointRect(chain.at(OvRenderRectBase::maxMirrorDepth + 1)->dstRect(), rectAt(7, 7, 70, 70)));
}
