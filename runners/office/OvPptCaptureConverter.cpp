#include "office/OvPptCaptureConverter.h"

#include "memory/OvSharedSegment.h"

#include "office/OvAxobjectHelper.h"
#include "office/OvOfficeMessage.h"
#include "office/OvOfficeRunner.h"
#include "office/OvWindowDamage.h"
#include "office/OvWindowSize.h"
#include "office/shared/OvOfficeLogger.h"

#include "officeauto/OvAutomationBackends.h"
#include "process/OvChildReaper.h"
#include "screen/OvScreenGrabber.h"

#include <QAbstractEventDispatcher>
#include <QElapsedTimer>
#include <QPointer>
#include <QSocketNotifier>
#include <QThread>
#include <QTimer>

#include <cmath>
#include <cstring>
#include <exception>

#include <sys/shm.h>

using OvAxobjectHelper::ComPointer;
using namespace Win32APIHelper;

namespace {

void writeInt32(uchar *at, qint32 value)
{
    for (int i = 0; i < 4; ++i)
        at[i] = uchar((quint32(value) >> (8 * i)) & 0xff);
}

// Show windows: visible, not taken by another converter, and, as a full
// screen show starts, named and as large as the display; unlike the
// document's frame window, the office gives its show window no class.
WindowPredicate showWindowCandidate()
{
    return both(both(isVisible(), notP(markEquals(OvPptCaptureConverter::showWindowMark))),
                both(both(hasTitle(), notP(hasClass())), coversScreen()));
}

} // namespace

OvPptCaptureConverter::OvPptCaptureConverter(const QString &document, const OvPptCaptureParameter &parameter,
                                             QObject *parent)
    : OvOfficeConverterBase(document, parameter.memoryName, parent), capture(parameter),
      frameSize(clampedFrame(parameter.size)), frameMemory(parameter.memoryName)
{
    pollTimer = new QTimer(this);
    pollTimer->setInterval(pollIntervalMs);
    connect(pollTimer, &QTimer::timeout, this, [this] { runPollStep(); });
    activationTimer = new QTimer(this);
    activationTimer->setInterval(activationIntervalMs);
    connect(activationTimer, &QTimer::timeout, this, [this] { keepActivated(); });
    activationTimer->start();
    OvOfficeLogger::log(tr("使用截图模式打开ppt:%1").arg(document));
}

OvPptCaptureConverter::~OvPptCaptureConverter()
{
    pollTimer->stop();
    releaseCapture();
}

QSize OvPptCaptureConverter::fitSize(const QSize &output, double slideWidth, double slideHeight)
{
    if (std::fabs(slideWidth) <= 0.01 || std::fabs(slideHeight) <= 0.01)
        return output;
    QSize fitted = output;
    if (double(output.width()) * slideHeight > double(output.height()) * slideWidth)
        fitted.setWidth(int(output.height() * slideWidth / slideHeight + 0.5));
    else
        fitted.setHeight(int(output.width() * slideHeight / slideWidth + 0.5));
    return fitted;
}

QSize OvPptCaptureConverter::clampedFrame(const QSize &size) { return OvOfficeMessage::clampedSize(size); }

QString OvPptCaptureConverter::showDescription(int slides, const QSize &frame, quint64 window, int mode)
{
    return tr("%1X%2X%3X%4X%5").arg(slides).arg(frame.width()).arg(frame.height()).arg(window).arg(mode);
}

bool OvPptCaptureConverter::convert()
{
    // Whichever office runs the show when the runner ends is closed.
    addClosingStep([this] { quitOffice(); });
    try {
        if (!startOffice())
            return false;
        if (capture.forceHook || application->property("Version").toDouble() >= 16)
            OvOfficeLogger::log("no outside capture program on this system: the direct path is taken");
        if (!openPresentation() || !openShow())
            return false;
        return startDirectPath();
    } catch (const std::exception &error) {
        OvOfficeLogger::log("office error: ", QString::fromLocal8Bit(error.what()));
        return reportFailure(tr("捕捉到异常!"));
    }
}

