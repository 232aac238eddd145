#pragma once
// The toolkit's push button. It draws nothing of its own: its look is a paint
// callable that the functions of OvButtonStyle.h install. Without one it
// paints exactly as a QPushButton.
#include <QColor>
#include <QPushButton>
#include <functional>

class QPainter;

namespace OvUILIB {

// Bits of the state word handed to every painter, computed at each paint.
enum ButtonStateBit {
    StateDisabled = 1,
    StateChecked = 2,
    StateHovered = 4,
    StatePressed = 8,
    StateFocused = 16,
};

class OvToolButton : public QPushButton
{
    Q_OBJECT
public:
    // What option painters receive: the state word, the text at the moment
    // of painting and the button being painted.
    struct ToolOption
    {
        int state = 0;
        QString text;
        OvToolButton *button = nullptr;
    };

    using Painter = std::function<void(QPainter &, int state)>;

    explicit OvToolButton(QWidget *parent = nullptr);

    bool isHovered() const { return hovered; }
    // The state word as the next paint would compute it.
    int stateWord() const;

    const Painter &buttonPainter() const { return painter; }
    void setPainterCallable(const Painter &p) { painter = p; }
    void setBackgroundPainterCallable(const Painter &p) { backgroundPainter = p; }

signals:
    void colorChanged(QColor color);

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    bool hovered = false;
    Painter backgroundPainter;
    Painter painter;
};

// (painter, target, picture, source rectangle of the picture)
using ImageDrawer = std::function<void(QPainter &, const QRectF &, const QImage &, const QRectF &)>;
// (painter, text): draws the text into the painter's viewport.
using TextDrawer = std::function<void(QPainter &, const QString &)>;
using OptionPainter = std::function<void(QPainter &, const OvToolButton::ToolOption &)>;

}
