// The picture, thumbnail, replace and paste commands on a real media library
// with pictures made by ffmpeg: large pictures get one copy that is reused,
// a damaged copy is made anew, small ones and GIFs are left alone, the
// issuing station shows the progress dialog while a peer works without one,
// and replace and paste carry what every station needs to do the same.
#include "LibraryCommandsTestSupport.h"

#include "commands/MediaCancelImageOptimize.h"
#include "commands/MediaOptimizeAllImage.h"
#include "commands/MediaOptimizeOneImage.h"
#include "commands/MediaReplaceMedia.h"
#include "commands/MediaSetImageAutoOptimize.h"
#include "commands/MediaUpdateThumbnail.h"
#include "commands/MediaViscidity.h"
#include "library/OvProjectImages.h"
#include "media/E_MediaType.h"
#include "media/OvFileMediaItem.h"
#include "media/OvImageMediaItem.h"
#include "media/OvPictureOptimize.h"
#include "media/OvPictureProgressRunner.h"
#include "features/creation/OvPicOptimizeDeal.h"
#include "features/creation/OvPictureProgress.h"
#include "features/creation/OvPictureProgressWindow.h"
#include "support/OvDialogAutoAnswer.h"

#include <QLabel>
#include <QProgressBar>
#include "support/OvRecordingPictureProgress.h"

#include "support/OvBusRecorder.h"
#include "support/OvKeptProjectImages.h"
#include "support/OvMediaGenerators.h"
#include "support/OvScopedSetting.h"
#include "support/OvWaitUntil.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QProcess>
#include <QSignalSpy>

