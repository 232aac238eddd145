#include "runner/OvPaintedLoadReport.h"

#include <QVariant>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineView>

namespace {

// Counts the page's animation frames from its first asking on; run in a
// script world of its own, which the page's scripts neither see nor change.
QString paintedQuestion()
{
    return QStringLiteral("(function () {"
                          "  if (window.ovAnimationFrames === undefined) {"
                          "    window.ovAnimationFrames = 0;"
                          "    const step = function () { if (++window.ovAnimationFrames < %1) requestAnimationFrame(step); };"
                          "    requestAnimationFrame(step);"
                          "  }"
                          "  return window.ovAnimationFrames >= %1;"
                          "})()")
        .arg(OvPaintedLoadReport::animationFrames);
}

} // namespace

OvPaintedLoadReport::OvPaintedLoadReport(QWebEngineView *view)
    : QObject(view), view(view), ask(this), pictureTimer(this), longest(this)
{
    for (QTimer *timer : {&ask, &pictureTimer, &longest})
        timer->setSingleShot(true);
    ask.setInterval(askInterval);
    pictureTimer.setInterval(pictureWait);
    longest.setInterval(longestWait);
    connect(&ask, &QTimer::timeout, this, &OvPaintedLoadReport::askPainted);
    connect(&pictureTimer, &QTimer::timeout, this, &OvPaintedLoadReport::finish);
    connect(&longest, &QTimer::timeout, this, &OvPaintedLoadReport::finish);
}

void OvPaintedLoadReport::start(bool loadSucceeded)
{
    ++load;
    succeeded = loadSucceeded;
    waiting = true;
    painted = false;
    pictureTimer.stop();
    longest.start();
    askPainted();
}

void OvPaintedLoadReport::tellNow(bool loadSucceeded)
{
    ++load;
    succeeded = loadSucceeded;
    waiting = true;
    finish();
}

void OvPaintedLoadReport::onPicture()
{
    if (waiting && painted)
        finish();
}

void OvPaintedLoadReport::askPainted()
{
    if (!waiting || painted || !view)
        return;
    const int asked = load;
    QPointer<OvPaintedLoadReport> self(this);
    view->page()->runJavaScript(paintedQuestion(), QWebEngineScript::ApplicationWorld, [self, asked](const QVariant &answer) {
        if (!self || asked != self->load || !self->waiting)
            return;
        if (!answer.toBool()) {
            self->ask.start();
            return;
        }
        self->painted = true;
        self->pictureTimer.start();
    });
}

void OvPaintedLoadReport::finish()
{
    if (!waiting)
        return;
    waiting = false;
    for (QTimer *timer : {&ask, &pictureTimer, &longest})
        timer->stop();
    emit due(succeeded);
}
