#include "media/OvEffectMediaItem.h"

#include "media/OvMediaNode.h"
#include "media/OvMediaTypeTable.h"
#include "stage/OvRenderEffectObj.h"

#include "safeobject/OvGuid.h"

OvEffectMediaItem *createEffectMediaItem(bool, const QString &, OvMediaNode *parent, E_RenderEffectType effectType,
                                         const QList<RenderEffectParam> &params)
{
    QString name, secondText;
    effectNames(effectType, name, secondText);
    auto *item = new OvEffectMediaItem(effectType, name, secondText, params);
    if (parent)
        parent->addChild(item, -1, false);
    return item;
}

OvEffectMediaItem::OvEffectMediaItem(E_RenderEffectType effectType, const QString &effectName,
                                     const QString &secondText, const QList<RenderEffectParam> &params)
    : OvMediaItemBase(MT_Effect, createGuid(), effectName)
    , m_effectType(effectType)
    , m_effectName(effectName)
    , m_effectSecondText(secondText)
    , m_params(params)
{
    setTypeId(OvMediaTypeTable::typeId(MT_Effect));
    setIconPath(OvMediaTypeTable::iconPath(MT_Effect));
    setTypeColor(QColor(218, 188, 77, 255));
}

OvDataPack OvEffectMediaItem::effectPack() const
{
    return OvRenderEffectObj::namedPack(m_effectType, m_effectSecondText, m_params);
}
