// Scroll bars that keep the picture of their look paint as plain scroll bars
// do: for each orientation, value against the range, state, place and style
// sheet, in a styled panel, the picture of one is the picture of a QScrollBar set
// up the same, drawn afresh and drawn from what was kept or in place; a second
// bar of a known look adds no look.
#include "widgets/OvKeptLook.h"
#include "widgets/OvKeptScrollBar.h"

#include <QFont>
#include <QImage>
#include <QPair>
#include <QSet>
#include <QScrollBar>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>

using OvUILIB::OvKeptLook;
using OvUILIB::OvKeptScrollBar;

namespace {

struct Case
{
    const char *label;
    Qt::Orientation orientation;
    int value, maximum, page;
    bool enabled;
    const char *sheet;
    // Looks the case adds to those known.
    int looksAdded = 1;
    // Where the bar stands in its window.
    QPoint at = {2, 3};
};

const char *const kFormSheet = "* { background:#3C3D41; } QScrollBar:vertical { background:#2c2d2e; width:18; }";
const char *const kPlainSheet = "";

QImage pictureOf(QScrollBar *bar, const Case &c)
{
    QWidget panel;
    panel.setStyleSheet(QLatin1String(c.sheet));
    bar->setParent(&panel);
    bar->setObjectName(QStringLiteral("yAxisScrollbar"));
    bar->setRange(0, c.maximum);
    bar->setPageStep(c.page);
    bar->setValue(c.value);
    const QSize size = c.orientation == Qt::Vertical ? QSize(18, 200) : QSize(300, 16);
    bar->setGeometry(QRect(c.at, size));
    panel.resize(size + QSize(c.at.x() + 2, c.at.y() + 3));
    panel.setEnabled(c.enabled);
    return panel.grab().toImage();
}

} // namespace

TEST(OvKeptScrollBarTest, PaintsAsAPlainScrollBar)
{
    const Case cases[] = {
        {"vertical at the top", Qt::Vertical, 0, 100, 20, true, kFormSheet},
        {"vertical in the middle", Qt::Vertical, 50, 100, 20, true, kFormSheet},
        {"vertical at the bottom", Qt::Vertical, 100, 100, 20, true, kFormSheet},
        {"vertical, other page", Qt::Vertical, 50, 100, 60, true, kFormSheet},
        // Drawn with a pattern brush, so in place, wherever the bar stands.
        {"vertical disabled", Qt::Vertical, 50, 100, 20, false, kFormSheet},
        {"vertical disabled, elsewhere", Qt::Vertical, 50, 100, 20, false, kFormSheet, 0, {13, 6}},
        // The look kept for the bar in the middle, wherever the bar stands.
        {"vertical, elsewhere", Qt::Vertical, 50, 100, 20, true, kFormSheet, 0, {13, 6}},
        {"vertical, no sheet", Qt::Vertical, 50, 100, 20, true, kPlainSheet},
        {"horizontal", Qt::Horizontal, 30, 100, 20, true, kFormSheet},
        {"horizontal, no sheet", Qt::Horizontal, 30, 100, 20, true, kPlainSheet},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        // The panel owns and deletes each bar.
        const int before = OvKeptLook::size();
        const QImage first = pictureOf(new OvKeptScrollBar(c.orientation, nullptr), c);
        EXPECT_EQ(OvKeptLook::size(), before + c.looksAdded) << "each case is a look of its own";
        const QImage kept = pictureOf(new OvKeptScrollBar(c.orientation, nullptr), c);
        EXPECT_EQ(OvKeptLook::size(), before + c.looksAdded) << "the second bar is drawn from the kept look";
        auto *plainBar = new QScrollBar(c.orientation);
        const QImage plain = pictureOf(plainBar, c);
        EXPECT_EQ(first, plain);
        EXPECT_EQ(kept, plain);
    }
}

// The kept size hint is the plain bar's, and follows what changes it: the
// panel's sheet, the bar's own sheet, its orientation and its font.
TEST(OvKeptScrollBarTest, SizeHintFollowsWhatChangesIt)
{
    QWidget panel;
    panel.setStyleSheet(QLatin1String(kFormSheet));
    auto *kept = new OvKeptScrollBar(Qt::Vertical, &panel);
    auto *plain = new QScrollBar(Qt::Vertical, &panel);
    QSet<QPair<int, int>> hints;
    const auto same = [&](const char *label) {
        SCOPED_TRACE(label);
        const QSize first = kept->sizeHint();
        hints.insert({first.width(), first.height()});
        EXPECT_EQ(first, plain->sizeHint());
        EXPECT_EQ(kept->sizeHint(), first) << "asked again, from what was kept";
    };
    same("under the form's sheet");
    const auto onPanel = [&](const char *sheet) { return [&panel, sheet](QScrollBar *) { panel.setStyleSheet(QLatin1String(sheet)); }; };
    const struct
    {
        const char *label;
        std::function<void(QScrollBar *)> change;
        bool perBar;
    } changes[] = {
        {"the panel's sheet changed", onPanel("QScrollBar:vertical { width: 31px; } QScrollBar:horizontal { height: 7px; }"), false},
        {"a sheet of the bar's own", [](QScrollBar *bar) { bar->setStyleSheet(QStringLiteral("QScrollBar { width: 9px; }")); }, true},
        {"turned horizontal", [](QScrollBar *bar) { bar->setOrientation(Qt::Horizontal); }, true},
        {"the bar's sheet dropped", [](QScrollBar *bar) { bar->setStyleSheet(QString()); }, true},
        {"the panel's sheet dropped", onPanel(""), false},
        {"another font", [](QScrollBar *bar) { bar->setFont(QFont(QStringLiteral("Sans"), 31)); }, true},
        {"turned vertical", [](QScrollBar *bar) { bar->setOrientation(Qt::Vertical); }, true},
    };
    for (const auto &c : changes) {
        c.change(kept);
        if (c.perBar)
            c.change(plain);
        same(c.label);
    }
    EXPECT_GE(hints.size(), 4) << "the changes change the hint";
}
