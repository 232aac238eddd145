#include "stage/OvRenderFreeze.h"

#include "interfaces/IVideoPlayerCOM.h"
#include "media/OvVideoPlayerLoader.h"

OvRenderFreeze::OvRenderFreeze() : m_player(OvVideoPlayerLoader::instance()->player())
{
    m_frozeHere = m_player && m_player->FreezeRender() == S_OK;
}

OvRenderFreeze::~OvRenderFreeze()
{
    if (m_frozeHere)
        m_player->UnfreezeRender();
}
