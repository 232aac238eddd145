#include "media/OvVideoPlayerLoader.h"

#include <QGuiApplication>
#include <QScreen>

OvVideoPlayerLoader::~OvVideoPlayerLoader() = default;

IVideoPlayerCOM *OvVideoPlayerLoader::player()
{
    return nullptr;
}

GetFileInfoFn OvVideoPlayerLoader::fileInfoReader()
{
    return nullptr;
}

QSize OvVideoPlayerLoader::displaySize()
{
    if (auto *gui = qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        if (const QScreen *screen = gui->primaryScreen())
            if (!screen->size().isEmpty())
                return screen->size();
    return QSize(1920, 1080);
}

SaveVideoSnapshotFn OvVideoPlayerLoader::snapshotWriter()
{
    return nullptr;
}

qint64 OvVideoPlayerLoader::queryRenderStat(quint16)
{
    return 0;
}

QSize OvVideoPlayerLoader::maxTextureSize()
{
    return QSize(8192, 8192);
}
