#include "features/record/OvProduceVideoDlg.h"

#include "features/record/OvMakeVideoPage.h"

#include "commands/GlobalCtrlPlayPause.h"
#include "commands/GlobalCtrlStop.h"
#include "media/OvOfficeMedia.h"
#include "programs/OvProgramOfficeFileItem.h"
#include "programs/OvProgramItem.h"
#include "programs/OvProgramManager.h"
#include "shell/OvFileManagerReveal.h"
#include "stage/OvRenderRectBase.h"
#include "stage/OvStageItem.h"

#include "command/OvCommandManager.h"
#include "dialogs/OvTipDlg.h"
#include "invoker/InvokerHelper.h"
#include "logging/OvLogging.h"
#include "msgbus/OvAnyDataEvent.h"
#include "msgbus/OvMsgEngine.h"
#include "ovconfig/OvConfiger.h"

#include "interfaces/IOrvaneOutput.h"
#include "interfaces/IVideoPlayerCOM.h"

#include <QAbstractButton>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QProgressBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtConcurrent>

namespace {

const QString recordingSetting = QStringLiteral("RT_VideoRecording");
// The office documents' kinds of program file.
constexpr unsigned long officeKinds = 0xA040;

QFrame *panelFrame(const char *name, QWidget *parent)
{
    auto *frame = new QFrame(parent);
    frame->setObjectName(QLatin1String(name));
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setFrameShadow(QFrame::Raised);
    return frame;
}

} // namespace

OvProduceVideoDlg::OvProduceVideoDlg(const std::shared_ptr<st_MakeVideoParam> &record, QWidget *parent)
    : OvDialogContentBase(parent), run(record ? record : std::make_shared<st_MakeVideoParam>())
{
    buildControls();
    shotTimer = new QTimer(this);
    connect(shotTimer, &QTimer::timeout, this, &OvProduceVideoDlg::onShotTick);
    connect(&shot, &QFutureWatcher<bool>::finished, this, &OvProduceVideoDlg::onScreenshotEnded);
    for (int id : {EncodeDone, EncodeProgress, CanvasRemoved})
        OvMsgEngine::instance()->subscribe(this, id);
}

// A dialog closed any way ends its work: no encode is left running and the
// remote control takes messages again.
OvProduceVideoDlg::~OvProduceVideoDlg()
{
    OvMsgEngine::instance()->removeReceiver(this);
    stopWork();
    setRecording(false);
}

