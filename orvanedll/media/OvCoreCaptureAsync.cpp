#include "media/OvCoreCaptureAsync.h"

#include "media/OvVideoPlayerLoader.h"

#include "interfaces/IVideoPlayerCOM.h"

#include <QCoreApplication>
#include <QPointer>

bool OvCoreCaptureAsync::capture(std::vector<IOrvaneRenderObject *> objects, std::vector<PointRect> areas, int width,
                                 int height, const QString &path, QObject *context,
                                 std::function<void(bool written)> done)
{
    IVideoPlayerCOM *player = OvVideoPlayerLoader::instance()->player();
    if (!player || !context || objects.empty() || objects.size() != areas.size() || width < 0 || height < 0)
        return false;
    const QPointer<QObject> guard(context);
    // Told on the render thread or the picture writer's: the caller hears it
    // on the main thread.
    const auto told = [guard, done](HRESULT result) {
        QCoreApplication *application = QCoreApplication::instance();
        if (!application)
            return;  // the program is ending
        QMetaObject::invokeMethod(
            application,
            [guard, done, written = SUCCEEDED(result)] {
                if (guard)
                    done(written);
            },
            Qt::QueuedConnection);
    };
    return SUCCEEDED(player->CaptureAsync(objects.data(), areas.data(), DWORD(objects.size()), DWORD(width),
                                          DWORD(height), path.toStdWString().c_str(), told));
}
