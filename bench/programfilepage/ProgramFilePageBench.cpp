// The program-file page against its own bare form in the same run:
// - binding the page to one of two files and back, 1,000 times, beside
//   building the bare form with setupUi (goal: a bind costs at most a bare
//   build);
// - 1,274 partial reloads by the file's change message, masks taken in
//   turn from the groups a command announces (goal: at most 1 ms each);
// - the volume commands a dragged slider relays for a sweep from 0 to 100
//   over about half a second, beside one command per step without the
//   throttle (goal: at most 100, every value relayed once).
#include "common/BenchWidgetApp.h"
#include "common/BenchStats.h"

#include "../../tests/support/OvRecordingStationNetwork.h"

#include "ui/mainwindow/OvSlider.h"
#include "ui/propertypanels/OvProgramFileArgPage.h"
#include "ui/propertypanels/OvProgramFileArgPageForm.h"

#include "commands/OvContentArgReader.h"
#include "media/E_MediaType.h"
#include "programs/OvProgramFileItem.h"
#include "programs/OvProgramFileKinds.h"
#include "programs/OvProgramItem.h"
#include "programs/OvProgramLayerItem.h"
#include "stage/OvPointRectGeometry.h"

#include "msgbus/OvMsgEngine.h"
#include "safeobject/OvGuid.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QSet>
#include <QStackedWidget>
#include <QThread>

#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kBinds = 1000;
constexpr int kReloads = 1274;
constexpr int kBareBuilds = 50;
const qint64 kMasks[] = {0x200, 0x807, 0x1000, 0x8058, 0x10000, 0x2000, 0x400};

std::shared_ptr<OvProgramFileItem> placed(OvProgramLayerItem *layer, int kind, const QString &name)
{
    st_ProgramFileInfoStru record;
    record.guid = createGuid();
    record.type = kind;
    record.name = name;
    record.width = 1920;
    record.height = 1080;
    record.position = OvPointRectGeometry::rectAt(100, 50, 960, 540);
    auto file = OvProgramFileKinds::makeFile(record, nullptr, nullptr);
    layer->addFile(file);
    return file;
}

void bind(OvProgramFileItem *file)
{
    OvMsgEngine::instance()->sendMessage(OvProgramFileArgPage::CurrentFileChanged, file, false);
}

double bareBuildMs()
{
    const auto start = Clock::now();
    QWidget page;
    OvProgramFileArgPageForm form;
    form.setupUi(&page);
    return benchMsSince(start);
}

// The volume values the recorded commands carried.
QList<int> relayedVolumes(OvRecordingStationNetwork &network)
{
    QList<int> volumes;
    for (const auto &sent : network.sent) {
        if (sent.typeId != 514)
            continue;
        OvContentArgReader reader(sent.pack);
        reader.text();
        volumes << reader.integer();
    }
    network.sent.clear();
    return volumes;
}

} // namespace

int main(int argc, char **argv)
{
    BenchWidgetApp app(argc, argv);
    OvRecordingStationNetwork network;
    OvProgramItem program(createGuid(), QStringLiteral("bench"));
    auto layer = program.addLayer(createGuid(), QStringLiteral("layer"), 0);
    auto video = placed(layer.get(), MT_Video, QStringLiteral("clip.mp4"));
    auto picture = placed(layer.get(), MT_Picture, QStringLiteral("still.png"));
    QStackedWidget stack;
    auto *page = new OvProgramFileArgPage(&stack);
    stack.addWidget(page);
    stack.resize(533, 900);
    stack.show();
    QApplication::processEvents();

    std::vector<double> bare;
    for (int i = 0; i < kBareBuilds; ++i)
        bare.push_back(bareBuildMs());

    std::vector<double> binds;
    for (int i = 0; i < kBinds; ++i) {
        const auto start = Clock::now();
        bind(i % 2 ? picture.get() : video.get());
        binds.push_back(benchMsSince(start));
    }
    if (page->boundFile() != picture.get()) {
        std::fprintf(stderr, "the page is not bound to the last file\n");
        return 1;
    }

    // A geometry reload shows the rectangle again: the message is handled
    // while it is sent, so the times below are the page's own.
    page->form()->lineEdit_XAxis->setText(QStringLiteral("7"));
    OvMsgEngine::instance()->sendMessage(picture.get(), OvProgramFileArgPage::FileChanged, qint64(0x200), false);
    if (page->form()->lineEdit_XAxis->text() != QStringLiteral("100")) {
        std::fprintf(stderr, "the reload did not run at once\n");
        return 1;
    }
    std::vector<double> reloads;
    for (int i = 0; i < kReloads; ++i) {
        const auto start = Clock::now();
        OvMsgEngine::instance()->sendMessage(picture.get(), OvProgramFileArgPage::FileChanged,
                                             kMasks[i % std::size(kMasks)], false);
        reloads.push_back(benchMsSince(start));
    }

    bind(video.get());
    network.sent.clear();
    OvSlider *slider = page->form()->slider_volume;
    QElapsedTimer sweep;
    sweep.start();
    slider->setSliderDown(true);
    for (int value = 0; value <= 100; ++value) {
        slider->setValue(value);
        QApplication::processEvents();
        QThread::msleep(5);
    }
    slider->setSliderDown(false);
    QApplication::processEvents();
    const qint64 sweepMs = sweep.elapsed();
    const QList<int> volumes = relayedVolumes(network);
    const bool once = QSet<int>(volumes.begin(), volumes.end()).size() == volumes.size();
    const bool last = !volumes.isEmpty() && volumes.last() == 100;

    std::printf("%-44s %10s %10s %7s  %s\n", "figure (ms, median)", "ours", "anchor", "ratio", "goal");
    printBenchRow("bind between two files (of 1,000)", BenchStats::median(binds), BenchStats::median(bare),
                  "<= 1x bare setupUi");
    printBenchRow("partial reload by 1274 mask (of 1,274)", BenchStats::median(reloads), BenchStats::median(bare),
                  "<= 1 ms");
    std::printf("%-44s %10.4f %10s %7s  %s\n", "partial reload, slowest (ms)",
                *std::max_element(reloads.begin(), reloads.end()), "-", "-", "<= 1 ms");
    std::printf("%-44s %10d %10d %7.2f  %s (sweep %lld ms, each once: %s, last 100: %s)\n",
                "volume commands relayed for a 0..100 sweep", int(volumes.size()), 101, volumes.size() / 101.0,
                "<= 100", static_cast<long long>(sweepMs), once ? "yes" : "no", last ? "yes" : "no");
    bind(nullptr);
    return 0;
}