bool OvPptCaptureConverter::startOffice()
{
    armWatchdog(QStringLiteral("PowerPoint.Application"), 60000);
    QString reason;
    application = OvAutomationBackends::createShowApplication(&reason);
    if (disarmWatchdog())
        return false;
    if (!application) {
        OvOfficeLogger::log("the office did not start: ", reason);
        return reportFailure(tr("无法启动ppt的Com组件"));
    }
    // The show's windows are on the office's display: the window helpers
    // and the frame copies go there.
    const QString displayName = application->property("DisplayName").toString();
    if (!displayName.isEmpty()) {
        qputenv("DISPLAY", displayName.toLocal8Bit());
        qputenv("XAUTHORITY", application->property("XAuthority").toString().toLocal8Bit());
        reopenDisplay();
        OvOfficeLogger::log("the show's display", displayName);
    }
    return true;
}

bool OvPptCaptureConverter::openPresentation()
{
    const ComPointer presentations = application->querySubObject("Presentations");
    if (!presentations)
        return reportFailure(tr("PowerPoint组件不全"));
    presentation = presentations->querySubObject("Open(QString, int, int, int)", {document, 1, 0, 0});
    if (!presentation) {
        // A translation may name the file.
        const QString notFound = tr("找不到文件");
        return reportFailure(notFound.contains(QLatin1String("%1")) ? notFound.arg(document) : notFound);
    }
    const ComPointer slides = presentation->querySubObject("Slides");
    if (!slides)
        return reportFailure(tr("slides为空,获取不了总页数"));
    slideCount = slides->property("Count").toInt();
    if (slideCount <= 0)
        return reportFailure(tr("%1是一个空的ppt").arg(document));
    return true;
}

void OvPptCaptureConverter::quitOffice()
{
    if (presentation)
        presentation->dynamicCall("Close()");
    presentation = nullptr;
    if (!application)
        return;
    // The office's display ends with it: nothing may use it after.
    if (OvOfficeRunner *runner = OvOfficeRunner::instance())
        runner->setOfficeWindow(0);
    showWindow = 0;
    closeDisplay();
    application->dynamicCall("Quit()");
    application = nullptr;
    OvOfficeLogger::log("quit ppt");
}

bool OvPptCaptureConverter::openShow()
{
    const QVector<HWND> before = HWNDSeeker::topLevelWindows(showWindowCandidate());
    armWatchdog(QStringLiteral("SlideShowSettings"), 60000);
    const ComPointer settings = presentation->querySubObject("SlideShowSettings");
    if (disarmWatchdog())
        return false;
    OvOfficeLogger::log("SlideShowSettingsDone");
    if (!settings)
        return reportFailure(tr("ppt无法进入播放模式"));
    settings->dynamicCall("SetShowPresenterView(bool)", {false});
    OvOfficeLogger::log("BeginRun");
    armWatchdog(QStringLiteral("Run()"), 60000);
    showWindowObject = settings->querySubObject("Run()");
    if (disarmWatchdog())
        return false;
    if (!showWindowObject)
        return reportFailure(tr("ppt无法进入播放模式"));
    OvOfficeLogger::log("RunDone");

    // The show's window maps a moment after the show starts.
    QElapsedTimer clock;
    clock.start();
    const WindowPredicate isNew = both(showWindowCandidate(), notP(inList(before)));
    while (display() && !(showWindow = HWNDSeeker::topLevelWindow(isNew)) && clock.elapsed() < showWindowWaitMs)
        QThread::msleep(50);
    if (showWindow) {
        // The topmost of the new windows once they have all mapped.
        QThread::msleep(300);
        if (const HWND settled = HWNDSeeker::topLevelWindow(isNew))
            showWindow = settled;
    }
    if (!showWindow)
        return reportFailure(tr("未找到窗口"));
    if (OvOfficeRunner *runner = OvOfficeRunner::instance())
        runner->setOfficeWindow(showWindow);
    setMark(showWindow, showWindowMark);
    OvOfficeLogger::log("show window", qulonglong(showWindow), windowRect(showWindow));
    OvOfficeLogger::log("MSG_STOP");
    activationState = Stopped;
    return true;
}

ComPointer OvPptCaptureConverter::view() const
{
    return showWindowObject ? showWindowObject->querySubObject("View") : nullptr;
}

void OvPptCaptureConverter::fitToSlides()
{
    OvOfficeLogger::log("PageSetup");
    const ComPointer setup = presentation->querySubObject("PageSetup");
    if (setup)
        frameSize = clampedFrame(fitSize(frameSize, setup->property("SlideWidth").toDouble(),
                                         setup->property("SlideHeight").toDouble()));
    OvOfficeLogger::log("pageSetup Done", frameSize);
}

