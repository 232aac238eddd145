#include "features/creation/OvPositiveTime.h"

#include "features/creation/OvTextMediaLook.h"
#include "media/st_CountDownMediaStru.h"

#include "widgets/OvButtonStyle.h"
#include "widgets/OvColorSelectBtn.h"
#include "widgets/OvToolButton.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QFontComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

constexpr int unitLabelLength = 30;
const QString itemStyle = QStringLiteral("QComboBox QAbstractItemView::item { min-height: 22px; }");

QLabel *label(const char *objectName, const QString &text, QWidget *parent)
{
    auto *made = new QLabel(text, parent);
    made->setObjectName(QLatin1String(objectName));
    return made;
}

QLineEdit *lineEdit(const char *objectName, const QString &text, QWidget *parent)
{
    auto *edit = new QLineEdit(text, parent);
    edit->setObjectName(QLatin1String(objectName));
    return edit;
}

QHBoxLayout *rowOf(std::initializer_list<QWidget *> widgets, QWidget *owner = nullptr)
{
    auto *row = owner ? new QHBoxLayout(owner) : new QHBoxLayout;
    row->setContentsMargins(owner ? 6 : 0, owner ? 4 : 0, owner ? 6 : 0, owner ? 4 : 0);
    for (QWidget *widget : widgets)
        row->addWidget(widget);
    row->addStretch();
    return row;
}

QFrame *frame(const char *objectName, const QString &style, QWidget *parent)
{
    auto *made = new QFrame(parent);
    made->setObjectName(QLatin1String(objectName));
    if (!style.isEmpty())
        made->setStyleSheet(style);
    return made;
}

// Blank labels fall back to the unit's own name.
QString unitLabel(const QLineEdit *edit, const QString &fallback)
{
    return edit->text().trimmed().isEmpty() ? fallback : edit->text();
}

} // namespace

OvPositiveTime::OvPositiveTime(int mode, QWidget *parent)
    : OvDialogContentBase(parent)
{
    OvTextMediaLook::ensureLoaded();
    setObjectName(QStringLiteral("OvPositiveTime"));
    resize(374, 420);
    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(12);
    layout->setContentsMargins(0, 0, 0, 0);
    buildFontRow();
    buildTextRows();
    buildTimingRows();
    buildDisplayRows();
    setMode(mode);

    for (QLineEdit *edit : {lineEdit_Day, lineEdit_Hour, lineEdit_Minute, lineEdit_Second})
        edit->setMaxLength(unitLabelLength);
    sizeValidator = new QIntValidator(1, 500, this);
    look.cbFontSize->setValidator(sizeValidator);
    dateTimeEdit->setDateTime(QDateTime::currentDateTime());

    for (QAbstractButton *button : look.styleButtons())
        connect(button, &QAbstractButton::clicked, this, &OvPositiveTime::on_btn_clicked);
    connect(look.fontComboBox, &QFontComboBox::currentFontChanged, this,
            &OvPositiveTime::on_fontComboBox_currentFontChanged);
    connect(look.cbFontSize, &QComboBox::currentTextChanged, this, &OvPositiveTime::on_FontSizeChange);
    connect(viewFornatCom, qOverload<int>(&QComboBox::currentIndexChanged), this, &OvPositiveTime::on_ViewFormatChange);
    connect(dateTimeEdit, &QDateTimeEdit::dateTimeChanged, this, &OvPositiveTime::on_dateTimeChanged);
    connect(timerModelCom, &QComboBox::currentTextChanged, this, &OvPositiveTime::on_TimerModelChange);
    on_TimerModelChange(tr("相对时间"));
    on_ViewFormatChange(viewFornatCom->currentIndex());
    setFixedHeight(370);
}

void OvPositiveTime::setMode(int mode)
{
    timerMode = mode == CountUp ? CountUp : CountDown;
    label_4->setText(timerMode == CountDown ? tr("到达时间：") : tr("起始时间："));
    timeLength_label->setText(timerMode == CountDown ? tr("倒计时长：") : tr("正计时长："));
}

void OvPositiveTime::buildFontRow()
{
    look.build({QStringLiteral("10"), QStringLiteral("30"), QStringLiteral("50"), QStringLiteral("70"),
                QStringLiteral("100")},
               this);
    look.fontComboBox->setMaximumWidth(130);
    look.cbFontSize->setStyleSheet(itemStyle);
    look.cbFontSize->setFixedWidth(60);
    look.btnBold->setToolTip(QStringLiteral("<p><b>%1</b></p><p>%2</p>").arg(tr("加粗:"), tr("将文本加粗")));
    look.btnBKColor->setColor(Qt::white);
    static_cast<QVBoxLayout *>(layout())->addLayout(rowOf({look.fontComboBox, look.cbFontSize, look.btnFColor, look.btnBold, look.btnItal,
                                                           look.btnUnder, label("label_6", tr("背景"), this), look.btnBKColor}));
}

