#include "timeline/OvTimeLineControl.h"

#include "timeline/OvTimeLineLayer.h"

#include "commands/ControlChangeLayer.h"
#include "programs/OvControlItem.h"

#include "command/OvCommandManager.h"

#include <QHash>

// Q_INIT_RESOURCE must be used outside any namespace.
static void initControlPictures()
{
    Q_INIT_RESOURCE(timeline_control_pictures);
}

OvTimeLineControl::OvTimeLineControl(OvControlItem *control, OvTimeLineLayer *layer)
    : QObject(), m_control(control), m_layer(layer)
{
}

QString OvTimeLineControl::name() const { return m_control->name(); }

qint64 OvTimeLineControl::offsetTime() const { return m_control->offsetTime(); }

QIcon OvTimeLineControl::icon() const { return iconOfKind(m_control->type()); }

QIcon OvTimeLineControl::iconOfKind(int kind)
{
    static QHash<int, QIcon> icons;
    static const bool ready = (initControlPictures(), true);
    Q_UNUSED(ready)
    const auto found = icons.constFind(kind);
    if (found != icons.constEnd())
        return *found;
    static const QHash<int, QString> pictures = {
        {0, QStringLiteral("icon_zhilin_tiaozhuan.png")}, {1, QStringLiteral("icon_zhilin_zanting.png")},
        {2, QStringLiteral("icon_zhilin_stop.png")},      {3, QStringLiteral("icon_zhilin_bofang.png")},
        {4, QStringLiteral("icon_zhilin_yuantiaozhuan.png")}};
    const QString picture = pictures.value(kind);
    QIcon icon = picture.isEmpty() ? QIcon() : QIcon(QStringLiteral(":/timeline/Resources/timeline/") + picture);
    icons.insert(kind, icon);
    return icon;
}

void OvTimeLineControl::moveToLayer(OvTimeLineLayer *layer)
{
    if (layer && layer->layer() && layer != m_layer)
        OvCMD::executeCommand(std::make_shared<CmdImpl::Control::ChangeLayer>(m_control, layer->layer()));
}

// A drag moves the instruction step by step here only; its end tells the
// peers once.
void OvTimeLineControl::setOffsetTime(int time)
{
    m_control->holdChanges();
    m_control->setOffsetTime(time);
}

void OvTimeLineControl::commitOffsetTime()
{
    if (m_control->isHeld())
        m_control->releaseChanges();
}

OvDataPack OvTimeLineControl::toPack() const { return m_control->toPack(); }
