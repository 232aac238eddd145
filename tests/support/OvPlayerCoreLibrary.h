#pragma once
// The real player core for suites of the main library: loads the built
// libMediaPlayCore.so (playerCoreLibraryPath()), as the main library does, takes its one player
// object and starts it on the built-in renderer of the first adapter. The
// player stays up for the whole test program; close() stops it (call it once,
// at the end, e.g. from a test environment's TearDown). A suite that never
// calls it still gets its player closed when the program exits: a render
// thread left running then would draw while the exit handlers unload the GL
// driver under it.
// Header-only, for suites that link the player-core interfaces and libdl.
#include "interfaces/IVideoPlayerCOM.h"
#include "support/OvTestPaths.h"

#include <QCoreApplication>
#include <QString>

#include <dlfcn.h>

namespace OvTest {

class PlayerCoreLibrary
{
public:
    // The started player, or null with the reason in `error`.
    static IVideoPlayerCOM *player(QString *error = nullptr)
    {
        PlayerCoreLibrary &library = shared();
        if (error)
            *error = library.m_error;
        return library.m_player;
    }
    // The library to load instead of the build folder's; call before player().
    static void useLibrary(const QString &path) { chosenPath() = path; }
    static void close() { shared().closePlayer(); }

private:
    ~PlayerCoreLibrary() { closePlayer(); }
    void closePlayer()
    {
        if (!m_player)
            return;
        m_player->Close();
        m_player->Release();
        m_player = nullptr;
    }
    PlayerCoreLibrary()
    {
        QString file = chosenPath();
        if (file.isEmpty())
            file = playerCoreLibraryPath();
        const QByteArray path = file.toLocal8Bit();
        void *handle = dlopen(path.constData(), RTLD_NOW | RTLD_LOCAL);
        if (!handle) {
            m_error = QString::fromLocal8Bit(dlerror());
            return;
        }
        auto get = reinterpret_cast<GetVideoPlayerInstanceFn>(dlsym(handle, "GetVideoPlayerInstance"));
        IVideoPlayerCOM *made = get ? get() : nullptr;
        if (!made) {
            m_error = QStringLiteral("GetVideoPlayerInstance gave no player");
            return;
        }
        if (made->SetAdapter(0, 0) != S_OK) {
            m_error = QStringLiteral("the player did not start on adapter 0");
            made->Release();
            return;
        }
        m_player = made;
    }
    static QString &chosenPath()
    {
        static QString path;
        return path;
    }
    static PlayerCoreLibrary &shared()
    {
        static PlayerCoreLibrary library;
        return library;
    }

    IVideoPlayerCOM *m_player = nullptr;
    QString m_error;
};

} // namespace OvTest