QWidget *OvPositiveTime::buildTextRows()
{
    lineEdit_name = lineEdit("lineEdit_name", tr("计时"), this);
    lineEdit_prefix = lineEdit("lineEdit_prefix", tr("已开始"), this);
    auto *layout = static_cast<QVBoxLayout *>(this->layout());
    layout->addLayout(rowOf({label("label_13", tr("名称：     "), this), lineEdit_name}));
    layout->addLayout(rowOf({label("label_12", tr("固定文字： "), this), lineEdit_prefix}));
    return lineEdit_prefix;
}

void OvPositiveTime::buildTimingRows()
{
    auto *layout = static_cast<QVBoxLayout *>(this->layout());
    timerModelCom = new QComboBox(this);
    timerModelCom->setObjectName(QStringLiteral("timerModelCom"));
    QFont small = timerModelCom->font();
    small.setPointSize(10);
    timerModelCom->setFont(small);
    timerModelCom->addItems({tr("相对时间"), tr("绝对时间")});
    layout->addLayout(rowOf({label("label_3", tr("计时方式："), this), timerModelCom}));

    frame_2 = frame("frame_2", QString(), this);
    label_4 = label("label_4", tr("起始时间："), frame_2);
    dateTimeEdit = new QDateTimeEdit(frame_2);
    dateTimeEdit->setObjectName(QStringLiteral("dateTimeEdit"));
    dateTimeEdit->setDisplayFormat(QStringLiteral("yyyy/MM/dd HH:mm:ss"));
    dateTimeEdit->setFocusPolicy(Qt::ClickFocus);
    dateWarning = label("dateWarning", QString(), frame_2);
    dateWarning->setStyleSheet(QStringLiteral("QLabel{color: #ff4141;}"));
    dateWarning->hide();
    auto *dateColumn = new QVBoxLayout(frame_2);
    dateColumn->setContentsMargins(0, 0, 0, 0);
    dateColumn->addLayout(rowOf({label_4, dateTimeEdit}));
    dateColumn->addWidget(dateWarning);
    layout->addWidget(frame_2);

    frame_3 = frame("frame_3", QStringLiteral("QFrame#frame_3{background-color: rgb(60, 61, 65);}"), this);
    timeLength_label = label("timeLength_label", tr("正计时长："), frame_3);
    spinBox = new QSpinBox(frame_3);
    spinBox->setObjectName(QStringLiteral("spinBox"));
    spinBox->setRange(0, 9999);
    comboBox = new QComboBox(frame_3);
    comboBox->setObjectName(QStringLiteral("comboBox"));
    comboBox->setStyleSheet(QStringLiteral("QComboBox QAbstractItemView::item { min-height: 20px; }"));
    comboBox->addItems({tr("秒"), tr("分"), tr("时"), tr("天")});
    rowOf({timeLength_label, spinBox, comboBox}, frame_3);
    layout->addWidget(frame_3);

    stopCheck = new OvUILIB::OvToolButton(this);
    stopCheck->setObjectName(QStringLiteral("stopCheck"));
    stopCheck->setText(tr("停止"));
    continueCheck = new OvUILIB::OvToolButton(this);
    continueCheck->setObjectName(QStringLiteral("continueCheck"));
    continueCheck->setText(tr("继续"));
    endGroup = new QButtonGroup(this);
    for (OvUILIB::OvToolButton *button : {stopCheck, continueCheck}) {
        button->setCheckable(true);
        button->setMinimumWidth(70);
        OvUILIB::setRadioStyle(button);
        endGroup->addButton(button);
    }
    endGroup->setExclusive(true);
    stopCheck->setChecked(true);
    layout->addLayout(rowOf({label("label_5", tr("结束模式："), this), stopCheck, continueCheck}));
}

