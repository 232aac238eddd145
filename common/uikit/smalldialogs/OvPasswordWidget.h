#pragma once
// A password line edit with a small toggle that shows or hides the
// characters (checked: masked). White space at either end is never kept.
#include <QFrame>

class QLineEdit;
class QPushButton;

class OvPasswordWidget : public QFrame
{
    Q_OBJECT
public:
    explicit OvPasswordWidget(QWidget *parent = nullptr);

    QString text() const;
    void setText(const QString &text);

    QLineEdit *lineEdit() const { return edit; }
    QPushButton *visibleButton() const { return toggle; }

private:
    QLineEdit *edit;
    QPushButton *toggle;
};
