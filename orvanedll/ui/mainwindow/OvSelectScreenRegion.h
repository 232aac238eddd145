#pragma once
// Picks a rectangle on one screen for a screen capture: the screen is covered
// with a frozen, dimmed copy of itself; the window under the pointer is
// highlighted and a click takes its rectangle, a drag draws a free one, and
// the selection is then moved and resized by eight handles. OK, Enter or a
// double click confirm; Cancel or Escape bring back the initial rectangle.
// Either way bus message 1631 carries the result. Rectangles are in the
// screen's own coordinates.
#include <QDialog>
#include <QPixmap>
#include <QPointer>
#include <QTimer>

class QFrame;
class QLabel;
class QScreen;
namespace OvUILIB {
class OvToolButton;
}

class OvSelectScreenRegion : public QDialog
{
    Q_OBJECT
public:
    enum State { WindowPick = 1, Drawing = 2, Selected = 3, Moving = 4, Resizing = 5 };
    enum Handle { Outside = 0, TopLeft, Top, TopRight, Right, BottomRight, Bottom, BottomLeft, Left, Inside };
    static constexpr int resultMessage = 1631;

    OvSelectScreenRegion(int tagInt, const QString &tagText, QWidget *parent = nullptr);
    ~OvSelectScreenRegion() override;

    void setParams(int screenIndex, const QString &text, const QRect &rect, bool startSelected);
    // `screenRect` in desktop coordinates.
    void start(const QRect &screenRect, QScreen *screen);
    QRect selectedRect() const { return selection; }
    QRect initialRect() const { return initial; }
    int state() const { return currentState; }

    // The handle at the point of the selection, with the cursor it shows.
    static Handle handleAt(const QRect &selection, const QPoint &point, Qt::CursorShape *cursor = nullptr);
    // The selection moved by `delta`, its centre kept inside the bounds.
    static QRect movedSelection(const QRect &selection, const QPoint &delta, const QRect &bounds);
    // The selection dragged by the handle from `last` to `current`; the old
    // one when the result would be 7 pixels or less in either direction.
    static QRect resizedSelection(const QRect &selection, int handle, const QPoint &current, const QPoint &last);
    // A window's desktop rectangle as a selection on the screen.
    static QRect windowSelection(const QRect &window, int screenIndex, int xOffset, const QRect &bounds);
    // "left,top,right,bottom" with right = left + width.
    static QString rectCornersText(const QRect &rect);

public Q_SLOTS:
    void findCurWnd();
    void confirmSelection();
    void cancelSelection();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    // However the picker ends (a window manager's close included), the
    // result message goes out once, so the settings always come back.
    void done(int result) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void buildButtonBar();
    void grabScreen();
    QPixmap prepareBackground() const;
    void placeOverlays();
    void announce(const QRect &rect);
    int hitTest(const QPoint &point);

    bool announced = false;
    int tagInteger = 0;
    QString tagString;
    int screenIndex = 0;
    QString secondText;
    bool startSelected = false;
    QRect selection;
    QRect initial;
    QRect bounds;
    int xOffset = 0;
    QRect desktopRect;
    QPointer<QScreen> screen;
    QPixmap screenshot;
    int currentState = WindowPick;
    int pressCount = 0;
    bool pressed = false;
    QPoint pressPos;
    QPoint currentPos;
    QPoint lastPos;
    int activeHandle = Outside;
    quint32 lastWindow = 0;
    QTimer timer;
    QFrame *buttonBar = nullptr;
    OvUILIB::OvToolButton *btnOk = nullptr;
    OvUILIB::OvToolButton *btnCancel = nullptr;
    QLabel *infoLabel = nullptr;
    QPointer<QWidget> hiddenMainWindow;
};
