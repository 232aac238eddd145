#include "ui/programeditor/OvProgramEditHostCommand.h"

#include "ui/programeditor/OvColourPickHostScene.h"
#include "ui/programeditor/OvCoverHostScene.h"
#include "ui/programeditor/OvEffectsHostScene.h"
#include "ui/programeditor/OvProgramEditDropScene.h"
#include "ui/programeditor/OvOutputsHostScene.h"
#include "ui/programeditor/OvProgramEditWidget.h"
#include "ui/programeditor/OvProgramEditWidgetUi.h"

#include "commands/GlobalCtrlBlackScreenBegin.h"
#include "commands/GlobalCtrlBlackScreenEnd.h"
#include "displays/OvAnalogMonitor.h"
#include "displays/OvMonitorItem.h"
#include "displays/OvMonitorManager.h"
#include "media/E_MediaType.h"
#include "media/OvFileMediaItem.h"
#include "programs/OvProgramFileItem.h"
#include "programs/OvProgramFileKinds.h"
#include "programs/OvProgramItem.h"
#include "programs/OvProgramLayerItem.h"
#include "programs/OvProgramManager.h"
#include "programs/OvProgramSingleFile.h"
#include "shell/OvUserOperations.h"
#include "shell/st_MonitorInfoStru.h"
#include "stage/OvPointRectGeometry.h"
#include "stage/OvRenderEditWidget.h"
#include "stage/OvRenderRectBase.h"
#include "stage/OvRenderRectChangeArgs.h"
#include "stage/OvStageItem.h"
#include "stage/OvVideoPlayerBinding.h"

#include "command/OvCommandFactory.h"
#include "command/OvCommandManager.h"
#include "command/OvCommandManager.h"
#include "datapack/OvDataPack.h"
#include "shell/OvHostCommandAnswer.h"
#include "shell/OvHostCommandWait.h"
#include "msgbus/OvMsgEngine.h"
#include "safeobject/OvGuid.h"
#include "widgets/OvToolButton.h"

#include <QApplication>
#include <QPixmap>
#include <QPointer>
#include <QScreen>
#include <QStackedWidget>

#include <cstring>
#include <memory>

namespace {

// What the driver placed; it lives until the process ends. The program and
// its file go when a pre-plan opened on the stage takes their place.
struct Scene
{
    std::unique_ptr<OvFileMediaItem> media;
    QPointer<OvProgramItem> program;
    QPointer<OvProgramFileItem> file;
};

// Made on the first command and gone when the event loop ends, while the
// player and the stages still live.
Scene &scene()
{
    static Scene *placed = nullptr;
    if (!placed) {
        placed = new Scene;
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, [] {
            if (placed->program && OvProgramManager::existing())
                OvProgramManager::existing()->removeProgram(placed->program);
            delete placed;
            placed = new Scene;
        });
    }
    return *placed;
}

OvProgramEditWidget *panel()
{
    for (QWidget *top : QApplication::topLevelWidgets())
        if (auto *found = top->findChild<OvProgramEditWidget *>())
            return found;
    return nullptr;
}

QString frameNames(OvProgramEditWidget *edit)
{
    OvRenderEditWidget *editor = edit->renderEditWidget();
    QStringList names;
    if (editor)
        for (OvRenderRectBase *rect : editor->editRects())
            if (rect->info().sourceKind == st_RenderRectInfo::SourceFrame)
                names.append(rect->name());
    return names.join(QLatin1Char(';'));
}

