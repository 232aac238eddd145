// Fuzz target: the remote drop a remote-control client asks for (the
// editing area's drop test, then its drop), with any media id and any
// editor and canvas points, on the real stage's editor of a 3840 x 2160
// canvas that shows one placed picture. Input: byte 0 picks the id (bits
// 0-1: the library's picture, an unknown GUID, the placed file's own id, or
// the rest of the input as text) and the refusing flag (bit 2); then four
// doubles (editor x, y, canvas x, y), raw, so not-a-number and infinities
// come too. The test answers 0, 2 or -1 only; 0 for an id that is no media
// and for a point that is not finite or lies off the editor; the drop after
// a -1 never crashes and the placed file and the canvas are still there.
// The world has no facade, so a placement ends at its refusal (logged).
#include "OvFuzzQt.h"

#include "ui/programeditor/OvProgramEditWidget.h"

#include "library/OvMediaLibraryManager.h"
#include "media/E_MediaType.h"
#include "media/OvMediaGroup.h"
#include "media/OvMediaItemBase.h"
#include "media/OvVideoPlayerLoader.h"
#include "programs/OvProgramFileItem.h"
#include "programs/OvProgramFileKinds.h"
#include "programs/OvProgramItem.h"
#include "programs/OvProgramLayerItem.h"
#include "programs/OvProgramManager.h"
#include "programs/OvProgramSingleFile.h"
#include "stage/OvPointRectGeometry.h"
#include "stage/OvRenderEditWidget.h"
#include "stage/OvStageExports.h"
#include "stage/OvStageItem.h"
#include "stage/OvStageManager.h"
#include "stage/OvVideoPlayerBinding.h"

#include "OvHostProgramRegistry.h"
#include "OvHostStageRegistry.h"

#include "invoker/InvokerHelper.h"
#include "msgbus/OvMsgEngine.h"
#include "ovconfig/OvConfiger.h"
#include "safeobject/OvGuid.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

OvStageItem *makeStage(const QString &id, const QString &name)
{
    return OvCreateStage(&id, &name);
}

// The software player core beside the runner (tests/) or the libFuzzer
// program (bin/fuzz/).
QString corePath()
{
    const QDir here(QCoreApplication::applicationDirPath());
    for (const QString &candidate : {QStringLiteral("../bin/libMediaPlayCore.so"), QStringLiteral("../libMediaPlayCore.so"),
                                     QStringLiteral("libMediaPlayCore.so")})
        if (QFile::exists(here.filePath(candidate)))
            return here.filePath(candidate);
    return QString();
}

struct World
{
    World()
    {
        InvokerHelper::initOnLoad();
        OvConfiger *settings = OvConfiger::instance();
        settings->setConfigValue(QStringLiteral("RenderEngine"), 0);
        settings->setConfigValue(QStringLiteral("Adapter"), 0);
        settings->setConfigValue(QStringLiteral("RealMode"), true);
        for (const char *key : {"BlackForbidEdit", "RT_BlackOutput", "RT_Locked"})
            settings->setConfigValue(QString::fromLatin1(key), false);
        binding = new OvVideoPlayerBinding(corePath());
        OvFuzz::require(binding->player() != nullptr);
        OvVideoPlayerLoader::install(binding);
        OvSetStageRegistry(new OvHostStageRegistry(makeStage));
        OvProgramManager *programs = OvProgramManager::instance();
        programs->setRegistry(std::make_shared<OvHostProgramRegistry>(programs->classMaker()));
        panel = new OvProgramEditWidget;
        panel->resize(1024, 700);
        panel->show();
        OvStageItem *real = OvStageManager::instance()->stage(OvStageItem::realOutputGuid);
        OvFuzz::require(real != nullptr);
        OvStageManager::instance()->setCurrentStage(real);
        OvMsgEngine::instance()->sendMessage(2106, std::any(), false);
        editor = panel->renderEditWidget();
        OvFuzz::require(editor != nullptr);
        editor->setWorkspaceSize(3840, 2160);
        editor->setZoomFactor(0.125f);
        editor->onBtnBackToOrigin();

        const QString path = dir.filePath(QStringLiteral("tile.png"));
        QImage tile(640, 360, QImage::Format_RGB32);
        tile.fill(Qt::darkCyan);
        tile.save(path);
        OvMediaGroup *group = library.createGroup(createGuid(), QStringLiteral("素材"), 1, nullptr, -1, false, true);
        picture = library.addMediaFile(group, QStringLiteral("tile"), MT_Picture, path, QFileInfo(path).size());
        OvFuzz::require(picture != nullptr);

        program = new OvProgramItem(createGuid(), QStringLiteral("remote"));
        OvFuzz::require(program->createProgCoreObj(binding->player()));
        program->open(real, true);
        OvProgramLayerItem *layer = program->addLayer(createGuid(), QStringLiteral("layer"), 0).get();
        program->setCurrentLayer(layer);
        programs->registry()->adoptProgram(program);
        programs->showProgramCanvas(program);
        st_ProgramFileInfoStru record = OvProgramSingleFile::newRecord(createGuid(), picture);
        record.position = OvPointRectGeometry::rectAt(1600, 900, 640, 360);
        auto file = OvProgramFileKinds::makeFile(record, picture, nullptr);
        OvFuzz::require(program->addProgFile(layer, file, true));
        placed = file.get();
        OvMsgEngine::instance()->sendMessage(placed, OvProgramFileItem::MsgCloned, placed, false);
        QCoreApplication::processEvents();
    }
    QTemporaryDir dir;
    OvVideoPlayerBinding *binding = nullptr;
    OvMediaLibraryManager library;
    OvProgramEditWidget *panel = nullptr;
    OvRenderEditWidget *editor = nullptr;
    OvProgramItem *program = nullptr;
    OvMediaItemBase *picture = nullptr;
    OvProgramFileItem *placed = nullptr;
};

