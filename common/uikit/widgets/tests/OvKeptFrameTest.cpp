// Frames that keep the picture of their frame lines paint as plain frames
// do: for each shape, shadow, line widths, style sheet and state, at sizes
// drawn for the first time and again, the picture of one is the picture of a
// QFrame set up the same, whether its look is stretched from the kept
// slices or, its lines too wide for them, drawn whole each time.
#include "widgets/OvKeptFrame.h"

#include <QFrame>
#include <QImage>
#include <QPalette>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

struct KeptFrameCase
{
    const char *label;
    int shape, shadow, lineWidth, midLineWidth;
    const char *sheet;
    bool enabled = true;
    // Drawn whole each time: its lines are wider than the kept corners, so
    // the stretched picture is not its look.
    bool whole = false;
};

const char *const kFrameCanvasSheet = "* { background:#2C2D2E; }";

QImage frameOf(QFrame *frame, const KeptFrameCase &c, const QSize &size)
{
    QWidget panel;
    panel.setStyleSheet(QLatin1String(c.sheet));
    frame->setParent(&panel);
    frame->setObjectName(QStringLiteral("frame_5"));
    frame->setFrameShape(QFrame::Shape(c.shape));
    frame->setFrameShadow(QFrame::Shadow(c.shadow));
    frame->setLineWidth(c.lineWidth);
    frame->setMidLineWidth(c.midLineWidth);
    frame->setGeometry(QRect(QPoint(3, 2), size));
    panel.resize(size + QSize(6, 5));
    panel.setEnabled(c.enabled);
    const QImage picture = panel.grab().toImage();
    frame->setParent(nullptr);
    return picture;
}

} // namespace

TEST(OvKeptFrameTest, PaintsAsAPlainFrame)
{
    const KeptFrameCase cases[] = {
        {"styled panel under a form's sheet", QFrame::StyledPanel, QFrame::Raised, 1, 0, kFrameCanvasSheet},
        {"styled panel, sunken", QFrame::StyledPanel, QFrame::Sunken, 1, 0, kFrameCanvasSheet},
        {"styled panel, disabled", QFrame::StyledPanel, QFrame::Raised, 1, 0, kFrameCanvasSheet, false},
        {"styled panel without a sheet", QFrame::StyledPanel, QFrame::Raised, 1, 0, ""},
        {"box with a mid line", QFrame::Box, QFrame::Sunken, 2, 1, "", true, true},
        {"box of thin lines", QFrame::Box, QFrame::Plain, 1, 0, ""},
        {"panel, raised", QFrame::Panel, QFrame::Raised, 3, 0, ""},
        {"win panel", QFrame::WinPanel, QFrame::Sunken, 2, 0, ""},
        {"no frame", QFrame::NoFrame, QFrame::Plain, 1, 0, kFrameCanvasSheet},
        {"a sheet's solid border", QFrame::StyledPanel, QFrame::Raised, 1, 0,
         "QFrame#frame_5 { border: 1px solid #555555; background: #3C3D41; }"},
        {"a sheet's rounded border", QFrame::StyledPanel, QFrame::Raised, 1, 0,
         "QFrame#frame_5 { border: 2px solid #1A6FD6; border-radius: 6px; }"},
        {"a sheet's dashed border", QFrame::StyledPanel, QFrame::Raised, 1, 0,
         "QFrame#frame_5 { border: 1px dashed white; }"},
        {"a border that shades along its length", QFrame::StyledPanel, QFrame::Raised, 1, 0,
         "QFrame#frame_5 { border: 3px solid qlineargradient(x1:0, y1:0, x2:1, y2:1, stop:0 red, stop:1 blue); }"},
    };
    const QSize sizes[] = {QSize(120, 80), QSize(300, 26), QSize(120, 80), QSize(9, 40), QSize(47, 300), QSize(211, 157)};
    for (const KeptFrameCase &c : cases) {
        SCOPED_TRACE(c.label);
        const int looks = OvUILIB::OvKeptFrame::looks();
        const int stretched = OvUILIB::OvKeptFrame::stretchedLooks();
        for (const QSize &size : sizes) {
            SCOPED_TRACE(QString::number(size.width()).toStdString() + "x" + std::to_string(size.height()));
            QFrame plain;
            OvUILIB::OvKeptFrame kept;
            const QImage expected = frameOf(&plain, c, size);
            EXPECT_EQ(frameOf(&kept, c, size), expected) << "first drawn";
            EXPECT_EQ(frameOf(&kept, c, size), expected) << "drawn from what was kept";
        }
        EXPECT_EQ(OvUILIB::OvKeptFrame::looks(), looks + 1) << "one look whatever the size";
        EXPECT_EQ(OvUILIB::OvKeptFrame::stretchedLooks(), stretched + (c.whole ? 0 : 1));
    }
}