QString loadOutputs(OvProgramEditWidget *edit, int count)
{
    OvMonitorManager *outputs = OvMonitorManager::instance();
    OvDataPack pack;
    pack.setName(QStringLiteral("Monitors"));
    for (int i = 0; i < count; ++i) {
        st_MonitorInfoStru record;
        record.guid = createGuid();
        record.name = QStringLiteral("Output %1").arg(i + 1);
        record.width = 1920;
        record.height = 1080;
        record.iBindPort = 0;
        record.position = OvPointRectGeometry::rectAt(1920 * i, 0, 1920, 1080);
        // Where the output lies among the screens, as every output the
        // program makes has it: the output's window shows the screens there.
        record.posInSrceenMangeDlg = record.position;
        OvDataPack child;
        child.setName(QStringLiteral("monitor"));
        record.toPack(child);
        pack.appendChild(child);
    }
    // The manager announces each item it makes (1204), and the editing
    // area frames it.
    outputs->loadMonitors(pack);
    // Each output shows one logical screen over its whole area, as a project
    // made with default outputs has; auto fill stretches media over these.
    const QList<OvMonitorItem *> loaded = outputs->monitors();
    for (OvMonitorItem *output : loaded) {
        st_MonitorInfoStru screen;
        OvMonitorManager::copyOutputGeometry(output->getInfo(), screen);
        screen.guid = createGuid();
        screen.name = output->getInfo().name + QStringLiteral(" screen");
        outputs->addScreen(screen);
    }
    // The scenes read the panel from the X server, whose one display also
    // holds these outputs' windows: they stand below the main window.
    for (OvMonitorItem *output : outputs->monitors())
        if (OvAnalogMonitor *window = output->bindedAnalog())
            window->lower();
    return frameNames(edit);
}

QString placeClip(OvProgramEditWidget *edit, const QString &path)
{
    OvStageItem *stage = edit->currentStage();
    IVideoPlayerCOM *core = OvVideoPlayerLoader::instance() ? OvVideoPlayerLoader::instance()->player() : nullptr;
    if (!stage || !core)
        return QString();
    Scene &placed = scene();
    placed.media = std::make_unique<OvFileMediaItem>(MT_Video, createGuid(), path);
    placed.media->initialize();
    // A program of the programs' registry, as a pre-plan's programs are.
    placed.program = OvProgramManager::instance()->createProgram(
        OvProgramItem::makeProgramPack(createGuid(), QStringLiteral("Scene"), {}));
    if (!placed.program || !placed.program->createProgCoreObj(core))
        return QString();
    placed.program->open(stage, true);
    OvProgramLayerItem *layer = placed.program->addLayer(createGuid(), QStringLiteral("Layer"), 0).get();
    st_ProgramFileInfoStru record = OvProgramSingleFile::newRecord(createGuid(), placed.media.get());
    record.position = OvPointRectGeometry::rectAt(200, 100, 1920, 1080);
    auto file = OvProgramFileKinds::makeFile(record, placed.media.get(), nullptr);
    if (!placed.program->addProgFile(layer, file, true))
        return QString();
    placed.file = file.get();
    placed.program->play(0);
    OvMsgEngine::instance()->sendMessage(file.get(), OvProgramFileItem::MsgCloned, file.get(), false);
    // Answered once the core reports the clip playing, so that its pictures
    // are on the way.
    const QPointer<OvProgramFileItem> shown = placed.file;
    waitForHostState([shown] { return !shown || shown->playState() == OvProgramFileItem::Playing; }, 20000);
    OvRenderRectBase *rect = placed.file ? placed.file->renderRect() : nullptr;
    const bool bordered = rect && rect->subFrame(OvRenderRectBase::Border);
    return rect ? rect->name() + (bordered ? QStringLiteral(" border") : QString()) : QString();
}

QString state(OvProgramEditWidget *edit)
{
    auto *ui = edit->widgetTree();
    const bool black = ui->renderStack->currentWidget() == ui->blackPage;
    return QStringLiteral("page=%1 stage=%2 mode=%3 blackButton=%4")
        .arg(black ? QStringLiteral("black") : QStringLiteral("editor"))
        .arg(edit->currentStage() ? edit->currentStage()->name() : QStringLiteral("none"))
        .arg(ui->realModeButton->isChecked() ? QStringLiteral("real") : QStringLiteral("pre"))
        .arg(ui->pBtnBlack->isChecked() ? 1 : 0);
}