bool OvPptCaptureConverter::startDirectPath()
{
    const int startSlide = qBound(1, capture.startSlide, slideCount);
    fitToSlides();
    if (!createFrameMemory())
        return reportFailure(tr("无法创建帧内存:%1").arg(frameMemory.errorString()));
    // Both buffers hold a picture of the painted show before the main
    // program hears of it.
    auto *bytes = static_cast<uchar *>(frameMemory.data());
    // A show that never draws follows no command either: it is started
    // again, and when that does not wake it the main program is told, so it
    // shows the slide pictures, never a dead show.
    for (int restarts = 0;; ++restarts) {
        const ShowStart started = showStartSlide(startSlide, bytes + OvOfficeFrameLayout::pixelsOffset);
        if (started == ShowStart::Failed)
            return false;
        if (started == ShowStart::Painted)
            break;
        if (restarts == maxShowRestarts)
            return reportFailure(tr("ppt无法进入播放模式"));
        if (!restartOffice())
            return false;
    }
    frameMemory.lock();
    bytes[OvOfficeFrameLayout::flagOffset] = 1;
    bytes[bufferBytes + OvOfficeFrameLayout::flagOffset] = 1;
    frameMemory.unlock();
    writeFrame(true, false);
    writeFrame(false, false);

    {
        QMutexLocker lock(&captureMutex);
        pollStep = [this] { pollShow(slideCount); };
    }
    followShowChanges();
    if (OvOfficeRunner *runner = OvOfficeRunner::instance())
        runner->setCaptureHandler([this] { return pumpFrame(); });
    addClosingStep([this] { releaseCapture(); });
    commandHandler = [this](int type, const QVariant &value) { directCommandHandler(type, value); };
    return reportSuccess(showDescription(slideCount, frameSize, showWindow, directCaptureMode));
}

OvPptCaptureConverter::ShowStart OvPptCaptureConverter::showStartSlide(int startSlide, uchar *scratch)
{
    const ComPointer first = view();
    if (!first) {
        reportFailure(QStringLiteral("view 获取失败！"));
        return ShowStart::Failed;
    }
    // A slide change while the show draws its first slide leaves it black.
    if (startSlide != first->property("CurrentShowPosition").toInt() &&
        !first->dynamicCall("GotoSlide(int)", {startSlide}).toBool()) {
        reportFailure(QStringLiteral("设置起始页异常！"));
        return ShowStart::Failed;
    }
    first->dynamicCall("GotoClick(int)", {1});
    lastPosition = 1;
    resizeShow(frameSize);
    if (!reopenGrabber()) {
        reportFailure(tr("无法截取放映窗口:%1").arg(QString::fromStdString(grabber->lastError())));
        return ShowStart::Failed;
    }
    return waitForPaintedShow(scratch) ? ShowStart::Painted : ShowStart::Stalled;
}

bool OvPptCaptureConverter::restartOffice()
{
    OvOfficeLogger::log("the show's office is ended and the show started again in a new one");
    // The stalled show's window and display go with its office: nothing
    // may copy them after.
    drawnWake.reset();
    damage.reset();
    // Let go of the old window while its connection is still open; the new
    // connection may even come at the same address.
    windowSize.reset();
    if (grabber)
        grabber->close();
    showWindowObject = nullptr;
    quitOffice();
    return startOffice() && openPresentation() && openShow();
}

