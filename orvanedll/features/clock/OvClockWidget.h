#pragma once
// The analogue clock's editor: font and style of the texts, background and
// text colours, the colours of the three hands and of both kinds of tick
// marks, the fixed text, and which of date, week day and lunar date are
// shown and whether on separate lines, with a running preview. The record
// being edited is the preview's own; the host reads it after Ok (getParam
// or clockInfo) and applies it with its media command.
#include "media/st_SimulateClockMediaStru.h"

#include "dialogs/OvDialogContentBase.h"

#include <functional>

class QComboBox;
class QFontComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class SimulateClock;

namespace OvUILIB {
class OvColorSelectBtn;
class OvToolButton;
} // namespace OvUILIB

class OvClockWidget : public OvDialogContentBase
{
    Q_OBJECT
public:
    using Look = st_SimulateClockMediaStru::_SimulateClockInfo;

    // The sizes offered in the size box, shared with the table editor.
    static const QStringList &fontSizes();

    explicit OvClockWidget(const Look &look = Look(), QWidget *parent = nullptr);
    ~OvClockWidget() override;

    Look clockInfo() const;
    // setParam(Look *) loads a record; getParam(Look *) gives the edited one.
    void setParam(void *param) override;
    void getParam(void *result) override;
    void getFixedSize(int &width, int &height) override;

    void modifyClockInfo(const std::function<void(Look &)> &change);
    SimulateClock *preview() const { return widget; }

private slots:
    void on_font_currentTextChanged(const QString &text);
    void on_fontSize_currentTextChanged(const QString &text);
    void on_bold_toggled(bool on);
    void on_italic_toggled(bool on);
    void on_underline_toggled(bool on);
    void on_backColor_clicked();
    void on_fontColor_clicked();
    void on_minitePoint_clicked();
    void on_secondPoint_clicked();
    void on_hourHand_clicked();
    void on_miniteHand_clicked();
    void on_secondHand_clicked();
    void on_checkDate_toggled(bool on);
    void on_checkWeek_toggled(bool on);
    void on_checkLuar_toggled(bool on);
    void on_checkMult_toggled(bool on);
    void on_fixedText_textChanged(const QString &text);

private:
    void buildControls();
    void initControls();
    void pickColour(QColor Look::*field, QWidget *button);
    void setStateBit(int bit, bool on);
    static bool pickColor(QColor &colour);
    static void showColorOnButton(QWidget *button, const QColor &colour);

    QFontComboBox *font = nullptr;
    QComboBox *fontSize = nullptr;
    OvUILIB::OvToolButton *bold = nullptr;
    OvUILIB::OvToolButton *italic = nullptr;
    OvUILIB::OvToolButton *underline = nullptr;
    OvUILIB::OvColorSelectBtn *backColor = nullptr;
    OvUILIB::OvColorSelectBtn *fontColor = nullptr;
    QPushButton *minitePoint = nullptr;
    QPushButton *secondPoint = nullptr;
    QPushButton *hourHand = nullptr;
    QPushButton *miniteHand = nullptr;
    QPushButton *secondHand = nullptr;
    QLineEdit *fixedText = nullptr;
    OvUILIB::OvToolButton *checkDate = nullptr;
    OvUILIB::OvToolButton *checkWeek = nullptr;
    OvUILIB::OvToolButton *checkLuar = nullptr;
    OvUILIB::OvToolButton *checkMult = nullptr;
    SimulateClock *widget = nullptr;
};
