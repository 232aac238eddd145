#pragma once
// Stands for one render effect type in the media library, so that it can be
// dragged onto placed files: a drop adds the item's effect pack. It plays
// nothing, makes no core object and is ready as soon as it is made; nothing
// a drag or drop does changes it.
#include "media/OvEffectTypes.h"
#include "media/OvMediaItemBase.h"

#include "datapack/OvDataPack.h"

class OvMediaNode;
class OvEffectMediaItem;

// Makes the item for the effect type, with the display and core names of
// the type's table row (both empty for a type the table lacks) and a new
// GUID; appends it as the parent's last child, without the node-added
// message, when a parent is given. The flag and the text are the media
// manager's and are not used.
OvEffectMediaItem *createEffectMediaItem(bool flag, const QString &text, OvMediaNode *parent,
                                         E_RenderEffectType effectType, const QList<RenderEffectParam> &params);

class OvEffectMediaItem : public OvMediaItemBase
{
    Q_OBJECT
public:
    E_RenderEffectType effectType() const { return m_effectType; }
    QString effectName() const { return m_effectName; }
    QString effectSecondText() const { return m_effectSecondText; }
    QList<RenderEffectParam> params() const { return m_params; }
    // A new effect pack of the item: "name" (the core effect name), "type",
    // "enable" true whatever the effect is elsewhere, then its parameters in
    // list order.
    OvDataPack effectPack() const;
    QString shownName() const override { return shownEffectName(name()); }

    IOrvaneRenderObject *createCoreMedia(int) override { return nullptr; }
    long openCore(IOrvaneRenderObject *) override { return 0; }
    bool deleteCoreMedia(IOrvaneRenderObject *) override { return true; }
    void updateFromPack(const OvDataPack &) override {}

private:
    friend OvEffectMediaItem *createEffectMediaItem(bool, const QString &, OvMediaNode *, E_RenderEffectType,
                                                    const QList<RenderEffectParam> &);
    OvEffectMediaItem(E_RenderEffectType effectType, const QString &effectName, const QString &secondText,
                      const QList<RenderEffectParam> &params);

    E_RenderEffectType m_effectType;
    QString m_effectName;
    QString m_effectSecondText;
    QList<RenderEffectParam> m_params;
};