bool OvPptCaptureConverter::waitForPaintedShow(uchar *scratch)
{
    QElapsedTimer clock;
    clock.start();
    const int stride = frameSize.width() * 4;
    int tries = 0;
    quint64 before = 0;
    // The show's window has no background of its own: until the show draws
    // into it, it holds what lay under it (the editing window), a picture of
    // more than one colour too. Only drawing after the resize counts.
    if (damage)
        damage->takeDrawn();
    bool drew = !damage;
    do {
        drew = drew || damage->drawnSinceTaken();
        // A show resized before its first drawing waits for an expose.
        if (tries++ % 5 == 0)
            redrawWindow(showWindow);
        if (grabber->grab(scratch, stride)) {
            // Painted: more than one colour, and the same picture as 100 ms
            // before (a slide half drawn is not its picture yet).
            const quint32 corner = *reinterpret_cast<const quint32 *>(scratch) & 0xffffffu;
            bool coloured = false;
            quint64 sum = 0;
            for (int y = 0; y < frameSize.height(); y += 16)
                for (int x = 0; x < frameSize.width(); x += 16) {
                    const quint32 pixel = *reinterpret_cast<const quint32 *>(scratch + qint64(y) * stride + x * 4) & 0xffffffu;
                    coloured = coloured || pixel != corner;
                    sum = sum * 31 + pixel;
                }
            // A slide that moves by itself is taken once it has moved a while.
            if (drew && coloured && (sum == before || tries > 15))
                return true;
            before = sum;
        }
        QThread::msleep(100);
    } while (clock.elapsed() < paintWaitMs);
    if (!drew) {
        OvOfficeLogger::log("the show drew nothing into its window");
        return false;
    }
    OvOfficeLogger::log("the show window stays one colour or keeps changing");
    return true;
}

bool OvPptCaptureConverter::createFrameMemory()
{
    // Forked later, the reaper would hold the memory itself.
    OvChildReaper::start();
    if (!OvSharedSegment::createOrTakeOver(frameMemory, int(memoryBytes)))
        return false;
    OvOfficeLogger::log(tr("create meomery size : %2").arg(frameMemory.size()));
    // Killed outright, the runner cannot detach: its reaper removes the
    // 66 MB once the display it shares them with has let go too.
    OvChildReaper::removeSegmentAtEnd(OvSharedSegment::systemId(frameMemory));
    return frameMemory.size() >= memoryBytes;
}

bool OvPptCaptureConverter::reopenGrabber()
{
    if (!grabber)
        grabber = std::make_unique<OvScreenGrabber>();
    grabber->close();
    grabbedSize = frameSize;
    // A new size is copied at once, drawn on or not.
    drawnWake.reset();
    damage = std::make_unique<OvWindowDamage>(showWindow);
    if (!windowSize || !windowSize->watching() || !windowSize->follows(showWindow))
        windowSize = std::make_unique<OvWindowSize>(showWindow);
    wakePumpWhenDrawn();
    if (!grabber->open(uint32_t(showWindow), OvScreenRect{0, 0, frameSize.width(), frameSize.height()}))
        return false;
    shareFrameMemory();
    return true;
}

bool OvPptCaptureConverter::shareFrameMemory()
{
    if (!frameMemory.isAttached())
        return false;
    // The segment under the memory's key must be the one mapped here: the
    // server would write into whatever the id names.
    const int id = OvSharedSegment::systemId(frameMemory);
    shmid_ds state {};
    const bool same = id != -1 && shmctl(id, IPC_STAT, &state) == 0 && qint64(state.shm_segsz) == frameMemory.size();
    if (same && grabber->shareSegment(id, static_cast<uint8_t *>(frameMemory.data()), size_t(frameMemory.size())))
        return true;
    OvOfficeLogger::log("the show's pictures are copied: the display cannot write into the frame memory");
    return false;
}

int OvPptCaptureConverter::pumpFrame()
{
    // Both buffers may be free (the reader took two frames meanwhile).
    FrameOutcome outcome = FrameOutcome::Written;
    for (int turn = 0; turn < 2 && outcome == FrameOutcome::Written; ++turn) {
        outcome = tryFrame(pumpBuffer, true);
        if (outcome == FrameOutcome::Written)
            pumpBuffer = !pumpBuffer;
    }
    // While the reader holds the buffer whose turn it is, the show's
    // drawing wakes nothing: the reader's FrameTaken runs the pump, which
    // takes the drawing then.
    waitingForReader = outcome == FrameOutcome::Held;
    if (drawnWake)
        drawnWake->setEnabled(!waitingForReader);
    switch (outcome) {
    case FrameOutcome::Held:
        return heldBufferLookMs;  // in case the reader's notice is lost
    case FrameOutcome::Failed:
        return copyRetryMs;
    default:
        return 0;  // the show's drawing wakes the pump
    }
}

