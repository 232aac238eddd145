#pragma once
// One render effect drawn on a render rectangle: its type, its parameter
// list and the player-core effect instance that draws it. The effects
// subsystem makes the real ones through the OvRenderEffects seam; this base
// keeps the parameters and flags, so a rectangle works the same before the
// effects subsystem is installed (its effects simply have no instance).
#include "media/OvEffectTypes.h"

#include <QList>

struct IOrvaneEffectInstance;
class OvRenderRectBase;

class OvRenderEffectObj
{
public:
    OvRenderEffectObj(E_RenderEffectType type, const QList<RenderEffectParam> &defaults);
    virtual ~OvRenderEffectObj();
    OvRenderEffectObj(const OvRenderEffectObj &) = delete;
    OvRenderEffectObj &operator=(const OvRenderEffectObj &) = delete;

    E_RenderEffectType type() const { return m_type; }
    // Binds the effect to the rectangle that draws it; the effects
    // subsystem creates the core instance here.
    virtual void bindRenderRect(OvRenderRectBase *rect) { m_rect = rect; }
    OvRenderRectBase *renderRect() const { return m_rect; }
    // The core instance, or null when none was made.
    virtual IOrvaneEffectInstance *effCore() const { return nullptr; }

    QList<RenderEffectParam> getParams() const { return m_params; }
    // Stores the parameters; with push set they also go to the core instance.
    virtual void setParams(const QList<RenderEffectParam> &params, bool push);
    virtual void setEffectEnabled(bool on) { m_enabled = on; }
    bool isEffectEnabled() const { return m_enabled; }
    virtual void setEffectLineEdit(bool on) { m_lineEdit = on; }
    bool isEffectLineEdit() const { return m_lineEdit; }

private:
    E_RenderEffectType m_type;
    QList<RenderEffectParam> m_params;
    OvRenderRectBase *m_rect = nullptr;
    bool m_enabled = true;
    bool m_lineEdit = false;
};
