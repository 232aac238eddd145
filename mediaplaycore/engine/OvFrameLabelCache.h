#pragma once
// The pictures of frame labels, each written once into a texture of its own
// box and drawn from there until the label changes: a wall of thousands of
// named frames would otherwise lay out and write every name again on every
// composition. Labels not drawn for a few compositions give their texture
// back. Render thread only.
#include "interfaces/IVideoRender.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

class OvFrameLabelCache {
public:
    // What a label's picture depends on. The text is only looked at: a
    // label drawn again is found without copying its text, and the cache
    // keeps its own copy of the texts it holds.
    struct Key {
        std::wstring_view text;
        RenderObjectId font = 0;
        uint32_t textColor = 0;
        uint32_t backColor = 0;
        int32_t width = 0;
        int32_t height = 0;
        bool operator==(const Key& other) const;
    };

    // The texture holding the label's picture (width x height), written on
    // first use; 0 when the renderer could not make it.
    RenderObjectId picture(IVideoRender* renderer, const Key& key);
    // Called after each composition: textures unused for kKeptCompositions
    // compositions are released.
    void endComposition(IVideoRender* renderer);
    void release(IVideoRender* renderer);
    size_t size() const { return m_entries.size(); }

    static constexpr uint32_t kKeptCompositions = 3;

private:
    struct KeyHash {
        size_t operator()(const Key& key) const;
    };
    struct Entry {
        RenderObjectId texture = 0;
        uint64_t lastUse = 0;
        std::unique_ptr<const std::wstring> text;  // the text the entry's key views
    };
    static bool write(IVideoRender* renderer, const Key& key, RenderObjectId texture);

    std::unordered_map<Key, Entry, KeyHash> m_entries;
    uint64_t m_composition = 0;
};
