#pragma once
// The pipette window: a frameless, all but invisible window over the whole
// desktop (every screen) that catches one click and reports where it was. The pipette
// cursor's tip sits 10 pixels left of and 10 below its hot spot, so the
// reported point is moved by (-10, +10). The window is off the screen, and
// the screens repainted, when the point goes out, so the receiver reads the
// screens without it. Escape closes it without a report.
#include <QDialog>

class QFrame;

class OvPicColorDlg : public QDialog
{
    Q_OBJECT
public:
    static constexpr QPoint tipOffset() { return QPoint(-10, 10); }

    explicit OvPicColorDlg(QWidget *parent = nullptr);

    // The pipette picture with its hot spot at its centre; the cross where
    // the picture is missing.
    static QCursor pipetteCursor();

signals:
    // The picked point in desktop coordinates.
    void curPointColor(QPoint point);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    QFrame *m_frame = nullptr;
};
