#include "OvFreeLayoutTestSupport.h"
#include "msgbus/OvMsgEngine.h"
#include "ui/OvFreeLayoutManagerWidget.h"

#include <QListWidget>
#include <QMenu>
#include <QScrollBar>
#include <QtEndian>
#include <limits>
#include <gtest/gtest.h>

namespace {

// The bytes a stored layout must hold, written out by hand.
struct Bytes
{
    QByteArray data;
    void u32(quint32 v)
    {
        char b[4];
        qToBigEndian(v, b);
        data.append(b, 4);
    }
    void text(const QString& s)
    {
        u32(quint32(s.size() * 2));
        for (QChar c : s) {
            data.append(char(c.unicode() >> 8));
            data.append(char(c.unicode() & 0xff));
        }
    }
    void bytes(const QByteArray& b)
    {
        u32(quint32(b.size()));
        data.append(b);
    }
    void entry(bool visible, bool locked, const QRectF& r)
    {
        data.append(char(visible));
        data.append(char(locked));
        for (double v : {r.x(), r.y(), r.width(), r.height()}) {
            char b[8];
            qToBigEndian(v, b);
            data.append(b, 8);
        }
    }
};

class FreeLayout : public ::testing::Test
{
protected:
    void SetUp() override
    {
        useTemporarySettings();
        OvConfiger::instance()->setConfigValue("WindowLayout", QString());
        layout = std::make_unique<OvFreeLayoutWidget>(OvFreeLayoutWidget::RelativeRelayout);
        layout->resize(1000, 800);
        layout->show();
        items << layout->addChild("A", new QLabel, placed(0, 0, 0.5, 0.5), placed(0, 0, 1, 0.5));
        items << layout->addChild("B", new QLabel, placed(0.5, 0, 0.5, 0.5), placed(0, 0.5, 0.5, 0.5));
        items << layout->addChild("C", new QLabel, placed(0, 0.5, 1, 0.5), placed(0.5, 0.5, 0.5, 0.5, false, true));
        layout->initialize();
    }
    void storeAndAnnounce(const QString& text)
    {
        OvConfiger::instance()->setConfigValue("WindowLayout", text);
        OvMsgEngine::instance()->sendMessage(1102, QStringList{"WindowLayout"}, false);
    }
    std::unique_ptr<OvFreeLayoutWidget> layout;
    QList<OvFreeLayoutItem*> items;
};

TEST_F(FreeLayout, FirstStartAppliesRealDefaults)
{
    EXPECT_EQ(items[0]->geometry(), QRect(0, 0, 500, 400));
    EXPECT_EQ(items[2]->geometry(), QRect(0, 400, 1000, 400));
    EXPECT_TRUE(items[2]->isVisible());
    EXPECT_EQ(layout->toBuffer().size(), 3 * 34);
}

TEST_F(FreeLayout, SavedStringIsByteExactAndReadsBack)
{
    Bytes b1, b2;
    b1.entry(true, false, {0, 0, 1, 1});
    b2.entry(false, true, {0.25, 0.25, 0.5, 0.5});
    layout->refresh({"自定义布局1"}, {});
    layout->updateLayout("实时布局", b1.data);
    layout->updateLayout("自定义布局1", b2.data);

    Bytes expected;
    expected.u32(1);
    expected.text("自定义布局1");
    expected.u32(2);
    expected.text("自定义布局1");  // descending key order: U+81EA before U+5B9E
    expected.bytes(b2.data);
    expected.text("实时布局");
    expected.bytes(b1.data);
    Bytes current;
    current.entry(true, false, {0, 0, 0.5, 0.5});
    current.entry(true, false, {0.5, 0, 0.5, 0.5});
    current.entry(true, false, {0, 0.5, 1, 0.5});
    expected.bytes(current.data);
    const QString text = layout->saveToString();
    EXPECT_EQ(text, "G2:1.8:" + QString::fromLatin1(expected.data.toBase64()));
    // The save went through the command into the setting.
    EXPECT_EQ(OvConfiger::instance()->value("WindowLayout").toString(), text);

    OvFreeLayoutWidget other(OvFreeLayoutWidget::RelativeRelayout);
    other.resize(1000, 800);
    for (int i = 0; i < 3; ++i)
        other.addChild("x", new QLabel, placed(0, 0, 0.1, 0.1), placed(0, 0, 0.1, 0.1));
    other.initialize();
    EXPECT_EQ(other.layoutNames(), QStringList{"自定义布局1"});
    EXPECT_EQ(other.layoutBuffers().value("实时布局"), b1.data);
    EXPECT_EQ(other.items()[1]->relativeGeomerty(), QRectF(0.5, 0, 0.5, 0.5));
    EXPECT_EQ(other.saveToString(), text);
}

TEST_F(FreeLayout, ValueThatDoesNotReadWholeChangesNothing)
{
    layout->updateLayout("自定义布局1");
    items[0]->setRelativeGeomerty({0.1, 0.1, 0.2, 0.2});
    const QStringList bad = {"G3:1.8:AAAA", "G2:1.7:AAAA", "G2:1.8", "G2:1.8:x:y",
                             "G2:1.8:" + QString::fromLatin1(QByteArray().toBase64()), "G2:1.8:AAAAAQ==",
                             // a name count no data can hold
                             "G2:1.8:" + QString::fromLatin1(QByteArray::fromHex("7fffffff00000002006100").toBase64())};
    for (const QString& text : bad) {
        storeAndAnnounce(text);
        EXPECT_EQ(items[0]->geometry(), QRect(100, 80, 200, 160)) << text.toStdString();
        EXPECT_TRUE(items[1]->isVisible()) << text.toStdString();
        EXPECT_EQ(layout->layoutNames(), QStringList{"自定义布局1"}) << text.toStdString();
        EXPECT_EQ(OvConfiger::instance()->value("WindowLayout").toString(), text);
    }
}

TEST_F(FreeLayout, ShortBufferLeavesExtraItemsAsTheyAre)
{
    Bytes one;
    one.entry(true, true, {0.25, 0, 0.25, 0.25});
    layout->fromBuffer(one.data);
    EXPECT_TRUE(items[0]->isLock());
    EXPECT_EQ(items[0]->geometry(), QRect(250, 0, 250, 200));
    EXPECT_TRUE(items[1]->isVisible());
    EXPECT_EQ(items[1]->geometry(), QRect(500, 0, 500, 400));
}

// A placement no layout could have saved (past int pixels, not a number)
// keeps its panel where it was; the entry's other settings and the entries
// after it still apply, and the arrangement saved next holds sane values.
TEST_F(FreeLayout, DamagedPlacementKeepsThePanelWhereItWas)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const QRectF damaged[] = {{2.26167e9, 0, 0.5, 0.5}, {0, -3e9, 0.5, 0.5}, {0, 0, 1e300, 0.5},
                              {0, 0, 0.5, -inf},       {nan, 0, 0.5, 0.5},  {0, 0, 0.5, 17}};
    for (const QRectF& r : damaged) {
        layout->useDefaultLayout();
        Bytes b;
        b.entry(true, true, r);
        b.entry(false, false, {0, 0, 0.25, 0.25});
        layout->fromBuffer(b.data);
        const QString what = QString("%1 %2 %3 %4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
        EXPECT_EQ(items[0]->geometry(), QRect(0, 0, 500, 400)) << what.toStdString();
        EXPECT_TRUE(items[0]->isLock()) << what.toStdString();
        EXPECT_FALSE(items[1]->isVisible()) << what.toStdString();
        EXPECT_EQ(items[1]->geometry(), QRect(0, 0, 250, 200)) << what.toStdString();
        EXPECT_EQ(items[0]->relativeGeomerty(), QRectF(0, 0, 0.5, 0.5)) << what.toStdString();
    }
    // Bytes a fuzzer found: text read as entries, every placement far past any layout.
    layout->useDefaultLayout();
    layout->fromBuffer(
        "AAAAAQAAAAyB6luaTkleA1xAADEAAAACAAAADIHqW5pOSV4DXEAAMQAAACIAAT/QAAAAAAAAP9AAAAAAAAA/4AAAAAAAAD/g"
        "AAAAAAAAAAAACFueZfZeA1xAAAAAIgEAAAAAAAAAAAAAAAAAAAAAAD/wAAAAAAAAP/AAAAAAAAAAAABmAQAAAAAAAAAAAAAA"
        "AAAAAAAAP+AAAAAAAAA/4AAAAAAAAAEAP+AAAAAAAAAAAAAAAAAAAD/gAAAAAAAAP+AAAAAAAAABAQAAAAAAAAAAP+AAAA==");
    EXPECT_EQ(items[0]->geometry(), QRect(0, 0, 500, 400));
    EXPECT_EQ(items[1]->geometry(), QRect(500, 0, 500, 400));
    EXPECT_EQ(items[2]->geometry(), QRect(0, 400, 1000, 400));
}

// Without relative relayout the placement is in pixels: it may lie past the
// layout, but not past what a widget can take.
TEST(FreeLayoutPixels, DamagedPlacementKeepsThePanelWhereItWas)
{
    useTemporarySettings();
    OvFreeLayoutWidget layout(0);
    layout.resize(1000, 800);
    OvFreeLayoutItem* item = layout.addChild("A", new QLabel, placed(0, 0, 500, 400), placed(0, 0, 500, 400));
    layout.useDefaultLayout();
    Bytes b;
    b.entry(true, false, {1500, -200, 300, 300});
    layout.fromBuffer(b.data);
    EXPECT_EQ(item->geometry(), QRect(1500, -200, 300, 300)) << "a placement past the layout is kept";
    b = Bytes();
    b.entry(true, false, {4e9, 0, 300, 300});
    layout.fromBuffer(b.data);
    EXPECT_EQ(item->geometry(), QRect(1500, -200, 300, 300));
}

TEST_F(FreeLayout, ReservedLayoutsFallBackToDefaults)
{
    layout->useLayout("系统布局");
    EXPECT_EQ(items[0]->geometry(), QRect(0, 0, 1000, 400));
    EXPECT_FALSE(items[2]->isVisible());
    EXPECT_TRUE(items[2]->isLock());
    layout->useLayout("实时布局");
    EXPECT_EQ(items[0]->geometry(), QRect(0, 0, 500, 400));
    layout->updateLayout("预编布局");  // saves the real arrangement as the pre-edit one
    layout->useLayout("预编布局");
    EXPECT_EQ(items[0]->geometry(), QRect(0, 0, 500, 400));
    layout->useLayout("系统布局");
    EXPECT_EQ(items[0]->geometry(), QRect(0, 0, 1000, 400));
    EXPECT_TRUE(layout->layoutNames().isEmpty());
    layout->useLayout("nothing stored");
    EXPECT_EQ(items[0]->geometry(), QRect(0, 0, 1000, 400));
}

TEST_F(FreeLayout, WorkModeMessageAppliesTheModesLayoutOnlyWhenAsked)
{
    OvConfiger* settings = OvConfiger::instance();
    settings->setConfigValue("ChangeLayout", false);
    settings->setConfigValue("RealMode", false);
    OvMsgEngine::instance()->sendMessage(1107, false, false);
    EXPECT_EQ(items[0]->geometry(), QRect(0, 0, 500, 400));
    settings->setConfigValue("ChangeLayout", true);
    OvMsgEngine::instance()->sendMessage(1107, false, false);
    EXPECT_EQ(items[0]->geometry(), QRect(0, 0, 1000, 400));
    settings->setConfigValue("RealMode", true);
    OvMsgEngine::instance()->sendMessage(1107, true, false);
    EXPECT_EQ(items[0]->geometry(), QRect(0, 0, 500, 400));
}

TEST_F(FreeLayout, SettingsMessageReloadsOnlyForTheLayoutKey)
{
    layout->updateLayout("自定义布局1");
    const QString saved = layout->saveToString();
    items[0]->setRelativeGeomerty({0.1, 0.1, 0.2, 0.2});
    OvMsgEngine::instance()->sendMessage(1102, QStringList{"RealMode"}, false);
    EXPECT_EQ(items[0]->geometry(), QRect(100, 80, 200, 160));
    storeAndAnnounce(saved);
    EXPECT_EQ(items[0]->geometry(), QRect(0, 0, 500, 400));
}

TEST_F(FreeLayout, NewNamesAndTheMenuLimit)
{
    EXPECT_EQ(layout->uniqueName(), "自定义布局1");
    layout->updateLayout("自定义布局1");
    layout->updateLayout("自定义布局2");
    EXPECT_EQ(layout->uniqueName(), "自定义布局3");
    layout->updateLayout("实时布局");
    EXPECT_EQ(layout->layoutNames(), (QStringList{"自定义布局1", "自定义布局2"}));

    auto saveEntryEnabled = [this] {
        QMenu menu;
        layout->setupMenu(&menu);
        EXPECT_EQ(menu.actions().size(), 3);
        QMenu* save = menu.actions()[0]->menu();
        EXPECT_EQ(save->title(), "保存布局");
        EXPECT_EQ(menu.actions()[1]->menu()->actions()[0]->text(), "系统布局");
        EXPECT_EQ(menu.actions()[2]->text(), "管理布局");
        return save->actions()[0]->isEnabled();
    };
    EXPECT_TRUE(saveEntryEnabled());
    for (int i = 3; i <= 10; ++i)
        layout->updateLayout(layout->uniqueName());
    EXPECT_EQ(layout->layoutNames().size(), 10);
    EXPECT_FALSE(saveEntryEnabled());
}

TEST_F(FreeLayout, ManagerRenamesCarryBuffersAndDeletesDropThem)
{
    Bytes bufA, bufB;
    bufA.entry(true, false, {0, 0, 0.3, 0.3});
    bufB.entry(true, false, {0, 0, 0.6, 0.6});
    layout->updateLayout("A", bufA.data);
    layout->updateLayout("B", bufB.data);
    layout->updateLayout("实时布局");
    OvFreeLayoutManagerWidget manager;
    ASSERT_EQ(manager.names(), (QStringList{"A", "B"}));
    QString text = "X";
    ASSERT_TRUE(manager.checkRename(text, "A"));
    manager.listWidget()->itemWidget(manager.listWidget()->item(0))->findChild<QLabel*>()->setText("X");
    text = "  A ";
    ASSERT_TRUE(manager.checkRename(text, "B"));  // the first row no longer shows "A"
    EXPECT_EQ(text, "A");
    manager.listWidget()->itemWidget(manager.listWidget()->item(1))->findChild<QLabel*>()->setText("A");
    EXPECT_EQ(manager.names(), (QStringList{"X", "A"}));
    layout->refresh(manager.names(), manager.renames());
    EXPECT_EQ(layout->layoutBuffers().value("X"), bufA.data);
    EXPECT_EQ(layout->layoutBuffers().value("A"), bufB.data);
    EXPECT_TRUE(layout->layoutBuffers().contains("实时布局"));
    EXPECT_FALSE(layout->layoutBuffers().contains("B"));
    layout->refresh({"X"}, {});
    EXPECT_EQ(layout->layoutBuffers().keys(), (QStringList{"X", "实时布局"}));
}

TEST(FreeLayoutManager, RenameChainAndGbkByteLimit)
{
    useTemporarySettings();
    OvFreeLayoutWidget layout;
    layout.updateLayout("A");
    OvFreeLayoutManagerWidget manager;
    QString text = "B";
    ASSERT_TRUE(manager.checkRename(text, "A"));
    text = "C";
    ASSERT_TRUE(manager.checkRename(text, "A"));
    EXPECT_EQ(manager.renames(), (QMap<QString, QString>{{"B", "A"}, {"C", "A"}}));
    EXPECT_FALSE(manager.separateScrollBar()->isVisibleTo(&manager));
    // Six Chinese characters are twelve GBK bytes.
    EXPECT_EQ(OvFreeLayoutManagerWidget::cutToNameBytes("一二三四五六七"), "一二三四五六");
    EXPECT_EQ(OvFreeLayoutManagerWidget::cutToNameBytes("abcdefghijklm"), "abcdefghijkl");
}

}  // namespace
