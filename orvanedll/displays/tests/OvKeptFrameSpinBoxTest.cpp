// The form's spin boxes that keep the picture of their frame paint as plain
// spin boxes do: for each value against the range, state, size and style
// sheet, in a styled panel, the picture of one is the picture of a QSpinBox set up the
// same, drawn afresh and drawn from what was kept.
#include "displays/OvKeptFrameSpinBox.h"

#include <QImage>
#include <QSpinBox>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

struct Case
{
    const char *label;
    int value, minimum, maximum;
    bool enabled;
    QSize size;
    const char *sheet = "* { background:#3C3D41; color: white; }";
};

QImage pictureOf(QSpinBox *box, const Case &c)
{
    QWidget panel;
    panel.setStyleSheet(QLatin1String(c.sheet));
    box->setParent(&panel);
    box->setObjectName(QStringLiteral("spin_right_x"));
    box->setRange(c.minimum, c.maximum);
    box->setValue(c.value);
    box->setGeometry(QRect(QPoint(3, 2), c.size));
    panel.resize(c.size + QSize(6, 4));
    panel.setEnabled(c.enabled);
    return panel.grab().toImage();
}

} // namespace

TEST(OvKeptFrameSpinBoxTest, PaintsAsAPlainSpinBox)
{
    const Case cases[] = {
        {"in range", 40, -100, 100, true, {87, 20}},
        {"at the bottom", 0, 0, 359, true, {87, 20}},
        {"at the top", 359, 0, 359, true, {87, 20}},
        {"disabled", 5, 0, 10, false, {87, 20}},
        {"taller", 7, 0, 49920, true, {80, 24}},
        // The same box under another sheet, after the first's look is kept.
        {"other sheet", 40, -100, 100, true, {87, 20}, "* { background:#3C3D41; } QSpinBox { border: 2px solid red; }"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        // The panel owns and deletes each box. The first picture is drawn
        // by the style; the second comes from what was kept.
        const QImage first = pictureOf(new OvKeptFrameSpinBox(nullptr), c);
        const QImage kept = pictureOf(new OvKeptFrameSpinBox(nullptr), c);
        const QImage plain = pictureOf(new QSpinBox, c);
        EXPECT_EQ(first, plain);
        EXPECT_EQ(kept, plain);
    }
}
