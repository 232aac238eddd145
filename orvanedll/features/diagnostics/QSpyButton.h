#pragma once
// The inspector's round capture button: a click toggles capture, a drag
// moves the button (and is no click). It shows "QSpy" and, while the
// pointer is over it, its caption.
#include <QWidget>

class QSpyButton : public QWidget
{
    Q_OBJECT
public:
    enum StateBit { Hovered = 1, Held = 2, Dragged = 4 };

    explicit QSpyButton(QWidget *parent = nullptr);

    void setText(const QString &text);
    QString text() const { return m_text; }
    int stateBits() const { return m_state; }

signals:
    // A click that was not a drag.
    void pressed();
    // The button moved under a drag (the overlay follows with its input area).
    void moved();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void setBit(int bit, bool on);

    QString m_text;
    int m_state = 0;
    QPoint m_pressPosition;
};
