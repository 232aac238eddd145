#include "features/creation/OvClockSettingDlg.h"

#include "features/creation/OvTextMediaLook.h"
#include "media/st_ClockMediaStru.h"

#include "ovconfig/OvConfiger.h"
#include "widgets/OvColorSelectBtn.h"
#include "widgets/OvToolButton.h"

#include <QComboBox>
#include <QDate>
#include <QFontComboBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QTime>

namespace {

const QString itemStyle = QStringLiteral("QComboBox QAbstractItemView::item { min-height: 22px; }");

QLabel *label(const char *objectName, const QString &text, const QRect &geometry, QWidget *parent)
{
    auto *made = new QLabel(text, parent);
    made->setObjectName(QLatin1String(objectName));
    made->setGeometry(geometry);
    made->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return made;
}

} // namespace

OvClockSettingDlg::OvClockSettingDlg(QWidget *parent)
    : OvDialogContentBase(parent)
{
    build();
}

void OvClockSettingDlg::build()
{
    OvTextMediaLook::ensureLoaded();
    setObjectName(QStringLiteral("OvClockSettingDlg"));
    setWindowTitle(QString());
    resize(492, 131);
    label("label_14", tr("字体："), QRect(17, 10, 53, 22), this);
    fontComboBox = new QFontComboBox(this);
    fontComboBox->setObjectName(QStringLiteral("fontComboBox"));
    fontComboBox->setGeometry(70, 10, 181, 24);
    fontComboBox->setEditable(false);
    cbFontSize = new QComboBox(this);
    cbFontSize->setObjectName(QStringLiteral("cbFontSize"));
    cbFontSize->setGeometry(260, 10, 60, 24);
    cbFontSize->setEditable(true);
    cbFontSize->setInsertPolicy(QComboBox::NoInsert);
    cbFontSize->setStyleSheet(itemStyle);
    cbFontSize->insertItems(0, {QStringLiteral("10"), QStringLiteral("30"), QStringLiteral("50"), QStringLiteral("70"),
                                QStringLiteral("100")});
    cbFontSize->setValidator(new QIntValidator(1, 300, this));
    pushButton_fontClr = OvTextMediaLook::textColourButton(QStringLiteral("pushButton_fontClr"), this);
    pushButton_fontClr->move(340, 11);
    pushButton_fontClr->setToolTip(OvTextMediaLook::toolTip(tr("字体颜色"), tr("点击设置字体颜色")));
    label("label_6", tr("背景："), QRect(370, 12, 51, 22), this);
    pushButton_bkgClor = OvTextMediaLook::backgroundColourButton(QStringLiteral("pushButton_bkgClor"), this);
    pushButton_bkgClor->move(430, 12);
    pushButton_bkgClor->setColor(Qt::white);
    pushButton_bkgClor->setToolTip(OvTextMediaLook::toolTip(tr("背景颜色"), tr("点击设置背景颜色")));

    label("label_9", tr("日期风格："), QRect(0, 40, 70, 22), this);
    comboBox_dateFmt = new QComboBox(this);
    comboBox_dateFmt->setObjectName(QStringLiteral("comboBox_dateFmt"));
    comboBox_dateFmt->setGeometry(70, 40, 181, 24);
    comboBox_dateFmt->setStyleSheet(itemStyle);
    label("label_12", tr("固定文字："), QRect(0, 70, 70, 22), this);
    lineEdit_prefix = new QLineEdit(this);
    lineEdit_prefix->setObjectName(QStringLiteral("lineEdit_prefix"));
    lineEdit_prefix->setGeometry(70, 70, 291, 22);
    lineEdit_prefix->setToolTip(OvTextMediaLook::toolTip(tr("固定文字"), tr("在日期之前添加一段文本")));

    auto *toggles = new QWidget(this);
    toggles->setObjectName(QStringLiteral("layoutWidget"));
    toggles->setGeometry(70, 100, 411, 25);
    auto *row = new QHBoxLayout(toggles);
    row->setSpacing(2);
    row->setContentsMargins(0, 0, 0, 0);
    checkBox_date = OvTextMediaLook::checkToggle(QStringLiteral("checkBox_date"), tr("日期"), toggles);
    checkBox_time = OvTextMediaLook::checkToggle(QStringLiteral("checkBox_time"), tr("时间"), toggles);
    checkBox_lunarDate = OvTextMediaLook::checkToggle(QStringLiteral("checkBox_lunarDate"), tr("农历"), toggles);
    checkBox_week = OvTextMediaLook::checkToggle(QStringLiteral("checkBox_week"), tr("星期"), toggles);
    for (OvUILIB::OvToolButton *toggle : {checkBox_date, checkBox_time, checkBox_lunarDate, checkBox_week})
        row->addWidget(toggle);

    language = currentLanguage();
    const QDate today = QDate::currentDate();
    for (int style = 0; style < (language == 0 ? 3 : 2); ++style)
        comboBox_dateFmt->addItem(today.toString(dateFormat(style, false)));
    if (language == 1)
        checkBox_lunarDate->hide();
}