// A sheet or palette changed after a frame was drawn gives it its new look.
TEST(OvKeptFrameTest, DrawsTheNewLookAfterItsSheetOrPaletteChanges)
{
    const auto look = [](QFrame *frame, const char *sheet, const QColor &window) {
        QWidget panel;
        frame->setParent(&panel);
        frame->setObjectName(QStringLiteral("frame_5"));
        frame->setFrameShape(QFrame::StyledPanel);
        frame->setGeometry(3, 2, 140, 60);
        panel.resize(150, 70);
        panel.setStyleSheet(QLatin1String(kFrameCanvasSheet));
        (void)panel.grab();
        panel.setStyleSheet(QLatin1String(sheet));
        if (window.isValid()) {
            QPalette changed = frame->palette();
            changed.setColor(QPalette::Window, window);
            frame->setPalette(changed);
        }
        const QImage picture = panel.grab().toImage();
        frame->setParent(nullptr);
        return picture;
    };
    const char *const bordered = "QFrame#frame_5 { border: 2px solid #1A6FD6; }";
    for (const auto &[sheet, window] : {std::pair<const char *, QColor>{bordered, QColor()},
                                        std::pair<const char *, QColor>{"", QColor(Qt::darkGreen)}}) {
        SCOPED_TRACE(sheet);
        QFrame plain;
        OvUILIB::OvKeptFrame kept;
        EXPECT_EQ(look(&kept, sheet, window), look(&plain, sheet, window));
    }
}

// A frame made in its parent with its frame style stands, once polished, as
// a QFrame made in that parent and given the style after: the same size at
// first, the same frame width, contents, margins and size hints under each
// sheet, shown with its parent, in the same place of the focus chain, and
// the same picture; a sheet set on it before the polish counts as well.
TEST(OvKeptFrameTest, MadeWithItsStyleStandsAsAFrameGivenItAfter)
{
    const struct
    {
        const char *label;
        int style;
        const char *panelSheet;
        const char *ownSheet;
    } cases[] = {
        {"styled panel under a form's sheet", QFrame::StyledPanel | QFrame::Raised, kFrameCanvasSheet, ""},
        {"styled panel under a bordered sheet", QFrame::StyledPanel | QFrame::Raised,
         "QFrame#frame_5 { border: 3px solid #555555; padding: 2px; min-height: 40px; }", ""},
        {"no frame under a sheet", QFrame::NoFrame, kFrameCanvasSheet, ""},
        {"box without a sheet", QFrame::Box | QFrame::Sunken, "", ""},
        {"a sheet of its own", QFrame::StyledPanel | QFrame::Raised, kFrameCanvasSheet, "background: rgb(0, 0, 0);"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        QWidget panel;
        panel.setStyleSheet(QLatin1String(c.panelSheet));
        auto *before = new QWidget(&panel);
        auto *kept = new OvUILIB::OvKeptFrame(&panel, c.style);
        auto *plain = new QFrame(&panel);
        plain->setFrameStyle(c.style);
        for (QFrame *frame : {static_cast<QFrame *>(kept), plain}) {
            frame->setObjectName(QStringLiteral("frame_5"));
            frame->setStyleSheet(QLatin1String(c.ownSheet));
            frame->setFocusPolicy(Qt::StrongFocus);
        }
        EXPECT_EQ(kept->size(), plain->size());
        EXPECT_EQ(kept->nextInFocusChain(), plain);
        EXPECT_EQ(before->nextInFocusChain(), kept);
        kept->setGeometry(3, 2, 60, 50);
        plain->setGeometry(70, 2, 60, 50);
        panel.resize(140, 60);
        panel.show();
        EXPECT_TRUE(kept->isVisible());
        EXPECT_EQ(kept->frameStyle(), plain->frameStyle());
        EXPECT_EQ(kept->frameWidth(), plain->frameWidth());
        EXPECT_EQ(kept->contentsRect(), plain->contentsRect());
        EXPECT_EQ(kept->contentsMargins(), plain->contentsMargins());
        EXPECT_EQ(kept->sizeHint(), plain->sizeHint());
        EXPECT_EQ(kept->minimumSizeHint(), plain->minimumSizeHint());
        EXPECT_EQ(kept->grab().toImage(), plain->grab().toImage());
    }
}
