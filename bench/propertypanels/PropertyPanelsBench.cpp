// The pre-plan page against Qt's own widgets in the same run, each figure
// the median of a few rounds:
// - the file list of a pre-plan with 200 files rebuilt on the pre-plan's
//   change message (1708), beside a QListWidget given the same 200 rows of
//   a picture, a name, two buttons and a time (goal: at most 2 x);
// - the end-mode menu with its 2,000 jump targets built, refreshed and its
//   sub-menu laid out, beside a QMenu with the same entries (goal: at most
//   2 x).
#include "common/BenchWidgetApp.h"
#include "ui/propertypanels/OvMediaInfoItem.h"
#include "ui/propertypanels/OvPrePlanInfoPage.h"

#include "common/BenchStats.h"

#include "library/OvMediaLibraryManager.h"
#include "library/OvPrePlanMediaItem.h"
#include "media/E_MediaType.h"
#include "media/OvMediaGroup.h"
#include "media/OvMediaItemBase.h"
#include "programs/st_ProgramFileInfoStru.h"
#include "project/OvProjectManager.h"

#include "invoker/InvokerHelper.h"
#include "menus/OvDynamicMenu.h"
#include "msgbus/OvMsgEngine.h"
#include "ovconfig/OvConfiger.h"
#include "safeobject/OvGuid.h"

#include <QApplication>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QLoggingCategory>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <vector>

namespace {

constexpr int kFiles = 200;
constexpr int kPrePlans = 2000;
constexpr int kRounds = 5;

using Clock = std::chrono::steady_clock;


OvDataPack fileRecord(OvMediaItemBase *media)
{
    st_ProgramFileInfoStru record;
    record.guid = createGuid();
    record.resourceid = media->safeId();
    record.type = MT_Video;
    record.endMode = 4;
    OvDataPack file;
    file.setName(QStringLiteral("file"));
    record.toPack(file);
    return file;
}

OvPrePlanMediaItem *prePlanOf(OvMediaLibraryManager &manager, OvMediaGroup *group, const QString &name,
                              const QList<OvMediaItemBase *> &media)
{
    OvDataPack program;
    program.setName(QStringLiteral("Program"));
    program.setValue(QStringLiteral("guid"), createGuid());
    OvDataPack layers;
    layers.setName(QStringLiteral("LayerList"));
    OvDataPack layer;
    layer.setName(QStringLiteral("layer"));
    for (OvMediaItemBase *item : media)
        layer.appendChild(fileRecord(item));
    layers.appendChild(layer);
    program.appendChild(layers);
    OvDataPack element;
    element.setName("PrePlan");
    element.setValue("name", name);
    element.setValue("guid", createGuid());
    element.appendChild(program);
    return dynamic_cast<OvPrePlanMediaItem *>(manager.addPrePlanItem(group, element));
}

double rebuildOurs(OvPrePlanInfoPage &page, OvPrePlanMediaItem *cue)
{
    const auto start = Clock::now();
    OvMsgEngine::instance()->sendPointer(cue, OvPrePlanInfoPage::AttributesChanged,
                                         static_cast<void *>(static_cast<OvMediaItemBase *>(cue)), false);
    page.fileList()->grab();
    return benchMsSince(start);
}

double rebuildAnchor(QListWidget &list)
{
    const auto start = Clock::now();
    list.clear();
    for (int i = 0; i < kFiles; ++i) {
        auto *row = new QWidget;
        auto *layout = new QHBoxLayout(row);
        auto *picture = new QLabel(row);
        picture->setPixmap(benchThumbnail(i).scaled(48, 28, Qt::KeepAspectRatio, Qt::SmoothTransformation));
        layout->addWidget(picture);
        layout->addWidget(new QLabel(QStringLiteral("clip %1.mp4").arg(i), row));
        layout->addWidget(new QPushButton(row));
        layout->addWidget(new QPushButton(row));
        layout->addWidget(new QLabel(QStringLiteral("00:00:10"), row));
        auto *item = new QListWidgetItem(&list);
        item->setSizeHint(QSize(271, 32));
        list.setItemWidget(item, row);
    }
    list.grab();
    return benchMsSince(start);
}

double menuOurs(OvPrePlanInfoPage &page)
{
    const auto start = Clock::now();
    std::unique_ptr<OvDynamicMenu> menu(page.buildEndModeMenu(page.fileRows().first()));
    menu->refreshItems();
    QAction *targets = menu->actionOf(OvMediaInfoItem::ChosenPrePlanMenu);
    if (targets && targets->menu())
        targets->menu()->ensurePolished(), (void)targets->menu()->sizeHint();
    return benchMsSince(start);
}

double menuAnchor(const QStringList &names)
{
    const auto start = Clock::now();
    QMenu menu;
    for (const char *text : {"循环播放", "定格在最后一帧", "停止播放", "切换到下一个预案"})
        menu.addAction(QString::fromUtf8(text));
    QMenu *sub = menu.addMenu(QStringLiteral("切换到指定预案"));
    for (const QString &name : names) {
        QAction *action = sub->addAction(name);
        action->setCheckable(true);
    }
    sub->ensurePolished();
    (void)sub->sizeHint();
    return benchMsSince(start);
}

} // namespace

