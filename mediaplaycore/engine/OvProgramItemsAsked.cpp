#include "engine/OvProgramItemsAsked.h"

#include "engine/CRenderItem.h"
#include "interfaces/IFileRender.h"

#include <algorithm>

OvProgramItemsAsked::~OvProgramItemsAsked()
{
    clear();
}

void OvProgramItemsAsked::add(CRenderItem* item)
{
    item->AddRef();
    std::lock_guard<std::mutex> lock(m_mutex);
    m_items.push_back(item);
}

void OvProgramItemsAsked::remove(CRenderItem* item)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        const auto it = std::find(m_items.begin(), m_items.end(), item);
        if (it == m_items.end())
            return;
        m_items.erase(it);
    }
    item->Release();
}

void OvProgramItemsAsked::clear()
{
    std::vector<CRenderItem*> items;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        items.swap(m_items);
    }
    // An item let go last may go, and its source with it: not under the lock.
    for (CRenderItem* item : items)
        item->Release();
}

std::vector<CRenderItem*> OvProgramItemsAsked::held() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    for (CRenderItem* item : m_items)
        item->AddRef();
    return m_items;
}

bool OvProgramItemsAsked::loadedAhead() const
{
    bool loaded = true, anyFile = false;
    for (CRenderItem* item : held()) {
        IOrvaneRenderObject* source = loaded ? item->PendingSource() : nullptr;
        if (dynamic_cast<IOrvaneMedia*>(source)) {
            auto* file = dynamic_cast<IFileOpenAhead*>(source);
            anyFile = true;
            loaded = file && file->LoadedAhead();
        }
        if (source)
            source->Release();
        item->Release();
    }
    return loaded && anyFile;
}
