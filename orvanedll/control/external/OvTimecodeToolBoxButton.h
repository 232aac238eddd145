#pragma once
// The header of one tool-box item: a fold arrow, the sequence's title and
// the switch that marks the sequence in use; a right click offers to edit,
// delete or add a sequence. A click on the arrow or the title (press and
// release at the same point of the same one) asks to unfold it; a click on
// the switch, or Space while the bar has the focus, turns it over.
//
// One widget that draws all of it: a panel holds a bar per sequence, and
// labels and a check box per bar cost more to build, style and lay out
// than the whole page list of the sequence shown.
#include <QPoint>
#include <QWidget>

class QMenu;

class OvTimecodeToolBoxButton : public QWidget
{
    Q_OBJECT
public:
    // The bar's title row and the dark rules above (3 px) and below (1 px)
    // it, which set it apart from the pages.
    static constexpr int titleHeight = 32;
    static constexpr int ruleAbove = 3;
    static constexpr int ruleBelow = 1;
    static constexpr int arrowWidth = 24;
    static constexpr int switchWidth = 32;
    static constexpr int switchHeight = 16;
    // The bar's ground ends this far before its right edge.
    static constexpr int rightMargin = 12;

    // The parts a press or release lands on.
    enum Part { NoPart, Arrow, Title, Switch };

    OvTimecodeToolBoxButton(int index, const QString &title, QWidget *parent = nullptr);

    int index() const { return m_index; }
    void setIndex(int index) { m_index = index; }
    // The look of the tool box's menus.
    static QString menuStyleSheet();

    void setTitle(const QString &text);
    QString title() const { return m_title; }
    // The expand picture while the item is the current one.
    void setExpanded(bool expanded);
    bool isExpanded() const { return m_expanded; }
    // The switch's state; setting it tells nobody.
    bool isChecked() const { return m_checked; }
    void setChecked(bool checked);
    // What a click on the switch does: turns it over and reports it.
    void clickSwitch();
    QRect partRect(Part part) const;
    Part partAt(const QPoint &at) const;
    QMenu *menu();
    QSize sizeHint() const override;

signals:
    void buttonClicked(int index);
    void checkBoxClicked(int index, bool checked);
    void addItemAction(int index);
    void editItemAction(int index);
    void deleteItemAction(int index);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void showMenu(const QPoint &at);

    int m_index = 0;
    QString m_title;
    bool m_expanded = false;
    bool m_checked = false;
    QMenu *m_menu = nullptr;
    QPoint m_pressPoint;
    Part m_pressedPart = NoPart;
};