int main(int argc, char **argv)
{
    BenchWidgetApp app(argc, argv);
    OvMediaLibraryManager manager;
    QDir(app.folder()).mkpath(QStringLiteral("show"));
    OvProjectManager::instance()->createProject(app.folder() + QStringLiteral("/show/Project.y4"), QString());
    OvMediaGroup *media = manager.createGroup(createGuid(), QStringLiteral("素材"), 1, nullptr, -1, false, true);
    OvMediaGroup *root = manager.groupOfType(8);
    if (!root)
        root = manager.createGroup(createGuid(), QStringLiteral("预案"), 8, nullptr, -1, false, true);
    OvMediaGroup *cues = manager.createGroup(createGuid(), QStringLiteral("演出"), 8, root, -1, false, true);

    QList<OvMediaItemBase *> clips;
    manager.beginBatch();
    for (int i = 0; i < kFiles; ++i) {
        OvMediaItemBase *item = manager.addMediaFile(media, QStringLiteral("clip %1.mp4").arg(i), MT_Video,
                                                     QStringLiteral("/bench/media/clip%1.mp4").arg(i), 16);
        item->setSourceState(SS_Present);
        item->setInitState(IS_Ready);
        item->setThumbnail(benchThumbnail(i), false);
        clips.append(item);
    }
    manager.endBatch();
    OvPrePlanMediaItem *cue = prePlanOf(manager, cues, QStringLiteral("cue"), clips);
    QStringList names;
    for (int i = 0; i < kPrePlans; ++i) {
        prePlanOf(manager, cues, QStringLiteral("t%1").arg(i), {});
        names << QStringLiteral("演出-t%1").arg(i);
    }

    OvPrePlanInfoPage page;
    page.resize(341, 800);
    page.show();
    OvMsgEngine::instance()->sendPointer(OvPrePlanInfoPage::ItemSelected,
                                         static_cast<void *>(static_cast<OvMediaItemBase *>(cue)), false);
    QListWidget anchorList;
    anchorList.resize(341, 800);
    anchorList.show();
    if (page.fileRows().size() != kFiles) {
        std::fprintf(stderr, "the page shows %d rows, not %d\n", int(page.fileRows().size()), kFiles);
        return 1;
    }

    std::vector<double> listOurs, listAnchor, openOurs, openAnchor;
    for (int round = 0; round < kRounds; ++round) {
        listOurs.push_back(rebuildOurs(page, cue));
        listAnchor.push_back(rebuildAnchor(anchorList));
        openOurs.push_back(menuOurs(page));
        openAnchor.push_back(menuAnchor(names));
        QApplication::processEvents();
    }
    std::printf("%-44s %10s %10s %7s  %s\n", "figure (ms, median)", "ours", "anchor", "ratio", "goal");
    printBenchRow("file list of 200 files rebuilt (1708)", BenchStats::median(listOurs), BenchStats::median(listAnchor),
          "<= 2x QListWidget");
    printBenchRow("jump-target menu with 2,000 pre-plans", BenchStats::median(openOurs), BenchStats::median(openAnchor),
          "<= 2x QMenu");
    return 0;
}
