// The thumbnail of a pre-plan: a picture of the stage it shows on, taken by
// the player core.
#include "library/OvPrePlanMediaItem.h"

#include "library/OvLibraryLog.h"
#include "library/OvProjectImages.h"
#include "media/OvVideoPlayerLoader.h"
#include "programs/OvProgramItem.h"
#include "programs/OvStageItem.h"

#include "msgbus/OvMsgEngine.h"

#include "interfaces/IOrvaneRenderTarget.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QTemporaryFile>

namespace {

// The player core's canvas of the stage when one of the programs performs
// on it, else null.
IOrvaneRenderTarget *canvasOnStage(const QList<OvProgramItem *> &programs, const QString &stageGuid)
{
    for (OvProgramItem *program : programs) {
        const OvStageItem *stage = program->performStage();
        OvCanvasItem *canvas = program->renderCanvas();
        if (stage && stage->guid() == stageGuid && canvas && canvas->coreTarget())
            return canvas->coreTarget();
    }
    return nullptr;
}

PointRect wholeOf(int width, int height)
{
    return PointRect{{{0, 0}, {double(width), 0}, {double(width), double(height)}, {0, double(height)}}};
}

} // namespace

void OvPrePlanMediaItem::requestThumbnail()
{
    if (!OvProjectImages::isProjectOpen())
        return;
    // Another pre-plan's picture must never become this one's thumbnail.
    IOrvaneRenderTarget *canvas = canvasOnStage(programs(true), currentStageGuid());
    IVideoPlayerCOM *player = OvVideoPlayerLoader::instance()->player();
    int32_t width = 0;
    int32_t height = 0;
    if (!canvas || !player || FAILED(canvas->GetSize(&width, &height)) || width <= 0 || height <= 0)
        return;

    // A file of its own: two pre-plans taking pictures, or a file that
    // happens to be there, never meet.
    OvProjectImages *project = OvProjectImages::instance();
    const QString folder = project->dataFolder();
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
        qCWarning(lcLibrary) << "no thumbnail of" << name() << ": the project has no data folder";
        return;
    }
    QTemporaryFile file(QDir(folder).filePath(QStringLiteral("__prepan-XXXXXX.jpg")));
    file.setAutoRemove(false);
    if (!file.open()) {
        qCWarning(lcLibrary) << "no thumbnail of" << name() << ":" << file.errorString();
        return;
    }
    file.close();
    const QString path = file.fileName();
    IOrvaneRenderObject *object = canvas;
    PointRect whole = wholeOf(width, height);
    // The picture comes later: the window does not wait for the render
    // thread's frame and the file's writing. Only the newest request of this
    // pre-plan counts, and only while it exists.
    const quint64 request = ++m_thumbnailRequests;
    QPointer<OvPrePlanMediaItem> self(this);
    const auto done = [self, path, request, folder](HRESULT result) {
        QCoreApplication *application = QCoreApplication::instance();
        if (!application)
            return;  // the program is ending
        QMetaObject::invokeMethod(
            application,
            [self, path, request, folder, result] {
                if (self && SUCCEEDED(result))
                    self->takeThumbnailFile(path, request, folder);
                else if (FAILED(result) && self)
                    qCWarning(lcLibrary) << "the player core gave no picture of the stage of" << self->name();
                QFile::remove(path);
            },
            Qt::QueuedConnection);
    };
    if (FAILED(player->CaptureAsync(&object, &whole, 1, thumbnailWidth, thumbnailHeight, path.toStdWString().c_str(),
                                    done))) {
        qCWarning(lcLibrary) << "the player core takes no picture of the stage of" << name();
        QFile::remove(path);
    }
}

void OvPrePlanMediaItem::takeThumbnailFile(const QString &path, quint64 request, const QString &folder)
{
    OvProjectImages *project = OvProjectImages::instance();
    if (request != m_thumbnailRequests || !OvProjectImages::isProjectOpen() || !project || project->dataFolder() != folder)
        return;
    QPixmap picture;
    if (!picture.load(path, "JPG")) {
        qCWarning(lcLibrary) << "the picture of the stage of" << name() << "cannot be read";
        return;
    }
    setThumbnail(picture, true);
    project->setProjectImage(guid(), picture);
    OvMsgEngine::instance()->sendPointer(this, thumbnailTakenMessage, static_cast<void *>(this), false);
}
