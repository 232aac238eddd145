// How the make-video page starts and stops a push or a recording: the
// checks before a start, the encode output of the player core, the disk
// watch while it runs.
#include "features/record/OvMakeVideoPage.h"

#include "features/record/OvVideoRecordManager.h"

#include "features/record/OvProduceVideoDlg.h"

#include "displays/OvMonitorManager.h"
#include "displays/OvPushSreamItem.h"
#include "displays/OvPushStreamManager.h"
#include "media/OvMediaManager.h"
#include "media/OvSubtitleMediaItem.h"
#include "media/OvVideoPlayerLoader.h"
#include "programs/OvProgramFileItem.h"
#include "programs/OvProgramItem.h"
#include "programs/OvProgramManager.h"
#include "stage/OvCanvasItem.h"
#include "stage/OvPointRectGeometry.h"
#include "stage/OvRenderRectBase.h"
#include "stage/OvStageItem.h"
#include "shell/window/OvProjectNameDialog.h"

#include "command/OvStationNetwork.h"
#include "dialogs/OvTipDlg.h"
#include "msgbus/OvMsgEngine.h"
#include "safeobject/OvGuid.h"

#include "interfaces/IOrvaneOutput.h"
#include "interfaces/IVideoPlayerCOM.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QAbstractButton>
#include <QPushButton>
#include <QStorageInfo>
#include <QTimeEdit>
#include <QTimer>
#include <QtConcurrent>

#include <utility>
#include <vector>

namespace {

constexpr int audioKind = 2;

qint64 systemFreeSpace(const QString &folder)
{
    const QStorageInfo volume(folder);
    return volume.isValid() && volume.isReady() ? volume.bytesAvailable() : -1;
}

OvMakeVideoPage::FreeSpaceProbe &freeSpaceProbe()
{
    static OvMakeVideoPage::FreeSpaceProbe probe = systemFreeSpace;
    return probe;
}

std::function<IVideoPlayerCOM *()> &playerSource()
{
    static std::function<IVideoPlayerCOM *()> source;
    return source;
}

} // namespace

IVideoPlayerCOM *OvMakeVideoPage::playerObject()
{
    if (playerSource())
        return playerSource()();
    OvVideoPlayerLoader *loader = OvVideoPlayerLoader::instance();
    return loader ? loader->player() : nullptr;
}

namespace {

// A push item that holds the core's one encode output now, or null.
OvPushSreamItem *runningPush()
{
    OvMonitorManager *monitors = OvMonitorManager::instance();
    OvPushStreamManager *pushes = monitors ? monitors->pushStreamManager() : nullptr;
    for (int key = 0; pushes && key < 3; ++key)
        if (OvPushSreamItem *item = pushes->pushItem(key); item && item->state() != OvPushSreamItem::PushIdle &&
                                                            item->state() != OvPushSreamItem::PushSetupFailed)
            return item;
    return nullptr;
}

// Kinds of media that play in real time whatever the encode: a library that
// holds any of them, or a program file of any, composes as it plays.
constexpr int liveLibraryKinds = 0x800020;
constexpr unsigned long liveFileKinds = 0xDFE7FBE8ul;

bool isScrollingSubtitle(OvProgramFileItem *file)
{
    auto *subtitle = dynamic_cast<OvSubtitleMediaItem *>(file->mediaItem());
    return subtitle && subtitle->isScrolling();
}

// Peers a compose would leave behind: it drives the live stage with commands
// that are not sent on.
bool peerStationsConnected()
{
    return OvCMD::OvStationNetwork::current()->peerCount(0x4 | 0x8 | 0x10) > 0;
}

} // namespace

void OvMakeVideoPage::setFreeSpaceProbe(const FreeSpaceProbe &probe)
{
    freeSpaceProbe() = probe ? probe : FreeSpaceProbe(systemFreeSpace);
}

void OvMakeVideoPage::setPlayerSource(const std::function<IVideoPlayerCOM *()> &source)
{
    playerSource() = source;
}

void OvMakeVideoPage::critical(const QString &title, const QString &text)
{
    OvTipDlg::critical(window(), title, text, OvFrameDialog::Yes);
}

qint64 OvMakeVideoPage::neededUnits(int videoRate, int audioRate, qint64 seconds)
{
    return qint64(double(videoRate + audioRate) * double(seconds) * 1.2 / 1024.0);
}

