#include "displays/OvStaticTextLabel.h"

#include "displays/OvKeptText.h"

#include <QPainter>
#include <QStyleOption>
#include <QTextDocument>

bool OvStaticTextLabel::isPlainLine() const
{
    const QString shown = text();
    if (shown.isEmpty() || wordWrap() || frameShape() != QFrame::NoFrame || !pixmap(Qt::ReturnByValue).isNull()
        || shown.contains(QLatin1Char('\n')) || shown.contains(QLatin1Char('&')))
        return false;
    return textFormat() == Qt::PlainText || (textFormat() == Qt::AutoText && !Qt::mightBeRichText(shown));
}

// The room a label gives its text: inside its margin and, on the aligned
// sides, its indent.
QRect OvStaticTextLabel::textRect(int align) const
{
    QRect room = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    int shift = indent();
    if (shift < 0 && frameWidth())
        shift = fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2 - margin();
    if (shift > 0) {
        if (align & Qt::AlignLeft)
            room.setLeft(room.left() + shift);
        if (align & Qt::AlignRight)
            room.setRight(room.right() - shift);
        if (align & Qt::AlignTop)
            room.setTop(room.top() + shift);
        if (align & Qt::AlignBottom)
            room.setBottom(room.bottom() - shift);
    }
    return room;
}

void OvStaticTextLabel::paintEvent(QPaintEvent *event)
{
    if (!isPlainLine()) {
        QLabel::paintEvent(event);
        return;
    }
    const int align = QStyle::visualAlignment(layoutDirection(), alignment());
    const QRect room = textRect(align);
    const OvKeptText::Laid &laid = OvKeptText::laidOut(text(), font());
    const QPointF at = laid.placedIn(room, align);
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    // What a style sheet draws around a label, as QLabel has it drawn.
    drawFrame(&painter);
    painter.setPen(QPen(option.palette.brush(foregroundRole()), 1));
    painter.drawStaticText(at, laid.text);
}