QString run(const QString &command, const QString &argument, bool *known)
{
    *known = true;
    // Whether a command runs now: one that waits for its peers turns the
    // event loop, and what starts meanwhile would count as its own part.
    if (command == QLatin1String("commands")) {
        const OvCMD::OvCommandManager *commands = OvCMD::OvCommandManager::instance();
        return commands && commands->isExecuting() ? QStringLiteral("busy") : QStringLiteral("idle");
    }
    OvProgramEditWidget *edit = panel();
    if (!edit)
        return QStringLiteral("no editing area");
    Scene &placed = scene();
    if (command == QLatin1String("outputs"))
        return loadOutputs(edit, argument.toInt());
    if (command == QLatin1String("clip"))
        return placeClip(edit, argument);
    if (command == QLatin1String("select") && placed.file && edit->renderEditWidget()) {
        edit->renderEditWidget()->clearSelection();
        edit->renderEditWidget()->setRectSelected(placed.file->renderRect(), true, true);
        edit->renderEditWidget()->setCurrentRect(placed.file->renderRect());
        return QStringLiteral("selected");
    }
    if (command == QLatin1String("autofill") && placed.file) {
        edit->onBtnAutoFillScreen();
        turnHostEventsFor(500);
        return OvRenderRectChangeArgs::areaText(placed.file->renderRect()->dstRect());
    }
    if (command == QLatin1String("workmode")) {
        OvUserOperations::shared()->setWorkMode(argument.toInt(), true);
        waitForHostState([&] { return edit->widgetTree()->realModeButton->isChecked() == (argument.toInt() != 0); }, 5000);
        return state(edit);
    }
    if (command == QLatin1String("forbid")) {
        OvUserOperations::shared()->applySysSetting({{QStringLiteral("BlackForbidEdit"), argument == QLatin1String("true")}});
        QCoreApplication::processEvents();
        return argument;
    }
    if (command == QLatin1String("black")) {
        const bool black = argument.toInt() != 0;
        // The facade's black switch runs these two global commands; until
        // its own command is built they run here as it will run them.
        OvCMD::executeCommand(std::make_shared<CmdImpl::GlobalCtrl::BlackScreenBegin>(black));
        OvCMD::executeCommand(std::make_shared<CmdImpl::GlobalCtrl::BlackScreenEnd>(black, 0));
        waitForHostState([&] { return edit->widgetTree()->pBtnBlack->isChecked() == black; }, 10000);
        return state(edit);
    }
    if (command == QLatin1String("replace") && placed.media) {
        OvMsgEngine::instance()->sendMessage(1282, static_cast<OvMediaItemBase *>(placed.media.get()), true);
        QCoreApplication::processEvents();
        return QStringLiteral("posted");
    }
    if (command == QLatin1String("shot")) {
        // What the X server shows of the panel, the core's drawing included.
        turnHostEventsFor(1500);
        QScreen *screen = edit->screen();
        const QPoint at = edit->mapToGlobal(QPoint(0, 0));
        const QPixmap picture = screen ? screen->grabWindow(0, at.x(), at.y(), edit->width(), edit->height()) : QPixmap();
        return picture.save(argument) ? argument : QString();
    }
    if (command == QLatin1String("state"))
        return state(edit);
    if (const QString answer = OvOutputsHostScene::run(edit, command, argument, known); *known)
        return answer;
    if (const QString answer = OvEffectsHostScene::run(edit, command, argument, known); *known)
        return answer;
    if (const QString answer = OvCoverHostScene::run(command, argument, known); *known)
        return answer;
    if (const QString answer = OvColourPickHostScene::run(command, argument, known); *known)
        return answer;
    return OvProgramEditDropScene::run(edit, command, argument, known);
}

} // namespace

extern "C" __attribute__((visibility("default"))) int OvProgramEditHostCommand(const char *command,
                                                                               const char *argument, char *answer,
                                                                               int answerSize)
{
    bool known = false;
    const QString text = run(QString::fromUtf8(command), QString::fromUtf8(argument ? argument : ""), &known);
    return answerHostCommand(text, known, answer, answerSize);
}
