// The main thread's share of the debug information panel showing another
// station: a timer tick while the station cannot be reached (the request is
// not sent, or one is still outstanding), and the handling of a 14-field
// report with eight info boxes when a reply comes. The anchor is a bare
// QLabel::setText of a changing text in the same run. Goal: a tick and a
// reply each far under one 16 ms frame, and a tick within a few anchors.
#include "ui/OvDebugInfoPanel.h"

#include "shell/OvSDNetwork.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {
constexpr int kTicks = 20000;
constexpr int kReplies = 2000;
constexpr int kRepeats = 5;

// A station that is gone: nothing can be sent to it.
class UnreachableStation : public OvSDNetwork
{
public:
    bool sendRequest(const QString &, int, const OvDataPack &, int, Reply) override { return false; }
};

// A station that takes the request and never answers.
class SilentStation : public OvSDNetwork
{
public:
    bool sendRequest(const QString &, int, const OvDataPack &, int, Reply) override { return true; }
};

template <class Work>
double nanosPerCall(int count, Work work)
{
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < count; ++i)
        work(i);
    return double(timer.nsecsElapsed()) / double(count);
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

QStringList replyEntries(int round)
{
    QStringList entries{QStringLiteral("Default-GlobalInfo***engine %1").arg(round)};
    for (int i = 0; i < 8; ++i)
        entries.append(QStringLiteral("item%1***clip %1***/media/clip%1.mp4***frames %2").arg(i).arg(round));
    return entries;
}
}  // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    qputenv("XDG_CONFIG_HOME", home.path().toLocal8Bit());
    QApplication app(argc, argv);
    OvDebugInfoPanel panel;
    panel.setProperty("RequestCon", QStringLiteral("10.0.0.8:Orvane"));
    QLabel anchorLabel;
    UnreachableStation unreachable;
    SilentStation silent;

    std::vector<double> gone, outstanding, reply, anchor;
    for (int repeat = 0; repeat < kRepeats; ++repeat) {
        OvSDNetwork::install(&unreachable);
        gone.push_back(nanosPerCall(kTicks, [&](int) { panel.refresh(); }));
        OvSDNetwork::install(&silent);
        panel.refresh();   // the one request that stays out
        outstanding.push_back(nanosPerCall(kTicks, [&](int) { panel.refresh(); }));
        OvSDNetwork::install(nullptr);
        reply.push_back(nanosPerCall(kReplies, [&](int i) {
            panel.showReport(QStringLiteral("3***5***%1***40***1:2:3:%1***1:2:3:%1***0***0***1***1***0***0***0***0")
                                 .arg(i % 100));
            panel.updateInfoBoxes(replyEntries(i));
        }));
        anchor.push_back(nanosPerCall(kTicks, [&](int i) { anchorLabel.setText(QString::number(i)); }));
    }
    const double anchorNs = median(anchor);
    std::printf("debug panel of another station, median of %d runs\n", kRepeats);
    std::printf("  tick, station unreachable:      %8.0f ns  ratio %.2f\n", median(gone), median(gone) / anchorNs);
    std::printf("  tick, request outstanding:      %8.0f ns  ratio %.2f\n", median(outstanding),
                median(outstanding) / anchorNs);
    std::printf("  reply, 14 fields and 9 boxes:   %8.0f ns  ratio %.2f\n", median(reply), median(reply) / anchorNs);
    std::printf("  QLabel::setText (anchor):       %8.0f ns\n", anchorNs);
    std::printf("  every figure under one 16 ms frame: %s\n",
                std::max({median(gone), median(outstanding), median(reply)}) < 16e6 ? "yes" : "no");
    return 0;
}
