#pragma once
// The draw description of one render effect pass: the effect's parameters in
// map order from key 40, then the output size, the clock and the cover picture.
#include "interfaces/RenderTypes.h"

#include <cstdint>
#include <string>

class CEffectInstance;

namespace EffectDrawRequest {
// An unknown parameter type is logged once per instance and sent without a type.
DrawRequest build(CEffectInstance* effect, int32_t width, int32_t height, uint32_t clock);
// The millisecond timer masked to 31 bits, as effects see it.
uint32_t effectClock();
// How many times effectClock has been read in this process: a composition
// that read it drew something that moves with time.
uint64_t effectClockReads();
// "%f" in the C locale, whatever locale the process runs in.
std::string cLocaleFloat(double value);
std::string toLocal8(const std::wstring& text);
}
