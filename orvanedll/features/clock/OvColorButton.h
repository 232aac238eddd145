#pragma once
// A colour chooser of the table editor: a swatch of the colour and a "..."
// button that opens the colour dialog. `clicked` is emitted when the swatch
// is clicked and after a colour was accepted in the dialog.
#include <QColor>
#include <QWidget>

class QPushButton;

class OvColorButton : public QWidget
{
    Q_OBJECT
public:
    explicit OvColorButton(QWidget *parent = nullptr);

    void setColor(const QColor &colour);
    QColor color() const { return colour; }
    QPushButton *swatch() const { return swatchButton; }
    QPushButton *chooseButton() const { return moreButton; }

signals:
    void clicked();

private:
    void choose();

    QColor colour;
    QPushButton *swatchButton;
    QPushButton *moreButton;
};
