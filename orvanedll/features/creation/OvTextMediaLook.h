#pragma once
// What the subtitle, weather, timer and clock settings pages share: their
// pictures, the bold / italic / underline buttons with their tool tips, the
// picture check toggles, the two colour buttons and the colour picker run.
#include <QColor>
#include <QString>

class QAbstractButton;
class QComboBox;
class QFontComboBox;
class QObject;
class QTextCharFormat;
class QWidget;
namespace OvUILIB {
class OvColorSelectBtn;
class OvToolButton;
}

namespace OvTextMediaLook {

// The font row the pages share: family box, editable size box, text and
// background colour buttons, bold, italic and underline, under the object
// names of their forms.
struct FontRow
{
    QFontComboBox *fontComboBox = nullptr;
    QComboBox *cbFontSize = nullptr;
    OvUILIB::OvColorSelectBtn *btnFColor = nullptr;
    OvUILIB::OvColorSelectBtn *btnBKColor = nullptr;
    OvUILIB::OvToolButton *btnBold = nullptr;
    OvUILIB::OvToolButton *btnItal = nullptr;
    OvUILIB::OvToolButton *btnUnder = nullptr;

    void build(const QStringList &sizes, QWidget *parent);
    // The five buttons whose clicks edit the look.
    QList<QAbstractButton *> styleButtons() const;
    // A click of one of them on a text format: a colour from the picker
    // (shown on the button when `swatch` says so for the text colour; the
    // background always), bold as weight 75 or 50, italic, underline.
    void applyClick(QObject *button, QTextCharFormat &format, bool textSwatch) const;
};

// Registers the pages' pictures (and the toolkit's) once per process.
void ensureLoaded();

// A 26 x 22 checkable button showing the unchecked and checked strips
// ":/subtitledialog/Resources/subtitledialog/btn_<word>…" and
// "btn_sel<word>…", with a bold heading and one line as its tool tip.
OvUILIB::OvToolButton *styleButton(const QString &objectName, const QString &word, const QString &heading,
                                   const QString &line, QWidget *parent);
// A checkable toggle drawn as the dialog check picture with its text.
OvUILIB::OvToolButton *checkToggle(const QString &objectName, const QString &text, QWidget *parent);
// The text-colour button (the "A" strip) and the background-colour button.
OvUILIB::OvColorSelectBtn *textColourButton(const QString &objectName, QWidget *parent);
OvUILIB::OvColorSelectBtn *backgroundColourButton(const QString &objectName, QWidget *parent);
// "<b>heading</b>:" then the line, as rich text of two paragraphs.
QString toolTip(const QString &heading, const QString &line);

// Opens the toolkit's colour dialog at `start`; the chosen colour when the
// operator accepted a valid one, else an invalid colour.
QColor pickColour(const QColor &start);

// The leading number of a typed text, 0 when it is not a number.
int numberOf(const QString &text);

} // namespace OvTextMediaLook
