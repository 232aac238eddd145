// Times per operation of the media manager at 10,000 items beside a bare
// QHash anchor measured in the same run, and the ratio ours / anchor. The
// registration is timed over several rounds, each with a manager and items
// of its own and its own anchor: one round's figure swings with what the
// machine does meanwhile, the median of the rounds far less. The
// file-change figure also shows what matching by scanning every item per
// reported file would cost, the walk the index replaces; the clear of one
// group is given per item at two counts, equal when the clear is linear.
#include "library/OvFileWatcher.h"
#include "library/OvMediaLibraryManager.h"
#include "media/OvMediaGroup.h"

#include "invoker/InvokerHelper.h"
#include "safeobject/OvGuid.h"

#include "common/BenchStats.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>

namespace {

constexpr int kItems = 10000;
constexpr int kFolders = 10;  // 1,000 files each
constexpr int kLookups = 1000000;
constexpr int kAddRounds = 7;

class BenchItem : public OvMediaItemBase
{
public:
    BenchItem(const QString &name, const QString &path)
        : OvMediaItemBase(MT_Video, createGuid(), name)
    {
        record()->path = path;
    }
    ~BenchItem() override { OvSafeObject::invalidate(this); }
    IOrvaneRenderObject *createCoreMedia(int) override { return nullptr; }
    long openCore(IOrvaneRenderObject *) override { return 0; }
    bool deleteCoreMedia(IOrvaneRenderObject *) override { return true; }
    void updateFromPack(const OvDataPack &) override {}
};

template <class Work>
double nanosPer(int count, Work work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    const std::chrono::duration<double, std::nano> spent = std::chrono::steady_clock::now() - start;
    return spent.count() / count;
}

void row(const char *what, double ours, double anchor)
{
    std::printf("%-44s %12.1f %12.1f %9.1f\n", what, ours, anchor, ours / anchor);
}

volatile const void *sink;

// Nanoseconds per item to clear a library holding `count` items in one
// group; a clear that is linear gives the same figure at every count.
double clearOneGroup(OvMediaLibraryManager &manager, int count)
{
    auto *group = new OvMediaGroup(createGuid(), "one group", 1);
    manager.root()->addChild(group, -1, false);
    std::vector<std::shared_ptr<BenchItem>> items;
    for (int i = 0; i < count; ++i) {
        items.push_back(std::make_shared<BenchItem>(QString("clip%1").arg(i), QString("/bench/none/clip%1.mp4").arg(i)));
        manager.addItem(group, items.back());
    }
    InvokerHelper::waitUntil(60000, [&] { return !manager.initialisationsPending(); });
    QCoreApplication::processEvents();
    return nanosPer(count, [&] { manager.clear(); });
}

struct AddFigures
{
    std::vector<double> ours, anchor, ratios;
};

// One round of registering the files' items into a new manager, beside two
// bare QHash inserts (by id and by path) of the same items; the items stay
// until their initialisations ended, then the round's manager goes.
void addRound(const QStringList &paths, AddFigures &figures)
{
    OvMediaLibraryManager manager;
    auto *media = new OvMediaGroup(createGuid(), "media", 1);
    manager.root()->addChild(media, -1, false);
    std::vector<std::shared_ptr<BenchItem>> items;
    for (const QString &path : paths)
        items.push_back(std::make_shared<BenchItem>(QFileInfo(path).baseName(), path));
    QHash<QString, std::shared_ptr<OvMediaItemBase>> byId, byPath;
    const double anchor = nanosPer(int(items.size()), [&] {
        for (const auto &item : items) {
            byId.insert(item->safeId(), item);
            byPath.insert(item->path(), item);
        }
    });
    const double ours = nanosPer(int(items.size()), [&] {
        for (const auto &item : items)
            manager.addItem(media, item);
    });
    InvokerHelper::waitUntil(60000, [&] { return !manager.initialisationsPending(); });
    QCoreApplication::processEvents();
    figures.ours.push_back(ours);
    figures.anchor.push_back(anchor);
    figures.ratios.push_back(ours / anchor);
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("orvane.*=false"));

    QTemporaryDir dir;
    QStringList paths;
    for (int f = 0; f < kFolders; ++f) {
        QDir().mkpath(dir.filePath(QString("f%1").arg(f)));
        for (int i = 0; i < kItems / kFolders; ++i) {
            paths.append(dir.filePath(QString("f%1/clip%2.mp4").arg(f).arg(i)));
            QFile file(paths.last());
            file.open(QIODevice::WriteOnly);
        }
    }

    AddFigures addFigures;
    for (int round = 0; round < kAddRounds; ++round)
        addRound(paths, addFigures);

