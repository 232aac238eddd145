#include "playback/ChannelMapText.h"

std::wstring ChannelMapText::Compose(
    const float (&weights)[AudioInputBinding::kMaxChannels][AudioInputBinding::kMaxChannels])
{
    // The key is padded to 15 characters and followed by " = ", so the digits
    // of every line stand under those of the first.
    static const std::wstring kFirstLead = L"AMapRelation    = ";
    const std::wstring otherLead(kFirstLead.size(), L' ');
    std::wstring text;
    for (int input = 0; input < kShownChannels; ++input) {
        if (input > 0)
            text += L"\r\n";
        text += input == 0 ? kFirstLead : otherLead;
        for (int output = 0; output < kShownChannels; ++output)
            text += static_cast<int>(weights[output][input]) == 1 ? L'1' : L'0';
    }
    return text;
}
