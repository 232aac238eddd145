#include "ui/OvButtonGroup.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QResizeEvent>
#include <QVariant>

namespace {
int buttonIdOf(const QObject* button)
{
    return button->property("buttonID").toInt();
}
}  // namespace

OvButtonGroup::OvButtonGroup(QWidget* parent) : QWidget(parent) {}

void OvButtonGroup::addButton(QWidget* button)
{
    if (!button)
        return;
    m_buttons.append(button);
    m_totalWidth += button->width();
    if (auto* abstractButton = qobject_cast<QAbstractButton*>(button))
        connect(abstractButton, &QAbstractButton::clicked, this, &OvButtonGroup::onBtnClicked);
}

QWidget* OvButtonGroup::buttonById(int id) const
{
    for (QWidget* button : m_buttons) {
        if (buttonIdOf(button) == id)
            return button;
    }
    return nullptr;
}

void OvButtonGroup::setCheckedByMask(int mask, bool checked)
{
    for (QWidget* button : m_buttons) {
        auto* abstractButton = qobject_cast<QAbstractButton*>(button);
        if (!abstractButton)
            continue;
        const bool inMask = (buttonIdOf(button) & mask) != 0;
        abstractButton->setChecked(inMask ? checked : !checked);
    }
}

void OvButtonGroup::setAlignment(int alignment)
{
    m_alignment = alignment;
}

void OvButtonGroup::setCallback(Callback callback, void* user)
{
    m_callback = callback;
    m_user = user;
}

void OvButtonGroup::setSpacing(int spacing)
{
    m_spacing = spacing;
}

void OvButtonGroup::relayout()
{
    QCoreApplication::postEvent(this, new QResizeEvent(size(), size()));
}

// Hidden buttons count in the start offset (the total width was taken when
// they were added) but take no room in the row.
int OvButtonGroup::startX() const
{
    const int free = width() - (m_buttons.size() - 1) * m_spacing - m_totalWidth;
    if (m_alignment == Qt::AlignRight)
        return free;
    if (m_alignment == Qt::AlignHCenter)
        return free / 2;
    return 0;
}

void OvButtonGroup::resizeEvent(QResizeEvent* event)
{
    int x = startX();
    for (QWidget* button : m_buttons) {
        if (button->isHidden())
            continue;
        button->setGeometry(x, (height() - button->height()) / 2, button->width(), button->height());
        x += button->width() + m_spacing;
    }
    QWidget::resizeEvent(event);
}

void OvButtonGroup::onBtnClicked()
{
    if (!m_callback || !m_user || !sender())
        return;
    const int id = buttonIdOf(sender());
    if (id >= 0)
        m_callback(id, m_user);
}
