// The output item: kinds, remote addresses, lock, transform modes on its
// rectangles, sizes, and the record it takes.
#include "DisplayTestRect.h"

#include "displays/OvMonitorItem.h"
#include "displays/OvScreenItem.h"
#include "displays/W6MonitorItem.h"
#include "safeobject/OvSafeObject.h"
#include "shell/st_MonitorInfoStru.h"

#include <gtest/gtest.h>

#include <memory>

TEST(MonitorItem, RemoteAddresses)
{
    struct Case
    {
        const char *address;
        bool remote;
    };
    // Any loopback address is this machine, 127.0.0.10 too.
    const Case cases[] = {{"", false},           {"127.0.0.1", false},  {"127.0.0.10", false},
                          {"127.1.2.3", false},  {"::1", false},        {"localhost", false},
                          {"127.0.0.1:8000", false}, {"192.168.0.20", true}, {"10.127.0.0", true},
                          {"192.168.0.127", true}, {"fe80::1", true}};
    OvMonitorItem item(QStringLiteral("{remote}"));
    for (const Case &c : cases) {
        item.getInfo().address = QLatin1String(c.address);
        EXPECT_EQ(item.isRemote(), c.remote) << c.address;
    }
}

TEST(MonitorItem, KindsIdentityAndSizes)
{
    auto output = std::unique_ptr<OvMonitorItem>(MonitorAllocator(QStringLiteral("{out}")));
    OvScreenItem screen(QStringLiteral("{screen}"));
    W6MonitorItem w6(QStringLiteral("{w6}"));
    EXPECT_FALSE(output->isScreen());
    EXPECT_FALSE(output->isW6());
    EXPECT_TRUE(screen.isScreen());
    EXPECT_FALSE(screen.isW6());
    EXPECT_TRUE(w6.isScreen());
    EXPECT_TRUE(w6.isW6());
    for (OvMonitorItem *item : {output.get(), static_cast<OvMonitorItem *>(&screen), static_cast<OvMonitorItem *>(&w6)})
        EXPECT_EQ(item->getId(), 1);

    EXPECT_EQ(output->getInfo().guid, QStringLiteral("{out}"));
    EXPECT_EQ(OvSafeObject::castGet<OvMonitorItem>(QStringLiteral("{out}")), output.get());
    EXPECT_EQ(OvSafeObject::castGet<OvScreenItem>(QStringLiteral("{screen}")), &screen);
    output.reset();
    EXPECT_EQ(OvSafeObject::castGet<OvMonitorItem>(QStringLiteral("{out}")), nullptr);

    screen.getInfo().width = 1919.9f;
    screen.getInfo().height = 1080.5f;
    EXPECT_EQ(screen.getRealSize(), QSize(1919, 1080));
    screen.setWdith(800);
    screen.setHeight(600);
    EXPECT_EQ(screen.getRealSize(), QSize(800, 600));

    EXPECT_FALSE(screen.isW2());
    screen.getInfo().iW2Output = 0;
    EXPECT_TRUE(screen.isW2());
    EXPECT_FALSE(screen.isBindPort());
    screen.setBindPort(2);
    EXPECT_TRUE(screen.isBindPort());
    EXPECT_EQ(screen.getBindPort(), 2);
    EXPECT_FALSE(screen.isOnCanvas());
    screen.pushToCanvas(true);
    EXPECT_TRUE(screen.isOnCanvas());
}

TEST(MonitorItem, LockTouchesOnlyTheFirstRectangleAndOnlyOnAChange)
{
    OvMonitorItem bare(QStringLiteral("{bare}"));
    bare.setLocked(true);
    EXPECT_TRUE(bare.isLocked());

    OvMonitorItem item(QStringLiteral("{lock}"));
    DisplayTestRect first(1), second;
    item.addRenderRect(&first);
    item.addRenderRect(&second);
    item.setLocked(false);
    EXPECT_TRUE(first.lockCalls.isEmpty());
    item.setLocked(true);
    item.setLocked(true);
    item.setLocked(false);
    EXPECT_EQ(first.lockCalls, (QList<bool>{true, false}));
    EXPECT_TRUE(second.lockCalls.isEmpty());
}

TEST(MonitorItem, TransformModesReachOnlyCanvasToWindowRectangles)
{
    OvMonitorItem item(QStringLiteral("{transform}"));
    DisplayTestRect a, other(2), b;
    item.addRenderRect(&a);
    item.addRenderRect(&other);
    item.addRenderRect(&b);
    item.setTransform(SpecialShaped);
    EXPECT_EQ(item.transform(), SpecialShaped);
    EXPECT_EQ(item.getInfo().transform, 3);
    for (DisplayTestRect *r : {&a, &b}) {
        EXPECT_EQ(r->deforMerge, QList<bool>{false});
        EXPECT_EQ(r->specialShaped, QList<bool>{true});
    }
    EXPECT_TRUE(other.deforMerge.isEmpty());
    EXPECT_TRUE(other.specialShaped.isEmpty());
    item.setTransform(DeforMerge);
    EXPECT_EQ(a.deforMerge, (QList<bool>{false, true}));
    EXPECT_EQ(a.specialShaped, (QList<bool>{true, false}));
}

TEST(MonitorItem, TakingARecordKeepsTheItemsOwnKindAndIdentity)
{
    W6MonitorItem w6(QStringLiteral("{w6-keep}"));
    w6.bindW6Output(3, 2);
    w6.getW6MonitorInfoPtr()->cardType = 5;
    st_MonitorInfoStru record;
    record.name = QStringLiteral("左墙");
    record.width = 1280.5f;
    record.transform = Scalable;
    w6.setInfo(record);
    const auto stored = w6.getW6MonitorInfoPtr();
    EXPECT_EQ(&w6.getInfo(), static_cast<st_MonitorInfoStru *>(stored.get()));
    EXPECT_EQ(stored->name, record.name);
    EXPECT_FLOAT_EQ(stored->width, 1280.5f);
    EXPECT_EQ(stored->cardType, 5);
    EXPECT_EQ(stored->cardID, 3);
    EXPECT_EQ(stored->portID, 2);
    EXPECT_EQ(w6.transform(), Scalable);
}
