#include "effects/panels/OvMarqueeEffectBody.h"

#include "effects/OvEffectParamList.h"
#include "effects/panels/OvColorDialogRunner.h"
#include "effects/panels/OvColorPanelForm.h"

#include "programs/OvProgramFileItem.h"
#include "ui/mainwindow/OvSlider.h"
#include "widgets/OvButtonStyle.h"
#include "widgets/OvToolButton.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpacerItem>
#include <QSpinBox>
#include <QVBoxLayout>

#include <vector>

namespace {

const char *const lengthNames[5] = {"frame_9", "horizontalLayout_9", "label_6", "slider_length", "spin_length"};
const char *const widthNames[5] = {"frame_5", "horizontalLayout_5", "label_3", "slider_width", "spin_width"};
const char *const speedNames[5] = {"frame_6", "horizontalLayout_6", "label_4", "slider_speed", "spin_speed"};

const QString colorListKey = QStringLiteral("colorList");

// The first entry's value as a bool; false when absent.
bool boolParam(const QList<RenderEffectParam> &params, const QString &key)
{
    for (const RenderEffectParam &param : params)
        if (param.name == key)
            return param.value.toBool();
    return false;
}

OvUILIB::OvToolButton *directionButton(QWidget *parent, const char *name, const QString &text)
{
    auto *button = new OvUILIB::OvToolButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setText(text);
    // 80 wide holds the Chinese texts; a longer translation widens it past
    // the radio mark.
    button->setFixedSize(qMax(80, 24 + button->fontMetrics().horizontalAdvance(text)), 22);
    button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    button->setStyleSheet(QStringLiteral("background:transparent;"));
    button->setIconSize(QSize(16, 16));
    button->setCheckable(true);
    OvUILIB::setRadioStyle(button);
    return button;
}

QPushButton *listButton(QWidget *parent, const char *name, const QString &text)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    button->setFixedSize(qMax(40, 10 + button->fontMetrics().horizontalAdvance(text)), 22);
    button->setStyleSheet(QStringLiteral("QPushButton::disabled{\nbackground:#2a2a2a; color:#d5d5d5; border-radius: "
                                         "5px;\n}\nQPushButton::enabled{\nbackground:#257FED; color:white; "
                                         "border-radius: 5px;\n}\n"));
    return button;
}

} // namespace

QString OvMarqueeEffectBody::swatchStyle(const QColor &colour)
{
    return QStringLiteral("QPushButton::enabled{border:1px solid #939393;border-radius:2px;background:rgb(%1,%2,%3);}")
               .arg(colour.red())
               .arg(colour.green())
               .arg(colour.blue())
           + QStringLiteral("QPushButton::disabled{border:1px solid #939393;border-radius:2px;background:#2a2a2a;}");
}

OvMarqueeEffectBody::OvMarqueeEffectBody(QWidget *parent) : OvEffectPanelBody(parent)
{
    buildForm();
    m_direction = new QButtonGroup(this);
    m_direction->addButton(m_clockwise);
    m_direction->addButton(m_anticlockwise);
    connectIntRow(m_width, QStringLiteral("borderwidth"));
    connectIntRow(m_speed, QStringLiteral("period"));
    for (OvUILIB::OvToolButton *button : {m_anticlockwise, m_clockwise})
        connect(button, &QAbstractButton::clicked, button,
                [this] { onParamValueChanged(QStringLiteral("clockwise"), !m_clockwise->isChecked()); });
    connectIntRow(m_length, QStringLiteral("singleLength"));
    connect(m_add, &QAbstractButton::clicked, m_add, [this] { onAddColor(); });
    connect(m_clear, &QAbstractButton::clicked, m_clear, [this] { onClearColors(); });
}

void OvMarqueeEffectBody::buildForm()
{
    QVBoxLayout *column = OvColorPanelForm::startForm(this, "OvMarqueeEffectBody", 523, 136);
    setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Preferred);
    m_length = addIntRow(column, lengthNames, tr("灯带长度："), 1, 1000);
    m_width = addIntRow(column, widthNames, tr("灯带宽度："), 0, 500);
    m_speed = addIntRow(column, speedNames, tr("速度："), 1, 100);
    buildDirectionRow(column);
    buildColorRow(column);
}

OvMarqueeEffectBody::Row OvMarqueeEffectBody::addIntRow(QBoxLayout *column, const char *const names[5],
                                                        const QString &text, int minimum, int maximum)
{
    QHBoxLayout *row = OvColorPanelForm::addRow(column, this, names[0], names[1]);
    OvColorPanelForm::addLabel(row, names[2], text);
    const Row made{OvColorPanelForm::addSlider(row, names[3], minimum, maximum),
                   OvColorPanelForm::addSpinBox(row, names[4], minimum, maximum)};
    OvColorPanelForm::closeRow(row);
    return made;
}

void OvMarqueeEffectBody::buildDirectionRow(QBoxLayout *column)
{
    auto *frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("frame_mode"));
    frame->setFrameShape(QFrame::NoFrame);
    auto *row = new QHBoxLayout(frame);
    row->setObjectName(QStringLiteral("horizontalLayout_11"));
    row->setSpacing(6);
    row->setContentsMargins(20, 0, 0, 0);
    OvColorPanelForm::addLabel(row, "label_62", tr("循环方向："));
    m_clockwise = directionButton(frame, "radio_S", tr("顺时针"));
    m_anticlockwise = directionButton(frame, "radio_N", tr("逆时针"));
    row->addWidget(m_clockwise);
    row->addWidget(m_anticlockwise);
    OvColorPanelForm::closeRow(row, 142);
    column->addWidget(frame);
}

