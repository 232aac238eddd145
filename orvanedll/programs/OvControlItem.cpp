#include "programs/OvControlItem.h"

#include "programs/OvProgramManager.h"

#include "programs/OvProgramItem.h"
#include "programs/OvProgramLayerItem.h"

#include "safeobject/OvGuid.h"

#include <QtGlobal>

OvControlItem::OvControlItem(const OvDataPack &pack)
    : m_pack(pack)
    , m_guid(pack.valueText(QStringLiteral("guid")))
    , m_name(pack.valueText(QStringLiteral("name")))
    , m_offsetTime(qMax<qint64>(pack.value(QStringLiteral("offsettime")).toLongLong(), 0))
{
    if (m_guid.isEmpty())
        m_guid = createGuid();
    setSafeId(m_guid);
}

OvControlItem::~OvControlItem()
{
    // A selected label that goes is no longer selected.
    if (OvProgramManager *manager = OvProgramManager::existing())
        manager->controlGone(this);
    OvSafeObject::invalidate(this);
    if (!m_layer)
        return;
    if (OvProgramItem *program = m_layer->program())
        program->removeLabel(this);
    m_layer->removeControlItem(this);
}

void OvControlItem::attachToLayer(OvProgramLayerItem *layer)
{
    if (!layer || layer == m_layer)
        return;
    if (m_layer) {
        if (OvProgramItem *program = m_layer->program())
            program->removeLabel(this);
        m_layer->removeControlItem(this);
    }
    m_layer = layer;
    layer->addControlItem(this);
    if (OvProgramItem *program = layer->program())
        program->appendLabel(this);
}
