#include "shell/OvToolBar.h"

#include "shell/OvShellHelpers.h"

#include "menus/OvMenuCommandTable.h"
#include "msgbus/OvMsgEngine.h"
#include "ovconfig/OvConfiger.h"

#include <QAction>
#include <QEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QToolButton>

namespace {

OvToolBar::Builder &installedBuilder()
{
    static OvToolBar::Builder builder;
    return builder;
}

QList<QPointer<OvToolBar>> &liveToolBars()
{
    static QList<QPointer<OvToolBar>> bars;
    return bars;
}

// The bar's own entry of a button's action: what shows or hides the button.
const char barEntryProperty[] = "ovBarEntry";
const QString customLabelKey = QStringLiteral("CustomLabelText");
const char readOnlyLabelStyle[] = "QLineEdit{background:transparent; border:0px;}";
const char editedLabelStyle[] = "QLineEdit{background:rgb(11,11,11); border:0px;}";

} // namespace

OvToolBar::OvToolBar(QWidget *parent) : QToolBar(parent)
{
    label = new QLineEdit(this);
    label->setObjectName(QStringLiteral("customLabel"));
    label->setReadOnly(true);
    label->setFocusPolicy(Qt::ClickFocus);
    label->setStyleSheet(QString::fromLatin1(readOnlyLabelStyle));
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The label keeps what the operator wrote last time.
    label->setText(OvConfiger::instance()->value(customLabelKey).toString());
    connect(label, &QLineEdit::editingFinished, this, &OvToolBar::commitCustomLabel);
    installEventFilter(this);
    label->installEventFilter(this);
    liveToolBars().append(this);
}

OvToolBar::~OvToolBar()
{
    if (OvMsgEngine *bus = OvMsgEngine::instance())
        for (int id : handlers.keys())
            bus->unsubscribe(this, id);
    liveToolBars().removeAll(this);
}

void OvToolBar::installBuilder(const Builder &builder)
{
    installedBuilder() = builder;
}

OvToolBar *OvToolBar::current()
{
    QList<QPointer<OvToolBar>> &bars = liveToolBars();
    bars.removeAll(nullptr);
    return bars.isEmpty() ? nullptr : bars.last().data();
}

void OvToolBar::initActions()
{
    if (!installedBuilder())
        return;
    installedBuilder()(this);
    // Each handler runs once, so the buttons start in the station's state.
    const QList<Handler> all = handlers.values();
    for (const Handler &handler : all) {
        if (handler)
            handler();
        if (afterFirstRun)
            afterFirstRun();
    }
    placeCustomLabel();
    label->raise();
}

void OvToolBar::setMessageHandler(int id, const Handler &handler)
{
    if (!handlers.contains(id))
        if (OvMsgEngine *bus = OvMsgEngine::instance())
            bus->subscribe(this, id);
    handlers.insert(id, handler);
}

void OvToolBar::setMenuAction(int id, QAction *action, MenuRun run)
{
    menuActions.insert(id, {action, run});
    // The table keeps the first entry of an id for the whole process: it
    // reaches whichever tool bar is the newest one.
    registerMenuCommand(id, [id] {
        if (OvToolBar *bar = OvToolBar::current())
            bar->runMenuAction(id);
    });
}

void OvToolBar::runMenuAction(int id)
{
    const auto entry = menuActions.value(id);
    QAction *action = entry.first.data();
    if (!action || !action->isEnabled())
        return;
    if (entry.second == MenuRun::Toggle)
        action->toggle();
    else
        action->trigger();
}

void OvToolBar::customEvent(QEvent *event)
{
    const auto handler = handlers.constFind(int(event->type()));
    if (handler == handlers.constEnd())
        return;
    event->accept();
    if (*handler)
        (*handler)();
}

bool OvToolBar::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == this && event->type() == QEvent::Resize)
        placeCustomLabel();
    if (watched == label && event->type() == QEvent::MouseButtonRelease) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if ((mouse->modifiers() & Qt::ControlModifier) && label->isReadOnly())
            editCustomLabel();
    }
    return false;
}

void OvToolBar::placeCustomLabel()
{
    label->setGeometry(width() - 260, 6, 250, height() - 12);
}

void OvToolBar::editCustomLabel()
{
    label->setStyleSheet(QString::fromLatin1(editedLabelStyle));
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    label->setReadOnly(false);
    label->setFocus();
}

void OvToolBar::commitCustomLabel()
{
    label->setReadOnly(true);
    label->setStyleSheet(QString::fromLatin1(readOnlyLabelStyle));
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    OvConfiger::instance()->setConfigValue(customLabelKey, label->text());
}

void setToolButtonVisible(QAction *action, bool visible)
{
    action->setVisible(visible);
    if (auto *entry = qobject_cast<QAction *>(action->property(barEntryProperty).value<QObject *>()))
        entry->setVisible(visible);
}

QToolButton *addActionToolButton(QToolBar *toolBar, const QString &picture, const QList<QAction *> &actions,
                                 const std::function<void(QAction *)> &handler)
{
    const QIcon icon = iconFromStrip(picture);
    for (QAction *action : actions) {
        action->setIcon(icon);
        action->setIconVisibleInMenu(false);
    }
    auto *button = new QToolButton(toolBar);
    button->setIcon(icon);
    QAction *added = toolBar->addWidget(button);
    added->setIcon(icon);
    for (QAction *action : actions)
        action->setProperty(barEntryProperty, QVariant::fromValue<QObject *>(added));
    if (!actions.isEmpty())
        button->setDefaultAction(actions.first());
    if (actions.size() > 1) {
        auto *menu = new QMenu(button);
        menu->addActions(actions);
        button->setMenu(menu);
        button->setPopupMode(QToolButton::InstantPopup);
    }
    QObject::connect(button, &QToolButton::triggered, button, [button, handler](QAction *action) {
        if (handler)
            handler(action);
        button->setDefaultAction(action);
    });
    return button;
}

QToolButton *addToggleToolButton(QToolBar *toolBar, const QString &offPicture, const QString &onPicture,
                                 QAction *action, const std::function<void(bool)> &handler)
{
    action->setIcon(iconFromStrip(offPicture));
    action->setCheckable(true);
    auto *button = new QToolButton(toolBar);
    button->setDefaultAction(action);
    QAction *added = toolBar->addWidget(button);
    action->setProperty(barEntryProperty, QVariant::fromValue<QObject *>(added));
    QObject::connect(
        action, &QAction::toggled, action,
        [action, handler, offPicture, onPicture](bool on) {
            if (handler)
                handler(on);
            action->setIcon(iconFromStrip(on ? onPicture : offPicture));
        },
        Qt::DirectConnection);
    return button;
}
