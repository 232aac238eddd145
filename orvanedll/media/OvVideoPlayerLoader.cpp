#include "media/OvVideoPlayerLoader.h"

OvVideoPlayerLoader::~OvVideoPlayerLoader() = default;

IVideoPlayerCOM *OvVideoPlayerLoader::player()
{
    return nullptr;
}
