#pragma once
// The header of one tool-box item: a fold arrow, the sequence's title and
// the check box that marks the sequence in use; a right click offers to
// edit, delete or add a sequence. A click on the arrow or the title (press
// and release at the same point of the same label) asks to unfold it.
#include <QPoint>
#include <QWidget>

class QCheckBox;
class QLabel;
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

    OvTimecodeToolBoxButton(int index, const QString &title, QWidget *parent = nullptr);

    int index() const { return m_index; }
    void setIndex(int index) { m_index = index; }
    // The look of the tool box's menus.
    static QString menuStyleSheet();

    void setTitle(const QString &text);
    QString title() const;
    // The expand picture while the item is the current one.
    void setExpanded(bool expanded);
    bool isExpanded() const { return m_expanded; }
    QCheckBox *checkBox() const { return m_checkBox; }
    QLabel *titleLabel() const { return m_title; }
    QLabel *arrowLabel() const { return m_arrow; }
    QMenu *menu();

signals:
    void buttonClicked(int index);
    void checkBoxClicked(int index, bool checked);
    void addItemAction(int index);
    void editItemAction(int index);
    void deleteItemAction(int index);

protected:
    bool eventFilter(QObject *object, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void showMenu(const QPoint &at);

    int m_index = 0;
    bool m_expanded = false;
    QLabel *m_arrow = nullptr;
    QLabel *m_title = nullptr;
    QCheckBox *m_checkBox = nullptr;
    QMenu *m_menu = nullptr;
    QPoint m_pressPoint;
    QObject *m_pressedLabel = nullptr;
};
