#pragma once
// The "AMapRelation" lines of a file's statistics: for input channels 0 to 7,
// which of output channels 0 to 7 they reach at full weight.
#include "playback/AudioInputBinding.h"

#include <string>

class ChannelMapText {
public:
    static constexpr int kShownChannels = 8;

    // weights at [output][input], as a binding keeps them.
    static std::wstring Compose(const float (&weights)[AudioInputBinding::kMaxChannels][AudioInputBinding::kMaxChannels]);
};
