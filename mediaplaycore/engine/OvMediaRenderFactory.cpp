#include "engine/OvMediaRenderFactory.h"

OvMediaRenderFactory& OvMediaRenderFactory::instance()
{
    // Never destroyed: the render thread asks it while the process exits.
    static OvMediaRenderFactory& factory = *new OvMediaRenderFactory;
    return factory;
}

OvMediaFileLink::OvMediaFileLink(CreateFn create, RemoveFn remove)
    : m_create(std::move(create)), m_remove(std::move(remove))
{
}

HRESULT OvMediaFileLink::CreateFile(IOrvaneFile** file)
{
    CreateFn create;
    {
        std::lock_guard<std::mutex> hold(m_lock);
        create = m_create;
    }
    return create ? create(file) : E_FAIL;
}

HRESULT OvMediaFileLink::RemoveFile(IOrvaneFile* file)
{
    RemoveFn remove;
    {
        std::lock_guard<std::mutex> hold(m_lock);
        remove = m_remove;
    }
    return remove ? remove(file) : E_FAIL;
}

void OvMediaFileLink::Sever()
{
    std::lock_guard<std::mutex> hold(m_lock);
    m_create = nullptr;
    m_remove = nullptr;
}
