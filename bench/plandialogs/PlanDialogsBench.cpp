// The play-list dialog against a bare QTreeWidget in the same run, each
// figure the median of a few rounds: the dialog made and opened (its
// resource tree filled) over a media library of 50 folders of 200 videos
// and pictures (10,000 rows), beside a QTreeWidget made and filled with the
// same 50 folder rows and 10,000 rows of the same texts and icons (goal: at
// most 2 x); and the same with the first paint of a 1024 x 768 window.
#include "common/BenchStats.h"
#include "common/BenchWidgetApp.h"

#include "ui/plan/OvPlayListSettingDlg.h"

#include "library/OvMediaLibraryManager.h"
#include "media/E_MediaType.h"
#include "media/OvFileMediaItem.h"
#include "media/OvMediaGroup.h"
#include "shell/OvShellHelpers.h"

#include "clock/OvThreadCpuTime.h"
#include "safeobject/OvGuid.h"

#include <QApplication>
#include <QTreeWidget>

#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

using BenchStats::median;

namespace {

constexpr int kFolders = 50;
constexpr int kItems = 200;
constexpr int kRounds = 5;
const QSize kWindow(1024, 768);
const char *kFolderIcon = ":/groupnavi/Resources/GroupNavi/icon_selectfile.png";

using Clock = std::chrono::steady_clock;

struct Timed
{
    double wall = 0;
    double cpu = 0;
};

struct Rounds
{
    std::vector<double> wall, cpu;
    void add(const Timed &timed)
    {
        wall.push_back(timed.wall);
        cpu.push_back(timed.cpu);
    }
};

// 50 folders of 200 ready items, every fifth a picture, under one media
// group; the items are made in place (no files are opened).
void fillLibrary(OvMediaLibraryManager &manager)
{
    OvMediaGroup *media = manager.createGroup(createGuid(), QStringLiteral("素材"), 1, nullptr, -1, false, true);
    for (int f = 0; f < kFolders; ++f) {
        OvMediaGroup *folder =
            manager.createGroup(createGuid(), QStringLiteral("文件夹%1").arg(f + 1), 1, media, -1, false, true);
        for (int i = 0; i < kItems; ++i) {
            const bool picture = i % 5 == 4;
            const QString name = QStringLiteral("clip %1.%2%3").arg(f + 1).arg(i + 1).arg(picture ? ".png" : ".mp4");
            auto *item = new OvFileMediaItem(picture ? MT_Picture : MT_Video, createGuid(), QStringLiteral("/m/") + name, 16);
            item->setName(name, false);
            item->record()->duration = 1000LL * (i + 1);
            item->setInitState(IS_Ready);
            folder->addChild(item, -1, false);
        }
    }
}

template <class Work>
Timed timed(const Work &work)
{
    const auto start = Clock::now();
    const double cpuStart = OvThreadCpuTime::seconds();
    work();
    return {benchMsSince(start), (OvThreadCpuTime::seconds() - cpuStart) * 1e3};
}

void paintNow(QWidget *widget)
{
    widget->resize(kWindow);
    widget->show();
    QApplication::processEvents();
    widget->grab();
}

void openDialog(bool paint)
{
    OvPlayListSettingDlg dialog;
    dialog.setParam(nullptr);
    if (paint)
        paintNow(&dialog);
}

// The anchor: the same rows, texts and icons in a bare tree.
void fillBareTree(const OvMediaLibraryManager &manager, bool paint)
{
    QTreeWidget tree;
    tree.setColumnCount(3);
    tree.setHeaderHidden(true);
    const QIcon folderIcon{QString::fromLatin1(kFolderIcon)};
    for (OvMediaGroup *top : manager.topGroups())
        for (OvMediaGroup *folder : top->childGroups(false)) {
            auto *folderRow = new QTreeWidgetItem(QStringList{folder->name()});
            folderRow->setIcon(0, folderIcon);
            tree.addTopLevelItem(folderRow);
            for (OvMediaNode *child : folder->children()) {
                auto *item = static_cast<OvMediaItemBase *>(child);
                auto *row = new QTreeWidgetItem(QStringList{item->name(), formatDuration(item->record()->duration)});
                row->setIcon(0, QIcon(item->icon()));
                row->setForeground(0, QColor(255, 255, 255));
                row->setForeground(1, QColor(255, 255, 255));
                folderRow->addChild(row);
            }
        }
    for (int i = 0; i < tree.topLevelItemCount(); ++i)
        tree.topLevelItem(i)->setExpanded(true);
    if (paint)
        paintNow(&tree);
}

} // namespace

int main(int argc, char **argv)
{
    BenchWidgetApp app(argc, argv);
    OvMediaLibraryManager manager;
    fillLibrary(manager);
    Rounds dialogFill, treeFill, dialogPaint, treePaint;
    for (int round = 0; round < kRounds; ++round) {
        dialogFill.add(timed([] { openDialog(false); }));
        treeFill.add(timed([&] { fillBareTree(manager, false); }));
        dialogPaint.add(timed([] { openDialog(true); }));
        treePaint.add(timed([&] { fillBareTree(manager, true); }));
    }
    std::printf("%-46s %10s %11s %7s  %s\n", "figure (median of 5)", "ours", "QTreeWidget", "ratio", "goal");
    printBenchRow("filled tree of 10,000 rows (ms, wall)", median(dialogFill.wall), median(treeFill.wall), "<= 2 x");
    printBenchRow("filled tree of 10,000 rows (ms, CPU)", median(dialogFill.cpu), median(treeFill.cpu), "<= 2 x");
    printBenchRow("filled and painted (ms, wall)", median(dialogPaint.wall), median(treePaint.wall), "<= 2 x");
    printBenchRow("filled and painted (ms, CPU)", median(dialogPaint.cpu), median(treePaint.cpu), "<= 2 x");
    return 0;
}
