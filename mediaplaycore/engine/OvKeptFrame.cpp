#include "engine/OvKeptFrame.h"

#include <algorithm>
#include <utility>

bool OvKeptFrame::Surface::operator==(const Surface& other) const
{
    return target == other.target && kind == other.kind && texture == other.texture
        && windowTexture == other.windowTexture && width == other.width && height == other.height
        && display == other.display;
}

void OvKeptFrame::keep(Composition composition)
{
    m_composition = std::move(composition);
    m_kept = true;
}

bool OvKeptFrame::replayable(const void* renderer, const Surfaces& surfaces, uint64_t frameChanges) const
{
    if (!m_kept || m_composition.movesWithTime || renderer != m_composition.renderer
        || frameChanges != m_composition.frameChanges || !(surfaces == m_composition.surfaces))
        return false;
    const auto onDisplay = [](const Surface& s) { return s.display && s.texture != 0; };
    return m_composition.presentKeepsPicture || std::none_of(surfaces.begin(), surfaces.end(), onDisplay);
}