void OvMarqueeEffectBody::buildColorRow(QBoxLayout *column)
{
    QHBoxLayout *row = OvColorPanelForm::addRow(column, this, "frame_7", "horizontalLayout_7");
    row->parentWidget()->setFixedHeight(30);
    row->parentWidget()->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    OvColorPanelForm::addLabel(row, "label_5", tr("颜色："), 55);
    auto *holder = new QWidget(row->parentWidget());
    holder->setObjectName(QStringLiteral("widget"));
    holder->setFixedSize(140, 22);
    holder->setStyleSheet(
        QStringLiteral("/*background-color: rgb(255, 255, 255);*/\nborder:1px solid #939393;border-radius:2px"));
    auto *holderLayout = new QHBoxLayout(holder);
    holderLayout->setObjectName(QStringLiteral("horizontalLayout"));
    holderLayout->setSpacing(0);
    holderLayout->setContentsMargins(0, 0, 0, 0);
    m_strip = new QWidget(holder);
    m_strip->setObjectName(QStringLiteral("widget_Color"));
    m_strip->setFixedHeight(22);
    m_strip->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Preferred);
    m_stripLayout = new QHBoxLayout(m_strip);
    m_stripLayout->setObjectName(QStringLiteral("horizontalLayout_12"));
    m_stripLayout->setSpacing(2);
    m_stripLayout->setContentsMargins(0, 0, 0, 0);
    holderLayout->addWidget(m_strip);
    holderLayout->addItem(new QSpacerItem(167, 17, QSizePolicy::Expanding, QSizePolicy::Minimum));
    row->addWidget(holder);
    m_add = listButton(row->parentWidget(), "btn_Add", tr("添加"));
    m_clear = listButton(row->parentWidget(), "btn_Clear", tr("清空"));
    row->addWidget(m_add);
    row->addWidget(m_clear);
    OvColorPanelForm::closeRow(row);
}

void OvMarqueeEffectBody::connectIntRow(const Row &row, const QString &key)
{
    connect(row.slider, &QAbstractSlider::valueChanged, row.slider,
            [this, key](int value) { onParamValueChanged(key, value); });
    connect(row.spin, QOverload<int>::of(&QSpinBox::valueChanged), row.spin,
            [this, key](int value) { onParamValueChanged(key, value); });
}

QString OvMarqueeEffectBody::colorListText(const QList<RenderEffectParam> &params) const
{
    for (const RenderEffectParam &param : params)
        if (param.name == colorListKey)
            return param.value.toString();
    return QString();
}

void OvMarqueeEffectBody::onAddColor()
{
    if (!programFileItem())
        return;
    const QColor colour = OvColorDialogRunner::choose(Qt::white);
    if (!colour.isValid())
        return;
    addSwatch(colour);
    const QString text = colorListText(m_params) + QLatin1Char(',') + colour.name();
    setEffectParamValue(m_params, colorListKey, text);
    rememberStrip(text);
    emit paramChanged();
}

void OvMarqueeEffectBody::onClearColors()
{
    if (!programFileItem())
        return;
    clearSwatches();
    setEffectParamValue(m_params, colorListKey, QString());
    rememberStrip(QString());
    emit paramChanged();
}

void OvMarqueeEffectBody::rememberStrip(const QString &colorList)
{
    m_stripFile = programFileItem();
    m_stripText = colorList;
}

void OvMarqueeEffectBody::addSwatch(const QColor &colour)
{
    if (!colour.isValid())
        return;
    auto *swatch = new QPushButton(m_strip);
    swatch->setStyleSheet(swatchStyle(colour));
    swatch->setFixedSize(20, 20);
    m_stripLayout->addWidget(swatch);
}

QList<QPushButton *> OvMarqueeEffectBody::swatches() const
{
    QList<QPushButton *> found;
    for (int index = 0; index < m_stripLayout->count(); ++index)
        if (auto *swatch = qobject_cast<QPushButton *>(m_stripLayout->itemAt(index)->widget()))
            found << swatch;
    return found;
}

void OvMarqueeEffectBody::clearSwatches()
{
    for (QPushButton *swatch : m_strip->findChildren<QPushButton *>())
        delete swatch;
}

void OvMarqueeEffectBody::rebuildSwatches(const QString &colorList)
{
    clearSwatches();
    for (const QString &part : colorList.split(QLatin1Char(',')))
        addSwatch(QColor(part));
}

void OvMarqueeEffectBody::setParams(const QList<RenderEffectParam> &params)
{
    const QString text = colorListText(params);
    OvProgramFileItem *file = programFileItem();
    if (file != m_stripFile.data() || text != m_stripText) {
        rememberStrip(text);
        rebuildSwatches(text);
    }
    {
        std::vector<QSignalBlocker> blockers;
        for (QObject *control : {static_cast<QObject *>(m_width.slider), static_cast<QObject *>(m_width.spin),
                                 static_cast<QObject *>(m_speed.slider), static_cast<QObject *>(m_speed.spin),
                                 static_cast<QObject *>(m_length.slider), static_cast<QObject *>(m_length.spin),
                                 static_cast<QObject *>(m_clockwise), static_cast<QObject *>(m_anticlockwise)})
            blockers.emplace_back(control);
        for (const auto &[row, key] : {std::pair<Row, const char *>{m_width, "borderwidth"},
                                       {m_speed, "period"}, {m_length, "singleLength"}}) {
            const int value = int(effectParamValue(params, QLatin1String(key)));
            row.slider->setValue(value);
            row.spin->setValue(value);
        }
        const bool anticlockwise = boolParam(params, QStringLiteral("clockwise"));
        (anticlockwise ? m_anticlockwise : m_clockwise)->setChecked(true);
    }
    OvEffectPanelBody::setParams(params);
}