World *made = nullptr;

// The world goes in the order the program's own end takes: the panel, the
// program, the core. The regression runner ends it once its inputs ran;
// under libFuzzer it goes at exit.
void endWorld()
{
    if (!made)
        return;
    delete made->panel;
    OvProgramManager::instance()->registry()->forgetProgram(made->program);
    made->program->close();
    delete made->program;
    OvProgramManager::instance()->setRegistry(nullptr);
    OvStageManager::instance()->setImplementation({});
    OvVideoPlayerLoader::install(nullptr);
    delete made->binding;
    delete made;
    made = nullptr;
}

World &world()
{
    if (!made) {
        made = new World;
        std::atexit(endWorld);
    }
    return *made;
}

double readDouble(const uint8_t *data)
{
    double value;
    std::memcpy(&value, data, sizeof value);
    return value;
}

} // namespace

// While the core, its render thread and the library's workers still have
// every static they use.
extern "C" void OvFuzzTearDown()
{
    endWorld();
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    OvFuzz::startQt<QApplication>();
    OvFuzz::useTemporaryHome();
    World &here = world();
    constexpr size_t pointsSize = 4 * sizeof(double);
    if (size < 1 + pointsSize)
        return 0;
    const uint8_t choice = data[0];
    const QPointF editorPoint(readDouble(data + 1), readDouble(data + 1 + sizeof(double)));
    const QPointF canvasPoint(readDouble(data + 1 + 2 * sizeof(double)), readDouble(data + 1 + 3 * sizeof(double)));
    const QByteArray rest(reinterpret_cast<const char *>(data + 1 + pointsSize), int(size - 1 - pointsSize));
    QString id;
    switch (choice & 3) {
    case 0: id = here.picture->safeId(); break;
    case 1: id = createGuid(); break;
    case 2: id = here.placed->guid(); break;
    default: id = QString::fromUtf8(rest); break;
    }
    const bool refuse = choice & 4;
    const int answer = here.panel->onDrogTest(id, editorPoint, canvasPoint, refuse);
    OvFuzz::require(answer == 0 || answer == 2 || answer == -1);
    const bool isMedia = id == here.picture->safeId();
    const bool finite = std::isfinite(editorPoint.x()) && std::isfinite(editorPoint.y());
    const bool onEditor = finite && QRectF(here.editor->rect()).contains(editorPoint);
    if (!isMedia || !onEditor)
        OvFuzz::require(answer == 0);
    if (answer == -1)
        here.panel->onDropFileToCanvars(id, editorPoint, canvasPoint);
    OvFuzz::require(here.program->getAllFiles() == QList<OvProgramFileItem *>{here.placed});
    OvFuzz::require(here.editor->workspaceWidth() == 3840 && here.editor->workspaceHeight() == 2160);
    return 0;
}
