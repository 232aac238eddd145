#include "timeline/OvEffectPointSetDlg.h"

#include "timeline/OvEffectItem.h"
#include "timeline/OvEffectPaneForm.h"
#include "timeline/OvTimeLineLog.h"

#include "widgets/OvButtonStyle.h"
#include "widgets/OvToolButton.h"

#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QLabel>
#include <QTimeEdit>

OvEffectPointSetDlg::OvEffectPointSetDlg(OvEffectLine *line, OvEffectLine::Position point, QWidget *parent)
    : OvDialogContentBase(parent), m_line(line), m_item(line ? line->item() : nullptr), m_hadItem(m_item),
      m_loadCount(line ? line->loadCount() : 0), m_point(point)
{
    setupForm();
    m_savedTime = point->time;
    m_savedType = point->type;
    m_savedValue = point->value;
    const _Attribute attribute = line->attribute();
    // A point before the file's start or a day after it has no place on
    // the clock the field shows: its time is shown and kept, not edited.
    const bool onTheClock = point->time >= 0 && point->time < dayMs;
    m_time->setTime(QTime(0, 0).addMSecs(onTheClock ? point->time : 0));
    m_time->setEnabled(onTheClock);
    if (!onTheClock)
        m_time->setToolTip(tr("关键点在 %1 毫秒，时间不可编辑").arg(point->time));
    OvUILIB::setCheckBoxStyle(m_pointType);
    m_pointType->setChecked(point->type == OvEffectPoint::Smooth);
    m_value->setDecimals(attribute.decimals());
    m_value->setRange(attribute.fieldMin(), attribute.fieldMax());
    m_value->setSuffix(attribute.suffix());
    m_value->setValue(point->value);
    setWindowTitle(OvEffectPaneForm::parameterName(attribute.name));
    connect(m_time, &QTimeEdit::timeChanged, this, &OvEffectPointSetDlg::on_time_timeChanged);
    connect(m_value, qOverload<double>(&QDoubleSpinBox::valueChanged), this, &OvEffectPointSetDlg::on_value_valueChanged);
    connect(m_pointType, &QAbstractButton::toggled, this, &OvEffectPointSetDlg::on_pointType_toggled);
    connect(line, &OvEffectLine::lineChanged, this, &OvEffectPointSetDlg::closeWhenGone);
    connect(line, &QObject::destroyed, this, &OvEffectPointSetDlg::closeWhenGone, Qt::QueuedConnection);
    if (m_item)
        connect(m_item, &QObject::destroyed, this, &OvEffectPointSetDlg::closeWhenGone, Qt::QueuedConnection);
}

void OvEffectPointSetDlg::setupForm()
{
    setObjectName(QStringLiteral("OvEffectPointSetDlg"));
    resize(266, 117);
    m_grid = new QGridLayout(this);
    m_grid->setObjectName(QStringLiteral("gridLayout"));
    m_grid->setSpacing(6);
    m_grid->setHorizontalSpacing(12);
    m_grid->setVerticalSpacing(26);
    m_grid->setContentsMargins(0, 0, 0, 0);
    const auto label = [this](const char *name, const QString &text) {
        auto *made = new QLabel(text, this);
        made->setObjectName(QLatin1String(name));
        made->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return made;
    };
    m_labelTime = label("labelTime", tr("时间:"));
    m_time = new QTimeEdit(this);
    m_time->setObjectName(QStringLiteral("time"));
    m_time->setFixedWidth(200);
    m_time->setDisplayFormat(QStringLiteral("H:mm:ss.zzz"));
    m_labelValue = label("labelValue", tr("值:"));
    m_value = new QDoubleSpinBox(this);
    m_value->setObjectName(QStringLiteral("value"));
    m_value->setFixedWidth(200);
    m_labelPoint = label("lablePoint", tr("点类型:"));
    m_pointType = new OvUILIB::OvToolButton(this);
    m_pointType->setObjectName(QStringLiteral("pointType"));
    m_pointType->setText(tr("平滑"));
    m_pointType->setCheckable(true);
    m_grid->addWidget(m_labelTime, 0, 0, 1, 2);
    m_grid->addWidget(m_time, 0, 2);
    m_grid->addWidget(m_labelValue, 2, 0, 1, 2);
    m_grid->addWidget(m_value, 2, 2);
    m_grid->addWidget(m_labelPoint, 3, 1);
    m_grid->addWidget(m_pointType, 3, 2);
}

bool OvEffectPointSetDlg::targetAlive() const
{
    if (!m_line || m_line->loadCount() != m_loadCount || (m_hadItem && (!m_item || !m_line->item())))
        return false;
    return m_line->holds(m_point);
}

void OvEffectPointSetDlg::closeWhenGone()
{
    if (targetAlive())
        return;
    qCInfo(lcTimeLine, "the key point being set is gone; its dialog closes");
    for (QObject *sender : {static_cast<QObject *>(m_line.data()), m_item.data()}) {
        if (sender)
            disconnect(sender, nullptr, this, nullptr);
    }
    m_line = nullptr;
    done(0);
}

void OvEffectPointSetDlg::on_time_timeChanged(const QTime &time)
{
    if (!targetAlive())
        return;
    const int ms = QTime(0, 0).msecsTo(time);
    m_line->setPointTimeValue(m_point, ms, m_point->value);
    m_line->sortPoints();
}

void OvEffectPointSetDlg::on_value_valueChanged(double value)
{
    if (targetAlive())
        m_line->setPointTimeValue(m_point, m_point->time, value);
}

void OvEffectPointSetDlg::on_pointType_toggled(bool checked)
{
    if (targetAlive())
        m_line->setPointType(m_point, checked ? OvEffectPoint::Smooth : OvEffectPoint::Linear);
}

void OvEffectPointSetDlg::onCancel()
{
    if (!targetAlive())
        return;
    m_line->setPointTimeValue(m_point, m_savedTime, m_savedValue);
    m_line->sortPoints();
    m_line->setPointType(m_point, m_savedType);
}
