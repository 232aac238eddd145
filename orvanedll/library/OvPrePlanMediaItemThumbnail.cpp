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

#include <QDir>
#include <QFileInfo>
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
    if (!file.open()) {
        qCWarning(lcLibrary) << "no thumbnail of" << name() << ":" << file.errorString();
        return;
    }
    file.close();
    IOrvaneRenderObject *object = canvas;
    PointRect whole = wholeOf(width, height);
    const std::wstring path = file.fileName().toStdWString();
    QPixmap picture;
    if (SUCCEEDED(player->Capture(&object, &whole, 1, thumbnailWidth, thumbnailHeight, path.c_str())))
        picture.load(file.fileName(), "JPG");
    if (picture.isNull()) {
        qCWarning(lcLibrary) << "the player core gave no picture of the stage of" << name();
        return;
    }
    setThumbnail(picture, true);
    project->setProjectImage(guid(), picture);
    OvMsgEngine::instance()->sendPointer(this, thumbnailTakenMessage, static_cast<void *>(this), false);
}
