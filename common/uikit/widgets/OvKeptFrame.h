#pragma once
// A frame that draws its frame lines as QFrame does, from a small picture of
// their look kept per look: the style draws a panel's one-pixel lines with a
// wide pen, which costs as much as a whole small widget each time. The
// picture is cut into corners, edges and middle and stretched to the frame's
// size. Before a look is kept, the style also draws it at two other small
// sizes, and a look whose stretched picture differs there, or that the style
// draws with pattern brushes, is drawn whole each time. Main thread only, as
// painting is.
#include <QByteArray>
#include <QFrame>

namespace OvUILIB {

class OvKeptFrame : public QFrame
{
    Q_OBJECT
public:
    explicit OvKeptFrame(QWidget *parent = nullptr);
    // With its frame style (QFrame::setFrameStyle) from the start: set
    // after, it has the frame's width worked out before the polish again.
    OvKeptFrame(QWidget *parent, int frameStyle);

    // How many looks are known, and how many of them are drawn stretched.
    static int looks();
    static int stretchedLooks();

protected:
    bool event(QEvent *event) override;
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    // What QFrame::drawFrame draws, on `painter` begun on this frame.
    void drawKeptFrame(QPainter &painter);

private:
    // What of its look the widget itself says, kept until it changes.
    QByteArray m_widgetKey;
};

} // namespace OvUILIB
