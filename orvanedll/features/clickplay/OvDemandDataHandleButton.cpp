#include "features/clickplay/OvDemandDataHandleButton.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegExpValidator>

namespace {

// The gaps give way first where a row of value buttons is short of room.
void addGap(QHBoxLayout *row)
{
    row->addSpacerItem(new QSpacerItem(18, 20, QSizePolicy::Preferred, QSizePolicy::Minimum));
}

} // namespace

OvDemandDataHandleButton::OvDemandDataHandleButton(QWidget *parent) : QFrame(parent)
{
    resize(167, 42);
    setContextMenuPolicy(Qt::NoContextMenu);
    auto *row = new QHBoxLayout(this);
    row->setSpacing(0);
    row->setContentsMargins(0, 0, 0, 0);
    m_name = new QLabel(this);
    m_name->setObjectName(QStringLiteral("lblName"));
    m_name->hide();
    row->addWidget(m_name);
    addGap(row);
    m_reduce = new QPushButton(this);
    m_reduce->setObjectName(QStringLiteral("btnReduce"));
    m_reduce->setFixedSize(40, 40);
    row->addWidget(m_reduce);
    addGap(row);
    m_field = new QLineEdit(this);
    m_field->setObjectName(QStringLiteral("edtValue"));
    // Three digits need less; four margin buttons then fit a row of a
    // 1024-pixel screen with their names in any language.
    m_field->setMinimumWidth(48);
    m_field->setMaximumWidth(157);
    m_field->setFixedHeight(40);
    m_field->setAlignment(Qt::AlignCenter);
    m_field->setContextMenuPolicy(Qt::NoContextMenu);
    row->addWidget(m_field);
    addGap(row);
    m_increase = new QPushButton(this);
    m_increase->setObjectName(QStringLiteral("btnIncrese"));
    m_increase->setFixedSize(40, 40);
    row->addWidget(m_increase);

    connect(m_reduce, &QPushButton::clicked, this, [this] { step(-1); });
    connect(m_increase, &QPushButton::clicked, this, [this] { step(1); });
    connect(m_field, &QLineEdit::textChanged, this, &OvDemandDataHandleButton::onTextChanged);
    connect(m_field, &QLineEdit::editingFinished, this, &OvDemandDataHandleButton::onEditingFinished);
}

void OvDemandDataHandleButton::setTitle(const QString &text)
{
    m_name->setText(text);
    m_name->show();
}

void OvDemandDataHandleButton::setRange(int minimum, int maximum)
{
    m_minimum = minimum;
    m_maximum = maximum;
    m_rangeSet = true;
}

void OvDemandDataHandleButton::setValidatorPattern(const QString &pattern)
{
    m_field->setValidator(new QRegExpValidator(QRegExp(pattern, Qt::CaseSensitive, QRegExp::RegExp), m_field));
}

void OvDemandDataHandleButton::setSuffix(const QString &suffix)
{
    m_suffix = suffix;
}

void OvDemandDataHandleButton::setValue(int value)
{
    QString text = stripSuffix(QString::number(value));
    if (!m_suffix.isEmpty())
        text += m_suffix;
    m_field->setText(text);
}

QString OvDemandDataHandleButton::stripSuffix(const QString &text) const
{
    if (m_suffix.isEmpty() || !text.endsWith(m_suffix, Qt::CaseInsensitive))
        return text;
    return text.left(text.lastIndexOf(m_suffix, -1, Qt::CaseInsensitive));
}

int OvDemandDataHandleButton::valueOf(const QString &text) const
{
    return stripSuffix(text).toInt();
}

void OvDemandDataHandleButton::step(int by)
{
    setValue(valueOf(m_field->text()) + by);
}

void OvDemandDataHandleButton::onTextChanged(const QString &text)
{
    const int value = valueOf(text);
    if (!m_rangeSet) {
        emit sigValueChanged(value);
        return;
    }
    m_reduce->setEnabled(m_minimum < value);
    m_increase->setEnabled(value < m_maximum);
    if (m_minimum <= value && value <= m_maximum)
        emit sigValueChanged(value);
}

void OvDemandDataHandleButton::onEditingFinished()
{
    QString text = stripSuffix(m_field->text());
    if (!m_suffix.isEmpty())
        text += m_suffix;
    m_field->setText(text);
}
