#include "ui/medialibrary/OvMediaDisplayWidget.h"

#include "ui/medialibrary/OvMediaContainerBase.h"

#include "commands/GlobalCtrlIds.h"
#include "commands/OvUserCallerImpl.h"
#include "ui/plan/OvUpdatePrePlanWidget.h"
#include "library/OvPrePlanMediaItem.h"
#include "media/E_MediaType.h"
#include "media/OvMediaGroup.h"
#include "media/OvMediaItemBase.h"
#include "programs/OvSwitchDetector.h"

#include "msgbus/OvDataEvent.h"
#include "msgbus/OvMsgEngine.h"
#include "ovconfig/OvConfiger.h"
#include "widgets/OvWidgetReaper.h"

#include <QContextMenuEvent>

OvMediaDisplayWidget::OvMediaDisplayWidget(OvMediaContainerBase *container) : QFrame(container), m_container(container)
{
}

OvMediaDisplayWidget::OvMediaDisplayWidget(OvMediaContainerBase *container, QWidget *parent)
    : QFrame(parent), m_container(container)
{
}

OvMediaDisplayWidget::~OvMediaDisplayWidget() = default;

OvMediaItemBase *OvMediaDisplayWidget::mediaItem() const
{
    return dynamic_cast<OvMediaItemBase *>(m_node.data());
}

OvMediaGroup *OvMediaDisplayWidget::mediaGroup() const
{
    return dynamic_cast<OvMediaGroup *>(m_node.data());
}

bool OvMediaDisplayWidget::setNode(OvMediaNode *node)
{
    m_node = node;
    OvMsgEngine *bus = OvMsgEngine::instance();
    if (OvMediaItemBase *item = mediaItem()) {
        bus->subscribe(this, ItemChanged, item);
        bus->subscribe(this, PictureSizeChanged, item);
        if (auto *prePlan = dynamic_cast<OvPrePlanMediaItem *>(item)) {
            connect(prePlan, &OvPrePlanMediaItem::shortCutChangedSignal, this, &OvMediaDisplayWidget::onShortCutChanged);
            connect(prePlan, &OvPrePlanMediaItem::kvShortCutChangedSignal, this,
                    &OvMediaDisplayWidget::onKvShortCutChanged);
            onPrePlanBound();
        }
        connect(item, SIGNAL(thumbnailChangedSignal()), this, SLOT(onItemThumbChanged()), Qt::QueuedConnection);
        connect(item, SIGNAL(initStateChangedSignal()), this, SLOT(onMediaStateChanged()));
        connect(item, SIGNAL(sourceStateChangedSignal()), this, SLOT(onMediaStateChanged()));
        onItemThumbChanged();
    } else if (mediaGroup()) {
        bus->subscribe(this, GroupRenamed);
    }
    return true;
}

void OvMediaDisplayWidget::releaseNode()
{
    OvMsgEngine *bus = OvMsgEngine::instance();
    if (OvMediaItemBase *item = mediaItem()) {
        bus->unsubscribeSender(this, ItemChanged, item);
        bus->unsubscribeSender(this, PictureSizeChanged, item);
        item->disconnect(this);
    } else if (mediaGroup()) {
        bus->unsubscribe(this, GroupRenamed);
    }
    m_node = nullptr;
    m_displayFlag = 0;
    m_shortCutText.clear();
}

void OvMediaDisplayWidget::detachForReaping()
{
    releaseNode();
    OvMsgEngine::instance()->removeReceiver(this);
    m_container = nullptr;
}

void OvMediaDisplayWidget::reapLater(const QList<OvMediaDisplayWidget *> &widgets)
{
    QList<QWidget *> handed;
    handed.reserve(widgets.size());
    for (OvMediaDisplayWidget *widget : widgets) {
        if (!widget)
            continue;
        widget->detachForReaping();
        handed.append(widget);
    }
    OvUILIB::OvWidgetReaper::instance()->reap(handed);
}

void OvMediaDisplayWidget::reapLater(const QList<std::shared_ptr<OvMediaDisplayWidget>> &widgets)
{
    QList<std::shared_ptr<QWidget>> handed;
    handed.reserve(widgets.size());
    for (const std::shared_ptr<OvMediaDisplayWidget> &widget : widgets) {
        if (!widget)
            continue;
        widget->detachForReaping();
        handed.append(widget);
    }
    OvUILIB::OvWidgetReaper::instance()->reap(handed);
}

void OvMediaDisplayWidget::onShortCutChanged(const QString &text)
{
    m_shortCutText = text;
    showShortCut(QString(text));
}

void OvMediaDisplayWidget::customEvent(QEvent *event)
{
    event->accept();
    const auto *message = dynamic_cast<OvDataEvent *>(event);
    if (!message || !m_node || message->data() != static_cast<void *>(m_node.data()))
        return;
    switch (int(event->type())) {
    case ItemChanged:
        refreshName();
        break;
    case GroupRenamed:
        refreshGroupName();
        break;
    case PictureSizeChanged:
        refreshState();
        if (OvMediaItemBase *item = mediaItem(); item && item->mediaType() == MT_Browser)
            item->renameProgramFileUsers(item->path());
        break;
    default:
        break;
    }
}

void OvMediaDisplayWidget::invokePrePlan(bool play)
{
    const bool real = OvConfiger::instance()->getConfigBool(QStringLiteral("RealMode"));
    const QString stage = real ? CmdImpl::GlobalCtrl::RealStageGuid : CmdImpl::GlobalCtrl::PreeditStageGuid;
    if (m_node)
        OvUserCallerImpl::instance()->openPreplan(m_node->safeId(), stage, play ? 1 : 0, 0);
    auto *prePlan = dynamic_cast<OvPrePlanMediaItem *>(m_node.data());
    // Delivered at once: the bus posts no borrowed pointer.
    OvMsgEngine::instance()->sendPointer(CurrentPrePlan, static_cast<void *>(prePlan), false);
}

void OvMediaDisplayWidget::updatePrePlan(int mode)
{
    auto *prePlan = dynamic_cast<OvPrePlanMediaItem *>(m_node.data());
    const OvSwitchDetector *switches = Instance<OvSwitchDetector>::existing();
    if (!prePlan || (switches && !switches->isIdle()))
        return;
    OvUpdatePrePlanWidget page;
    askUpdatePrePlan(&page, prePlan, mode);
}
