// Two figures of adding a folder, each beside an anchor of the same run:
//  - getFileList over a generated tree of 10,000 files (four levels, mixed
//    case, a third of them not clips) beside `find DIR -iname '*.mp4'` over
//    the same tree (goal: at most 2 x);
//  - choosing 1,000 clips in the panel's file chooser (Ctrl+I) until all
//    are selected in the media tab's grid, and choosing their folder in the
//    folder chooser until all are selected in the list view (a folder comes
//    in as a sub-folder, which the grid of the tab does not show), each
//    beside listing the folder and selecting as many rows of a plain
//    QListWidget (no goal: the anchor shows the cost of a bare Qt view);
//  - one file chosen in the panel's kept chooser (OvFileChooser), from its
//    opening until the choice is back, beside Qt's own static chooser, which
//    is made for each choice and writes (and flushes) its settings file as
//    it goes (goal: below 1).
#include "common/BenchStats.h"
#include "common/BenchWidgetApp.h"
#include "dialogs/OvFileChooser.h"
#include "ui/medialibrary/OvMediaContainerBase.h"
#include "ui/medialibrary/OvMediaLibWidget.h"
#include "ui/medialibrary/OvTabContainerWidget.h"

#include "library/OvMediaLibraryManager.h"
#include "media/OvMediaGroup.h"

#include "msgbus/OvMsgEngine.h"
#include "safeobject/OvGuid.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QTimer>

#include <chrono>
#include <cstdio>
#include <vector>

