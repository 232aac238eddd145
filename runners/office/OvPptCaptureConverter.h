#pragma once
// The live presentation (converter kind 3): the office's own slide show,
// run on the runner's private display and copied frame by frame into the
// office frame memory, which the main program reads. A show that draws
// nothing once sized is started again in a new office before the main
// program hears of it (Converted is sent once). After Converted (the
// show description) the converter follows the show (slide and play state,
// polled while started: as the office tells a change, and once a second
// besides; every 30 ms where it tells none) and obeys Start, Stop, ChangeSize,
// Previous, Next, SetPage and PlayPause. Only the direct path exists: the
// outside capture programs of a hook path are not part of this system, so
// a forced hook or a new office version takes the direct path with a log
// line, and capture mode 16 is never reported.
#include "office/OvOfficeConverterBase.h"
#include "office/OvPptCaptureParameter.h"
#include "office/Win32APIHelper.h"

#include "memory/OvOfficeFrameLayout.h"
#include "officeauto/OvAutomationObject.h"

#include <QMutex>
#include <QSharedMemory>
#include <QSize>

#include <functional>
#include <memory>

class OvScreenGrabber;
class OvWindowDamage;
class OvWindowSize;
class QSocketNotifier;
class QTimer;

class OvPptCaptureConverter : public OvOfficeConverterBase
{
    Q_OBJECT
public:
    static constexpr int directCaptureMode = 10;
    static constexpr int pollIntervalMs = 30;
    // A show that tells its changes is polled as they come, and this often
    // besides.
    static constexpr int toldPollIntervalMs = 1000;
    static constexpr int activationIntervalMs = 1000;
    static constexpr int showWindowMark = 10;
    static constexpr int showWindowWaitMs = 10000;
    static constexpr int paintWaitMs = 5000;
    // How often a show that draws nothing is started again in a new
    // office before it is reported as failed. A second show in the office
    // whose show stalled stalls too.
    static constexpr int maxShowRestarts = 2;
    // The pump looks again this soon after a copy failed, and this late
    // at a buffer the reader holds while the show drew: the reader's
    // FrameTaken wakes it long before, the look is for a notice lost.
    static constexpr int copyRetryMs = 5;
    static constexpr int heldBufferLookMs = 250;
    static constexpr int maxFrameWidth = OvOfficeFrameLayout::maxWidth;
    static constexpr int maxFrameHeight = OvOfficeFrameLayout::maxHeight;
    static constexpr qint64 bufferBytes = OvOfficeFrameLayout::bufferBytes();
    static constexpr qint64 memoryBytes = OvOfficeFrameLayout::segmentBytes();
    enum ActivationState { Started = 6, Stopped = 7 };

    OvPptCaptureConverter(const QString &document, const OvPptCaptureParameter &parameter, QObject *parent);
    ~OvPptCaptureConverter() override;

    bool convert() override;
    void handleCommand(int type, QVariant value) override;

    // Copies the show window into one buffer of the frame memory; true
    // when a frame was written (false while the reader holds it, and,
    // `onlyWhenDrawn`, while the show has not drawn since the last copy).
    bool writeFrame(bool firstBuffer, bool onlyWhenDrawn = true);

    // The largest size of the slides' shape inside `output`; unchanged when
    // a slide side is 0.01 or less.
    static QSize fitSize(const QSize &output, double slideWidth, double slideHeight);
    // The text of Converted: "<slides>X<width>X<height>X<window>X<mode>".
    static QString showDescription(int slides, const QSize &frame, quint64 window, int mode);
    // Scaled down, keeping its shape, to what one frame buffer holds.
    static QSize clampedFrame(const QSize &size);

    const OvPptCaptureParameter capture;
    QSize frameSize;
    int activationState = Stopped;
    Win32APIHelper::HWND showWindow = 0;

private:
    // The office and its document, with the show's display; false has
    // been reported.
    bool startOffice();
    bool openPresentation();
    // Closes the document and quits the office, when there is one.
    void quitOffice();
    enum class ShowStart { Painted, Stalled, Failed };
    bool startDirectPath();
    // Brings the show to its start slide, fits its window to the frame
    // and waits for its picture; Failed has been reported.
    ShowStart showStartSlide(int startSlide, uchar *scratch);
    // Quits the office and starts the show in a new one; false has been
    // reported.
    bool restartOffice();
    bool openShow();
    void fitToSlides();
    bool createFrameMemory();
    void pollShow(int slides);
    // One poll of the started show (the timer's, or a change told).
    void runPollStep();
    // The show's changes run the poll as they come, where the office tells
    // them; the timer then only backs them up.
    void followShowChanges();
    void keepActivated();
    void directCommandHandler(int type, const QVariant &value);
    void slideCommand(int type, const QVariant &value);
    void releaseCapture();
    void resizeShow(const QSize &size);
    bool reopenGrabber();
    // The X server writes the show's pictures straight into the frame
    // memory; false (and frames copied) when it cannot.
    bool shareFrameMemory();
    enum class FrameOutcome { Written, Held, Undrawn, Failed };
    FrameOutcome tryFrame(bool firstBuffer, bool onlyWhenDrawn);
    // One run of the frame pump: fills the buffers whose turn it is while
    // they are free; the milliseconds after which it wants to look again
    // without an event, 0 for none.
    int pumpFrame();
    // The pump runs again once the show has drawn.
    void wakePumpWhenDrawn();
    // Takes the show window's events (drawing, size) the helpers'
    // connection received, and wakes the pump when the show drew.
    void followWindowEvents();
    // Copies the window at its size now (the grabber follows it).
    bool copyWindow(uchar *buffer);
    // Waits (a few seconds at most) until the show has drawn into its
    // window since it was resized and the window holds a settled picture of
    // more than one colour, grabbing into the scratch area; false when the
    // show drew nothing.
    bool waitForPaintedShow(uchar *scratch);

    QTimer *pollTimer = nullptr;
    QTimer *activationTimer = nullptr;
    QSharedMemory frameMemory;
    std::unique_ptr<OvScreenGrabber> grabber;
    std::unique_ptr<OvWindowDamage> damage;
    std::unique_ptr<OvWindowSize> windowSize;
    std::unique_ptr<QSocketNotifier> drawnWake;  // the damage's connection
    // Events other calls read into the connection's queue leave its socket
    // quiet: they are looked at before the main thread sleeps.
    QMetaObject::Connection queuedEventsLook;
    bool pumpBuffer = true;  // the buffer the pump writes next: the first
    bool waitingForReader = false;  // the reader holds that buffer
    QSize grabbedSize;
    std::function<void()> pollStep;
    QMutex captureMutex;
    std::function<void(int, const QVariant &)> commandHandler;
    OvAutomationObject::Pointer application;
    OvAutomationObject::Pointer presentation;
    OvAutomationObject::Pointer showWindowObject;  // its View is fetched again for every use
    OvAutomationObject::Pointer view() const;
    int slideCount = 0;
    int lastPosition = 1;
    bool playing = true;
};
