#pragma once
// A translucent layer over the main window's work area: a dimming colour,
// two bars from the edges to a 376-pixel picture in the middle, and one
// button on the picture. The lock frame and the standby mask are two of them.
#include <QColor>
#include <QFrame>

class QLabel;
namespace OvUILIB { class OvToolButton; }

class OvOverlayFrame : public QFrame
{
    Q_OBJECT
public:
    static constexpr int pictureSize = 376;

    OvUILIB::OvToolButton *button() const { return actionButton; }
    QColor dimming() const { return dimColour; }
    QColor bar() const { return barColour; }

protected:
    OvOverlayFrame(QWidget *parent, const QString &picture, const QSize &buttonSize, const QColor &dim,
                   const QColor &bar);
    void paintEvent(QPaintEvent *event) override;

    OvUILIB::OvToolButton *actionButton = nullptr;
    QLabel *picture = nullptr;

private:
    QColor dimColour;
    QColor barColour;
};