namespace {

constexpr int kTreeFiles = 10000;
constexpr int kClips = 1000;
constexpr int kRounds = 5;

void touch(const QString &path)
{
    QFile file(path);
    file.open(QIODevice::WriteOnly);
}

// 10 x 10 x 10 folders with 10 files each; two of three files are clips,
// every fifth with an upper-case suffix.
int makeTree(const QString &root)
{
    int clips = 0;
    int n = 0;
    for (int a = 0; a < 10; ++a)
        for (int b = 0; b < 10; ++b)
            for (int c = 0; c < 10; ++c) {
                const QString folder = QStringLiteral("%1/d%2/e%3/f%4").arg(root).arg(a).arg(b).arg(c);
                QDir().mkpath(folder);
                for (int i = 0; i < kTreeFiles / 1000; ++i, ++n) {
                    const bool clip = n % 3 != 2;
                    const QString suffix = clip ? (n % 5 == 0 ? QStringLiteral("MP4") : QStringLiteral("mp4"))
                                                : QStringLiteral("txt");
                    touch(QStringLiteral("%1/clip%2.%3").arg(folder).arg(n).arg(suffix));
                    clips += clip;
                }
            }
    return clips;
}

double timeWalk(const QString &root, int *found)
{
    const auto start = std::chrono::steady_clock::now();
    *found = OvMediaLibWidget::getFileList(root, {QStringLiteral("*.mp4")}).size();
    return benchMsSince(start);
}

double timeFind(const QString &root, int *found)
{
    const auto start = std::chrono::steady_clock::now();
    QProcess find;
    find.start(QStringLiteral("find"), {root, QStringLiteral("-iname"), QStringLiteral("*.mp4")});
    find.waitForFinished(60000);
    const double ms = benchMsSince(start);
    *found = find.readAllStandardOutput().count('\n');
    return ms;
}

// One small clip made by ffmpeg, copied 1,000 times.
bool makeClips(const QString &folder)
{
    QDir().mkpath(folder);
    const QString first = folder + QStringLiteral("/clip0000.mp4");
    const int made = QProcess::execute(QStringLiteral("ffmpeg"),
                                       {QStringLiteral("-y"), QStringLiteral("-loglevel"), QStringLiteral("error"),
                                        QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                                        QStringLiteral("testsrc=size=320x180:rate=25:duration=1"),
                                        QStringLiteral("-pix_fmt"), QStringLiteral("yuv420p"), first});
    if (made != 0)
        return false;
    for (int i = 1; i < kClips; ++i)
        QFile::copy(first, QStringLiteral("%1/clip%2.mp4").arg(folder).arg(i, 4, 10, QLatin1Char('0')));
    return true;
}

// When the chooser was answered: the figures run from there.
std::chrono::steady_clock::time_point answeredAt;

// Answers the panel's next chooser as an operator would: a folder is
// chosen by its path; files by selecting every entry of the folder once the
// chooser has listed them.
void answerChooser(const QString &folder, int files)
{
    QTimer::singleShot(1, [folder, files] {
        auto *chooser = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (!chooser)
            return answerChooser(folder, files);
        if (chooser->directory() != QDir(folder))
            chooser->setDirectory(folder);
        if (files == 0) {
            chooser->selectFile(folder);
            answeredAt = std::chrono::steady_clock::now();
            QMetaObject::invokeMethod(chooser, "accept", Qt::QueuedConnection);
            return;
        }
        auto *list = chooser->findChild<QListView *>(QStringLiteral("listView"));
        if (!list || list->model()->rowCount(list->rootIndex()) < files)
            return answerChooser(folder, files);
        list->selectAll();
        answeredAt = std::chrono::steady_clock::now();
        QMetaObject::invokeMethod(chooser, "accept", Qt::QueuedConnection);
    });
}

struct Chosen
{
    double files = 0;    // Ctrl+I, the 1,000 files chosen, until selected in the grid
    double folder = 0;   // the folder chosen, until selected in the list view
    int inGrid = 0;
    int inList = 0;
};

double waitForSelection(OvMediaContainerBase *view, std::chrono::steady_clock::time_point start)
{
    while (view->selectedNodes().size() < kClips && benchMsSince(start) < 60000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return benchMsSince(answeredAt);
}

Chosen timeChosen(const QString &folder)
{
    Chosen chosen;
    const QStringList names = QDir(folder).entryList({QStringLiteral("*.mp4")}, QDir::Files, QDir::Name);
    for (int pass = 0; pass < 2; ++pass) {
        OvMediaLibraryManager manager;
        OvMediaGroup *media = manager.createGroup(createGuid(), QStringLiteral("素材"), 1, nullptr, -1, false, true);
        OvMediaLibWidget panel;
        panel.resize(1280, 720);
        panel.show();
        QCoreApplication::processEvents();
        OvMsgEngine::instance()->sendSignal(1158, false);
        OvTabContainerWidget *page = panel.getTabContainerWidget(media);
        page->setShowMode(pass == 0 ? OvTabContainerWidget::ThumbView : OvTabContainerWidget::ListView);
        OvMediaContainerBase *view = page->currentContainer();
        answerChooser(folder, pass == 0 ? names.size() : 0);
        const auto start = std::chrono::steady_clock::now();
        if (pass == 0) {
            panel.menufun_addFileMedia();
            chosen.files = waitForSelection(view, start);
            chosen.inGrid = view->selectedNodes().size();
        } else {
            // A folder comes in as a sub-folder of the list's group.
            panel.menufun_addFolder();
            chosen.folder = waitForSelection(view, start);
            chosen.inList = view->selectedNodes().size();
        }
    }
    return chosen;
}

double timeBareView(const QString &folder)
{
    const auto start = std::chrono::steady_clock::now();
    QListWidget list;
    list.setViewMode(QListView::IconMode);
    list.setSelectionMode(QAbstractItemView::ExtendedSelection);
    for (const QString &name : QDir(folder).entryList({QStringLiteral("*.mp4")}, QDir::Files, QDir::Name))
        list.addItem(name);
    list.resize(1280, 720);
    list.show();
    list.selectAll();
    QCoreApplication::processEvents();
    return benchMsSince(start);
}

// Accepts the next chooser with the named file, as soon as it is shown.
void acceptWith(const QString &name)
{
    QTimer::singleShot(0, [name] {
        auto *chooser = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (!chooser)
            return acceptWith(name);
        chooser->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->setText(name);
        QMetaObject::invokeMethod(chooser, "accept", Qt::QueuedConnection);
    });
}

// Milliseconds per choice of one file: the kept chooser, then Qt's static
// one, alternately.
void timeChoices(const QString &folder, std::vector<double> &kept, std::vector<double> &fresh)
{
    QWidget owner;
    owner.resize(640, 480);
    owner.show();
    OvFileChooser chooser(&owner);
    const QString filter = QStringLiteral("Clips( *.mp4)");
    for (int round = 0; round < 21; ++round) {
        acceptWith(QStringLiteral("clip0001.mp4"));
        auto start = std::chrono::steady_clock::now();
        const bool keptChose = chooser.openFileNames(QStringLiteral("选择视频"), folder, filter).size() == 1;
        const double keptMs = benchMsSince(start);
        acceptWith(QStringLiteral("clip0001.mp4"));
        start = std::chrono::steady_clock::now();
        const bool freshChose =
            QFileDialog::getOpenFileNames(&owner, QStringLiteral("选择视频"), folder, filter).size() == 1;
        const double freshMs = benchMsSince(start);
        // The first of each builds its chooser: not a choice in use.
        if (round > 0 && keptChose && freshChose) {
            kept.push_back(keptMs);
            fresh.push_back(freshMs);
        }
    }
}

} // namespace

int main(int argc, char **argv)
{
    BenchWidgetApp app(argc, argv);
    QTemporaryDir work;
    const QString tree = work.filePath(QStringLiteral("tree"));
    const int clipsInTree = makeTree(tree);
    std::vector<double> walk, find;
    int walked = 0, found = 0;
    for (int round = 0; round < kRounds; ++round) {
        walk.push_back(timeWalk(tree, &walked));
        find.push_back(timeFind(tree, &found));
    }
    std::printf("%-44s %10s %10s %7s\n", "figure (ms, median of 5)", "ours", "anchor", "ratio");
    printBenchRow("getFileList 10,000 files vs find -iname", BenchStats::median(walk), BenchStats::median(find),
                  "goal <= 2");
    std::printf("  clips in the tree %d, getFileList %d, find %d\n", clipsInTree, walked, found);

    const QString clips = work.filePath(QStringLiteral("clips"));
    if (!makeClips(clips)) {
        std::printf("ffmpeg could not make the clip: the folder figure is left out\n");
        return 0;
    }
    std::vector<double> files, folders, bare;
    Chosen last;
    for (int round = 0; round < 3; ++round) {
        last = timeChosen(clips);
        files.push_back(last.files);
        folders.push_back(last.folder);
        bare.push_back(timeBareView(clips));
    }
    printBenchRow("1,000 chosen clips to grid selection", BenchStats::median(files), BenchStats::median(bare),
                  "(median of 3)");
    printBenchRow("folder of 1,000 clips to list selection", BenchStats::median(folders), BenchStats::median(bare),
                  "(median of 3)");
    std::printf("  selected: grid %d, list %d of %d\n", last.inGrid, last.inList, kClips);

    std::vector<double> kept, fresh;
    timeChoices(clips, kept, fresh);
    printBenchRow("a file chosen: kept chooser vs Qt's static", BenchStats::median(kept), BenchStats::median(fresh),
                  "goal < 1 (median of 20)");
    return 0;
}