void OvPositiveTime::buildDisplayRows()
{
    auto *layout = static_cast<QVBoxLayout *>(this->layout());
    auto *units = frame("frame", QString(), this);
    units->setFrameShape(QFrame::NoFrame);
    dayCheck = OvTextMediaLook::checkToggle(QStringLiteral("dayCheck"), tr("天"), units);
    hourCheck = OvTextMediaLook::checkToggle(QStringLiteral("hourCheck"), tr("时"), units);
    minuteCheck = OvTextMediaLook::checkToggle(QStringLiteral("minuteCheck"), tr("分"), units);
    secCheck = OvTextMediaLook::checkToggle(QStringLiteral("secCheck"), tr("秒"), units);
    for (OvUILIB::OvToolButton *toggle : {dayCheck, hourCheck, minuteCheck, secCheck})
        toggle->setMinimumWidth(48);
    rowOf({dayCheck, hourCheck, minuteCheck, secCheck}, units)->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(rowOf({label("label_2", tr("显示模式："), this), units}));

    viewFornatCom = new QComboBox(this);
    viewFornatCom->setObjectName(QStringLiteral("viewFornatCom"));
    QFont small = viewFornatCom->font();
    small.setPointSize(10);
    viewFornatCom->setFont(small);
    viewFornatCom->addItems({tr("天 00小时00分钟00秒"), tr("天 00:00:00"), tr("自定义")});
    layout->addLayout(rowOf({label("timeLength_label_2", tr("显示风格："), this), viewFornatCom}));

    frame_4 = frame("frame_4", QStringLiteral("QFrame#frame_4{background-color: rgb(60, 61, 65);}"), this);
    lineEdit_Day = lineEdit("lineEdit_Day", tr("天"), frame_4);
    lineEdit_Hour = lineEdit("lineEdit_Hour", tr("小时"), frame_4);
    rowOf({label("label_15", tr("天"), frame_4), lineEdit_Day, label("label_16", tr("时"), frame_4), lineEdit_Hour},
          frame_4);
    frame_5 = frame("frame_5", QStringLiteral("QFrame#frame_5{background-color: rgb(60, 61, 65);}"), this);
    lineEdit_Minute = lineEdit("lineEdit_Minute", tr("分钟"), frame_5);
    lineEdit_Second = lineEdit("lineEdit_Second", tr("秒"), frame_5);
    rowOf({label("label_17", tr("分"), frame_5), lineEdit_Minute, label("label_18", tr("秒"), frame_5),
           lineEdit_Second},
          frame_5);
    layout->addWidget(frame_4);
    layout->addWidget(frame_5);
    SingleLineCHK = OvTextMediaLook::checkToggle(QStringLiteral("SingleLineCHK"), tr("单行显示"), this);
    SingleLineCHK->setMinimumWidth(100);
    layout->addLayout(rowOf({SingleLineCHK}));
    layout->addStretch();
}

void OvPositiveTime::on_TimerModelChange(const QString &text)
{
    const bool relative = text == tr("相对时间");
    frame_2->setVisible(!relative);
    frame_3->setVisible(relative);
}

void OvPositiveTime::on_ViewFormatChange(int index)
{
    frame_4->setVisible(index == 2);
    frame_5->setVisible(index == 2);
}

// An edited date-time on the wrong side of now becomes now.
void OvPositiveTime::on_dateTimeChanged(const QDateTime &value)
{
    const QDateTime now = QDateTime::currentDateTime();
    const qint64 seconds = now.secsTo(value);
    dateWarning->hide();
    if ((timerMode == CountUp && seconds > 0) || (timerMode == CountDown && seconds < 0)) {
        const QSignalBlocker blocker(dateTimeEdit);
        dateTimeEdit->setDateTime(now);
    }
}

void OvPositiveTime::showStoredDateWarning()
{
    const qint64 seconds = QDateTime::currentDateTime().secsTo(dateTimeEdit->dateTime());
    const bool wrongSide = timerMode == CountDown ? seconds < 0 : seconds > 0;
    dateWarning->setText(timerMode == CountDown ? tr("到达时间已过，计时将从零开始；可改为以后的时间。")
                                                : tr("起始时间在以后，计时尚未开始；可改为以前的时间。"));
    dateWarning->setVisible(wrongSide);
}

void OvPositiveTime::on_FontSizeChange(const QString &text)
{
    typedSize = OvTextMediaLook::numberOf(text);
    if (typedSize <= 0)
        return;
    QFont font = format.font();
    font.setPointSize(typedSize);
    format.setFont(font);
}

void OvPositiveTime::on_fontComboBox_currentFontChanged(const QFont &chosen)
{
    QFont font = format.font();
    font.setFamily(chosen.family());
    format.setFont(font);
}

