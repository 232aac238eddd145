#pragma once
// The colour row of the colour panels: the label, the pipette, the swatch
// and the colour text. The row only shows; its panel holds the colour in its
// parameter list and takes the clicks. Where the screens cannot be read (no
// X11 display) the pipette is disabled and its tool tip says why.
#include <QColor>
#include <QFrame>

class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
namespace OvUILIB {
class OvToolButton;
}

class OvEffectColorRow : public QFrame
{
    Q_OBJECT
public:
    static const QString &initialSwatchStyle();
    static QString swatchStyle(const QColor &colour);

    OvEffectColorRow(QWidget *parent, const char *frameName, const char *layoutName, const char *labelName);

    OvUILIB::OvToolButton *pickButton() const { return m_pick; }
    QPushButton *swatch() const { return m_swatch; }
    QLineEdit *colorText() const { return m_text; }
    QLabel *label() const { return m_label; }

    // Restyles the swatch with the colour's red, green and blue.
    void showSwatch(const QColor &colour);
    // Sets the colour text to the colour's name without announcing it.
    void showName(const QColor &colour);
    // The same, except that a text being typed that names the colour already
    // stays as typed: the refill after each typed change must not take a
    // name typed letter by letter ("#ff0" on the way to "#ff0000") out of
    // the typist's hands.
    void showNameUnlessTyped(const QColor &colour);

private:
    void buildPipette(QHBoxLayout *row);

    QLabel *m_label = nullptr;
    OvUILIB::OvToolButton *m_pick = nullptr;
    QPushButton *m_swatch = nullptr;
    QLineEdit *m_text = nullptr;
};
