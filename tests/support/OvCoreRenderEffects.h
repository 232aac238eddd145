#pragma once
// The effects subsystem is not in this build: this seam gives each render
// effect an effect instance of the real player core, so that the
// rectangles' effect operations (add, enable, parameters) reach the core's
// render items. Installed while it lives.
#include "stage/OvRenderEffectObj.h"
#include "stage/OvRenderEffects.h"

#include "interfaces/IOrvaneEffectInstance.h"
#include "interfaces/IVideoPlayerCOM.h"

#include <QString>

#include <string>

namespace OvTest {

class CoreEffectObj : public OvRenderEffectObj
{
public:
    CoreEffectObj(IVideoPlayerCOM *player, E_RenderEffectType type) : OvRenderEffectObj(type, {}), m_player(player)
    {
        const std::wstring name = QStringLiteral("effect%1").arg(type).toStdWString();
        if (FAILED(player->CreateEffectInstance(name.c_str(), &m_instance)))
            m_instance = nullptr;
    }
    ~CoreEffectObj() override
    {
        if (m_instance) {
            m_player->RemoveEffectInstance(m_instance);
            m_instance->Release();
        }
    }
    IOrvaneEffectInstance *effCore() const override { return m_instance; }

private:
    IVideoPlayerCOM *m_player;
    IOrvaneEffectInstance *m_instance = nullptr;
};

class CoreRenderEffects : public OvRenderEffects
{
public:
    explicit CoreRenderEffects(IVideoPlayerCOM *player) : m_player(player) { install(this); }
    ~CoreRenderEffects() override { install(nullptr); }
    OvRenderEffectObj *create(E_RenderEffectType type) override { return new CoreEffectObj(m_player, type); }

private:
    IVideoPlayerCOM *m_player;
};

} // namespace OvTest
