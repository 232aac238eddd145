#include "displays/OvRenderFreeze.h"

#include "interfaces/IVideoPlayerCOM.h"
#include "media/OvVideoPlayerLoader.h"

OvRenderFreeze::OvRenderFreeze() : m_player(OvVideoPlayerLoader::instance()->player())
{
    if (m_player)
        m_player->FreezeRender();
}

OvRenderFreeze::~OvRenderFreeze()
{
    if (m_player)
        m_player->UnfreezeRender();
}
