#include "control/external/OvTimecodeToolBoxButton.h"

#include "control/external/OvTimeCodeListSetDlgSeam.h"
#include "control/external/OvTimecodePrePlanOrderListDelegate.h"
#include "control/external/OvTimecodeSwitchStyle.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>

QString OvTimecodeToolBoxButton::menuStyleSheet()
{
    return QStringLiteral(
        "QMenu{background:#323232;border:1px solid #3f4455;}QMenu::item:selected{background:#4b5161;}");
}

OvTimecodeToolBoxButton::OvTimecodeToolBoxButton(int index, const QString &title, QWidget *parent)
    : QWidget(parent), m_index(index)
{
    setFixedHeight(ruleAbove + titleHeight + ruleBelow);
    setContextMenuPolicy(Qt::CustomContextMenu);
    // The bar's #1d1d1d ground comes with the tool box's one style sheet
    // and the switch's pictures with one shared style: a panel holds a bar
    // per sequence, and a sheet of its own is parsed for each widget apart.
    m_arrow = new QLabel(this);
    m_arrow->setAlignment(Qt::AlignCenter);
    m_arrow->setMinimumWidth(24);
    m_title = new QLabel(title, this);
    m_checkBox = new QCheckBox(this);
    OvTimecodeSwitchStyle::apply(m_checkBox);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, ruleAbove, 12, ruleBelow);
    layout->setSpacing(0);
    layout->addWidget(m_arrow, 0);
    layout->addWidget(m_title, 1);
    layout->addWidget(m_checkBox, 0);
    setExpanded(false);
    m_title->installEventFilter(this);
    m_arrow->installEventFilter(this);
    connect(m_checkBox, &QCheckBox::clicked, this, [this](bool checked) { emit checkBoxClicked(m_index, checked); });
    connect(this, &QWidget::customContextMenuRequested, this, &OvTimecodeToolBoxButton::showMenu);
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

void OvTimecodeToolBoxButton::setTitle(const QString &text) { m_title->setText(text); }

QString OvTimecodeToolBoxButton::title() const { return m_title->text(); }

void OvTimecodeToolBoxButton::setExpanded(bool expanded)
{
    if (expanded == m_expanded && m_arrow->pixmap())
        return;
    m_expanded = expanded;
    m_arrow->setPixmap(OvTimecodePrePlanOrderListDelegate::picture(
        expanded ? QStringLiteral("icon_expand.png") : QStringLiteral("icon_shrink.png")));
}

void OvTimecodeToolBoxButton::paintEvent(QPaintEvent *)
{
    // In place of a widget for each rule: a panel holds a bar per sequence.
    QPainter painter(this);
    const QColor rule(0x0b, 0x0b, 0x0b);
    painter.fillRect(0, 0, width(), ruleAbove, rule);
    painter.fillRect(0, height() - ruleBelow, width(), ruleBelow, rule);
}

bool OvTimecodeToolBoxButton::eventFilter(QObject *object, QEvent *event)
{
    if (object != m_title && object != m_arrow)
        return QWidget::eventFilter(object, event);
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::LeftButton) {
            if (event->type() == QEvent::MouseButtonPress) {
                m_pressPoint = mouse->globalPos();
                m_pressedLabel = object;
            } else if (m_pressedLabel == object && mouse->globalPos() == m_pressPoint) {
                m_pressedLabel = nullptr;
                emit buttonClicked(m_index);
            } else {
                m_pressedLabel = nullptr;
            }
        }
    }
    return false;
}