int OvClockSettingDlg::languageIndex(const QString &code)
{
    bool numeric = false;
    const int number = code.toInt(&numeric);
    if (numeric)
        return number;
    if (code.isEmpty() || code.startsWith(QLatin1String("zh"), Qt::CaseInsensitive))
        return 0;
    if (code.startsWith(QLatin1String("en"), Qt::CaseInsensitive))
        return 1;
    return 2;
}

int OvClockSettingDlg::currentLanguage()
{
    return languageIndex(OvConfiger::instance()->stringValue(QStringLiteral("Language")));
}

QString OvClockSettingDlg::dateFormat(int style, bool twoDigits)
{
    const QString year = twoDigits ? QStringLiteral("yy") : QStringLiteral("yyyy");
    switch (style) {
    case 0:
        return year + QStringLiteral("-MM-dd");
    case 1:
        return QStringLiteral("dd/MM/") + year;
    case 2:
        return year + tr("年") + QStringLiteral("MM") + tr("月") + QStringLiteral("dd") + tr("日");
    default:
        return QString();
    }
}

void OvClockSettingDlg::setParam(void *param)
{
    kept = static_cast<st_ClockMediaStru *>(param);
    if (kept) {
        checkBox_date->setChecked(kept->_bDate);
        checkBox_lunarDate->setChecked(kept->_bLunarDate);
        checkBox_time->setChecked(kept->_bTime);
        checkBox_week->setChecked(kept->_bWeek);
        lineEdit_prefix->setText(kept->_prefixStr);
        pushButton_fontClr->setColor(kept->_color);
        pushButton_bkgClor->setColor(kept->_bkgColor);
        cbFontSize->setEditText(QString::number(kept->font.pointSize()));
        fontComboBox->setCurrentFont(kept->font);
        twoDigitYear = kept->_fmtOfDate.count(QLatin1Char('y')) == 2;
        const QString &format = kept->_fmtOfDate;
        const int style = format.contains(QLatin1Char('-')) ? 0 : format.contains(QLatin1Char('/')) ? 1 : 2;
        comboBox_dateFmt->setCurrentIndex(style < comboBox_dateFmt->count() ? style : -1);
    }
    connect(pushButton_bkgClor, &QAbstractButton::clicked, this, &OvClockSettingDlg::onSelectBackgroundColor);
    connect(pushButton_fontClr, &QAbstractButton::clicked, this, &OvClockSettingDlg::onSelectFontColor);
    connect(fontComboBox, &QFontComboBox::currentFontChanged, this, &OvClockSettingDlg::setFamily);
    connect(cbFontSize, &QComboBox::currentTextChanged, this, &OvClockSettingDlg::setSize);
}

void OvClockSettingDlg::setFamily(const QFont &font)
{
    if (kept)
        kept->font.setFamily(font.family());
}

void OvClockSettingDlg::setSize(const QString &text)
{
    const int size = OvTextMediaLook::numberOf(text);
    if (kept && size > 0)
        kept->font.setPointSize(std::min(size, 100));
}

void OvClockSettingDlg::onSelectBackgroundColor()
{
    if (!kept)
        return;
    const QColor chosen = OvTextMediaLook::pickColour(kept->_bkgColor);
    if (!chosen.isValid())
        return;
    kept->_bkgColor = chosen;
    pushButton_bkgClor->setColor(chosen);
}

void OvClockSettingDlg::onSelectFontColor()
{
    if (!kept)
        return;
    const QColor chosen = OvTextMediaLook::pickColour(kept->_color);
    if (!chosen.isValid())
        return;
    kept->_color = chosen;
    pushButton_fontClr->setColor(chosen);
}

void OvClockSettingDlg::getParam(void *param)
{
    if (!param)
        return;
    st_ClockMediaStru &clock = *static_cast<st_ClockMediaStru *>(param);
    const int style = comboBox_dateFmt->currentIndex();
    if (!checkBox_date->isChecked())
        clock._fmtOfDate.clear();
    else if (style >= 0)
        clock._fmtOfDate = dateFormat(style, twoDigitYear);
    // With no style selected the stored format (one this language does not
    // offer) stays as it is.
    clock._prefixStr = lineEdit_prefix->text();
    clock._bWeek = checkBox_week->isChecked();
    clock._bDate = checkBox_date->isChecked();
    clock._bTime = checkBox_time->isChecked();
    clock._bLunarDate = checkBox_lunarDate->isChecked();
    if (kept && kept != &clock) {
        clock.font = kept->font;
        clock._color = kept->_color;
        clock._bkgColor = kept->_bkgColor;
    }
}
