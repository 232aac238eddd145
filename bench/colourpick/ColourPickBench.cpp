// One pick of a screen colour as a colour panel takes it: the panel's
// onReciveColor(QPoint), which copies the one pixel from the screen under
// the point and hands its name on, beside the anchor of a bare
// QScreen::grabWindow(0, x, y, 1, 1) and the whole-desktop grabWindow(0)
// the pick once made, all in the same run on a private X display of
// 3840 x 1080 (two 1920 x 1080 screens' worth). Rounds alternate between
// the three; the middle round of each is printed with the ratios.
// Goal: the panel's road at most 1.2 x the bare 1 x 1 grab. COLOUR_PICKS
// sets the picks per round (default 200).
#include "common/BenchStats.h"

#include "effects/panels/OvColorFilterEffectPanelBody.h"
#include "process/OvXvfbDisplay.h"
#include "screen/OvScreenPixel.h"

#include <QApplication>
#include <QPainter>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QElapsedTimer>
#include <QWindow>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

namespace {

constexpr int rounds = 7;

class Painted : public QWidget
{
protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), QColor(30, 60, 90));
        painter.fillRect(QRect(2900, 500, 40, 40), QColor(250, 120, 10));
    }
};

void turnEventsFor(int ms)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

double microsPerPick(int picks, const std::function<void(int)> &pick)
{
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < picks; ++i)
        pick(i);
    const std::chrono::duration<double, std::micro> spent = std::chrono::steady_clock::now() - start;
    return spent.count() / picks;
}

int measure(int argc, char **argv)
{
    QApplication app(argc, argv);
    const int picks = qEnvironmentVariableIntValue("COLOUR_PICKS") > 0 ? qEnvironmentVariableIntValue("COLOUR_PICKS") : 200;
    Painted screen;
    screen.setWindowFlags(Qt::FramelessWindowHint);
    screen.setGeometry(QGuiApplication::primaryScreen()->geometry());
    screen.show();
    turnEventsFor(500);
    QScreen *primary = QGuiApplication::primaryScreen();
    OvColorFilterEffectPanelBody panel;
    std::vector<double> road, bare, whole;
    volatile unsigned sink = 0;
    for (int round = 0; round < rounds; ++round) {
        road.push_back(microsPerPick(picks, [&](int i) { panel.onReciveColor(QPoint(2900 + i % 40, 510)); }));
        bare.push_back(microsPerPick(picks, [&](int i) {
            sink = sink + primary->grabWindow(0, 2900 + i % 40, 510, 1, 1).toImage().pixel(0, 0);
        }));
        whole.push_back(microsPerPick(std::max(1, picks / 20), [&](int i) {
            sink = sink + primary->grabWindow(0).toImage().pixel(2900 + i % 40, 510);
        }));
    }
    const QColor seen = pickScreenPixel(QPoint(2910, 510));
    const double roadUs = BenchStats::median(road), bareUs = BenchStats::median(bare),
                 wholeUs = BenchStats::median(whole);
    std::printf("screen %dx%d, picked %s (expected #fa780a)\n", primary->geometry().width(),
                primary->geometry().height(), qPrintable(seen.name()));
    std::printf("panel road (onReciveColor(QPoint)): %9.1f us a pick\n", roadUs);
    std::printf("anchor grabWindow(0, x, y, 1, 1):   %9.1f us a pick\n", bareUs);
    std::printf("whole desktop grabWindow(0):        %9.1f us a pick\n", wholeUs);
    std::printf("ratio road / bare 1x1: %.3f (goal <= 1.2); whole desktop / bare 1x1: %.1f\n", roadUs / bareUs,
                wholeUs / bareUs);
    return seen == QColor(250, 120, 10) ? 0 : 1;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsSet("COLOUR_PICK_CHILD"))
        return measure(argc, argv);
    QCoreApplication app(argc, argv);
    OvXvfbDisplay display;
    if (!display.start(3840, 1080, 24)) {
        std::fprintf(stderr, "no X display: %s\n", qPrintable(display.lastError()));
        return 1;
    }
    QProcessEnvironment env = display.environment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("COLOUR_PICK_CHILD"), QStringLiteral("1"));
    QProcess child;
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::ForwardedChannels);
    child.start(QCoreApplication::applicationFilePath(), app.arguments().mid(1));
    child.waitForFinished(600000);
    return child.exitCode();
}
