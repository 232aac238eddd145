#include "ui/medialibrary/OvHostSceneSteps.h"

#include "media/OvMediaItemBase.h"
#include "programs/OvProgramFileItem.h"
#include "programs/OvProgramFileKinds.h"
#include "programs/OvProgramItem.h"
#include "programs/OvProgramLayerItem.h"
#include "programs/OvProgramManager.h"
#include "programs/OvProgramSingleFile.h"
#include "stage/OvPointRectGeometry.h"
#include "stage/OvStageItem.h"
#include "stage/OvStageManager.h"
#include "stage/OvVideoPlayerBinding.h"

#include "interfaces/IOrvaneMedia.h"
#include "interfaces/IVideoPlayerCOM.h"
#include "shell/OvHostCommandWait.h"

#include "safeobject/OvGuid.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QProcess>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <memory>

namespace OvHostSceneSteps {

QString digest(const QByteArray &bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex());
}

void xdo(const QStringList &arguments)
{
    QProcess::execute(QStringLiteral("xdotool"), arguments);
}

void clickAt(const QPoint &global, int button)
{
    xdo({"mousemove", "--sync", QString::number(global.x()), QString::number(global.y()), "click",
         QString::number(button)});
}

void clickOn(QWidget *widget)
{
    if (widget)
        clickAt(widget->mapToGlobal(widget->rect().center()));
}

void shoot(QWidget *window, const QString &path)
{
    turnHostEventsFor(400);
    QScreen *screen = window->screen();
    const QRect area = window->frameGeometry();
    if (screen)
        screen->grabWindow(0, area.x(), area.y(), area.width(), area.height()).save(path);
}

QAbstractButton *dialogButton(QWidget *dialog, const QStringList &texts)
{
    for (QAbstractButton *button : dialog->findChildren<QAbstractButton *>())
        if (button->isVisible() && texts.contains(button->text().remove(QLatin1Char('&'))))
            return button;
    return nullptr;
}

void addButtonStep(Steps &steps, QWidget *dialog, const QStringList &texts)
{
    steps.addAction([=] {
        if (QAbstractButton *button = dialogButton(dialog, texts))
            clickOn(button);
    });
}

void addOkStep(Steps &steps, QWidget *dialog, bool ok)
{
    addButtonStep(steps, dialog, ok ? QStringList{"确认", "OK", "Ok", "Confirm"} : QStringList{"取消", "Cancel"});
}

void addSettledStep(Steps &steps, QWidget *window)
{
    auto last = std::make_shared<QRect>();
    steps.add([=] {
        const QRect now = window->frameGeometry();
        const bool still = now == *last;
        *last = now;
        return still;
    });
}

void addPauseStep(Steps &steps, int ticks)
{
    auto left = std::make_shared<int>(ticks);
    steps.add([left] { return --*left <= 0; });
}

bool runDialog(const std::function<void()> &open, const std::function<bool(QWidget *)> &isDialog,
               const std::function<void(Steps &, QWidget *)> &build)
{
    QTimer ticks;
    Steps steps;
    bool started = false;
    QObject::connect(&ticks, &QTimer::timeout, [&] {
        if (!started) {
            QWidget *dialog = nullptr;
            for (QWidget *top : QApplication::topLevelWidgets())
                if (top->isVisible() && isDialog(top))
                    dialog = top;
            if (!dialog || !dialog->windowHandle() || !dialog->windowHandle()->isExposed())
                return;
            started = true;
            build(steps, dialog);
        }
        steps.tick();
    });
    ticks.start(250);
    open();
    ticks.stop();
    turnHostEventsFor(800);
    return started && steps.done();
}

OvProgramFileItem *placeOnStage(OvMediaItemBase *item, const QString &programName, QString *why)
{
    OvStageItem *stage = OvStageManager::instance() ? OvStageManager::instance()->currentStage() : nullptr;
    IVideoPlayerCOM *core = OvVideoPlayerLoader::instance() ? OvVideoPlayerLoader::instance()->player() : nullptr;
    if (!item || !stage || !core) {
        *why = QStringLiteral("nothing to place on");
        return nullptr;
    }
    // The program lives until the process ends.
    OvProgramItem *program =
        OvProgramManager::instance()->createProgram(OvProgramItem::makeProgramPack(createGuid(), programName, {}));
    if (!program || !program->createProgCoreObj(core)) {
        *why = QStringLiteral("no program");
        return nullptr;
    }
    program->open(stage, true);
    OvProgramLayerItem *layer = program->addLayer(createGuid(), QStringLiteral("Layer"), 0).get();
    st_ProgramFileInfoStru record = OvProgramSingleFile::newRecord(createGuid(), item);
    record.position = OvPointRectGeometry::rectAt(0, 0, item->record()->width, item->record()->height);
    auto file = OvProgramFileKinds::makeFile(record, item, nullptr);
    if (!program->addProgFile(layer, file, true)) {
        *why = QStringLiteral("not placed");
        return nullptr;
    }
    OvProgramFileItem *shown = file.get();
    program->play(0);
    if (!waitForHostState([shown] { return shown->playState() == OvProgramFileItem::Playing; }, 20000)) {
        *why = QStringLiteral("playing=0");
        return nullptr;
    }
    return shown;
}

bool captureFrame(OvProgramFileItem *file, const QSize &size, const QString &path)
{
    IVideoPlayerCOM *core = OvVideoPlayerLoader::instance() ? OvVideoPlayerLoader::instance()->player() : nullptr;
    if (!file || !file->coreObj() || !core)
        return false;
    IOrvaneRenderObject *objects[] = {file->coreObj()};
    PointRect whole{};
    whole.pt[1] = {double(size.width()), 0};
    whole.pt[2] = {0, double(size.height())};
    whole.pt[3] = {double(size.width()), double(size.height())};
    QFile::remove(path);
    return SUCCEEDED(core->Capture(objects, &whole, 1, size.width(), size.height(), path.toStdWString().c_str()));
}

std::vector<LibraryScene> &libraryScenes()
{
    static std::vector<LibraryScene> scenes;
    return scenes;
}

void addLibraryScene(const LibraryScene &scene)
{
    libraryScenes().push_back(scene);
}

QString runLibraryScenes(OvMediaLibWidget *panel, const QString &command, const QString &argument, bool *known)
{
    *known = false;
    for (const LibraryScene &scene : libraryScenes())
        if (const QString answer = scene(panel, command, argument, known); *known)
            return answer;
    return QString();
}

} // namespace OvHostSceneSteps
