#include "widgets/OvLazyListComboBox.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QHBoxLayout>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

using namespace OvUILIB;

namespace {

// The box's list window is a child of the box; Qt makes it with the list.
bool hasListWindow(QComboBox &box)
{
    return box.findChild<QAbstractItemView *>() != nullptr;
}

struct MeasureCase
{
    int characters;
    int items;
    const char *sheet;
    int pointSize;
};

} // namespace

// The deferred box measures itself as a plain box given the policy at once,
// for lengths, item counts, style sheets and fonts; and makes no list.
TEST(OvLazyListComboBoxTest, MeasuresAsThePolicyWouldWithoutMakingTheList)
{
    const MeasureCase cases[] = {
        {160, 0, "", 0},
        {160, 8, "", 0},
        {10, 3, "", 14},
        {0, 2, "", 0},
        {160, 5, "QComboBox { padding: 3px 9px; }", 0},
        {40, 1, "QComboBox { font-size: 22px; }", 0},
    };
    for (const MeasureCase &c : cases) {
        QWidget top;
        top.setStyleSheet(QLatin1String(c.sheet));
        auto *row = new QHBoxLayout(&top);
        auto *plain = new QComboBox(&top);
        auto *lazy = new OvLazyListComboBox(&top);
        plain->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        plain->setMinimumContentsLength(c.characters);
        lazy->setMinimumContentsWidth(c.characters);
        for (QComboBox *box : std::initializer_list<QComboBox *>{plain, lazy}) {
            if (c.pointSize > 0) {
                QFont font = box->font();
                font.setPointSize(c.pointSize);
                box->setFont(font);
            }
            for (int i = 0; i < c.items; ++i)
                box->addItem(QStringLiteral("item %1").arg(i));
            row->addWidget(box);
        }
        top.ensurePolished();
        EXPECT_TRUE(lazy->isPolicyDeferred());
        EXPECT_EQ(lazy->sizeHint(), plain->sizeHint()) << c.characters << " " << c.sheet;
        EXPECT_EQ(lazy->minimumSizeHint(), plain->minimumSizeHint()) << c.characters << " " << c.sheet;
        EXPECT_EQ(lazy->minimumContentsLength(), c.characters);
        top.show();
        EXPECT_EQ(lazy->size(), plain->size()) << c.characters << " " << c.sheet;
        EXPECT_FALSE(hasListWindow(*lazy)) << "no list before it opens " << c.characters << " " << c.items << " " << c.sheet;
        EXPECT_TRUE(hasListWindow(*plain));
    }
}

// The list is made when it first opens, with the policy; the size stays.
TEST(OvLazyListComboBoxTest, TheFirstOpeningMakesTheListAndHandsOverThePolicy)
{
    QWidget top;
    auto *row = new QHBoxLayout(&top);
    auto *box = new OvLazyListComboBox(&top);
    for (const char *text : {"1x1", "1x2", "1x3"})
        box->addItem(QLatin1String(text));
    box->setMinimumContentsWidth(160);
    box->setMinimumWidth(122);
    box->setMaximumWidth(122);
    row->addWidget(box);
    top.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&top));
    const QSize before = box->size();
    const QSize hint = box->sizeHint();
    EXPECT_EQ(box->sizeAdjustPolicy(), QComboBox::AdjustToContentsOnFirstShow);

    box->showPopup();
    EXPECT_FALSE(box->isPolicyDeferred());
    EXPECT_EQ(box->sizeAdjustPolicy(), QComboBox::AdjustToMinimumContentsLengthWithIcon);
    ASSERT_TRUE(hasListWindow(*box));
    EXPECT_TRUE(box->view()->isVisible());
    EXPECT_EQ(box->view()->model()->rowCount(), 3);
    box->hidePopup();
    EXPECT_EQ(box->sizeHint(), hint);
    QApplication::processEvents();
    EXPECT_EQ(box->size(), before);

    // Keys still choose items with no list made.
    OvLazyListComboBox other;
    other.addItem(QStringLiteral("a"));
    other.addItem(QStringLiteral("b"));
    other.setMinimumContentsWidth(20);
    QTest::keyClick(&other, Qt::Key_Down);
    EXPECT_EQ(other.currentIndex(), 1);
    EXPECT_TRUE(other.isPolicyDeferred());
}

// A font set before the list is made reaches the list when it is made.
TEST(OvLazyListComboBoxTest, AFontSetBeforeTheListReachesTheList)
{
    OvLazyListComboBox box;
    box.addItem(QStringLiteral("a"));
    box.setMinimumContentsWidth(20);
    const QSize small = box.sizeHint();
    QFont font = box.font();
    font.setPixelSize(40);
    box.setFont(font);
    EXPECT_TRUE(box.isPolicyDeferred());
    EXPECT_FALSE(hasListWindow(box));
    EXPECT_GT(box.sizeHint().height(), small.height());
    box.show();
    box.showPopup();
    ASSERT_TRUE(hasListWindow(box));
    EXPECT_EQ(box.view()->font().pixelSize(), 40);
    box.hidePopup();
}
