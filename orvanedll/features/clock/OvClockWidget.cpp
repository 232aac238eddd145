#include "features/clock/OvClockWidget.h"

#include "features/clock/OvColourChoice.h"
#include "features/clock/SimulateClock.h"
#include "media/OvAnalogClockPainter.h"
#include "shell/OvInterfaceLanguage.h"
#include "shell/OvShellExtensions.h"

#include "widgets/OvButtonStyle.h"
#include "widgets/OvColorSelectBtn.h"
#include "widgets/OvToolButton.h"

#include <QComboBox>
#include <QFontComboBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

using OvUILIB::OvToolButton;

const QString swatchStrip = QStringLiteral(":/subtitledialog/Resources/subtitledialog/icon_bgcolor.png");

template <class Widget>
Widget *clockNamed(Widget *widget, const char *name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

QHBoxLayout *rowLayout(QVBoxLayout *area)
{
    auto *row = new QHBoxLayout;
    area->addLayout(row);
    return row;
}

QString styleTip(const QString &title, const QString &explanation)
{
    return QStringLiteral("<p><b>%1:</b></p><p>%2</p>").arg(title, explanation);
}

// The body the media display widget asks for by name.
const bool clockEditorRegistered = [] {
    OvShellExtensions::shared().registerContent(QStringLiteral("OvClockWidget"), [](QWidget *parent) {
        return new OvClockWidget(OvClockWidget::Look(), parent);
    });
    return true;
}();

} // namespace


const QStringList &OvClockWidget::fontSizes()
{
    static const QStringList sizes{"6",  "8",  "9",  "10", "11", "12", "14", "16", "18",
                                   "20", "22", "24", "26", "28", "32", "48", "72"};
    return sizes;
}

OvClockWidget::OvClockWidget(const Look &look, QWidget *parent)
    : OvDialogContentBase(parent)
{
    setObjectName(QStringLiteral("OvClockWidget"));
    resize(747, 558);
    buildControls();
    QMetaObject::connectSlotsByName(this);
    // The lunar calendar means nothing to the English interface's audience;
    // a record that has the bit keeps showing it on the preview.
    checkLuar->setVisible(!OvInterfaceLanguage::isEnglish());
    fontSize->addItems(fontSizes());
    fontSize->setValidator(new QIntValidator(1, 100, this));
    setWindowTitle(tr("模拟时钟"));
    widget->setClockInfo(look);
    initControls();
}

OvClockWidget::~OvClockWidget() = default;

