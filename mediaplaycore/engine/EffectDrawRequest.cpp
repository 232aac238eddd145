#include "engine/EffectDrawRequest.h"

#include "engine/CEffectInstance.h"
#include "engine/PlayerCoreLog.h"

#include <QString>

#include <atomic>
#include <chrono>
#include <cstdio>

namespace {
const char* effectTypeText(int32_t type)
{
    switch (type) {
    case 0: return "FLOAT";
    case 1: return "BOOL";
    case 2: return "INT";
    case 3: return "TEXTURE";
    case 5: return "FLOAT4";
    default: return nullptr;
    }
}
}

namespace EffectDrawRequest {

std::string toLocal8(const std::wstring& text)
{
    return QString::fromStdWString(text).toLocal8Bit().toStdString();
}

std::string cLocaleFloat(double value)
{
    char text[64];
    std::snprintf(text, sizeof text, "%f", value);
    for (char* c = text; *c; ++c)
        if (*c == ',')
            *c = '.';
    return text;
}

namespace {
std::atomic<uint64_t> s_effectClockReads{0};
}

uint64_t effectClockReads()
{
    return s_effectClockReads.load(std::memory_order_relaxed);
}

uint32_t effectClock()
{
    s_effectClockReads.fetch_add(1, std::memory_order_relaxed);
    return static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                     std::chrono::steady_clock::now().time_since_epoch())
                                     .count())
        & 0x7fffffffu;
}

DrawRequest build(CEffectInstance* effect, int32_t width, int32_t height, uint32_t clock)
{
    const EFFECT_PARAM_SET& set = effect->Committed();
    DrawRequest request;
    request.effect = toLocal8(set.name);
    request.technique = "main";
    int key = 40;
    for (const auto& param : set.params) {
        const char* type = effectTypeText(param.second.type);
        if (!type) {
            // Reported once per instance; the parameter keeps its key without a type.
            if (!effect->UnhandledTypeReported()) {
                PlayerCoreLog::errorLog("没有处理的特效参数: %s (type %d)", toLocal8(param.first).c_str(),
                                        param.second.type);
                effect->SetUnhandledTypeReported();
            }
            type = "";
        }
        request.params[key++] = {toLocal8(param.first), type, toLocal8(param.second.value)};
    }
    request.params[key++] = {"g_Long", "FLOAT", cLocaleFloat(width)};
    request.params[key++] = {"g_Wide", "FLOAT", cLocaleFloat(height)};
    request.params[key++] = {"clock", "INT", std::to_string(clock)};
    if (effect->CoverTexture())
        request.params[key] = {"coverImage", "TEXTURE", std::to_string(effect->CoverTexture())};
    return request;
}

}
