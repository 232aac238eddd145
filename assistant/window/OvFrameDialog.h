#pragma once
// The assistant's framed dialog: a frameless purple box with a 28 px title
// strip (drag it to move the box), a body placed with margins, and a 55 px
// row of Ok and Cancel (64 x 22, 10 px apart). A body of w x h with margins
// l, t, r, b makes a frame of (l + w + r + 4) x (t + h + b + 28 + 55 + 4).
// exec() answers Ok (0x400) or Cancel (0x400000; also when closed otherwise).
#include <QDialog>
#include <QPoint>

class QLabel;
class QVBoxLayout;

class OvFrameDialog : public QDialog
{
    Q_OBJECT
public:
    static constexpr int kOk = 0x400;
    static constexpr int kCancel = 0x400000;

    OvFrameDialog(QWidget *parent, const QString &title, bool withCancel);

    // The dialog takes the body over.
    void setBody(QWidget *body);
    void setMargin(int left, int top, int right, int bottom);
    // The button pressed: kOk or kCancel.
    int exec() override;

protected:
    void mousePressEvent(class QMouseEvent *event) override;
    void mouseMoveEvent(class QMouseEvent *event) override;

private:
    void resizeToBody();

    QWidget *body = nullptr;
    QWidget *holder = nullptr;
    QVBoxLayout *holderLayout = nullptr;
    int answer = kCancel;
    int margins[4] = {20, 26, 20, 26};
    QPoint grab;
    bool dragging = false;
};
