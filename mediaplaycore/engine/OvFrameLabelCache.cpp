#include "engine/OvFrameLabelCache.h"

#include "engine/OvPointRectMath.h"

#include <functional>

bool OvFrameLabelCache::Key::operator==(const Key& other) const
{
    return font == other.font && textColor == other.textColor && backColor == other.backColor
        && width == other.width && height == other.height && text == other.text;
}

size_t OvFrameLabelCache::KeyHash::operator()(const Key& key) const
{
    size_t h = std::hash<std::wstring_view>()(key.text);
    for (uint64_t part : {uint64_t(key.font), uint64_t(key.textColor) << 32 | key.backColor,
                          uint64_t(uint32_t(key.width)) << 32 | uint32_t(key.height)})
        h ^= std::hash<uint64_t>()(part) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    return h;
}

RenderObjectId OvFrameLabelCache::picture(IVideoRender* renderer, const Key& key)
{
    auto found = m_entries.find(key);
    if (found != m_entries.end()) {
        found->second.lastUse = m_composition;
        return found->second.texture;
    }
    RenderObjectId texture = 0;
    if (!renderer->CreateTexture(key.width, key.height, 1, 1, &texture) || !texture)
        return 0;
    if (!write(renderer, key, texture)) {
        renderer->ReleaseTexture(texture);
        return 0;
    }
    auto text = std::make_unique<const std::wstring>(key.text);
    Key kept = key;
    kept.text = *text;
    m_entries.emplace(kept, Entry{texture, m_composition, std::move(text)});
    return texture;
}

// The label's box filled with its back colour and its text written centred
// into it, as one label texture; the current target and viewport are kept.
bool OvFrameLabelCache::write(IVideoRender* renderer, const Key& key, RenderObjectId texture)
{
    int32_t previousKind = 0;
    RenderObjectId previousTarget = 0;
    RenderViewport previousViewport{};
    renderer->GetRenderTarget(&previousKind, &previousTarget);
    renderer->GetViewport(&previousViewport);
    bool written = renderer->SetRenderTarget(RENDER_TARGET_TEXTURE, texture);
    if (written) {
        const FillRect box{0, 0, key.width, key.height};
        renderer->FillRects(&box, 1, key.backColor);
        TextPlacement placement{};
        placement.color = key.textColor;
        placement.hAlign = 3;
        placement.vAlign = 3;
        placement.area = OvPointRectMath::Rectangle(0, 0, key.width, key.height);
        const std::wstring text(key.text);
        renderer->DrawText(key.font, text.c_str(), &placement);
    }
    renderer->SetRenderTarget(previousKind, previousTarget);
    renderer->SetViewport(&previousViewport);
    return written;
}

void OvFrameLabelCache::endComposition(IVideoRender* renderer)
{
    ++m_composition;
    if (m_composition < kKeptCompositions)
        return;
    const uint64_t oldest = m_composition - kKeptCompositions;
    for (auto it = m_entries.begin(); it != m_entries.end();) {
        if (it->second.lastUse < oldest) {
            renderer->ReleaseTexture(it->second.texture);
            it = m_entries.erase(it);
        } else {
            ++it;
        }
    }
}

void OvFrameLabelCache::release(IVideoRender* renderer)
{
    for (const auto& entry : m_entries)
        renderer->ReleaseTexture(entry.second.texture);
    m_entries.clear();
}
