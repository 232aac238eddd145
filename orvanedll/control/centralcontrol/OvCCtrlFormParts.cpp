#include "control/centralcontrol/OvCCtrlFormParts.h"

#include "widgets/OvButtonStyle.h"
#include "widgets/OvToolButton.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>

namespace CentralControl {
namespace FormParts {

const QString addIcon = QStringLiteral(":/centralctrl/Resources/centerControl/icon_add.png");
const QString ipv4Pattern =
    QStringLiteral(R"(^((2[0-4]\d|25[0-5]|[01]?\d\d?)\.){3}(2[0-4]\d|25[0-5]|[01]?\d\d?)$)");
const QString groupBoxLook = QStringLiteral("QGroupBox{border:1px solid #666666; margin-top:10px;}"
                                            "QGroupBox::title{subcontrol-origin:margin; left:20px; padding:0 3px;}");

QPushButton *addButton(const QString &text, QWidget *parent, const char *name)
{
    auto *button = new QPushButton(QIcon(addIcon), text, parent);
    button->setObjectName(QLatin1String(name));
    // 72 wide, or wider where a translation needs it.
    button->setFixedHeight(22);
    button->setMinimumWidth(72);
    button->setAutoDefault(false);
    button->setDefault(false);
    return button;
}

OvUILIB::OvToolButton *radio(const QString &text, QWidget *parent, const char *name)
{
    auto *button = new OvUILIB::OvToolButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setText(text);
    button->setCheckable(true);
    button->setMinimumWidth(64);
    OvUILIB::setRadioStyle(button);
    return button;
}

QHBoxLayout *buttonRow(QPushButton *first, QPushButton *second)
{
    auto *row = new QHBoxLayout;
    row->addWidget(first);
    row->addWidget(second);
    row->addStretch();
    return row;
}

QLabel *label(const QString &text, QWidget *parent, const char *name)
{
    auto *made = new QLabel(text, parent);
    made->setObjectName(QLatin1String(name));
    return made;
}

QAction *viewAction(QMenu *menu, QWidget *view, const QString &text, const QKeySequence &keys)
{
    QAction *action = menu ? menu->addAction(text) : new QAction(text, view);
    action->setShortcut(keys);
    action->setShortcutContext(Qt::WidgetShortcut);
    view->addAction(action);
    return action;
}

} // namespace FormParts
} // namespace CentralControl
