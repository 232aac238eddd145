#pragma once
// A small button showing a state picture with a colour bar under it. Its
// owner opens the colour dialog and sets the colour shown.
#include <QPixmap>
#include <QPushButton>

namespace OvUILIB {

class OvColorSelectBtn : public QPushButton
{
    Q_OBJECT
public:
    enum State { Normal = 0, Hovered = 1, Pressed = 2, Locked = 3 };

    explicit OvColorSelectBtn(QWidget *parent = nullptr);

    // Cuts a strip of `count` frames: four read disabled, normal, hovered,
    // pressed; three read normal, hovered, pressed.
    void setStateImage(const QString &path, int count);
    void setColor(const QColor &colour);

    QColor color() const { return colour; }
    int state() const { return buttonState; }
    QRect frameRect() const { return drawRect; }
    const QPixmap &disabledPixmap() const { return disabled; }

protected:
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void fitFrameRect();
    void setStateIfUnlocked(int s);

    QPixmap normal, hover, pressed, disabled;
    int frameWidth = 0;
    int frameHeight = 0;
    QRect drawRect;
    QColor colour = Qt::white;
    int buttonState = Normal;
};

}