void OvClockWidget::buildControls()
{
    auto *layout = new QVBoxLayout(this);
    auto *controls = new QVBoxLayout;
    layout->addLayout(controls, 3);

    QHBoxLayout *first = rowLayout(controls);
    font = clockNamed(new QFontComboBox, "font");
    fontSize = clockNamed(new QComboBox, "fontSize");
    fontSize->setEditable(true);
    fontSize->setMinimumWidth(70);
    first->addWidget(font, 7);
    first->addWidget(fontSize, 3);
    const auto styleButton = [&](const char *name, const QString &text, const QString &tip) {
        auto *button = clockNamed(new OvToolButton, name);
        button->setText(text);
        button->setCheckable(true);
        button->setFixedSize(26, 26);
        button->setStyleSheet(QStringLiteral("padding: 0px;"));
        button->setToolTip(tip);
        first->addWidget(button);
        return button;
    };
    bold = styleButton("bold", QStringLiteral("B"), styleTip(tr("加粗"), tr("将文本加粗")));
    italic = styleButton("italic", QStringLiteral("I"), styleTip(tr("斜体"), tr("将文本变为斜体")));
    underline = styleButton("underline", QStringLiteral("U"), styleTip(tr("下划线"), tr("为文本添加下划线")));
    const auto swatch = [&](const char *name, const QString &text) {
        auto *button = clockNamed(new OvUILIB::OvColorSelectBtn, name);
        button->setStateImage(swatchStrip, 4);
        button->setFixedSize(26, 22);
        first->addWidget(new QLabel(text));
        first->addWidget(button);
        return button;
    };
    backColor = swatch("backColor", tr("背景颜色"));
    fontColor = swatch("fontColor", tr("字体颜色"));
    first->addStretch();

    QHBoxLayout *second = rowLayout(controls);
    const auto plain = [&](const char *name, const QString &text) {
        auto *button = clockNamed(new QPushButton, name);
        button->setFixedSize(20, 20);
        second->addWidget(new QLabel(text));
        second->addWidget(button);
        return button;
    };
    minitePoint = plain("minitePoint", tr("分标"));
    secondPoint = plain("secondPoint", tr("秒标"));
    hourHand = plain("hourHand", tr("时针"));
    miniteHand = plain("miniteHand", tr("分针"));
    secondHand = plain("secondHand", tr("秒针"));
    second->addStretch();

    QHBoxLayout *third = rowLayout(controls);
    fixedText = clockNamed(new QLineEdit, "fixedText");
    third->addWidget(new QLabel(tr("固定文字")));
    third->addWidget(fixedText);
    third->addStretch();

    QHBoxLayout *fourth = rowLayout(controls);
    const auto option = [&](const char *name, const QString &text) {
        auto *button = clockNamed(new OvToolButton, name);
        button->setText(text);
        OvUILIB::setCheckBoxStyle(button);
        fourth->addWidget(button);
        return button;
    };
    checkDate = option("checkDate", tr("日期"));
    checkWeek = option("checkWeek", tr("星期"));
    checkLuar = option("checkLuar", tr("阴历"));
    checkMult = option("checkMult", tr("多行"));
    checkMult->setMinimumWidth(100);
    fourth->addStretch();

    widget = clockNamed(new SimulateClock, "widget");
    widget->setMinimumSize(200, 200);
    layout->addWidget(widget, 7);
}

void OvClockWidget::initControls()
{
    // Loading shows the record; it is not an edit.
    const QList<QWidget *> controls{font,      fontSize,   bold,       italic,     underline, backColor,
                                    fontColor, minitePoint, secondPoint, hourHand, miniteHand, secondHand,
                                    fixedText, checkDate,  checkWeek,  checkLuar,  checkMult};
    std::vector<std::unique_ptr<QSignalBlocker>> blockers;
    for (QWidget *control : controls)
        blockers.push_back(std::make_unique<QSignalBlocker>(control));
    const Look look = widget->clockInfo();
    font->setCurrentText(look.font.family());
    fontSize->setCurrentText(QString::number(look.font.pointSize()));
    bold->setChecked(look.font.bold());
    italic->setChecked(look.font.italic());
    underline->setChecked(look.font.underline());
    showColorOnButton(backColor, look.backColor);
    showColorOnButton(fontColor, look.fontColor);
    showColorOnButton(minitePoint, look.minutePointColor);
    showColorOnButton(secondPoint, look.secondPointColor);
    showColorOnButton(hourHand, look.hourHandColor);
    showColorOnButton(miniteHand, look.minuteHandColor);
    showColorOnButton(secondHand, look.secondHandColor);
    fixedText->setText(look.fixedText);
    checkDate->setChecked(look.state & OvAnalogClockPainter::ShowDate);
    checkWeek->setChecked(look.state & OvAnalogClockPainter::ShowWeekday);
    checkLuar->setChecked(look.state & OvAnalogClockPainter::ShowLunar);
    checkMult->setChecked(look.state & OvAnalogClockPainter::MultiLine);
    update();
}

void OvClockWidget::getFixedSize(int &width, int &height)
{
    OvDialogContentBase::getFixedSize(width, height);
    fitIntoScreen(width, height);
    // The dialog centres on the main window, which may stand wider than a
    // small screen: the body leaves room for that.
    if (const QScreen *shown = screen())
        width = std::min(width, shown->availableGeometry().width() - 240);
}

OvClockWidget::Look OvClockWidget::clockInfo() const
{
    return widget->clockInfo();
}

