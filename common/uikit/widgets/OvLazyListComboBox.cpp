#include "widgets/OvLazyListComboBox.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QtMath>

namespace OvUILIB {

OvLazyListComboBox::OvLazyListComboBox(QWidget *parent) : QComboBox(parent) {}

void OvLazyListComboBox::setMinimumContentsWidth(int characters)
{
    // Under the default policy this only stores the length: no list is made.
    setMinimumContentsLength(characters);
    if (m_policyHandedOver) {
        setSizeAdjustPolicy(AdjustToMinimumContentsLengthWithIcon);
        return;
    }
    m_deferredPolicy = true;
    updateGeometry();
}

// What Qt measures under AdjustToMinimumContentsLengthWithIcon, for the
// size hint and the minimum size hint alike: the given number of 'X' plus
// room for an icon, as high as the text or the icon, wrapped by the style.
QSize OvLazyListComboBox::measured() const
{
    const QFontMetrics &metrics = fontMetrics();
    const QSize icon = iconSize();
    QSize hint(-1, -1);
    if (minimumContentsLength() > 0)
        hint.setWidth(minimumContentsLength() * metrics.horizontalAdvance(QLatin1Char('X')) + icon.width() + 4);
    hint.setHeight(qMax(qMax(qCeil(QFontMetricsF(metrics).height()), 14) + 2, icon.height() + 2));
    QStyleOptionComboBox option;
    initStyleOption(&option);
    hint = style()->sizeFromContents(QStyle::CT_ComboBox, &option, hint, this);
    return hint.expandedTo(QApplication::globalStrut());
}

QSize OvLazyListComboBox::sizeHint() const
{
    return isPolicyDeferred() ? measured() : QComboBox::sizeHint();
}

QSize OvLazyListComboBox::minimumSizeHint() const
{
    return isPolicyDeferred() ? measured() : QComboBox::minimumSizeHint();
}

void OvLazyListComboBox::handOverPolicy()
{
    if (!isPolicyDeferred())
        return;
    m_policyHandedOver = true;
    setSizeAdjustPolicy(AdjustToMinimumContentsLengthWithIcon);
    if (m_fontChanged) {
        QEvent change(QEvent::FontChange);
        QComboBox::changeEvent(&change);
    }
}

void OvLazyListComboBox::showPopup()
{
    handOverPolicy();
    QComboBox::showPopup();
}

// Qt's first show measures a box of the default policy again and asks its
// layout for another pass; the measure stands for the deferred policy here,
// and does not change with the show.
void OvLazyListComboBox::showEvent(QShowEvent *event)
{
    if (isPolicyDeferred()) {
        QWidget::showEvent(event);
        return;
    }
    QComboBox::showEvent(event);
}

// Qt gives a new font to the list at once, making it; the list takes it
// when it is made.
void OvLazyListComboBox::changeEvent(QEvent *event)
{
    if (isPolicyDeferred() && event->type() == QEvent::FontChange) {
        m_fontChanged = true;
        QWidget::changeEvent(event);
        updateGeometry();
        return;
    }
    QComboBox::changeEvent(event);
}

} // namespace OvUILIB
