#include "features/audio/play/OvAudioPlayerCore.h"

#include "media/OvVideoPlayerLoader.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLibrary>

namespace AudioPlayerCoreParts {

struct Overrides
{
    OvAudioPlayerCore::Create create;
    GetFileInfoFn fileInfo = nullptr;
    OvAudioPlayerCore::Clock clock;
};

Overrides &overrides()
{
    static Overrides made;
    return made;
}

// The library stays loaded for the life of the process, as the binding's.
QLibrary &coreLibrary()
{
    static QLibrary library(QCoreApplication::applicationDirPath() + QStringLiteral("/libMediaPlayCore.so"));
    return library;
}

} // namespace AudioPlayerCoreParts

IBasePlayer *OvAudioPlayerCore::createPlayer()
{
    using namespace AudioPlayerCoreParts;
    if (overrides().create)
        return overrides().create();
    static const CreatePlayerFn create = reinterpret_cast<CreatePlayerFn>(coreLibrary().resolve("CreatePlayer"));
    return create ? create() : nullptr;
}

GetFileInfoFn OvAudioPlayerCore::fileInfoReader()
{
    using namespace AudioPlayerCoreParts;
    if (overrides().fileInfo)
        return overrides().fileInfo;
    if (GetFileInfoFn reader = OvVideoPlayerLoader::instance()->fileInfoReader())
        return reader;
    static const GetFileInfoFn resolved = reinterpret_cast<GetFileInfoFn>(coreLibrary().resolve("GetFileInfo"));
    return resolved;
}

qint64 OvAudioPlayerCore::now()
{
    using namespace AudioPlayerCoreParts;
    if (overrides().clock)
        return overrides().clock();
    static QElapsedTimer steady;
    if (!steady.isValid())
        steady.start();
    return steady.elapsed();
}

void OvAudioPlayerCore::setCreate(Create create) { AudioPlayerCoreParts::overrides().create = std::move(create); }

void OvAudioPlayerCore::setFileInfoReader(GetFileInfoFn reader) { AudioPlayerCoreParts::overrides().fileInfo = reader; }

void OvAudioPlayerCore::setClock(Clock clock) { AudioPlayerCoreParts::overrides().clock = std::move(clock); }
