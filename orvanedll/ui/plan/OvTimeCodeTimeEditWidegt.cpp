#include "ui/plan/OvTimeCodeTimeEditWidegt.h"

#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QTime>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace {
constexpr qint64 dayMs = 24LL * 3600 * 1000;
}

OvTimeCodeTimeEditWidegt::OvTimeCodeTimeEditWidegt(QWidget *parent) : QWidget(parent)
{
    resize(197, 54);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 5, 0, 5);
    m_frame = new QFrame(this);
    layout->addWidget(m_frame);
    m_edit = new QTimeEdit(m_frame);
    m_edit->setObjectName(QStringLiteral("timeEdit"));
    m_edit->setDisplayFormat(QStringLiteral("HH:mm:ss:zzz"));
    m_edit->resize(120, 22);
    // The cell is as narrow as its column: the time is typed, not stepped.
    m_edit->setButtonSymbols(QAbstractSpinBox::NoButtons);
    m_label = new QLabel(QStringLiteral("--:--:--:---"), m_frame);
    m_label->setObjectName(QStringLiteral("label"));
    m_label->resize(100, 16);
    m_label->setIndent(8);
    m_label->setStyleSheet(QStringLiteral("background-color:#0e111c;"));
    connect(m_edit, &QTimeEdit::timeChanged, this, &OvTimeCodeTimeEditWidegt::timeChange);
    setTimeMs(-1);
}

void OvTimeCodeTimeEditWidegt::setTimeMs(qint64 ms)
{
    m_timeMs = ms;
    const bool noTime = ms == -1;
    if (!noTime) {
        // Shown within one day, computed in 64 bits.
        const qint64 ofDay = ((ms % dayMs) + dayMs) % dayMs;
        const QSignalBlocker quiet(m_edit);
        m_edit->setTime(QTime(0, 0).addMSecs(int(ofDay)));
    }
    m_label->setVisible(noTime);
    m_edit->setVisible(!noTime);
}

void OvTimeCodeTimeEditWidegt::timeChange()
{
    setTimeMs(QTime(0, 0).msecsTo(m_edit->time()));
}

void OvTimeCodeTimeEditWidegt::timeEditClearFocus()
{
    m_edit->clearFocus();
}

void OvTimeCodeTimeEditWidegt::mousePressEvent(QMouseEvent *event)
{
    if (m_label->isVisibleTo(this)) {
        setTimeMs(0);
        m_edit->setFocus();
    }
    QWidget::mousePressEvent(event);
}

void OvTimeCodeTimeEditWidegt::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_edit->resize(m_frame->size());
    m_label->resize(m_frame->size());
}
