#include "sources/CMapMemory.h"

#include "spout/OvMapImageLayout.h"

#include <algorithm>

bool CMapMemory::Open(const std::string& mapName)
{
    return m_block.open(OvMapImageLayout::blockName(mapName), true);
}

size_t CMapMemory::ReadableSize()
{
    if (!m_block.isOpen())
        return 0;
    // A block that shrank under this mapping must not be read past its new end.
    return std::min(m_block.size(), m_block.currentSize());
}
