#pragma once
// A frame around a plain line edit with a widget on its left, a grey hint on
// its right and a clear button: the frame holds the focus, the line edit
// does the editing.
#include <QFrame>

class QLabel;
class QLineEdit;
class QStyleOptionFrame;
namespace OvUILIB {
class OvToolButton;
}

class ExLineEdit : public QFrame
{
    Q_OBJECT
public:
    explicit ExLineEdit(QWidget *parent = nullptr);

    QLineEdit *lineEdit() const { return edit; }
    void setLeftWidget(QWidget *widget) { leftWidget = widget; }
    QSize sizeHint() const override;
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void initStyleOption(QStyleOptionFrame *option) const;
    // The style's contents rectangle of the line edit.
    QRect contentsArea() const;

private:
    void updateGeometries();

    QWidget *leftWidget = nullptr;
    QLineEdit *edit;
    OvUILIB::OvToolButton *clearButton;
    QLabel *hintLabel;
};
