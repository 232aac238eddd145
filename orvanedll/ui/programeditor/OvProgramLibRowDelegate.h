#pragma once
// Paints the entries of the program library's page, folder heads and rows,
// each from its (never shown) form, and gives the painted buttons their
// pointer: hover and press pictures, a click on release over the pressed
// button, their tool tips; the head's arrow opens and closes its folder.
// The page's one list thus holds no widget per folder or row, and a pointer
// move reaches one widget and repaints at most the entries it leaves and
// enters.
#include <QPointer>
#include <QStyledItemDelegate>
#include <QVector>

class OvContainerList;
class OvContainerListViewWidget;
class OvProgramListItemWidget;
class OvProgreamListDispItem;
class QListWidgetItem;
class QScrollBar;
namespace OvUILIB {
class OvToolButton;
}

class OvProgramLibRowDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    OvProgramLibRowDelegate(OvContainerListViewWidget *page, OvContainerList *list);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    bool helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                   const QModelIndex &index) override;

    // An event of the list's viewport; true when a painted button or the
    // head's arrow took it (a press on one neither selects nor starts a
    // drag), or when a context menu ran.
    bool viewportEvent(QEvent *event);

    // The entries were hidden or shown: the places the pointer finds them
    // in are worked out again on the next move.
    void forgetPlaces() { m_placesDue = true; }
    // The list row under the point of the viewport (-1 for none) and its
    // place, found in the entries' places kept for the pointer: a move
    // asks the view for neither (each answer builds the view's full item
    // options).
    int rowAtPoint(const QPoint &point, QRect *place = nullptr) const;

    OvUILIB::OvToolButton *hoveredButton() const { return m_hovered; }
    // The list row under the pointer (-1 for none); it paints lit.
    int hoveredRow() const { return m_hoveredRow; }

private:
    // The row under the point of the viewport, its place and its button.
    OvProgreamListDispItem *rowAt(const QPoint &point, QRect *place) const;
    OvUILIB::OvToolButton *buttonAt(const QPoint &point, QRect *place = nullptr) const;
    // The folder whose head is under the point, or null.
    OvProgramListItemWidget *headAt(const QPoint &point) const;
    void setHovered(OvUILIB::OvToolButton *button, const QRect &place);
    void hoverAt(const QPoint &point);
    void updateRow(int row) const;
    // Repaints the row that was lit and the one that is now.
    void moveLitRow(int from, int to) const;
    // The hover looks repaint once per turn of the event loop, however
    // many moves came in it: each update walks up to the window.
    void repaintHoverSoon();
    void repaintHover();
    void forgetHoveredShown();
    bool pressEvent(QEvent *event);
    bool releaseEvent(QEvent *event);
    bool contextMenuEvent(QEvent *event);

    OvContainerListViewWidget *m_page = nullptr;
    OvContainerList *m_list = nullptr;
    QWidget *m_viewport = nullptr;
    QScrollBar *m_verticalBar = nullptr;
    QScrollBar *m_horizontalBar = nullptr;
    QPointer<OvUILIB::OvToolButton> m_hovered;
    QPointer<OvUILIB::OvToolButton> m_pressed;
    QRect m_hoveredPlace;
    int m_hoveredRow = -1;
    bool m_arrowHovered = false;
    // The made row or the head under the pointer, for the moves over it;
    // forgotten whenever entries come or go (a row or folder that goes
    // takes its entries with it), so plain pointers serve, and a move
    // pays for no guarded one.
    int m_hoveredShownRow = -1;
    OvProgreamListDispItem *m_hoveredShown = nullptr;
    OvProgramListItemWidget *m_hoveredHead = nullptr;
    // The rows that may show the hover light or a hovered button on screen.
    mutable QVector<int> m_litOnScreen;
    bool m_hoverRepaintDue = false;
    // Every shown entry in list order: its top and bottom in the list's
    // contents, its list row, its folder and whether it is the head.
    struct Place
    {
        int top;
        int bottom;
        int row;
        OvProgramListItemWidget *folder;
        bool head;
    };
    mutable QVector<Place> m_places;
    mutable bool m_placesDue = true;
    // The place of the point (content coordinates), or -1.
    int placeOf(int y) const;
    // The place found last.
    mutable int m_lastPlace = -1;
    void placeEntries() const;
};