bool OvMakeVideoPage::isFolderWritable(const QString &target)
{
    const QString probe = QDir(target).filePath(createGuid() + QStringLiteral(".png"));
    QImage picture(8, 8, QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    if (!picture.save(probe, "PNG"))
        return false;
    QFile::remove(probe);
    return true;
}

// The name as typed unless a video or picture of it is there already; then
// the first "name(n)" that none takes.
QString OvMakeVideoPage::freeOutputName(const QString &target, const QString &wanted)
{
    const QDir dir(target);
    const auto taken = [&dir](const QString &candidate) {
        return QFileInfo::exists(dir.filePath(candidate + QStringLiteral(".mp4"))) ||
               QFileInfo::exists(dir.filePath(candidate + QStringLiteral(".jpg")));
    };
    QString candidate = wanted;
    for (int counter = 1; taken(candidate); ++counter)
        candidate = QStringLiteral("%1(%2)").arg(wanted).arg(counter);
    return candidate;
}

qint64 OvMakeVideoPage::typedLength() const
{
    return QTime(0, 0, 0).msecsTo(length->time());
}

bool OvMakeVideoPage::checkParam(bool skipEstimate)
{
    const QString title = tr("合成");
    OvRenderRectBase *frame = recordFrame();
    bool anyObject = false;
    if (OvProgramItem *program = frame ? OvProgramManager::instance()->currentCanvasProgram() : nullptr)
        for (OvProgramFileItem *file : program->getAllFiles()) {
            OvRenderRectBase *rect = file ? file->renderRect() : nullptr;
            anyObject = anyObject || (rect && int(file->mediaType()) != audioKind &&
                                      OvPointRectGeometry::intersects(rect->dstRect(), frame->dstRect(), true));
        }
    if (!anyObject) {
        critical(title, tr("合成区域内没有可录制对象"));
        return false;
    }
    const QString typed = name->text().trimmed();
    if (typed.isEmpty()) {
        critical(title, tr("合成名不能为空"));
        name->setText(tr("合成"));
        return false;
    }
    if (const QString problem = OvProjectNameDialog::nameProblem(typed);
        !problem.isEmpty() || typed.size() > OvProjectNameDialog::mostNameCharacters) {
        critical(title, problem.isEmpty() ? tr("合成名不能超过32个字符") : problem);
        return false;
    }
    const QString target = folder->text();
    if (target.isEmpty() || !QFileInfo(target).isDir()) {
        OvTipDlg::critical(window(), title, tr("路径不存在，请重新选择存储路径"), OvFrameDialog::Close);
        return false;
    }
    const qint64 free = freeSpaceProbe()(target);
    if (free < 0) {
        OvTipDlg::critical(window(), title, tr("磁盘空间不足，请重新选择存储路径"), OvFrameDialog::Close);
        return false;
    }
    const qint64 freeUnits = free / diskUnit;
    if (freeUnits < leastFreeUnits) {
        OvTipDlg::critical(window(), title, tr("磁盘空间不足200M，请重新选择存储路径"), OvFrameDialog::Close);
        return false;
    }
    if (!skipEstimate) {
        const qint64 seconds = (lengthMode->currentIndex() == 1 ? typedLength() : programDuration()) / 1000;
        const int audioRate = audioBitrates.value(audioBitrate->currentIndex());
        if (neededUnits(videoBitrate->text().toInt(), audioRate, seconds) > freeUnits) {
            OvTipDlg::critical(window(), title, tr("磁盘空间不足，请重新选择存储路径"), OvFrameDialog::Close);
            return false;
        }
    }
    const QString freeName = freeOutputName(target, typed);
    if (freeName != typed)
        name->setText(freeName);
    buildRecordParam();
    return true;
}

QList<int> OvMakeVideoPage::sizeOf() const
{
    const QStringList parts = run->size.split(QLatin1Char('*'));
    return {parts.value(0).toInt(), parts.value(1).toInt()};
}

void OvMakeVideoPage::buildRecordParam()
{
    st_MakeVideoParam &r = *run;
    r.size = size->currentIndex() > 2
                 ? QStringLiteral("%1*%2").arg(customWidth->text().trimmed(), customHeight->text().trimmed())
                 : size->currentText();
    r.duration = lengthMode->currentIndex() == 1 ? typedLength() : programDuration();
    r.fps = fps->currentIndex() == 5 ? fpsCustom->text().toDouble() : fpsValues.value(fps->currentIndex(), 25.0);
    r.audioSource = audioSource->currentIndex();
    r.audioCodec = audioCodec->currentIndex() == 0 ? 86018 : 86017;
    r.videoBitrate = videoBitrate->text().toInt();
    r.sampleRate = sampleRates.value(sampleRate->currentIndex(), 44100);
    r.audioBitrate = audioBitrates.value(audioBitrate->currentIndex(), 128);
    r.quality = rateMode->currentIndex() == 1 ? 0 : quality->currentIndex() + 1;
    r.recordFrame = recordFrame();
    if (!OvProgramManager::instance()->currentCanvasProgram())
        return;
    r.recordType = kind->currentIndex();
    r.encodeMode = r.recordType == ComposeProgram && mayEncodeOffline(OvProgramManager::instance()->currentCanvasProgram())
                       ? 1
                       : 0;
    r.target = r.recordType == Push ? rtmp->text().trimmed()
                                     : QDir(folder->text()).filePath(name->text().trimmed() +
                                                                     (r.recordType == Screenshot ? QStringLiteral(".jpg")
                                                                                                 : QStringLiteral(".mp4")));
}

int OvMakeVideoPage::audioDevice() const
{
    return run->audioSource == 0 ? -2 : -1;
}

IOrvaneOutput *OvMakeVideoPage::makeOutput()
{
    IVideoPlayerCOM *core = playerObject();
    IOrvaneOutput *made = nullptr;
    if (!core || FAILED(core->CreateOutput2(&made)))
        return nullptr;
    return made;
}

bool OvMakeVideoPage::mayEncodeOffline(OvProgramItem *program)
{
    OvMediaManager *media = OvMediaManager::instance();
    if (!program || (media && !media->mediaItemsOfType(liveLibraryKinds).isEmpty()))
        return false;
    for (OvProgramFileItem *file : program->getAllFiles())
        if (!file || (file->mediaType() & liveFileKinds) != 0 || isScrollingSubtitle(file))
            return false;
    return true;
}

// Every canvas of the real stage but the background, each recorded through
// the record frame's rectangle.
void OvMakeVideoPage::setVideoInput(IOrvaneOutput *output)
{
    bindStage(output, realStage(), run->recordFrame ? run->recordFrame->dstRect() : recordRect());
}

void OvMakeVideoPage::bindStage(IOrvaneOutput *output, OvStageItem *stage, const PointRect &frame)
{
    std::vector<IOrvaneRenderObject *> objects;
    std::vector<PointRect> rects;
    for (OvCanvasItem *canvas : stage ? stage->canvasInStage(false) : QList<OvCanvasItem *>()) {
        objects.push_back(canvas->renderObject());
        rects.push_back(frame);
    }
    IOrvaneRenderObject *none = nullptr;
    PointRect noRect{};
    const int count = int(objects.size());
    output->SetVideoInput(count ? objects.data() : &none, count ? rects.data() : &noRect, count ? rects.data() : &noRect,
                          count);
}

bool OvMakeVideoPage::refuseWhilePushing()
{
    OvPushSreamItem *push = runningPush();
    if (!push)
        return false;
    // The player core has one encode output: the running push keeps it.
    critical(tr("合成"), tr("直播推流正在运行（%1），请先停止推流再录制。").arg(push->settings().address));
    return true;
}

bool OvMakeVideoPage::startPush()
{
    const QString address = rtmp->text().trimmed();
    if (address.isEmpty()) {
        OvTipDlg::critical(window(), tr("推流"), tr("直播平台路径不存在"), OvFrameDialog::Close);
        return false;
    }
    if (!address.toLower().startsWith(QStringLiteral("rtmp"))) {
        OvTipDlg::critical(window(), tr("推流"), tr("推流失败，请检查平台地址是否错误或不支持rtmp"), OvFrameDialog::Close);
        return false;
    }
    if (!realStage() || refuseWhilePushing())
        return false;
    if (region->currentIndex() == 0)
        fitRegionToContent();
    buildRecordParam();
    run->recordType = Push;
    run->target = address;
    run->recordFrame = recordFrame();
    saveSettings();
    pushOutput = makeOutput();
    if (!pushOutput) {
        critical(tr("推流"), tr("无法创建推流输出，推流未开始。"));
        return false;
    }
    setVideoInput(pushOutput);
    const QList<int> wh = sizeOf();
    // The typed rate: a push always shows its bit-rate row, and a rate of 0
    // left the encoder to its own default.
    pushOutput->SetVideoEncodeParam(0, wh.value(0), wh.value(1), run->fps, run->videoBitrate);
    // A stream waits for sound the mixer never plays: without a sound output
    // the push carries the pictures alone.
    pushOutput->SetAudioCaptureDeviceIndex(audioDevice() == -2 ? -2 : OvPushSreamItem::soundDevice());
    pushOutput->SetAudioEncodeCodec(run->audioCodec);
    pushOutput->SetOutputUrl(run->target.toStdWString().c_str());
    pushOutput->SetMuxFormat(L"flv");
    IOrvaneOutput *output = pushOutput;
    pushStart.setFuture(QtConcurrent::run([output] { return SUCCEEDED(output->Start()); }));
    start->setEnabled(false);
    start->setStyleSheet(QStringLiteral("background:#2d2d2d;color:#bdbdbd;border-radius:5px;"));
    return true;
}

void OvMakeVideoPage::onPushStarted()
{
    start->setEnabled(true);
    start->setStyleSheet(QString());
    if (pushStart.result() || !recording)
        return;
    stopRecord();
    critical(tr("推流"), tr("推流失败，请检查平台地址是否错误或不支持rtmp"));
}

bool OvMakeVideoPage::startRecord()
{
    const QString title = tr("合成");
    if (!isFolderWritable(folder->text())) {
        OvTipDlg::warning(window(), title, tr("目标文件夹不可写,\n请修改目标文件夹!"), OvFrameDialog::Ok);
        return false;
    }
    if (refuseWhilePushing())
        return false;
    if (region->currentIndex() == 0)
        fitRegionToContent();
    if (!checkParam(true))
        return false;
    saveSettings();
    IVideoPlayerCOM *core = playerObject();
    recordOutput = core && realStage() ? makeOutput() : nullptr;
    if (!recordOutput) {
        // Said, not only logged: the operator pressed start.
        critical(title, tr("无法创建录制输出，录制未开始。"));
        return false;
    }
    setVideoInput(recordOutput);
    const QList<int> wh = sizeOf();
    recordOutput->SetReferFile(nullptr);
    recordOutput->SetEncodeDuration(-1);
    recordOutput->SetAudioCaptureDeviceIndex(audioDevice());
    recordOutput->SetAudioEncodeCodec(run->audioCodec);
    recordOutput->SetVideoEncodeParamEx(0, wh.value(0), wh.value(1), run->fps, run->videoBitrate, run->quality);
    recordOutput->SetAudioEncodeParam(1, -1, -1, run->sampleRate, run->audioBitrate);
    recordOutput->SetOutputUrl(run->target.toStdWString().c_str());
    recordOutput->SetMuxFormat(L"mp4");
    const int mode = run->encodeMode;
    encodeStart.setFuture(QtConcurrent::run([core, mode] { return SUCCEEDED(core->StartEncode(mode)); }));
    return true;
}

void OvMakeVideoPage::onEncodeStarted()
{
    if (encodeStart.result() || !recording)
        return;
    stopRecord();
    critical(tr("录制"), tr("录制失败，无法开始编码。"));
}

void OvMakeVideoPage::markStarted(int started)
{
    recording = true;
    start->setText(tr("停止"));
    diskTimer->start();
    setFramesEnabled(false);
    closeFrameEditing();
    // The program editor's badge takes (kind, active).
    OvMsgEngine::instance()->sendMessage(RecordRunning, std::make_pair(started, true));
}

// Both start tasks have ended before the output goes: neither may run on a
// released output.
void OvMakeVideoPage::stopRecord()
{
    pushStart.waitForFinished();
    encodeStart.waitForFinished();
    IVideoPlayerCOM *core = playerObject();
    if (pushOutput) {
        pushOutput->Stop();
        if (core)
            core->RemoveOutput2(pushOutput);
        pushOutput->Release();
        pushOutput = nullptr;
    }
    if (recordOutput) {
        if (core) {
            core->CancelEncode();
            core->RemoveOutput2(recordOutput);
        }
        recordOutput->Release();
        recordOutput = nullptr;
    }
    const bool wasRecording = recording;
    recording = false;
    name->setText(tr("合成"));
    start->setText(tr("开始合成"));
    start->setEnabled(true);
    start->setStyleSheet(QString());
    setFramesEnabled(true);
    diskTimer->stop();
    if (wasRecording)
        OvMsgEngine::instance()->sendMessage(RecordRunning, std::make_pair(0, false));
}

void OvMakeVideoPage::IsDiskAvailable()
{
    const qint64 free = freeSpaceProbe()(folder->text());
    if (free >= 0 && free / diskUnit >= leastFreeUnits)
        return;
    stopRecord();
    OvTipDlg::critical(window(), tr("合成"), tr("磁盘空间不够200M，已停止录制。"), OvFrameDialog::Close);
}

// The produce-video dialog on the finished view, saying the push or the
// recording has ended; a recording offers its folder.
void OvMakeVideoPage::showEndedRun(int ended)
{
    auto *body = new OvProduceVideoDlg(run);
    OvFrameDialog frame(tr("合成"), body, OvFrameDialog::Ok | OvFrameDialog::Cancel, parentWidget());
    QAbstractButton *open = frame.button(OvFrameDialog::Ok);
    QAbstractButton *close = frame.button(OvFrameDialog::Cancel);
    if (ended == Record) {
        body->setFinishText(tr("录制结束"));
        open->setText(tr("打开存储路径"));
        open->setFixedWidth(100);
    } else {
        body->setFinishText(tr("RTMP直播推流结束"));
        open->hide();
    }
    close->setText(tr("关闭"));
    close->show();
    frame.initDialog(nullptr);
    produceDialog = &frame;
    frame.exec();
    produceDialog = nullptr;
}

// A compose drives the live stage: it is refused while peer stations follow
// this one, and the operator is told the live output stops.
bool OvMakeVideoPage::refuseComposeOnStage()
{
    const QString title = kind->currentIndex() == Screenshot ? tr("截图") : tr("合成");
    if (kind->currentIndex() != Screenshot && peerStationsConnected()) {
        critical(title, tr("已连接其他站点，合成会停止并重播实时画布而不通知它们，请先断开站点再合成。"));
        return true;
    }
    QString text = title + tr("需要占用部分系统资源，") + QStringLiteral("\n") + tr("可能影响输出，确定继续？");
    if (kind->currentIndex() != Screenshot)
        text += QStringLiteral("\n") + tr("合成时实时画布将停止并从头播放。");
    return OvTipDlg::question(window(), title, text, OvFrameDialog::Ok | OvFrameDialog::Cancel) ==
           OvFrameDialog::Cancel;
}

void OvMakeVideoPage::startCompose()
{
    if (refuseComposeOnStage() || (kind->currentIndex() != Screenshot && refuseWhilePushing()))
        return;
    if (!isFolderWritable(folder->text())) {
        OvTipDlg::warning(window(), tr("合成"), tr("目标文件夹不可写,\n请修改目标文件夹!"), OvFrameDialog::Ok);
        return;
    }
    if (region->currentIndex() == 0)
        fitRegionToContent();
    if (!checkParam(false))
        return;
    saveSettings();
    closeFrameEditing();
    if (produceDialog)
        return;
    auto *body = new OvProduceVideoDlg(run);
    body->setFinishText(run->recordType == Screenshot ? tr("截图成功") : tr("合成完成"));
    OvFrameDialog frame(tr("合成"), body, OvFrameDialog::Ok | OvFrameDialog::Cancel, parentWidget());
    QAbstractButton *open = frame.button(OvFrameDialog::Ok);
    open->setText(tr("打开存储路径"));
    open->setFixedWidth(100);
    open->hide();
    frame.button(OvFrameDialog::Cancel)->show();
    produceDialog = &frame;
    frame.initDialog(nullptr);
    frame.exec();
    produceDialog = nullptr;
}

void OvMakeVideoPage::onBeginRecord()
{
    if (recording) {
        const QString text = run->recordType == Push ? tr("确定结束RTMP直播推流？")
                                                     : (run->recordType == Record ? tr("确定结束录制？") : QString());
        if (OvTipDlg::question(window(), tr("合成"), text, OvFrameDialog::Ok | OvFrameDialog::Cancel) ==
            OvFrameDialog::Cancel)
            return;
        const int stopped = run->recordType;
        stopRecord();
        showEndedRun(stopped);
        return;
    }
    ensureRecordFrame();
    OvStageItem *stage = realStage();
    if (!stage) {
        critical(tr("合成"), tr("合成只支持实时画布！"));
        return;
    }
    const int chosen = kind->currentIndex();
    if (chosen != Push && chosen != Record) {
        startCompose();
        return;
    }
    const QString title = chosen == Push ? tr("RTMP直播推流") : tr("录制");
    if (OvTipDlg::question(window(), title, title + tr("需要占用部分系统资源，") + QStringLiteral("\n") +
                                                tr("可能影响输出，确定继续？"),
                           OvFrameDialog::Ok | OvFrameDialog::Cancel) == OvFrameDialog::Cancel)
        return;
    if (chosen == Push ? startPush() : startRecord())
        markStarted(chosen);
}
