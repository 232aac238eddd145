#pragma once
// Stands for one render effect type in the media library, so that it can be
// dragged onto programs and the time line. It makes no core object and is
// ready as soon as it is made.
#include "media/OvEffectTypes.h"
#include "media/OvMediaItemBase.h"

class OvMediaGroup;

class OvEffectMediaItem : public OvMediaItemBase
{
    Q_OBJECT
public:
    // Makes the item for the effect type with a new GUID and, when a group
    // is given, appends it there without the node-added message.
    static OvEffectMediaItem *create(OvMediaGroup *group, E_RenderEffectType effectType,
                                     const QList<RenderEffectParam> &params);

    E_RenderEffectType effectType() const { return m_effectType; }
    QString effectName() const { return m_effectName; }
    QString effectSecondText() const { return m_effectSecondText; }
    QList<RenderEffectParam> params() const { return m_params; }

    IOrvaneRenderObject *createCoreMedia(int) override { return nullptr; }
    long openCore(IOrvaneRenderObject *) override { return 0; }
    bool deleteCoreMedia(IOrvaneRenderObject *) override { return true; }
    void updateFromPack(const OvDataPack &) override {}

private:
    OvEffectMediaItem(E_RenderEffectType effectType, const QString &effectName, const QString &secondText,
                      const QList<RenderEffectParam> &params);

    E_RenderEffectType m_effectType;
    QString m_effectName;
    QString m_effectSecondText;
    QList<RenderEffectParam> m_params;
};