void OvProduceVideoDlg::buildControls()
{
    setObjectName(QStringLiteral("OvProduceVideoDlg"));
    setWindowTitle(tr("OvProduceVideoDlg"));
    resize(319, 83);
    auto *layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setSpacing(6);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addSpacerItem(new QSpacerItem(20, 104, QSizePolicy::Minimum, QSizePolicy::Expanding));

    frameRunning = panelFrame("frame_running", this);
    auto *running = new QHBoxLayout(frameRunning);
    running->setObjectName(QStringLiteral("horizontalLayout"));
    running->setSpacing(0);
    running->setContentsMargins(0, 0, 0, 0);
    progressBar = new QProgressBar(frameRunning);
    progressBar->setObjectName(QStringLiteral("progressBar"));
    progressBar->setRange(0, 100);
    progressBar->setValue(0);
    running->addWidget(progressBar);
    layout->addWidget(frameRunning);

    frameFinished = panelFrame("frame_finsh", this);
    auto *finished = new QHBoxLayout(frameFinished);
    finished->setObjectName(QStringLiteral("horizontalLayout_2"));
    finished->setSpacing(18);
    finished->setContentsMargins(0, 0, 0, 0);
    finished->addSpacerItem(new QSpacerItem(161, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    outputSuccBtn = new QToolButton(frameFinished);
    outputSuccBtn->setObjectName(QStringLiteral("outputSuccBtn"));
    outputSuccBtn->setFixedSize(41, 41);
    outputSuccBtn->setIcon(QIcon(QStringLiteral(":/dialog/Resources/dialog/icon_yes.png")));
    outputSuccBtn->setIconSize(QSize(32, 32));
    outputSuccBtn->setAutoRaise(true);
    finished->addWidget(outputSuccBtn);
    labelTip = new QLabel(tr("导出成功!"), frameFinished);
    labelTip->setObjectName(QStringLiteral("labelTip"));
    labelTip->setStyleSheet(QStringLiteral("font: 20px;"));
    finished->addWidget(labelTip);
    finished->addSpacerItem(new QSpacerItem(160, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    layout->addWidget(frameFinished);
    layout->addSpacerItem(new QSpacerItem(20, 71, QSizePolicy::Minimum, QSizePolicy::Expanding));
}

void OvProduceVideoDlg::getFixedSize(int &width, int &height)
{
    width = 319;
    height = 83;
}

void OvProduceVideoDlg::setFinishText(const QString &text)
{
    labelTip->setText(text);
}

bool OvProduceVideoDlg::isRunningView() const
{
    return !frameRunning->isHidden() && frameFinished->isHidden();
}

QString OvProduceVideoDlg::tipText() const
{
    return labelTip->text();
}

int OvProduceVideoDlg::progress() const
{
    return progressBar->value();
}

// Once the work has ended the frame's Cancel only closes, and a file that
// was made can be shown in its folder.
void OvProduceVideoDlg::showRunning(bool running)
{
    frameRunning->setVisible(running);
    frameFinished->setVisible(!running);
    OvFrameDialog *frame = frameDialog();
    if (running || !frame)
        return;
    if (QAbstractButton *close = frame->button(OvFrameDialog::Cancel))
        close->setText(tr("关闭"));
    if (QAbstractButton *open = frame->button(OvFrameDialog::Ok))
        open->setVisible(!failed && !run->target.isEmpty() && QFileInfo(run->target).isFile());
}

void OvProduceVideoDlg::setParam(void *)
{
    if (run->recordType == OvMakeVideoPage::Screenshot) {
        showRunning(true);
        startScreenshot();
    } else if (run->recordType == OvMakeVideoPage::ComposeProgram || run->recordType == OvMakeVideoPage::ComposeChain) {
        showRunning(true);
        runCompose();
    } else {
        showRunning(false);
    }
}

void OvProduceVideoDlg::onShotTick()
{
    ticks = qMin(ticks + 10, 100);
    progressBar->setValue(ticks);
}

void OvProduceVideoDlg::startScreenshot()
{
    ticks = 0;
    shotTimer->start(shotTickMs);
    const QStringList size = run->size.split(QLatin1Char('*'));
    const int width = size.value(0).toInt();
    const int height = size.value(1).toInt();
    OvStageItem *stage = OvMakeVideoPage::realStage();
    const PointRect area = run->recordFrame ? run->recordFrame->dstRect() : OvMakeVideoPage::wholeStage();
    const QString target = run->target;
    shot.setFuture(QtConcurrent::run([stage, target, area, width, height] {
        return stage && stage->capture(target, area, width, height);
    }));
}

void OvProduceVideoDlg::onScreenshotEnded()
{
    shotTimer->stop();
    progressBar->setValue(100);
    // A picture that was not written is not a success.
    if (!shot.result() || !QFileInfo(run->target).isFile()) {
        setFinishText(tr("截图失败!"));
        showFailed();
    }
    showRunning(false);
    OvMsgEngine::instance()->sendSignal(EncodeDone, true);
}

void OvProduceVideoDlg::runCompose()
{
    if (output)
        stopWork();
    IVideoPlayerCOM *core = OvMakeVideoPage::playerObject();
    if (!core || FAILED(core->CreateOutput2(&output)) || !output || !run->recordFrame) {
        if (output && core)
            core->RemoveOutput2(output);
        if (output)
            output->Release();
        output = nullptr;
        OvTipDlg::information(this, tr("存在无效对象"), tr("生成视频参数错误，无法生成影片!"), OvFrameDialog::Ok);
        endCompose(tr("生成视频参数错误，无法生成影片!"));
        return;
    }
    OvStageItem *stage = OvMakeVideoPage::realStage();
    if (!stage) {
        endCompose(tr("合成只支持实时画布！"));
        return;
    }
    const QStringList size = run->size.split(QLatin1Char('*'));
    OvMakeVideoPage::bindStage(output, stage, run->recordFrame->dstRect());
    output->SetReferFile(nullptr);
    OvMakeVideoPage *page = OvMakeVideoPage::current();
    const qint64 duration =
        run->recordType == OvMakeVideoPage::ComposeProgram ? run->duration : (page ? page->preplanChainDuration() : 0);
    output->SetEncodeDuration(int32_t(qMin<qint64>(duration, std::numeric_limits<int32_t>::max())));
    output->SetAudioCaptureDeviceIndex(run->audioSource == 0 ? -2 : -1);
    output->SetAudioEncodeCodec(run->audioCodec);
    output->SetVideoEncodeParamEx(0, size.value(0).toInt(), size.value(1).toInt(), run->fps, run->videoBitrate,
                                  run->quality);
    output->SetAudioEncodeParam(1, -1, -1, run->sampleRate, run->audioBitrate);
    output->SetOutputUrl(run->target.toStdWString().c_str());
    output->SetMuxFormat(L"mp4");
    OvProgramItem *program = OvProgramManager::instance()->currentCanvasProgram();
    if (!program) {
        endCompose(tr("没有当前节目，无法合成。"));
        return;
    }
    turnOfficePages(stage);
    OvCMD::executeRemoteCommand(std::make_shared<CmdImpl::GlobalCtrl::Stop>(stage->guid(), 0));
    startEncodeWhenLoaded(program);
}

// The stage plays again from its start: each office document opens on the
// page its program file shows (a following placement shows the document's
// page plus its offset, so it does not say the document's page).
void OvProduceVideoDlg::turnOfficePages(OvStageItem *stage)
{
    for (OvProgramItem *program : stage->programsInStage())
        for (OvProgramFileItem *file : program->getAllFiles(officeKinds)) {
            auto *office = dynamic_cast<OvProgramOfficeFileItem *>(file);
            auto *document = dynamic_cast<OvOfficeMedia *>(file->mediaItem());
            const QList<OvCoreMediaUser *> users = document ? document->allCoreUsers() : QList<OvCoreMediaUser *>();
            if (office && !office->addsPageOffset() && !users.isEmpty() &&
                dynamic_cast<OvProgramOfficeFileItem *>(users.last()))
                document->setPage(office->currentPage() - 1);
        }
}

// The encode starts once the stopped program has loaded again, and the stage
// plays from there; a program that does not load in time ends the compose.
void OvProduceVideoDlg::startEncodeWhenLoaded(const QPointer<OvProgramItem> &program)
{
    waitingForLoad = true;
    const QString stageGuid = OvMakeVideoPage::realStage() ? OvMakeVideoPage::realStage()->guid() : QString();
    const auto poll = [this, program, stageGuid](bool expired) {
        if (!waitingForLoad || !output)
            return true;
        if (program && program->isLoaded()) {
            waitingForLoad = false;
            IVideoPlayerCOM *core = OvMakeVideoPage::playerObject();
            if (!core || FAILED(core->StartEncode(run->encodeMode))) {
                endCompose(tr("播放核心无法开始编码，合成已停止。"));
                return true;
            }
            OvCMD::executeRemoteCommand(std::make_shared<CmdImpl::GlobalCtrl::PlayPause>(stageGuid, true, 0));
            setRecording(run->recordType == OvMakeVideoPage::ComposeProgram);
            return true;
        }
        if (expired || !program) {
            waitingForLoad = false;
            endCompose(tr("节目未能在3秒内加载，合成已停止。"));
            return true;
        }
        return false;
    };
    if (!poll(false))
        InvokerHelper::waitWithDeadline(loadWaitMs, this, poll);
}

void OvProduceVideoDlg::endCompose(const QString &why)
{
    stopWork();
    setFinishText(why);
    showFailed();
    progressBar->setValue(0);
    showRunning(false);
}

void OvProduceVideoDlg::showFailed()
{
    failed = true;
    outputSuccBtn->setIcon(QIcon(QStringLiteral(":/dialog/Resources/dialog/icon_cuowu.png")));
}

void OvProduceVideoDlg::setRecording(bool on)
{
    OvConfiger::instance()->setConfigValue(recordingSetting, on);
}

void OvProduceVideoDlg::stopWork()
{
    waitingForLoad = false;
    if (run->recordType == OvMakeVideoPage::Screenshot) {
        shot.waitForFinished();
        return;
    }
    if (!output)
        return;
    if (IVideoPlayerCOM *core = OvMakeVideoPage::playerObject()) {
        core->CancelEncode();
        core->RemoveOutput2(output);
    }
    output->Release();
    output = nullptr;
    if (OvProgramItem *program = OvProgramManager::instance()->currentCanvasProgram())
        program->stop(0);
    setRecording(false);
}

void OvProduceVideoDlg::onCancel()
{
    stopWork();
    qCDebug(lcOrvane) << "OvProduceVideoDlg::onCancel";
}

bool OvProduceVideoDlg::onOk()
{
    if (run->target.isEmpty())
        return false;
    const QFileInfo file(run->target);
    if (file.isFile())
        OvFileManagerReveal::reveal(file.canonicalFilePath());
    else
        OvTipDlg::warning(this, tr("打开目录"), tr("生成的影片文件不存在!"), OvFrameDialog::Ok);
    return false;
}

void OvProduceVideoDlg::customEvent(QEvent *event)
{
    const int id = int(event->type());
    if (id == EncodeProgress) {
        auto *any = dynamic_cast<OvAnyDataEvent *>(event);
        if (const float *percent = any ? any->valueAs<float>() : nullptr)
            progressBar->setValue(qBound(0, int(*percent), 100));
        else if (const int *value = any ? any->valueAs<int>() : nullptr)
            progressBar->setValue(qBound(0, *value, 100));
        showRunning(true);
    } else if (id == EncodeDone) {
        showRunning(false);
        if (run->recordType != OvMakeVideoPage::Screenshot) {
            progressBar->setValue(100);
            if (OvProgramItem *program = OvProgramManager::instance()->currentCanvasProgram())
                program->stop(0);
            // The encode has ended: the remote control takes messages again.
            setRecording(false);
        }
    } else if (id == CanvasRemoved && output && run->recordType != OvMakeVideoPage::ComposeProgram) {
        OvMakeVideoPage *page = OvMakeVideoPage::current();
        OvMakeVideoPage::bindStage(output, OvMakeVideoPage::realStage(),
                                   page ? page->recordRect() : OvMakeVideoPage::wholeStage());
    }
}