void OvClockWidget::setParam(void *param)
{
    if (!param)
        return;
    widget->setClockInfo(*static_cast<const Look *>(param));
    initControls();
}

void OvClockWidget::getParam(void *result)
{
    if (result)
        *static_cast<Look *>(result) = clockInfo();
}

void OvClockWidget::modifyClockInfo(const std::function<void(Look &)> &change)
{
    Look copy = widget->clockInfo();
    change(copy);
    widget->setClockInfo(copy);
}

bool OvClockWidget::pickColor(QColor &colour)
{
    return OvColourChoice::choose(colour);
}

void OvClockWidget::showColorOnButton(QWidget *button, const QColor &colour)
{
    if (auto *swatch = qobject_cast<OvUILIB::OvColorSelectBtn *>(button)) {
        swatch->setColor(colour);
        return;
    }
    // The alpha is shown as stored: a half-transparent hand looks so here too.
    button->setStyleSheet(QStringLiteral("background-color:rgba(%1,%2,%3,%4);")
                              .arg(colour.red())
                              .arg(colour.green())
                              .arg(colour.blue())
                              .arg(colour.alpha()));
}

void OvClockWidget::pickColour(QColor Look::*field, QWidget *button)
{
    modifyClockInfo([&](Look &look) {
        QColor chosen = look.*field;
        if (pickColor(chosen))
            look.*field = chosen;
        showColorOnButton(button, look.*field);
    });
}

void OvClockWidget::setStateBit(int bit, bool on)
{
    modifyClockInfo([&](Look &look) { look.state = on ? look.state | bit : look.state & ~bit; });
}

void OvClockWidget::on_font_currentTextChanged(const QString &text)
{
    modifyClockInfo([&](Look &look) { look.font.setFamily(text); });
}

void OvClockWidget::on_fontSize_currentTextChanged(const QString &text)
{
    const int size = text.toInt();
    if (size > 0)
        modifyClockInfo([&](Look &look) { look.font.setPointSize(size); });
}

void OvClockWidget::on_bold_toggled(bool on)
{
    modifyClockInfo([&](Look &look) { look.font.setBold(on); });
}

void OvClockWidget::on_italic_toggled(bool on)
{
    modifyClockInfo([&](Look &look) { look.font.setItalic(on); });
}

void OvClockWidget::on_underline_toggled(bool on)
{
    modifyClockInfo([&](Look &look) { look.font.setUnderline(on); });
}

void OvClockWidget::on_backColor_clicked()
{
    pickColour(&Look::backColor, backColor);
}

void OvClockWidget::on_fontColor_clicked()
{
    pickColour(&Look::fontColor, fontColor);
}

void OvClockWidget::on_minitePoint_clicked()
{
    pickColour(&Look::minutePointColor, minitePoint);
}

void OvClockWidget::on_secondPoint_clicked()
{
    pickColour(&Look::secondPointColor, secondPoint);
}

void OvClockWidget::on_hourHand_clicked()
{
    pickColour(&Look::hourHandColor, hourHand);
}

void OvClockWidget::on_miniteHand_clicked()
{
    pickColour(&Look::minuteHandColor, miniteHand);
}

void OvClockWidget::on_secondHand_clicked()
{
    pickColour(&Look::secondHandColor, secondHand);
}

void OvClockWidget::on_checkDate_toggled(bool on)
{
    setStateBit(OvAnalogClockPainter::ShowDate, on);
}

void OvClockWidget::on_checkWeek_toggled(bool on)
{
    setStateBit(OvAnalogClockPainter::ShowWeekday, on);
}

void OvClockWidget::on_checkLuar_toggled(bool on)
{
    setStateBit(OvAnalogClockPainter::ShowLunar, on);
}

void OvClockWidget::on_checkMult_toggled(bool on)
{
    setStateBit(OvAnalogClockPainter::MultiLine, on);
}

void OvClockWidget::on_fixedText_textChanged(const QString &text)
{
    modifyClockInfo([&](Look &look) { look.fixedText = text; });
}
