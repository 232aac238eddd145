// The form's labels that keep their laid-out text paint as plain labels do:
// for each alignment, indent, text and state, in a styled panel, the
// picture of one is the picture of a QLabel set up the same.
#include "displays/OvStaticTextLabel.h"

#include <QImage>
#include <QLabel>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

struct Case
{
    const char *text;
    Qt::Alignment align;
    int indent;
    bool enabled;
};

QImage pictureOf(QLabel *label, const Case &c)
{
    QWidget panel;
    panel.setStyleSheet(QStringLiteral("* { background:#3C3D41; color: white; } QLabel { background: transparent; }"
                                       " QLabel:disabled { color: grey; }"));
    label->setParent(&panel);
    label->setText(QString::fromUtf8(c.text));
    label->setAlignment(c.align);
    label->setIndent(c.indent);
    label->setGeometry(3, 2, 90, 24);
    panel.resize(96, 28);
    panel.setEnabled(c.enabled);
    return panel.grab().toImage();
}

} // namespace

TEST(OvStaticTextLabelTest, PaintsAsAPlainLabel)
{
    const Case cases[] = {
        {"名称:", Qt::AlignLeft | Qt::AlignVCenter, 0, true},
        {"显示尺寸:", Qt::AlignLeft | Qt::AlignVCenter, 14, true},
        {"Y", Qt::AlignCenter, -1, true},
        {"W", Qt::AlignCenter, -1, false},
        {"H", Qt::AlignRight | Qt::AlignVCenter, 4, true},
        {" 度", Qt::AlignLeft | Qt::AlignTop, -1, true},
        {"Position:", Qt::AlignHCenter | Qt::AlignBottom, -1, false},
        {"<b>rich</b>", Qt::AlignCenter, -1, true},
        {"two\nlines", Qt::AlignCenter, -1, true},
    };
    for (const Case &c : cases) {
        // The panel owns and deletes each label. The first picture lays the
        // text out; the second is drawn from what was kept.
        const QImage first = pictureOf(new OvStaticTextLabel(nullptr), c);
        const QImage kept = pictureOf(new OvStaticTextLabel(nullptr), c);
        const QImage plain = pictureOf(new QLabel, c);
        EXPECT_EQ(first, plain) << c.text;
        EXPECT_EQ(kept, plain) << c.text;
    }
}
