#pragma once
// The digital clock page ("数字时钟"): font, size and colours of the text,
// the date style, a fixed text before the date and which parts the clock
// shows (date, time, lunar date, weekday).
//
// setParam keeps the st_ClockMediaStru * it is given (the opener's copy):
// font and colour edits land in it at once, the rest at getParam. The date
// styles follow the interface language, the setting "Language" (the code
// the language manager starts with: Chinese 0, English 1, others 2): only
// Chinese offers the Chinese style, English hides the lunar date. A stored
// date format the offered styles do not hold is kept by OK.
#include "dialogs/OvDialogContentBase.h"

#include <QTime>

class QAbstractButton;
class QComboBox;
class QFontComboBox;
class QLineEdit;
struct st_ClockMediaStru;
namespace OvUILIB {
class OvColorSelectBtn;
class OvToolButton;
}

class OvClockSettingDlg : public OvDialogContentBase
{
    Q_OBJECT
public:
    explicit OvClockSettingDlg(QWidget *parent = nullptr);

    void setParam(void *record) override;
    void getParam(void *record) override;

    // 0 for a Chinese code ("zh…"), 1 for English ("en…"), the number of a
    // numeric code, else 2.
    static int languageIndex(const QString &code);
    // The language the interface runs in (see the class comment).
    static int currentLanguage();
    // The format of a date style (0 dashes, 1 slashes, 2 Chinese) with a two
    // or four digit year; empty for another style.
    static QString dateFormat(int style, bool twoDigitYear);

public slots:
    void onSelectBackgroundColor();
    void onSelectFontColor();
    void onDayDiffChanged(int) {}
    void onTimeDiffChanged(QTime) {}
    void onTimeDiffModeChanged(QAbstractButton *) {}
    void onTimeFormatChanged() {}

private:
    void build();
    void setSize(const QString &text);
    void setFamily(const QFont &font);

    st_ClockMediaStru *kept = nullptr;
    int language = 0;
    bool twoDigitYear = false;

    QFontComboBox *fontComboBox = nullptr;
    QComboBox *cbFontSize = nullptr;
    OvUILIB::OvColorSelectBtn *pushButton_fontClr = nullptr;
    OvUILIB::OvColorSelectBtn *pushButton_bkgClor = nullptr;
    QComboBox *comboBox_dateFmt = nullptr;
    QLineEdit *lineEdit_prefix = nullptr;
    OvUILIB::OvToolButton *checkBox_date = nullptr;
    OvUILIB::OvToolButton *checkBox_time = nullptr;
    OvUILIB::OvToolButton *checkBox_lunarDate = nullptr;
    OvUILIB::OvToolButton *checkBox_week = nullptr;
};
