// The debug text box: its widget tree, a fixed face, and long lines kept
// whole with a horizontal scroll bar instead of wrapping.
#include "ui/OvDebugInfoWidget.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QScrollBar>
#include <QTextEdit>

#include <gtest/gtest.h>

TEST(OvDebugInfoWidget, TitlesAndFillsAReadOnlyFixedWidthBox)
{
    OvDebugInfoWidget box;
    EXPECT_EQ(box.objectName(), QStringLiteral("OvDebugInfoWidget"));
    EXPECT_EQ(box.minimumWidth(), 350);
    EXPECT_EQ(box.maximumWidth(), 350);
    auto *label = box.findChild<QLabel *>(QStringLiteral("label_name"));
    auto *edit = box.findChild<QTextEdit *>(QStringLiteral("textEdit"));
    ASSERT_TRUE(label && edit);
    ASSERT_TRUE(box.findChild<QFrame *>(QStringLiteral("frame")));
    EXPECT_EQ(label->height(), 30);
    EXPECT_EQ(label->indent(), 5);
    EXPECT_TRUE(edit->isReadOnly());
    EXPECT_FALSE(edit->acceptDrops());
    EXPECT_EQ(edit->lineWrapMode(), QTextEdit::NoWrap);
    // What the box shows: narrow and wide letters take the same room.
    const QFontMetrics metrics(edit->font());
    EXPECT_EQ(metrics.horizontalAdvance(QLatin1Char('i')), metrics.horizontalAdvance(QLatin1Char('W')))
        << QFontInfo(edit->font()).family().toStdString();

    box.setTitle(QStringLiteral("clip.mp4"), QStringLiteral("/m/clip.mp4"));
    EXPECT_EQ(box.title(), QStringLiteral("clip.mp4"));
    EXPECT_EQ(label->toolTip(), QStringLiteral("/m/clip.mp4"));
    const QString longLine = QStringLiteral("fps ") + QString(400, QLatin1Char('9'));
    box.setText(QStringLiteral("first\n") + longLine);
    EXPECT_EQ(box.text(), QStringLiteral("first\n") + longLine);
    box.resize(350, 300);
    box.show();
    EXPECT_EQ(edit->document()->lineCount(), 2) << "a long line is not wrapped";
    EXPECT_GT(edit->horizontalScrollBar()->maximum(), 0);
}
