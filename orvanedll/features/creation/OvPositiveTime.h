#pragma once
// The timer page of count-down ("倒计时", mode 1) and count-up ("正计时",
// mode 0) items: the text look, the name, a fixed text, the timing method (a
// length, or a date-time to count to or from), the end mode, the units shown,
// the display style with its own unit labels and single-line display.
//
// setParam and getParam take an st_CountDownMediaStru *; the page keeps no
// pointer to it. A stored count-down target that has passed (or a count-up
// start in the future) is shown as stored with a warning line, and OK keeps
// it; a date-time the operator edits is held to the allowed side of now.
// The dynamic property "mode" (set before setParam) chooses the kind when
// the page was made by class name.
#include "dialogs/OvDialogContentBase.h"
#include "features/creation/OvTextMediaLook.h"

#include <QTextCharFormat>

class QButtonGroup;
class QComboBox;
class QDateTimeEdit;
class QFontComboBox;
class QFrame;
class QIntValidator;
class QLabel;
class QLineEdit;
class QSpinBox;
namespace OvUILIB {
class OvColorSelectBtn;
class OvToolButton;
}

class OvPositiveTime : public OvDialogContentBase
{
    Q_OBJECT
public:
    enum Mode { CountUp = 0, CountDown = 1 };

    explicit OvPositiveTime(int mode = CountDown, QWidget *parent = nullptr);

    void setParam(void *record) override;
    void getParam(void *record) override;

    int mode() const { return timerMode; }
    const QTextCharFormat &textFormat() const { return format; }
    // The seconds of `count` units of `unit` (0 s, 1 min, 2 h, 3 d); -1 for
    // another unit.
    static qint64 lengthSeconds(int count, int unit);

public slots:
    void on_btn_clicked();
    void on_FontSizeChange(const QString &text);
    void on_fontComboBox_currentFontChanged(const QFont &font);
    void on_dateTimeChanged(const QDateTime &value);
    void on_TimerModelChange(const QString &text);
    void on_ViewFormatChange(int index);

private:
    void setMode(int mode);
    void buildFontRow();
    QWidget *buildTextRows();
    void buildTimingRows();
    void buildDisplayRows();
    void showStoredDateWarning();

    QTextCharFormat format;
    QIntValidator *sizeValidator = nullptr;
    int timerMode = CountDown;
    // The size box's number (0 when it holds none); at least 10 is stored.
    int typedSize = 0;

    OvTextMediaLook::FontRow look;
    QLineEdit *lineEdit_name = nullptr;
    QLineEdit *lineEdit_prefix = nullptr;
    QComboBox *timerModelCom = nullptr;
    QFrame *frame_2 = nullptr;
    QLabel *label_4 = nullptr;
    QDateTimeEdit *dateTimeEdit = nullptr;
    QLabel *dateWarning = nullptr;
    QFrame *frame_3 = nullptr;
    QLabel *timeLength_label = nullptr;
    QSpinBox *spinBox = nullptr;
    QComboBox *comboBox = nullptr;
    OvUILIB::OvToolButton *stopCheck = nullptr;
    OvUILIB::OvToolButton *continueCheck = nullptr;
    QButtonGroup *endGroup = nullptr;
    OvUILIB::OvToolButton *dayCheck = nullptr;
    OvUILIB::OvToolButton *hourCheck = nullptr;
    OvUILIB::OvToolButton *minuteCheck = nullptr;
    OvUILIB::OvToolButton *secCheck = nullptr;
    QComboBox *viewFornatCom = nullptr;
    QFrame *frame_4 = nullptr;
    QFrame *frame_5 = nullptr;
    QLineEdit *lineEdit_Day = nullptr;
    QLineEdit *lineEdit_Hour = nullptr;
    QLineEdit *lineEdit_Minute = nullptr;
    QLineEdit *lineEdit_Second = nullptr;
    OvUILIB::OvToolButton *SingleLineCHK = nullptr;
};
