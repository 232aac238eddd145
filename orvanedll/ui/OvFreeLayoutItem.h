#pragma once
// One panel of the free layout: a frame with a title bar (title, pin, close)
// around the host's content widget. The title bar moves the item, the border
// resizes it; both snap to the other items and to the layout's edges. A
// pinned item ignores the mouse; a closed one is hidden, not deleted.
#include "statemachine/StateMachine.h"

#include <QRectF>
#include <QWidget>

#include <functional>

class OvFreeLayoutWidget;
class QLabel;
namespace OvUILIB {
class OvToolButton;
}

class OvFreeLayoutItem : public QWidget, public StateMachine
{
    Q_OBJECT
public:
    // Edge bits of a resize; 0 moves the whole item.
    enum Edge { LeftEdge = 1, RightEdge = 2, TopEdge = 4, BottomEdge = 8 };

    OvFreeLayoutItem(QWidget* content, QWidget* parent);
    // A free item: no pin, no close question, never the layout's current item.
    OvFreeLayoutItem(const QString& title, QWidget* content, QWidget* parent);
    ~OvFreeLayoutItem() override;

    // Keeps the system pointer inside a screen rectangle (device pixels)
    // while a panel of a layout with limitMouse is dragged, and lets it go.
    // By default the display's pointer grab (OvPointerGrab), which confines
    // nothing where there is no X11 display; an empty one confines nothing.
    struct PointerConfiner
    {
        std::function<void(const QRect& screenRect)> confine;
        std::function<void()> release;
    };
    static void setPointerConfiner(const PointerConfiner& confiner);
    bool isPointerConfined() const { return m_confined; }

    void setRegion(QRect requested, int mask);
    QRectF relativeGeomerty() const;
    void setRelativeGeomerty(const QRectF& placement);
    void updateRelativeGeomerty();

    // Invokable: the host's Window menu shows, hides and marks the panels
    // through the meta object (it links nothing of this library).
    Q_INVOKABLE void setVisible1(bool visible);
    Q_INVOKABLE bool isVisible() const { return m_visible; }
    void setLock(bool locked);
    bool isLock() const;
    void setTitle(const QString& title);
    QString title() const;
    QWidget* content() const { return m_content; }
    OvFreeLayoutWidget* freeLayoutWidget() const;

    // The edge mask the pointer at p (item coordinates) is on, -1 for the
    // title band, 0 for the content; what the hit test posts, as a value.
    int edgeAt(const QPoint& p) const;

signals:
    void visibleChanged(bool visible);

public slots:
    void on_close_clicked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void buildForm();
    void initStateMachine();
    void hitTest(const QPoint& p);
    void setEdgeCursor(int mask);
    void resizeByDrag(int mask, const QPoint& global);
    void moveByDrag(const QPoint& pressPosition, const QPoint& global);
    void recordRelative(const QRect& r);
    void confineCursor();
    void releaseCursor();

    QWidget* m_content = nullptr;
    QLabel* m_label = nullptr;
    OvUILIB::OvToolButton* m_pin = nullptr;
    OvUILIB::OvToolButton* m_close = nullptr;
    QRectF m_relative;
    bool m_visible = false;
    bool m_pressed = false;
    bool m_confined = false;
    TransitionTarget m_tracking, m_plain, m_border, m_header;
};
