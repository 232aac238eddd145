#pragma once
// A slider that jumps to the clicked position instead of paging towards it.
// The panels of the program editor, the echo window, the media library, the
// effect, property and settings pages and the background audio list use it.
#include <QSlider>

class OvSlider : public QSlider
{
    Q_OBJECT
public:
    explicit OvSlider(QWidget *parent = nullptr);

    // The value a click at the horizontal position gives: minimum plus the
    // fraction of the width times the range, rounded up above one half and
    // cut off otherwise.
    static int valueAt(int x, int width, int minimum, int maximum);

signals:
    void sliderClicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
};
