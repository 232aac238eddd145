#pragma once
// The program's colour picker: Qt's colour dialog with the alpha channel,
// Chinese button texts and styled buttons. A fully transparent start colour
// that the user changes comes back opaque (see currentColor).
#include <QColorDialog>

namespace OvUILIB {

class OvSubColorDialog : public QColorDialog
{
    Q_OBJECT
public:
    explicit OvSubColorDialog(QWidget *parent = nullptr);

    // The colour the dialog starts from.
    void setColor(const QColor &colour);
    // The chosen colour. When the start colour was fully transparent and the
    // user picked another fully transparent colour, it is returned opaque:
    // nobody picks an invisible colour on purpose.
    QColor currentColor() const;

private:
    void relabelButtons();
    void relabelAlpha();

    QColor startColor;
};

}