// A namespace of its own: in a unity batch, the using of the commands'
// fixture would otherwise meet the library test helpers' namespace of that
// name.
namespace PictureCommands {

namespace {

using LibraryCommandsTest::LibraryTest;

using KeptPictures = OvKeptProjectImages;

using RecordingProgress = OvRecordingPictureProgress;

struct PictureCommandsTest : LibraryTest
{
    void SetUp() override
    {
        LibraryTest::SetUp();
        OvPictureOptimize::instance()->setTargetSize(3840, 2160);
    }
    void TearDown() override
    {
        OvPictureOptimize::instance()->waitForJobs(60000);
        QCoreApplication::processEvents();
        LibraryTest::TearDown();
    }
    // A picture of the size made by ffmpeg (a PNG with an alpha channel for
    // ".png"; made once per build, as the large ones took a core's second or
    // more each), added to the media library.
    OvImageMediaItem *picture(const QString &name, const QString &size)
    {
        const QString path = dir.filePath(name);
        const bool png = name.endsWith(QLatin1String(".png"));
        QStringList args{"-f", "lavfi", "-i", "testsrc2=size=" + size + ":rate=1", "-frames:v", "1"};
        if (png)
            args << "-vf" << "format=rgba,colorchannelmixer=aa=0.5" << "-pix_fmt" << "rgba";
        else
            args << "-q:v" << "3";
        if (!MediaTest::makeMediaOnce(path, args))
            return nullptr;
        const QString guid = createGuid();
        manager.addFiles(media, {path}, {guid}, -1);
        return OvSafeObject::castGet<OvImageMediaItem>(guid);
    }
    static bool run(const OvCMD::CommandPtr &command) { return OvCMD::executeCommand(command).executed; }
    // Main-thread events until the condition holds (false after the bound).
    static bool waitFor(const std::function<bool()> &condition, int ms = 120000)
    {
        return OvTest::turnEventsUntil(condition, ms);
    }
    static QString copyOf(OvImageMediaItem *item) { return item->optimizedPath(); }
    // "codec width height pixel-format" as ffprobe reads the picture.
    static QString probed(const QString &path)
    {
        QProcess probe;
        probe.start(QStringLiteral("ffprobe"), {"-v", "error", "-select_streams", "v:0", "-show_entries",
                                                "stream=codec_name,width,height,pix_fmt", "-of", "csv=p=0:s=x", path});
        probe.waitForFinished(30000);
        return QString::fromUtf8(probe.readAllStandardOutput()).trimmed();
    }
};

} // namespace

TEST_F(PictureCommandsTest, ALargePictureGetsOneCopyOfItsFormatThatIsReusedWithoutAJob)
{
    struct Case
    {
        const char *name;
        QByteArray format;
        bool alpha;
        const char *probedAs;
    };
    for (const Case &c : {Case{"big.jpg", "jpeg", false, "mjpeg"}, Case{"big.png", "png", true, "pngx3840x2880xrgba"}}) {
        SCOPED_TRACE(c.name);
        OvImageMediaItem *item = picture(QString::fromLatin1(c.name), QStringLiteral("4000x3000"));
        ASSERT_NE(item, nullptr);
        ASSERT_TRUE(run(std::make_shared<CmdImpl::Media::OptimizeOneImage>(item->safeId(), true, 3840, 2160, false)));
        ASSERT_TRUE(waitFor([item] { return item->pictureOptEnabled(); })) << "the job applied its copy";
        EXPECT_EQ(item->optSize(), QSize(3840, 2160));
        QImageReader copy(copyOf(item));
        EXPECT_EQ(copy.format(), c.format);
        EXPECT_EQ(copy.size(), QSize(3840, 2880));
        EXPECT_EQ(copy.read().hasAlphaChannel(), c.alpha);
        EXPECT_TRUE(probed(copyOf(item)).startsWith(QLatin1String(c.probedAs))) << probed(copyOf(item)).toStdString();
        EXPECT_TRUE(probed(copyOf(item)).contains(QLatin1String("3840x2880")));
        EXPECT_EQ(QFileInfo(copyOf(item)).fileName(),
                  QStringLiteral("opt_image_3840X2160.") + QFileInfo(QString::fromLatin1(c.name)).suffix())
            << "named after the target size and the format written";
        EXPECT_EQ(QSize(item->record()->width, item->record()->height), QSize(3840, 2880));

        ASSERT_TRUE(run(std::make_shared<CmdImpl::Media::OptimizeOneImage>(item->safeId(), false, 0, 0, false)));
        EXPECT_FALSE(item->pictureOptEnabled());
        QSignalSpy jobs(OvPictureOptimize::instance(), &OvPictureOptimize::optimizeFinish);
        ASSERT_TRUE(run(std::make_shared<CmdImpl::Media::OptimizeOneImage>(item->safeId(), true, 3840, 2160, true)));
        EXPECT_TRUE(item->pictureOptEnabled()) << "the copy made before is taken at once";
        QCoreApplication::processEvents();
        EXPECT_EQ(jobs.count(), 0);
    }
}

TEST_F(PictureCommandsTest, ACopyCutShortIsMadeAnewBeforeItIsPlayed)
{
    OvImageMediaItem *item = picture(QStringLiteral("cut.jpg"), QStringLiteral("4000x3000"));
    ASSERT_NE(item, nullptr);
    ASSERT_TRUE(run(std::make_shared<CmdImpl::Media::OptimizeOneImage>(item->safeId(), true, 3840, 2160, false)));
    ASSERT_TRUE(waitFor([item] { return item->pictureOptEnabled(); }));
    ASSERT_TRUE(run(std::make_shared<CmdImpl::Media::OptimizeOneImage>(item->safeId(), false, 0, 0, false)));

    // As a crash in the middle of writing, or another station writing the
    // same shared folder, leaves it.
    QFile copy(copyOf(item));
    ASSERT_TRUE(copy.open(QIODevice::ReadWrite));
    ASSERT_TRUE(copy.resize(copy.size() / 2));
    copy.close();

    ASSERT_TRUE(run(std::make_shared<CmdImpl::Media::OptimizeOneImage>(item->safeId(), true, 3840, 2160, false)));
    EXPECT_FALSE(item->pictureOptEnabled()) << "the damaged copy is not played";
    ASSERT_TRUE(waitFor([item] { return item->pictureOptEnabled(); }));
    EXPECT_TRUE(OvPictureOptimize::instance()->hasUsableCopy(item->filePath(), QSize(3840, 2160)));
}

// A second item of the same picture finds the copy made for the first: no
// job runs and none reports a size, yet the item takes the copy's size, and
// gives it back when the copy is switched off.
TEST_F(PictureCommandsTest, APictureWhoseCopyIsAlreadyMadeTakesTheCopysSizeAtOnce)
{
    OvImageMediaItem *first = picture(QStringLiteral("first.jpg"), QStringLiteral("4000x3000"));
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(run(std::make_shared<CmdImpl::Media::OptimizeOneImage>(first->safeId(), true, 3840, 2160, false)));
    ASSERT_TRUE(waitFor([first] { return first->pictureOptEnabled(); }));

    const QString twinPath = dir.filePath(QStringLiteral("twin.jpg"));
    ASSERT_TRUE(QFile::copy(first->filePath(), twinPath));
    const QString guid = createGuid();
    manager.addFiles(media, {twinPath}, {guid}, -1);
    auto *twin = OvSafeObject::castGet<OvImageMediaItem>(guid);
    ASSERT_NE(twin, nullptr);
    ASSERT_TRUE(waitFor([twin] { return twin->initState() == IS_Ready; }));
    ASSERT_EQ(QSize(twin->record()->width, twin->record()->height), QSize(4000, 3000));

    QSignalSpy jobs(OvPictureOptimize::instance(), &OvPictureOptimize::optimizeFinish);
    ASSERT_TRUE(run(std::make_shared<CmdImpl::Media::OptimizeOneImage>(twin->safeId(), true, 3840, 2160, false)));
    EXPECT_TRUE(twin->pictureOptEnabled()) << "the copy made for the first is taken at once";
    EXPECT_EQ(copyOf(twin), copyOf(first));
    EXPECT_EQ(QSize(twin->record()->width, twin->record()->height), QSize(3840, 2880));

    ASSERT_TRUE(run(std::make_shared<CmdImpl::Media::OptimizeOneImage>(twin->safeId(), false, 0, 0, false)));
    EXPECT_FALSE(twin->pictureOptEnabled());
    EXPECT_EQ(QSize(twin->record()->width, twin->record()->height), QSize(4000, 3000));
    QCoreApplication::processEvents();
    EXPECT_EQ(jobs.count(), 0);
}

TEST_F(PictureCommandsTest, PicturesNotLargerOnBothSidesAndGifsAreLeftAlone)
{
    for (const char *name : {"wide.png", "high.png", "moving.gif"}) {
        SCOPED_TRACE(name);
        const QString size = QString::fromLatin1(name) == "wide.png" ? "5000x2000" : "3000x2000";
        OvImageMediaItem *item = picture(QString::fromLatin1(name), QString::fromLatin1(name) == "moving.gif" ? QStringLiteral("4000x3000") : size);
        ASSERT_NE(item, nullptr);
        ASSERT_TRUE(run(std::make_shared<CmdImpl::Media::OptimizeOneImage>(item->safeId(), true, 3840, 2160, false)));
        OvPictureOptimize::instance()->waitForJobs(60000);
        for (int turn = 0; turn < 20; ++turn)
            QCoreApplication::processEvents();
        EXPECT_FALSE(item->pictureOptEnabled());
        EXPECT_FALSE(QFile::exists(copyOf(item)));
    }
}

TEST_F(PictureCommandsTest, TheIssuerShowsTheDialogWhileAPeerOptimisesWithoutOne)
{
    OvImageMediaItem *item = picture(QStringLiteral("all.jpg"), QStringLiteral("4000x3000"));
    ASSERT_NE(item, nullptr);
    RecordingProgress dialog;

    auto all = std::make_shared<CmdImpl::Media::OptimizeAllImage>(3840, 2160);
    ASSERT_TRUE(LibraryTest::runAsPeer(all));
    EXPECT_TRUE(dialog.requests.isEmpty()) << "a peer shows no dialog";
    ASSERT_TRUE(waitFor([item] { return item->pictureOptEnabled(); }));

    ASSERT_TRUE(run(std::make_shared<CmdImpl::Media::CancelImageOptimize>()));
    ASSERT_EQ(dialog.requests.size(), 1);
    EXPECT_FALSE(dialog.requests[0].on);
    EXPECT_FALSE(item->pictureOptEnabled());

    ASSERT_TRUE(run(std::make_shared<CmdImpl::Media::OptimizeAllImage>(3840, 2160)));
    ASSERT_EQ(dialog.requests.size(), 2);
    EXPECT_TRUE(dialog.requests[1].all && dialog.requests[1].on);
    EXPECT_EQ(QSize(dialog.requests[1].width, dialog.requests[1].height), QSize(3840, 2160));
    EXPECT_TRUE(item->pictureOptEnabled()) << "its copy exists";

    // One picture without its copy at that size: the dialog runs its job.
    ASSERT_TRUE(run(std::make_shared<CmdImpl::Media::OptimizeOneImage>(item->safeId(), true, 1920, 1080, true)));
    ASSERT_EQ(dialog.requests.size(), 3);
    EXPECT_EQ(dialog.requests[2].item, item);
}

TEST_F(PictureCommandsTest, AutoOptimiseKeepsTheTargetWhenSwitchedOffAndTellsThePanel)
{
    OvBusRecorder bus{CmdImpl::Media::SetImageAutoOptimize::autoOptimizeChanged};
    ASSERT_TRUE(run(std::make_shared<CmdImpl::Media::SetImageAutoOptimize>(true, 1920, 1080)));
    EXPECT_EQ(OvPictureOptimize::instance()->targetSize(), QSize(1920, 1080));
    EXPECT_TRUE(settings()->getConfigBool(QStringLiteral("ImageOptimize")));
    ASSERT_TRUE(run(std::make_shared<CmdImpl::Media::SetImageAutoOptimize>(false, 640, 480)));
    EXPECT_EQ(OvPictureOptimize::instance()->targetSize(), QSize(1920, 1080));
    EXPECT_FALSE(settings()->getConfigBool(QStringLiteral("ImageOptimize")));
    EXPECT_EQ(bus.ids.size(), 2);

    // A peer's zero size is refused before anything changes.
    auto zero = std::make_shared<CmdImpl::Media::SetImageAutoOptimize>(true, 0, 0);
    ASSERT_TRUE(LibraryTest::runAsPeer(zero));
    EXPECT_FALSE(settings()->getConfigBool(QStringLiteral("ImageOptimize")));
}

TEST_F(PictureCommandsTest, AThumbnailIsKeptWithTheProjectEvenWithoutItsItem)
{
    KeptPictures project;
    QPixmap thumbnail(32, 24);
    thumbnail.fill(Qt::red);
    OvImageMediaItem *item = picture(QStringLiteral("thumb.jpg"), QStringLiteral("64x48"));
    ASSERT_NE(item, nullptr);
    ASSERT_TRUE(LibraryTest::runAsPeer(std::make_shared<CmdImpl::Media::UpdateThumbnail>(item->safeId(), thumbnail)));
    EXPECT_EQ(project.kept.value(item->safeId()).toImage(), thumbnail.toImage());
    EXPECT_EQ(item->thumbnail().toImage(), thumbnail.toImage());

    ASSERT_TRUE(run(std::make_shared<CmdImpl::Media::UpdateThumbnail>(QStringLiteral("{gone}"), thumbnail)));
    EXPECT_TRUE(project.kept.contains(QStringLiteral("{gone}")));
}

TEST_F(PictureCommandsTest, ReplaceCarriesTheNewGuidsAndAPeerSwitchesToTheSameItem)
{
    OvImageMediaItem *old = picture(QStringLiteral("old.jpg"), QStringLiteral("64x48"));
    ASSERT_NE(old, nullptr);
    const QString oldId = old->safeId();
    const QString newPath = file(QStringLiteral("new.png"));
    ASSERT_TRUE(MediaTest::makeMedia({"-f", "lavfi", "-i", "testsrc2=size=64x48", "-frames:v", "1", newPath}));

    auto sent = std::make_shared<CmdImpl::Media::ReplaceMedia>(oldId, newPath);
    ASSERT_FALSE(sent->newItemGuid().isEmpty());
    EXPECT_EQ(sent->args().value(QStringLiteral("_key2")).toString(), sent->newItemGuid());
    auto gone = std::make_shared<CmdImpl::Media::ReplaceMedia>(QStringLiteral("{gone}"), newPath);
    EXPECT_TRUE(gone->newItemGuid().isEmpty()) << "nothing to replace, nothing drawn";

    ASSERT_TRUE(LibraryTest::runAsPeer(sent));
    OvMediaItemBase *made = manager.itemById(sent->newItemGuid());
    ASSERT_NE(made, nullptr) << "the peer made the item under the issuer's GUID";
    EXPECT_EQ(made->path(), newPath);
    ASSERT_TRUE(waitFor([&] { return manager.itemById(oldId) == nullptr; }, 5000)) << "the old item leaves afterwards";
}

TEST_F(PictureCommandsTest, PasteMovesAGroupBesideTheTargetAndAMoveOntoItselfKeepsIt)
{
    OvMediaGroup *target = manager.createGroup(createGuid(), QStringLiteral("目标"), 1, media, -1, false, true);
    const QString targetId = target->safeId();
    const int before = media->childCount();
    ASSERT_TRUE(LibraryTest::runAsPeer(std::make_shared<CmdImpl::Media::Viscidity>(0, QStringList{targetId}, targetId)));
    EXPECT_EQ(target->parent(), media);
    EXPECT_EQ(media->childCount(), before);

    ASSERT_TRUE(LibraryTest::runAsPeer(
        std::make_shared<CmdImpl::Media::Viscidity>(0, QStringList{sub->safeId(), QStringLiteral("{gone}")}, targetId)));
    EXPECT_EQ(sub->parent(), media) << "a group moves beside the target group";
    EXPECT_EQ(sub->indexInParent(), target->indexInParent() + 1);
}

namespace {
// An item of the new file that never finishes opening it.
struct NeverOpening : OvFileMediaItem
{
    NeverOpening(const QString &id, const QString &path) : OvFileMediaItem(MT_Picture, id, path) {}
    int initState() const override { return IS_Initialising; }
};
} // namespace

TEST_F(PictureCommandsTest, AReplacementThatNeverOpensLeavesTheOldItemAndItsUsersAlone)
{
    OvImageMediaItem *old = picture(QStringLiteral("kept.jpg"), QStringLiteral("64x48"));
    ASSERT_NE(old, nullptr);
    const QString oldId = old->safeId();
    const QString stuckPath = file(QStringLiteral("stuck.png"));
    auto stuck = std::make_shared<NeverOpening>(createGuid(), stuckPath);
    ASSERT_TRUE(manager.addItem(media, stuck));

    // The item never opens, so the wait always runs to its end: a short one
    // tells the same.
    const OvScopedSetting shortWait(OvMediaLibraryManager::replaceWait.key(), 2000);
    auto replace = std::make_shared<CmdImpl::Media::ReplaceMedia>(oldId, stuckPath);
    ASSERT_TRUE(run(replace)) << "returns once its bounded wait is over";
    for (int turn = 0; turn < 50; ++turn)
        QCoreApplication::processEvents();
    EXPECT_EQ(manager.itemById(oldId), old) << "the old item stays";
    EXPECT_EQ(manager.itemById(replace->newItemGuid()), nullptr) << "no second item was made for the path";
}


namespace {

// The progress page with its jobs held back, to be run one at a time on
// the main thread.
struct HeldJobs
{
    explicit HeldJobs(OvPictureProgress &page)
    {
        page.setDealStarter([this](OvPicOptimizeDeal *deal) { deals.append(deal); });
    }
    ~HeldJobs() { qDeleteAll(deals); }
    void runNext()
    {
        std::unique_ptr<OvPicOptimizeDeal> deal(deals.takeFirst());
        deal->run();
    }
    QList<OvPicOptimizeDeal *> deals;
};

// A picture as a library holds it before any optimisation: an earlier
// switch of automatic optimisation, or an earlier run, may have made its copy.
OvImageMediaItem *unoptimised(OvImageMediaItem *item)
{
    if (!item)
        return nullptr;
    OvPictureOptimize::instance()->waitForJobs(60000);
    QCoreApplication::processEvents();
    item->setPictureOpt(false);
    QFile::remove(OvPictureOptimize::instance()->copyPath(item->filePath(), QSize(3840, 2160)));
    return item;
}

PictureOptimizeTask allPictures(int width = 3840, int height = 2160)
{
    PictureOptimizeTask task;
    task.width = width;
    task.height = height;
    return task;
}

} // namespace

TEST_F(PictureCommandsTest, ThreeLargePicturesShowZeroThirtyThreeSixtySixThenAHundredAndSwitchToTheirCopies)
{
    QList<OvImageMediaItem *> large;
    for (const char *name : {"wall1.jpg", "wall2.jpg", "wall3.jpg"})
        large.append(unoptimised(picture(QString::fromLatin1(name), QStringLiteral("5000x3000"))));
    ASSERT_FALSE(large.contains(nullptr));
    OvPictureProgress page;
    HeldJobs jobs(page);
    PictureOptimizeTask task = allPictures();
    page.setParam(&task);
    ASSERT_EQ(page.total(), 3);
    ASSERT_EQ(jobs.deals.size(), 3);
    QList<int> shown;
    QStringList next;
    for (int i = 0; i < 3; ++i) {
        page.onTimerOut();
        shown << page.progressBar()->value();
        next << page.pathLabel()->text();
        jobs.runNext();
    }
    shown << page.progressBar()->value();
    EXPECT_EQ(shown, QList<int>({0, 33, 66, 100}));
    // Each tick names the picture whose job is next.
    QStringList named = next;
    named.sort();
    EXPECT_EQ(named, QStringList({"wall1.jpg", "wall2.jpg", "wall3.jpg"}));
    EXPECT_TRUE(page.isFinished());
    EXPECT_EQ(page.stateLabel()->text(), QStringLiteral("优化完成"));
    for (OvImageMediaItem *item : large) {
        EXPECT_TRUE(item->pictureOptEnabled());
        const QString copy = OvPictureOptimize::instance()->copyPath(item->filePath(), QSize(3840, 2160));
        // The aspect ratio kept, divided by the smaller of 5000 / 3840 and
        // 3000 / 2160: the width meets the target and the height covers it.
        const QSize expected(3840, 2304);
        EXPECT_EQ(QImageReader(copy).size(), expected);
        EXPECT_EQ(QSize(item->record()->width, item->record()->height), expected);
    }

    // With every copy made, the large pictures switch at once; a GIF and a
    // small PNG are reported as left alone and stay as they are.
    OvImageMediaItem *gif = nullptr;
    {
        const QString path = dir.filePath(QStringLiteral("moving.gif"));
        ASSERT_TRUE(MediaTest::makeMediaOnce(path, {"-f", "lavfi", "-i", "testsrc2=size=5000x3000:rate=1",
                                                    "-frames:v", "1"}));
        const QString guid = createGuid();
        manager.addFiles(media, {path}, {guid}, -1);
        gif = unoptimised(OvSafeObject::castGet<OvImageMediaItem>(guid));
    }
    OvImageMediaItem *small = unoptimised(picture(QStringLiteral("small.png"), QStringLiteral("64x48")));
    ASSERT_TRUE(gif && small);
    for (OvImageMediaItem *item : large)
        item->setPictureOpt(false);
    OvPictureProgress again;
    HeldJobs more(again);
    again.setParam(&task);
    for (OvImageMediaItem *item : large)
        EXPECT_TRUE(item->pictureOptEnabled()) << "switched before any job";
    ASSERT_EQ(again.total(), 2);
    ASSERT_EQ(more.deals.size(), 2);
    QList<QStringList> reports;
    for (OvPicOptimizeDeal *deal : more.deals)
        QObject::connect(deal, &OvPicOptimizeDeal::optimizeFinish, [&reports](const QStringList &r) { reports << r; });
    more.runNext();
    more.runNext();
    std::sort(reports.begin(), reports.end());
    QList<QStringList> leftAlone{{gif->safeId()}, {small->safeId()}};
    std::sort(leftAlone.begin(), leftAlone.end());
    EXPECT_EQ(reports, leftAlone);
    EXPECT_TRUE(again.isFinished());
    EXPECT_FALSE(gif->pictureOptEnabled());
    EXPECT_FALSE(small->pictureOptEnabled());
    EXPECT_EQ(QSize(small->record()->width, small->record()->height), QSize(64, 48));

    // Cancel switches every optimised picture back at the first tick.
    OvPictureProgress cancel;
    PictureOptimizeTask off;
    off.on = false;
    cancel.setParam(&off);
    EXPECT_EQ(cancel.total(), 3);
    EXPECT_EQ(cancel.stateLabel()->text(), QStringLiteral("取消优化"));
    cancel.onTimerOut();
    EXPECT_TRUE(cancel.isFinished());
    EXPECT_EQ(cancel.progressBar()->value(), 100);
    for (OvImageMediaItem *item : large)
        EXPECT_FALSE(item->pictureOptEnabled());
}

TEST_F(PictureCommandsTest, ReportsAfterCancelOrAfterTheDialogIsGoneChangeNothing)
{
    // Sizes of their own: copies are kept by the pictures' contents.
    OvImageMediaItem *item = unoptimised(picture(QStringLiteral("late.jpg"), QStringLiteral("5000x3001")));
    ASSERT_NE(item, nullptr);
    PictureOptimizeTask task = allPictures();
    QList<OvPicOptimizeDeal *> held;
    {
        OvPictureProgress page;
        HeldJobs jobs(page);
        page.setParam(&task);
        ASSERT_EQ(jobs.deals.size(), 1);
        page.onCancel();
        jobs.runNext();
        EXPECT_EQ(page.doneCount(), 0);
        EXPECT_FALSE(page.isFinished());
        EXPECT_FALSE(item->pictureOptEnabled());
    }
    // The cancelled job made its copy: the next run switches that picture at
    // once and has a job for the new one only.
    OvImageMediaItem *later = unoptimised(picture(QStringLiteral("later.jpg"), QStringLiteral("5000x2999")));
    ASSERT_NE(later, nullptr);
    {
        auto *page = new OvPictureProgress;
        page->setDealStarter([&held](OvPicOptimizeDeal *deal) { held.append(deal); });
        page->setParam(&task);
        delete page;
    }
    EXPECT_TRUE(item->pictureOptEnabled());
    ASSERT_EQ(held.size(), 1);
    std::unique_ptr<OvPicOptimizeDeal> late(held.takeFirst());
    late->run();
    QCoreApplication::processEvents();
    EXPECT_FALSE(later->pictureOptEnabled());
}

TEST_F(PictureCommandsTest, ASinglePictureWhoseSourceIsLostEndsAtOnceWithAMessage)
{
    OvImageMediaItem *item = unoptimised(picture(QStringLiteral("lost.jpg"), QStringLiteral("5000x3002")));
    ASSERT_NE(item, nullptr);
    item->setSourceState(SS_Missing);
    auto *page = new OvPictureProgress;
    OvFrameDialog frame(QStringLiteral("素材优化"), page,
                        OvFrameDialog::StandardButtons(OvFrameDialog::Ok | OvFrameDialog::Cancel), nullptr);
    PictureOptimizeTask task = allPictures();
    task.all = false;
    task.item = item;
    page->setParam(&task);
    QString said;
    OvDialogAutoAnswer answers;
    answers.run([&said](QWidget *box) {
        for (QLabel *label : box->findChildren<QLabel *>())
            said += label->text();
        OvDialogAutoAnswer::click(box, QStringLiteral("确认"));
    });
    EXPECT_EQ(frame.exec(), OvFrameDialog::Cancel);
    EXPECT_EQ(answers.answered(), 1);
    EXPECT_EQ(answers.timedOut(), 0);
    EXPECT_TRUE(said.contains(QStringLiteral("丢失"))) << said.toStdString();
    EXPECT_FALSE(item->pictureOptEnabled());
}

TEST_F(PictureCommandsTest, OptimiseAllOnThisStationRunsTheProgressDialogUntilTheCopiesAreIn)
{
    QList<OvImageMediaItem *> large;
    large.append(unoptimised(picture(QStringLiteral("hall1.jpg"), QStringLiteral("5000x3003"))));
    large.append(unoptimised(picture(QStringLiteral("hall2.jpg"), QStringLiteral("5000x3004"))));
    ASSERT_FALSE(large.contains(nullptr));
    OvPictureProgressWindow window;
    OvPictureProgressRunner::install(&window);
    QString title;
    OvDialogAutoAnswer watch;
    watch.setTimeout(120000);
    watch.run([&title](QWidget *dialog) { title = dialog->windowTitle(); });
    const bool ran = run(std::make_shared<CmdImpl::Media::OptimizeAllImage>(3840, 2160));
    OvPictureProgressRunner::install(nullptr);
    EXPECT_TRUE(ran);
    EXPECT_EQ(watch.timedOut(), 0);
    EXPECT_EQ(title, QStringLiteral("素材优化"));
    for (OvImageMediaItem *item : large)
        EXPECT_TRUE(item->pictureOptEnabled()) << "switched when the dialog ended";
}

} // namespace PictureCommands
