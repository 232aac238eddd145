#include "engine/SwitchEffectContext.h"

#include "engine/CEffectInstance.h"
#include "engine/CRenderItem.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <mutex>
#include <random>
#include <string>

uint32_t SwitchEffectSteadyMilliseconds()
{
    using namespace std::chrono;
    return static_cast<uint32_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

bool IEffectContext::finished() const
{
    return std::fabs(progress() - 1.0f) < std::numeric_limits<double>::epsilon();
}

EffectContext::EffectContext(const SwitchEffectHost& host, int32_t duration, IOrvaneEffectInstance* instance)
    : m_instance(instance)
    , m_clock(host.clock ? host.clock : SwitchEffectClock(SwitchEffectSteadyMilliseconds))
    , m_duration(duration)
{
    if (m_instance)
        m_instance->AddRef();
}

EffectContext::~EffectContext()
{
    if (m_instance)
        m_instance->Release();
}

void EffectContext::tick()
{
    if (m_ticked)
        return;
    const uint32_t now = m_clock();
    if (!m_started) {
        m_startTime = now;
        m_started = true;
    }
    // A zero-length effect is over at once rather than showing 0/0.
    if (m_duration <= 0) {
        m_progress = 1.0f;
    } else {
        const uint32_t duration = static_cast<uint32_t>(m_duration);
        const uint32_t elapsed = std::min(now - m_startTime, duration);
        m_progress = static_cast<float>(elapsed) / static_cast<float>(duration);
    }
    m_ticked = 1;
}

void EffectContext::apply(CRenderItem* item, float*)
{
    if (!item || !m_instance)
        return;
    item->AddEffect(m_instance);
    item->SetEffectEnabled(m_instance, 1);
    m_instance->SetParam(L"progress", EFFECT_PARAM_FLOAT, std::to_wstring(m_progress).c_str());
    static_cast<CEffectInstance*>(m_instance)->Update();
    item->Update();
}

void EffectContext::remove(CRenderItem* item)
{
    if (!item || !m_instance)
        return;
    item->RemoveEffect(m_instance);
    item->SetEffectEnabled(m_instance, 0);
    item->Update();
}

FadeEffectContext::FadeEffectContext(const SwitchEffectHost& host, int32_t duration, bool effectIn)
    : EffectContext(host, duration, nullptr)
    , m_effectIn(effectIn ? 1 : 0)
{
}

void FadeEffectContext::apply(CRenderItem*, float* alpha)
{
    if (!alpha)
        return;
    *alpha = m_effectIn ? progress() : std::max(0.0f, 1.0f - progress());
}

namespace {

struct RandomChoice {
    const wchar_t* name;
    enum Extra { None, EffectType, LineWay } extra;
};

// Index 0 is the fade.
const RandomChoice kRandomChoices[] = {
    {nullptr, RandomChoice::None},          {L"Cross", RandomChoice::None},
    {L"Blinds", RandomChoice::EffectType},  {L"Circular", RandomChoice::None},
    {L"Close", RandomChoice::EffectType},   {L"Wheel", RandomChoice::None},
    {L"Linear", RandomChoice::LineWay},     {L"Chessboard", RandomChoice::None},
    {L"Sector", RandomChoice::None},
};

// One generator for every play list, so a run shows a repeatable sequence.
struct SharedDraw {
    std::mutex lock;
    std::mt19937 generator;
    std::uniform_int_distribution<int> draw{0, 8};

    int next()
    {
        std::lock_guard<std::mutex> hold(lock);
        return draw(generator);
    }
};

SharedDraw& sharedDraw()
{
    // Never destroyed: the render thread draws with it while the process exits.
    static SharedDraw& shared = *new SharedDraw;
    return shared;
}

void setExtraParameter(IOrvaneEffectInstance* instance, RandomChoice::Extra extra, int draw)
{
    if (extra == RandomChoice::EffectType)
        instance->SetParam(L"effectType", EFFECT_PARAM_INT, draw % 2 == 0 ? L"1" : L"2");
    else if (extra == RandomChoice::LineWay)
        instance->SetParam(L"lineWay", EFFECT_PARAM_INT, std::to_wstring(draw % 4 + 1).c_str());
}

}  // namespace

void RandomEffectContext::ResetGeneratorForTest()
{
    SharedDraw& shared = sharedDraw();
    std::lock_guard<std::mutex> hold(shared.lock);
    shared.generator.seed(std::mt19937::default_seed);
    shared.draw.reset();
}

RandomEffectContext::RandomEffectContext(const SwitchEffectHost& host, int32_t duration, bool effectIn)
{
    const RandomChoice& choice = kRandomChoices[sharedDraw().next()];
    if (choice.name) {
        auto* instance = new CEffectInstance(choice.name, host.renderer);
        if (choice.extra != RandomChoice::None)
            setExtraParameter(instance, choice.extra, sharedDraw().next());
        instance->SetParam(L"effectIn", EFFECT_PARAM_BOOL, effectIn ? L"true" : L"false");
        m_inner = std::make_unique<EffectContext>(host, duration, instance);
        instance->Release();
        return;
    }
    m_inner = std::make_unique<FadeEffectContext>(host, duration, effectIn);
}

std::unique_ptr<IEffectContext> makeEffectContext(const SwitchEffectHost& host, const SwitchEffect& effect,
                                                  bool effectIn)
{
    if (effect.instance)
        return std::make_unique<EffectContext>(host, effect.duration, effect.instance);
    if (effect.random)
        return std::make_unique<RandomEffectContext>(host, effect.duration, effectIn);
    return std::make_unique<FadeEffectContext>(host, effect.duration, effectIn);
}