void OvPptCaptureConverter::wakePumpWhenDrawn()
{
    if (!damage || damage->socket() < 0) {
        drawnWake.reset();
        return;
    }
    drawnWake = std::make_unique<QSocketNotifier>(damage->socket(), QSocketNotifier::Read);
    drawnWake->setEnabled(!waitingForReader);
    connect(drawnWake.get(), &QSocketNotifier::activated, this, [this] { followWindowEvents(); });
    if (!queuedEventsLook)
        queuedEventsLook = connect(QAbstractEventDispatcher::instance(thread()), &QAbstractEventDispatcher::aboutToBlock,
                                   this, [this] {
                                       if (queuedEvents() > 0)
                                           followWindowEvents();
                                   });
}

void OvPptCaptureConverter::followWindowEvents()
{
    // Reading the connection empties its socket, whatever came; what no
    // one takes is dropped, or the queue would hold it for ever.
    if (windowSize)
        windowSize->readEvents();
    if (damage)
        damage->readEvents();
    dropQueuedEvents();
    OvOfficeRunner *runner = OvOfficeRunner::instance();
    if (!waitingForReader && damage && damage->drawnSinceTaken() && runner)
        runner->wakeCapture();
}

bool OvPptCaptureConverter::writeFrame(bool firstBuffer, bool onlyWhenDrawn)
{
    return tryFrame(firstBuffer, onlyWhenDrawn) == FrameOutcome::Written;
}

OvPptCaptureConverter::FrameOutcome OvPptCaptureConverter::tryFrame(bool firstBuffer, bool onlyWhenDrawn)
{
    if (!frameMemory.isAttached() || !grabber)
        return FrameOutcome::Failed;
    uchar *buffer = static_cast<uchar *>(frameMemory.data()) + (firstBuffer ? 0 : bufferBytes);
    frameMemory.lock();
    const uchar flag = buffer[OvOfficeFrameLayout::flagOffset];
    frameMemory.unlock();

    // A run while the reader holds the buffer costs only the flag read,
    // and one while the show draws nothing only the look at its events:
    // the reader keeps the last frame, which is still what the show shows.
    if (flag == 0)
        return FrameOutcome::Held;
    const bool drawn = damage ? damage->takeDrawn() : true;
    if (onlyWhenDrawn && !drawn)
        return FrameOutcome::Undrawn;
    if (!copyWindow(buffer)) {
        if (damage)
            damage->keepDrawn();
        return FrameOutcome::Failed;
    }
    writeInt32(buffer + OvOfficeFrameLayout::widthOffset, frameSize.width());
    writeInt32(buffer + OvOfficeFrameLayout::heightOffset, frameSize.height());
    frameMemory.lock();
    buffer[OvOfficeFrameLayout::flagOffset] = 0;
    frameMemory.unlock();
    return FrameOutcome::Written;
}

bool OvPptCaptureConverter::copyWindow(uchar *buffer)
{
    // The window decides the frame's size, never past what a buffer holds;
    // its size is followed from its events, not asked for every frame.
    const QSize window = windowSize ? windowSize->size() : windowRect(showWindow).size();
    if (window.isEmpty())
        return false;
    const QSize size = clampedFrame(window).boundedTo(window);
    if (size != frameSize)
        frameSize = size;
    if (frameSize != grabbedSize && !reopenGrabber())
        return false;
    return grabber->grab(buffer + OvOfficeFrameLayout::pixelsOffset, frameSize.width() * 4, window.width(),
                         window.height());
}

void OvPptCaptureConverter::runPollStep()
{
    QMutexLocker lock(&captureMutex);
    if (pollStep)
        pollStep();
}

void OvPptCaptureConverter::followShowChanges()
{
    const QPointer<OvPptCaptureConverter> self(this);
    const bool told = showWindowObject && showWindowObject->notifyChanges([self] {
        // Polled while started only, as by the timer.
        if (self && self->pollTimer->isActive())
            self->runPollStep();
    });
    if (told)
        pollTimer->setInterval(toldPollIntervalMs);
}

void OvPptCaptureConverter::pollShow(int slides)
{
    const ComPointer current = view();
    if (!current)
        return;
    const int position = current->property("CurrentShowPosition").toInt();
    if (position != 0 && position <= slides && position != lastPosition) {
        lastPosition = position;
        reportPageChanged(QString::number(position));
    }
    const QVariant state = current->property("State");
    if (!state.isValid())
        return;
    const bool running = state.toInt() == 1;
    if (running != playing) {
        playing = running;
        reportPlayState(running);
    }
}