void OvPositiveTime::on_btn_clicked()
{
    look.applyClick(sender(), format, false);
}

void OvPositiveTime::setParam(void *param)
{
    if (!param)
        return;
    const QVariant kind = property("mode");
    if (kind.isValid())
        setMode(kind.toInt());
    const st_CountDownMediaStru &timer = *static_cast<const st_CountDownMediaStru *>(param);
    timerModelCom->setCurrentIndex(timer._bRelative ? 0 : 1);
    on_TimerModelChange(timer._bRelative ? tr("相对时间") : tr("绝对时间"));
    spinBox->setValue(timer._iNum);
    comboBox->setCurrentIndex(timer._iUnit);
    format.setFont(timer.font);
    typedSize = timer.font.pointSize();
    dayCheck->setChecked(timer._bDayShow);
    hourCheck->setChecked(timer._bHourShow);
    minuteCheck->setChecked(timer._bMinuteShow);
    secCheck->setChecked(timer._bSecShow);
    lineEdit_prefix->setText(timer._prefixStr);
    format.setBackground(QBrush(timer._bkgColor));
    format.setForeground(QBrush(timer._color));
    {
        // The stored size, even one below the box's range.
        const QSignalBlocker blocker(look.cbFontSize);
        look.cbFontSize->setEditText(QString::number(timer.font.pointSize()));
    }
    SingleLineCHK->setChecked(!timer._bMultiLine);
    look.btnBKColor->setColor(timer._bkgColor);
    stopCheck->setChecked(timer._endMode == 0);
    continueCheck->setChecked(timer._endMode == 1);
    look.btnBold->setChecked(timer.font.bold());
    look.btnItal->setChecked(timer.font.italic());
    look.btnUnder->setChecked(timer.font.underline());
    {
        // The stored date-time is shown as it is; only edits are checked.
        const QSignalBlocker blocker(dateTimeEdit);
        dateTimeEdit->setDateTime(timerMode == CountDown ? timer._strTargetDate : timer._strBeginDate);
    }
    showStoredDateWarning();
    viewFornatCom->setCurrentIndex(timer._modeIndex);
    on_ViewFormatChange(timer._modeIndex);
    lineEdit_Day->setText(timer._dayStr);
    lineEdit_Hour->setText(timer._hourStr);
    lineEdit_Minute->setText(timer._minuStr);
    lineEdit_Second->setText(timer._secStr);
    look.fontComboBox->setCurrentFont(timer.font);
    on_fontComboBox_currentFontChanged(timer.font);
    lineEdit_name->setText(timer.requestedName);
}

qint64 OvPositiveTime::lengthSeconds(int count, int unit)
{
    static const qint64 unitSeconds[] = {1, 60, 3600, 86400};
    if (unit < 0 || unit > 3)
        return -1;
    return qint64(count) * unitSeconds[unit];
}

void OvPositiveTime::getParam(void *param)
{
    if (!param)
        return;
    st_CountDownMediaStru &timer = *static_cast<st_CountDownMediaStru *>(param);
    (timerMode == CountDown ? timer._strTargetDate : timer._strBeginDate) = dateTimeEdit->dateTime();
    timer._color = format.foreground().color();
    timer._bkgColor = format.background().color();
    timer._bMultiLine = !SingleLineCHK->isChecked();
    timer._endMode = stopCheck->isChecked() ? 0 : 1;
    timer._bDayShow = dayCheck->isChecked();
    timer._bHourShow = hourCheck->isChecked();
    timer._bMinuteShow = minuteCheck->isChecked();
    timer._bSecShow = secCheck->isChecked();
    timer._prefixStr = lineEdit_prefix->text();
    QFont font = format.font();
    font.setPointSize(std::max(typedSize, 10));
    timer.font = font;
    const int count = spinBox->value();
    const int unit = comboBox->currentIndex();
    const qint64 seconds = lengthSeconds(count, unit);
    if (seconds >= 0)
        timer._timingLength = seconds;
    timer._iNum = count;
    timer._iUnit = unit;
    timer._bRelative = timerModelCom->currentIndex() == 0;
    timer.requestedName = lineEdit_name->text();
    timer._modeIndex = viewFornatCom->currentIndex();
    timer._dayStr = unitLabel(lineEdit_Day, tr("天"));
    timer._hourStr = unitLabel(lineEdit_Hour, tr("小时"));
    timer._minuStr = unitLabel(lineEdit_Minute, tr("分钟"));
    timer._secStr = unitLabel(lineEdit_Second, tr("秒"));
}
