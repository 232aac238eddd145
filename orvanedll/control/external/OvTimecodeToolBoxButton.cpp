#include "control/external/OvTimecodeToolBoxButton.h"

#include "control/external/OvTimeCodeListSetDlgSeam.h"
#include "control/external/OvTimecodePrePlanOrderListDelegate.h"

#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>

namespace {
// The switch and the free space after it, as a check box without text
// took them.
constexpr int switchPlace = OvTimecodeToolBoxButton::switchWidth + 5;
const QColor ruleColour(0x0b, 0x0b, 0x0b);
const QColor groundColour(0x1d, 0x1d, 0x1d);
} // namespace

QString OvTimecodeToolBoxButton::menuStyleSheet()
{
    return QStringLiteral(
        "QMenu{background:#323232;border:1px solid #3f4455;}QMenu::item:selected{background:#4b5161;}");
}

OvTimecodeToolBoxButton::OvTimecodeToolBoxButton(int index, const QString &title, QWidget *parent)
    : QWidget(parent), m_index(index), m_title(title)
{
    setFixedHeight(ruleAbove + titleHeight + ruleBelow);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setFocusPolicy(Qt::TabFocus);
    setContextMenuPolicy(Qt::CustomContextMenu);
    // What assistive tools read of the bar, its labels gone.
    setAccessibleName(title);
    connect(this, &QWidget::customContextMenuRequested, this, &OvTimecodeToolBoxButton::showMenu);
}

QSize OvTimecodeToolBoxButton::sizeHint() const
{
    return {arrowWidth + fontMetrics().horizontalAdvance(m_title) + switchPlace + rightMargin,
            ruleAbove + titleHeight + ruleBelow};
}

// Made on the first right click: a panel of many sequences is built at
// once, and few of its menus are ever opened.
QMenu *OvTimecodeToolBoxButton::menu()
{
    if (m_menu)
        return m_menu;
    m_menu = new QMenu(this);
    m_menu->setStyleSheet(menuStyleSheet());
    m_menu->setToolTipsVisible(true);
    QAction *edit = m_menu->addAction(tr("编辑序列..."));
    QAction *remove = m_menu->addAction(tr("删除序列"));
    m_menu->addSeparator();
    QAction *add = m_menu->addAction(tr("新建序列..."));
    connect(edit, &QAction::triggered, this, [this] { emit editItemAction(m_index); });
    connect(remove, &QAction::triggered, this, [this] { emit deleteItemAction(m_index); });
    connect(add, &QAction::triggered, this, [this] { emit addItemAction(m_index); });
    connect(m_menu, &QMenu::aboutToShow, this, [edit, add] {
        OvTimeCodeListSetDlgSeam::enableEntry(edit);
        OvTimeCodeListSetDlgSeam::enableEntry(add);
    });
    return m_menu;
}

void OvTimecodeToolBoxButton::showMenu(const QPoint &at)
{
    menu()->popup(mapToGlobal(at));
}

void OvTimecodeToolBoxButton::setTitle(const QString &text)
{
    if (text == m_title)
        return;
    m_title = text;
    setAccessibleName(text);
    updateGeometry();
    update();
}

void OvTimecodeToolBoxButton::setExpanded(bool expanded)
{
    if (expanded == m_expanded)
        return;
    m_expanded = expanded;
    update(partRect(Arrow));
}

void OvTimecodeToolBoxButton::setChecked(bool checked)
{
    if (checked == m_checked)
        return;
    m_checked = checked;
    update(partRect(Switch));
}

void OvTimecodeToolBoxButton::clickSwitch()
{
    setChecked(!m_checked);
    emit checkBoxClicked(m_index, m_checked);
}

QRect OvTimecodeToolBoxButton::partRect(Part part) const
{
    const int switchLeft = std::max(arrowWidth, width() - rightMargin - switchPlace);
    switch (part) {
    case Arrow: return {0, ruleAbove, arrowWidth, titleHeight};
    case Title: return {arrowWidth, ruleAbove, switchLeft - arrowWidth, titleHeight};
    case Switch: return {switchLeft, ruleAbove + (titleHeight - switchHeight) / 2, switchWidth, switchHeight};
    case NoPart: break;
    }
    return {};
}

OvTimecodeToolBoxButton::Part OvTimecodeToolBoxButton::partAt(const QPoint &at) const
{
    for (Part part : {Arrow, Title, Switch}) {
        if (partRect(part).contains(at))
            return part;
    }
    return NoPart;
}

void OvTimecodeToolBoxButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(0, 0, width(), ruleAbove, ruleColour);
    painter.fillRect(0, height() - ruleBelow, width(), ruleBelow, ruleColour);
    painter.fillRect(0, ruleAbove, width() - rightMargin, titleHeight, groundColour);
    painter.fillRect(width() - rightMargin, ruleAbove, rightMargin, titleHeight, ruleColour);
    const QPixmap arrow = OvTimecodePrePlanOrderListDelegate::picture(m_expanded ? QStringLiteral("icon_expand.png")
                                                                                 : QStringLiteral("icon_shrink.png"));
    style()->drawItemPixmap(&painter, partRect(Arrow), Qt::AlignCenter, arrow);
    style()->drawItemText(&painter, partRect(Title), Qt::AlignLeft | Qt::AlignVCenter, palette(), isEnabled(), m_title,
                          QPalette::WindowText);
    const QRect switchRect = partRect(Switch);
    const QPixmap picture = OvTimecodePrePlanOrderListDelegate::picture(m_checked ? QStringLiteral("icon_openxu.png")
                                                                                  : QStringLiteral("icon_closexu.png"));
    painter.drawPixmap(switchRect.topLeft(),
                       picture.scaled(switchRect.size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = switchRect.adjusted(-2, -2, 2, 2);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
    }
}

void OvTimecodeToolBoxButton::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    m_pressedPart = partAt(event->pos());
    m_pressPoint = event->globalPos();
}

// The arrow and the title ask to unfold only for a release at the press's
// point (a drag is no click); the switch turns over for any release on it,
// as a check box does.
void OvTimecodeToolBoxButton::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    const Part pressed = std::exchange(m_pressedPart, NoPart);
    if (pressed == NoPart || partAt(event->pos()) != pressed)
        return;
    if (pressed == Switch)
        clickSwitch();
    else if (event->globalPos() == m_pressPoint)
        emit buttonClicked(m_index);
}

void OvTimecodeToolBoxButton::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Space && !event->isAutoRepeat()) {
        clickSwitch();
        return;
    }
    QWidget::keyPressEvent(event);
}
