#include "media/OvVideoPlayerLoader.h"

OvVideoPlayerLoader::~OvVideoPlayerLoader() = default;

IVideoPlayerCOM *OvVideoPlayerLoader::player()
{
    return nullptr;
}

GetFileInfoFn OvVideoPlayerLoader::fileInfoReader()
{
    return nullptr;
}