// X11 has no activation messages: a started show keeps the input focus of
// its display, so its own timers and keys run as in the foreground.
void OvPptCaptureConverter::keepActivated()
{
    if (showWindow && activationState == Started)
        focusWindow(showWindow);
}

void OvPptCaptureConverter::handleCommand(int type, QVariant value)
{
    // ChangeSize arrives on the link thread; the window helpers are the
    // main thread's.
    if (QThread::currentThread() != thread()) {
        QMetaObject::invokeMethod(this, [this, type, value] { handleCommand(type, value); }, Qt::QueuedConnection);
        return;
    }
    if (!commandHandler)
        return;
    try {
        commandHandler(type, value);
    } catch (const std::exception &error) {
        OvOfficeLogger::log("command failed: ", type, QString::fromLocal8Bit(error.what()));
    }
}

void OvPptCaptureConverter::resizeShow(const QSize &size)
{
    if (!showWindow || size.isEmpty())
        return;
    moveWindow(showWindow, QRect(QPoint(0, 0), clampedFrame(size)));
}

void OvPptCaptureConverter::directCommandHandler(int type, const QVariant &value)
{
    switch (type) {
    case OvOfficeMessage::Start:
        activationState = Started;
        focusWindow(showWindow);
        // The reader may hold an old frame: the show as it is now comes first.
        if (damage)
            damage->keepDrawn();
        pollTimer->start();
        // Polled at once: what changed while stopped is told now, and the
        // office is asked to tell the next change.
        runPollStep();
        break;
    case OvOfficeMessage::Stop:
        activationState = Stopped;
        pollTimer->stop();
        break;
    case OvOfficeMessage::ChangeSize: {
        const QSize size = clampedFrame(value.toSize());
        resizeShow(size);
        OvOfficeLogger::log(QStringLiteral("change size : %1, %2").arg(size.width()).arg(size.height()));
        break;
    }
    case OvOfficeMessage::Previous:
    case OvOfficeMessage::Next:
    case OvOfficeMessage::SetPage:
    case OvOfficeMessage::PlayPause:
        slideCommand(type, value);
        break;
    default:
        break;
    }
}

void OvPptCaptureConverter::slideCommand(int type, const QVariant &value)
{
    const ComPointer current = view();
    if (!current)
        return;
    // Previous and Next step through the slide's animations; nothing comes
    // before the first step of the first slide nor after the last step of
    // the last one.
    if (type == OvOfficeMessage::Previous) {
        const int position = current->property("CurrentShowPosition").toInt();
        const int click = current->dynamicCall("GetClickIndex()").toInt();
        if (position > 1 || click > 0)
            current->dynamicCall("Previous()");
    } else if (type == OvOfficeMessage::Next) {
        const int position = current->property("CurrentShowPosition").toInt();
        const int click = current->dynamicCall("GetClickIndex()").toInt();
        if ((position > 0 && position < slideCount) || click < current->dynamicCall("GetClickCount()").toInt())
            current->dynamicCall("Next()");
    } else if (type == OvOfficeMessage::SetPage) {
        const int page = value.toInt();
        OvOfficeLogger::log(tr("setPage:%1").arg(page));
        if (page < 1 || page > slideCount) {
            OvOfficeLogger::log("no such slide: ", page, "of", slideCount);
            return;
        }
        current->dynamicCall("GotoSlide(int)", {page});
    } else if (type == OvOfficeMessage::PlayPause) {
        const int state = current->property("State").toInt() == 1 ? 2 : 1;
        OvOfficeLogger::log("SetState(PpSlideShowState):", state);
        current->dynamicCall("SetState(PpSlideShowState)", {state});
    }
}

void OvPptCaptureConverter::releaseCapture()
{
    QMutexLocker lock(&captureMutex);
    pollStep = nullptr;
    commandHandler = nullptr;
    if (OvOfficeRunner *runner = OvOfficeRunner::instance())
        runner->setCaptureHandler(nullptr);
    if (grabber)
        grabber->close();
    grabber.reset();
    disconnect(queuedEventsLook);
    drawnWake.reset();
    damage.reset();
    windowSize.reset();
    if (frameMemory.isAttached()) {
        OvChildReaper::removeSegmentAtEnd(-1);
        frameMemory.detach();
    }
}
