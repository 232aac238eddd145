#include "features/diagnostics/QSpyButton.h"

#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>

QSpyButton::QSpyButton(QWidget *parent) : QWidget(parent)
{
    setMouseTracking(true);
}

void QSpyButton::setText(const QString &text)
{
    m_text = text;
    update();
}

void QSpyButton::setBit(int bit, bool on)
{
    m_state = on ? (m_state | bit) : (m_state & ~bit);
}

void QSpyButton::enterEvent(QEvent *)
{
    setBit(Hovered, true);
    update();
}

void QSpyButton::leaveEvent(QEvent *)
{
    setBit(Hovered, false);
    update();
}

void QSpyButton::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    setBit(Held, true);
    m_pressPosition = event->pos();
    update();
}

void QSpyButton::mouseMoveEvent(QMouseEvent *event)
{
    if (!(m_state & Held) || !(event->buttons() & Qt::LeftButton))
        return;
    setBit(Dragged, true);
    // The grabbed point stays under the cursor (the parent spans the
    // screens from their origin, so its coordinates are the screen's).
    const QPoint topLeft = event->globalPos() - m_pressPosition;
    move(parentWidget() ? parentWidget()->mapFromGlobal(topLeft) : topLeft);
    emit moved();
    update();
}

void QSpyButton::mouseReleaseEvent(QMouseEvent *event)
{
    if (!(m_state & Held) || event->button() != Qt::LeftButton)
        return;
    setBit(Held, false);
    update();
    if (m_state & Dragged) {
        setBit(Dragged, false);
        return;
    }
    emit pressed();
}

void QSpyButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool held = m_state & Held;
    const QRect outer = rect();
    QLinearGradient outerFill(outer.topLeft(), outer.bottomRight());
    outerFill.setColorAt(0, held ? Qt::darkGray : Qt::white);
    outerFill.setColorAt(1, held ? Qt::white : Qt::darkGray);
    painter.setPen(Qt::darkGray);
    painter.setBrush(outerFill);
    painter.drawEllipse(outer);

    QRect inner = outer.adjusted(5, 5, -5, -5);
    if (held)
        inner.translate(2, 2);
    QLinearGradient innerFill(inner.topLeft(), inner.bottomRight());
    innerFill.setColorAt(0, held ? Qt::lightGray : Qt::darkGray);
    innerFill.setColorAt(1, held ? Qt::darkGray : Qt::lightGray);
    painter.setPen(Qt::NoPen);
    painter.setBrush(innerFill);
    painter.drawEllipse(inner);

    painter.setPen(Qt::black);
    painter.drawText(held ? outer.translated(2, 2) : outer, Qt::AlignCenter,
                     (m_state & Hovered) ? m_text : QStringLiteral("QSpy"));
}
