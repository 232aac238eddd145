#pragma once
// What the editor scenes of the test host share: xdotool clicks and keys,
// window shots, the steps of a scene run one per tick inside whatever modal
// loop turns, a dialog opened from the library and driven by those steps,
// and an item placed on a program of the work page's stage with the frame
// its real player core holds read back.
#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class OvMediaItemBase;
class OvMediaLibWidget;
class OvProgramFileItem;
class QAbstractButton;
class QByteArray;
class QPoint;
class QWidget;

namespace OvHostSceneSteps {

// The steps of a scene, one per tick of a timer that runs in whatever loop
// turns (the dialog's, the context menu's): a step answers false to be
// asked again at the next tick.
struct Steps
{
    std::vector<std::function<bool()>> steps;
    size_t next = 0;
    bool busy = false;

    void add(std::function<bool()> step) { steps.push_back(std::move(step)); }
    void addAction(std::function<void()> action)
    {
        steps.push_back([action] {
            action();
            return true;
        });
    }
    void tick()
    {
        if (busy || next >= steps.size())
            return;
        busy = true;
        if (steps[next]())
            ++next;
        busy = false;
    }
    bool done() const { return next >= steps.size(); }
};

QString digest(const QByteArray &bytes);
// xdotool commands, run to their end (they only send events to the server).
void xdo(const QStringList &arguments);
void clickAt(const QPoint &global, int button = 1);
void clickOn(QWidget *widget);
// The window's area of the screen into the file.
void shoot(QWidget *window, const QString &path);
QAbstractButton *dialogButton(QWidget *dialog, const QStringList &texts);
// Clicks the dialog's Ok (or Cancel).
void addOkStep(Steps &steps, QWidget *dialog, bool ok);
void addButtonStep(Steps &steps, QWidget *dialog, const QStringList &texts);
// Waits until the window stands still (it is placed once it shows).
void addSettledStep(Steps &steps, QWidget *window);
// Waits for a number of ticks.
void addPauseStep(Steps &steps, int ticks);

// Runs `open` (which shows a modal dialog and returns when it closes); once
// a shown top-level window passes `isDialog`, `build` adds the operator's
// steps, which then run one per tick. True when every step ran.
bool runDialog(const std::function<void()> &open, const std::function<bool(QWidget *)> &isDialog,
               const std::function<void(Steps &, QWidget *)> &build);

// The item on a new program of the work page's stage at its own size, played
// by the real core; null when it could not be placed or does not play.
OvProgramFileItem *placeOnStage(OvMediaItemBase *item, const QString &programName, QString *why);
// The frame the core holds of the placed file, `size` pixels, into `path`.
bool captureFrame(OvProgramFileItem *file, const QSize &size, const QString &path);

// The scenes of areas this library does not link (they register at load
// time) answer the library's host commands too: each answers a command it
// knows and sets *known.
using LibraryScene = std::function<QString(OvMediaLibWidget *, const QString &, const QString &, bool *)>;
void addLibraryScene(const LibraryScene &scene);
QString runLibraryScenes(OvMediaLibWidget *panel, const QString &command, const QString &argument, bool *known);

} // namespace OvHostSceneSteps
