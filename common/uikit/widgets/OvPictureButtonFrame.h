#pragma once
// A frame that paints its picture buttons itself instead of holding a push
// button for each: a widget costs far more to make, polish and lay out than
// a painted place. Each button
// keeps a fixed place in the frame's layout (a spacer as large as the
// button was), is painted from a four-frame strip (disabled, normal,
// hovered, pressed) centred in that place, and clicks as a push button does:
// a press released over the same button, while the frame is enabled. A
// checkable button flips its state on each click, as a checkable push
// button does, and is painted from its second strip while checked. Each
// is named as its widget would be ("pBtnResize", ...), by which its owner
// and the tests address it.
//
// From the keyboard the buttons behave as push buttons do: the frame takes
// Tab focus and Tab and Shift+Tab step through its buttons that are tab
// stops before leaving it, Space presses and releases the focused one, Enter
// clicks it inside a dialog (where a push button is a default button), and
// the focused one shows the style's focus frame. Where the frame stands in
// the tab order is the caller's: after the row's other widgets, as the
// buttons were made after them.
#include "widgets/OvKeptFrame.h"

#include <QImage>
#include <QVector>

class QPainter;
class QSpacerItem;

namespace OvUILIB {

class OvPictureButtonFrame : public OvKeptFrame
{
    Q_OBJECT
public:
    // `frameStyle` as for OvKeptFrame.
    OvPictureButtonFrame(QWidget *parent, const QString &name, int frameStyle = QFrame::NoFrame);

    // The place of a button of that size, for the caller to put in the
    // frame's layout where the button goes.
    QSpacerItem *addButton(const QString &name, const QSize &size);
    void setButtonStrip(const QString &name, const QImage &strip);
    void setButtonToolTip(const QString &name, const QString &tip);
    // Makes the button checkable, painted from `checkedStrip` while checked.
    void setButtonCheckable(const QString &name, const QImage &checkedStrip);
    bool isButtonCheckable(const QString &name) const;
    // As QAbstractButton::setChecked: `toggled` only for a change.
    void setButtonChecked(const QString &name, bool checked);
    bool isButtonChecked(const QString &name) const;
    // Whether Tab reaches the button; every button is a tab stop at first.
    void setButtonTabStop(const QString &name, bool tabStop);
    bool isButtonTabStop(const QString &name) const;

    bool hasButton(const QString &name) const { return indexOf(name) >= 0; }
    QStringList buttonNames() const;
    QString buttonToolTip(const QString &name) const;
    // Where the button is painted; empty when there is none of that name.
    QRect buttonRect(const QString &name) const;
    // What a release over the button does.
    void click(const QString &name);
    // The button the keyboard acts on while the frame has focus.
    QString focusedButton() const;
    // Gives the frame the focus on that button, if it is a tab stop.
    void focusButton(const QString &name, Qt::FocusReason reason);

    // A place of that size in a row, spaced as a widget of that size is.
    static QSpacerItem *fixedPlace(const QSize &size);

signals:
    // A checkable button's `toggled` comes before its `clicked`, as with a
    // push button.
    void toggled(const QString &name, bool checked);
    void clicked(const QString &name);

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    bool focusNextPrevChild(bool next) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    struct Button
    {
        QString name;
        QSize size;
        QSpacerItem *place;
        QImage strip;
        QString toolTip;
        bool tabStop;
        QImage checkedStrip;
        bool checkable;
        bool checked;
    };

    int indexOf(const QString &name) const;
    QRect rectAt(int index) const;
    int buttonAt(const QPoint &point) const;
    int stateOf(int index) const;
    void setHovered(int index);
    // The next tab stop from `from` on (back when `next` is false), or -1.
    int tabStopAfter(int from, bool next) const;
    void setFocused(int index);
    void releaseKey(bool clicks);
    void paintFocus(QPainter &painter) const;
    void notifyFocus() const;

    QVector<Button> m_buttons;
    int m_hovered = -1;
    int m_pressed = -1;
    int m_focused = -1;
    int m_keyPressed = -1;
    bool m_keyboardFocus = false;
};

} // namespace OvUILIB
