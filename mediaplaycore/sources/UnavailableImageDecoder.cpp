#include "sources/UnavailableImageDecoder.h"

#include "engine/PlayerCoreLog.h"

bool UnavailableImageDecoder::Open(const char* path)
{
    m_path = path ? path : "";
    PlayerCoreLog::debugLog("%s is not available in this build: %s is left to another decoder", m_name,
                            m_path.c_str());
    return false;
}