    OvMediaLibraryManager manager;
    auto *media = new OvMediaGroup(createGuid(), "media", 1);
    manager.root()->addChild(media, -1, false);
    std::vector<std::shared_ptr<BenchItem>> items;
    for (int i = 0; i < kItems; ++i)
        items.push_back(std::make_shared<BenchItem>(QString("clip%1").arg(i), paths.at(i)));

    QHash<QString, std::shared_ptr<OvMediaItemBase>> byId, byPath;
    for (const auto &item : items) {
        byId.insert(item->safeId(), item);
        byPath.insert(item->path(), item);
    }
    for (const auto &item : items)
        manager.addItem(media, item);
    InvokerHelper::waitUntil(60000, [&] { return items.back()->initState() == IS_Ready; });

    std::mt19937 random(7);
    std::vector<int> order(kLookups);
    for (int &index : order)
        index = int(random() % kItems);
    QStringList ids;
    for (const auto &item : items)
        ids.append(item->safeId());

    const double byIdOurs = nanosPer(kLookups, [&] {
        for (int index : order)
            sink = manager.itemById(ids.at(index));
    });
    const double byIdAnchor = nanosPer(kLookups, [&] {
        for (int index : order)
            sink = byId.value(ids.at(index)).get();
    });
    const double byPathOurs = nanosPer(kLookups, [&] {
        for (int index : order)
            sink = manager.itemByPath(paths.at(index));
    });
    const double byPathAnchor = nanosPer(kLookups, [&] {
        for (int index : order)
            sink = byPath.value(paths.at(index)).get();
    });

    // 1,000 reported files matched to their items: through the index, and
    // as a scan of every item per report.
    const int files = kItems / kFolders;
    const double matchOurs = nanosPer(files, [&] {
        for (int i = 0; i < files; ++i)
            manager.onMediaSystemFileChanged(paths.at(i), false);
    });
    const double matchAnchor = nanosPer(files, [&] {
        for (int i = 0; i < files; ++i)
            if (auto item = byPath.value(paths.at(i)))
                item->setSourceState(SS_Missing);
    });
    const double matchScan = nanosPer(files, [&] {
        for (int i = 0; i < files; ++i)
            for (const auto &item : items)
                if (item->path() == paths.at(i))
                    item->setSourceState(SS_Missing);
    });

    // A folder of 1,000 files moved away, end to end: the watcher's notice,
    // the re-test of the folder's files and the items' new states.
    for (int i = 0; i < files; ++i)
        items[i]->setSourceState(SS_Present);
    const QString last = dir.filePath("f9");
    int reports = 0;
    QObject::connect(manager.watcher(), &OvFileWatcher::fileChanged, [&reports] { ++reports; });
    const double vanish = nanosPer(files, [&] {
        QDir().rename(last, dir.filePath("gone"));
        InvokerHelper::waitUntil(60000, [&] { return reports >= files; });
    });
    int missing = 0;
    for (int i = kItems - files; i < kItems; ++i)
        missing += items[i]->sourceState() == SS_Missing;

    // Clearing the library with its 10,000 items in one group, beside a
    // bare QHash clear of the same items.
    const double anchorClear = nanosPer(kItems, [&] {
        byId.clear();
        byPath.clear();
    });
    const double clearOurs = nanosPer(kItems, [&] { manager.clear(); });
    const int leftAfterClear = manager.itemCount();

    std::printf("media manager with %d items, ns per operation\n", kItems);
    std::printf("%-44s %12s %12s %9s\n", "", "ours", "QHash", "ratio");
    const auto [lowest, highest] = std::minmax_element(addFigures.ratios.begin(), addFigures.ratios.end());
    std::printf("%-44s %12.1f %12.1f %9.1f   (medians of %d rounds; ratios %.1f to %.1f)\n",
                "register an item (addItem)", BenchStats::median(addFigures.ours),
                BenchStats::median(addFigures.anchor), BenchStats::median(addFigures.ratios), kAddRounds,
                *lowest, *highest);
    row("item by id", byIdOurs, byIdAnchor);
    row("item by path", byPathOurs, byPathAnchor);
    row("match a reported file to its items", matchOurs, matchAnchor);
    row("  the same by scanning every item", matchScan, matchAnchor);
    std::printf("%-44s %12.1f   (%d of %d items marked missing, %d reports)\n",
                "1,000-file folder moved away, per file", vanish, missing, files, reports);
    row("clear the library, per item", clearOurs, anchorClear);
    std::printf("%-44s %12d\n", "  items left after the clear", leftAfterClear);
    for (int count : {kItems, 4 * kItems})
        std::printf("%-44s %12.1f   (%d items)\n", "  clear one group again, per item", clearOneGroup(manager, count), count);
    return 0;
}
