// The media tile on a real media library: which bar widgets each kind of
// item shows, the pre-plan number badge, the KV mark, renaming in place,
// office page keys, the delete button of an item still opening, binding
// twice and the drag of the grid's selection.
#include "MediaTileTestSupport.h"

#include "ui/mainwindow/OvLineEdit.h"
#include "ui/mainwindow/OvPlayProgressBar.h"
#include "ui/mainwindow/OvTextTicker.h"
#include "ui/medialibrary/OvMediaDragFormat.h"

#include "commands/MediaRename.h"
#include "media/OvEffectMediaItem.h"
#include "media/OvOfficeMedia.h"

#include "support/OvDialogAutoAnswer.h"
#include "support/OvWaitUntil.h"
#include "widgets/OvToolButton.h"

#include <QDrag>
#include <QElapsedTimer>
#include <QLabel>
#include <QMimeData>
#include <QSignalSpy>
#include <QTimer>

using namespace MediaTileTest;

namespace OvMediaPlayerWidgetTest {

struct MaskCase
{
    const char *kind;
    int mask;
    QStringList shown;  // bar widgets shown, besides the name
};

class BarByKind : public TileTest, public ::testing::WithParamInterface<MaskCase>
{
protected:
    OvMediaItemBase *make(const QString &kind)
    {
        if (kind == QLatin1String("video"))
            return mediaFile(QStringLiteral("v"), MT_Video);
        if (kind == QLatin1String("audio"))
            return mediaFile(QStringLiteral("a"), MT_Audio);
        if (kind == QLatin1String("picture"))
            return manager.addPicture(media, QStringLiteral("p"), file(QStringLiteral("p.png")), 16);
        if (kind == QLatin1String("sequence"))
            return manager.addPictureSequence(media, QStringLiteral("s"), dir.path(), 25);
        if (kind == QLatin1String("ppt"))
            return manager.addOfficeFile(media, QStringLiteral("o"), MT_PowerPoint, file(QStringLiteral("o.pptx")), 16, {});
        if (kind == QLatin1String("clock"))
            return manager.addNumClock(media, QStringLiteral("c"));
        if (kind == QLatin1String("countdown"))
            return manager.addTimer(media, QStringLiteral("t"), true);
        if (kind == QLatin1String("effect")) {
            OvMediaGroup *effects = manager.createGroup(createGuid(), QStringLiteral("特效"), 64, nullptr, -1, false, true);
            // Effect type 25: colour and opacity.
            std::shared_ptr<OvMediaItemBase> effect(createEffectMediaItem(false, QString(), nullptr, 25, {}));
            return manager.addItem(effects, effect) ? effect.get() : nullptr;
        }
        if (kind == QLatin1String("preplan"))
            return prePlan(QStringLiteral("cue"));
        if (kind == QLatin1String("mainkv"))
            return prePlan(QStringLiteral("kv"), PPCT_MainKV);
        if (kind == QLatin1String("picturekv"))
            return prePlan(QStringLiteral("pkv"), PPCT_PictureKV);
        return nullptr;
    }
};

const QStringList barWidgets = {"btnPlay", "btnStop", "progressbar", "btnVolume", "label_type", "label_duration",
                                "btnDelete", "btnEdit", "btnProgPush", "label", "label_loadingState", "label_KV",
                                "btnInsert", "btnFavourite"};

TEST_P(BarByKind, ShowsTheWidgetsOfTheKindAndCompactModeHidesStopAndProgress)
{
    const MaskCase c = GetParam();
    OvMediaItemBase *item = make(QLatin1String(c.kind));
    ASSERT_TRUE(item) << c.kind;
    OvMediaPlayerWidget *tile = tileFor(item);
    EXPECT_EQ(tile->controlsMask(), c.mask) << c.kind;
    EXPECT_TRUE(shown(tile, QStringLiteral("label_filename_2")));
    for (const QString &name : barWidgets)
        EXPECT_EQ(shown(tile, name), c.shown.contains(name)) << c.kind << " " << name.toStdString();
    const bool office = c.mask & OvMediaPlayerWidget::PrevPageBit;
    EXPECT_EQ(shown(tile, QStringLiteral("btnPrevPage")), office);
    EXPECT_EQ(shown(tile, QStringLiteral("btnNextPage")), office);
    EXPECT_FALSE(shown(tile, QStringLiteral("btnPreplanPlay")));

    tile->setCompactMode(true);
    EXPECT_EQ(tile->bar().barRect().height(), 30);
    EXPECT_FALSE(shown(tile, QStringLiteral("btnStop")));
    EXPECT_FALSE(shown(tile, QStringLiteral("progressbar")));
    EXPECT_EQ(shown(tile, QStringLiteral("label_duration")), c.shown.contains("label_duration"));
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, BarByKind,
    ::testing::Values(
        MaskCase{"video", 0x7E, {"btnStop", "progressbar", "label_type", "label_duration", "btnDelete"}},
        MaskCase{"audio", 0x70, {"label_type", "label_duration", "btnDelete"}},
        MaskCase{"sequence", 0x70, {"label_type", "label_duration", "btnDelete"}},
        MaskCase{"picture", 0x50, {"label_type", "btnDelete"}},
        MaskCase{"ppt", 0x350, {"label_type", "btnDelete"}},
        MaskCase{"clock", 0xD0, {"label_type", "btnEdit", "btnDelete"}},
        MaskCase{"countdown", 0xD0, {"label_type", "btnEdit", "btnDelete"}},
        // An effect shows its name alone, centred: no type icon, no delete.
        MaskCase{"effect", 0x10, {}},
        MaskCase{"preplan", 0x10, {"label_type"}},
        MaskCase{"mainkv", 0x1010, {"label_type", "label_KV"}},
        MaskCase{"picturekv", 0x1010, {"label_type", "label_KV"}}));

TEST_F(TileTest, BeforeBindingTheBarIsHiddenAndTheNameSaysLoading)
{
    OvMediaPlayerWidget tile(nullptr, &view);
    EXPECT_EQ(tile.bar()[OvMediaTileBar::Name].text, QStringLiteral("正在加载..."));
    for (const QString &name : barWidgets)
        EXPECT_FALSE(shown(&tile, name)) << name.toStdString();
    EXPECT_FALSE(tile.setMediaNode(nullptr));
    EXPECT_FALSE(tile.setMediaNode(media)) << "a group is no media item";
    EXPECT_EQ(tile.node(), nullptr);
}

TEST_F(TileTest, ANameIsShownTrimmedWithTheWholeNameAsTooltipAndTheDurationFormatted)
{
    OvMediaItemBase *item = mediaFile(QStringLiteral("  long clip  "), MT_Video);
    item->record()->duration = 3723000;
    OvMediaPlayerWidget *tile = tileFor(item);
    EXPECT_EQ(part(tile, OvMediaTileBar::Name).text, item->name().trimmed());
    EXPECT_NE(item->name().trimmed(), item->name());
    EXPECT_EQ(part(tile, OvMediaTileBar::Name).toolTip, item->name());
    EXPECT_EQ(part(tile, OvMediaTileBar::Duration).text, QStringLiteral("01:02:03"));
    EXPECT_EQ(tile->bar().duration, 3723000);
}

TEST_F(TileTest, StateColoursFollowTheItem)
{
    OvMediaItemBase *item = mediaFile(QStringLiteral("clip"), MT_Video);
    OvMediaPlayerWidget *tile = tileFor(item);
    const QColor red(Qt::red);
    const QColor white(Qt::white);
    EXPECT_EQ(part(tile, OvMediaTileBar::Name).colour, white);
    item->setInitState(IS_Failed);
    EXPECT_EQ(part(tile, OvMediaTileBar::Name).colour, red);
    EXPECT_EQ(part(tile, OvMediaTileBar::Duration).colour, red);
    item->setInitState(IS_Ready);
    EXPECT_EQ(part(tile, OvMediaTileBar::Name).colour, white);
}

struct BadgeCase
{
    bool numbers;
    int number;
    const char *state;  // "loaded", "used", "both" or "neither"
    const char *picture;
    int width;
};

class PrePlanBadge : public TileTest, public ::testing::WithParamInterface<BadgeCase>
{
};

TEST_P(PrePlanBadge, TakesThePictureOfItsDigitsAndState)
{
    const BadgeCase c = GetParam();
    OvConfiger::instance()->setConfigValue(QStringLiteral("PreplanIDShow"), c.numbers);
    OvPrePlanMediaItem *item = prePlan(QStringLiteral("cue"));
    const QString state = QLatin1String(c.state);
    if (state == QLatin1String("loaded") || state == QLatin1String("both"))
        item->setCacheState(3);
    if (state == QLatin1String("used") || state == QLatin1String("both"))
        item->setUsed(true);
    OvMediaPlayerWidget *tile = tileFor(item);
    tile->setPrePlanNumber(c.number);
    const OvMediaTileBar::PartState &badge = part(tile, OvMediaTileBar::Type);
    EXPECT_TRUE(badge.pictureSource.endsWith(QStringLiteral("mediaItem/%1.png").arg(QLatin1String(c.picture))))
        << badge.pictureSource.toStdString();
    EXPECT_FALSE(badge.picture.isNull());
    EXPECT_EQ(badge.minimumWidth, c.width);
    EXPECT_GE(badge.rect.width(), c.width);
    EXPECT_EQ(badge.text, c.numbers ? QString::number(c.number) : QString());
    // The badge starts at the row's left edge: the row has no left margin.
    EXPECT_TRUE(tile->bar().isBadge());
    EXPECT_EQ(badge.rect.left(), tile->bar().barRect().left() + 1 + 9 + 1);
    OvConfiger::instance()->removeConfigValue(QStringLiteral("PreplanIDShow"));
}

INSTANTIATE_TEST_SUITE_P(
    Numbers, PrePlanBadge,
    ::testing::Values(BadgeCase{true, 9, "neither", "bg_norone", 23}, BadgeCase{true, 10, "neither", "bg_nortwo", 31},
                      BadgeCase{true, 99, "used", "bg_overtwo", 31}, BadgeCase{true, 100, "loaded", "bg_loadthree", 40},
                      BadgeCase{true, 7, "both", "bg_loadone", 23}, BadgeCase{false, 9, "neither", "bg_normal_nonum", 8},
                      BadgeCase{false, 12, "used", "bg_over_nonum", 8},
                      BadgeCase{false, 100, "both", "bg_load_nonum", 8}));

TEST_F(TileTest, TheBadgeFollowsTheNumberSettingMessageAndTheLoadingState)
{
    OvConfiger::instance()->setConfigValue(QStringLiteral("PreplanIDShow"), true);
    OvPrePlanMediaItem *item = prePlan(QStringLiteral("cue"));
    OvMediaPlayerWidget *tile = tileFor(item);
    tile->setPrePlanNumber(4);
    EXPECT_EQ(part(tile, OvMediaTileBar::Type).text, QStringLiteral("4"));
    OvConfiger::instance()->setConfigValue(QStringLiteral("PreplanIDShow"), false);
    OvMsgEngine::instance()->sendSignal(OvMediaPlayerWidget::PrePlanNumbersToggled, false);
    EXPECT_TRUE(part(tile, OvMediaTileBar::Type).text.isEmpty());
    EXPECT_TRUE(part(tile, OvMediaTileBar::Type).pictureSource.contains(QStringLiteral("bg_normal_nonum")));

    item->setCacheState(2);
    ASSERT_TRUE(tile->loadingMovie());
    EXPECT_TRUE(tile->preview()->loadingLabel()->isVisibleTo(tile));
    EXPECT_EQ(tile->loadingMovie()->state(), QMovie::Running);
    item->setCacheState(3);
    EXPECT_FALSE(tile->preview()->loadingLabel()->isVisibleTo(tile));
    EXPECT_EQ(tile->loadingMovie()->state(), QMovie::NotRunning);
    EXPECT_FALSE(part(tile, OvMediaTileBar::LoadingState).picture.isNull());
    EXPECT_TRUE(part(tile, OvMediaTileBar::Type).pictureSource.contains(QStringLiteral("bg_load_nonum")));
    OvConfiger::instance()->removeConfigValue(QStringLiteral("PreplanIDShow"));
}

TEST_F(TileTest, ANumberGivenBeforeBindingShowsOnceBound)
{
    OvConfiger::instance()->setConfigValue(QStringLiteral("PreplanIDShow"), true);
    OvMediaPlayerWidget tile(nullptr, &view);
    tile.setPrePlanNumber(12);
    tile.setCompactMode(true);
    ASSERT_TRUE(tile.setMediaNode(prePlan(QStringLiteral("cue"))));
    EXPECT_EQ(tile.bar()[OvMediaTileBar::Type].text, QStringLiteral("12"));
    EXPECT_TRUE(tile.bar()[OvMediaTileBar::Type].pictureSource.contains(QStringLiteral("bg_nortwo")));
    EXPECT_EQ(tile.bar().barRect().height(), 30);
    OvConfiger::instance()->removeConfigValue(QStringLiteral("PreplanIDShow"));
}

TEST_F(TileTest, TheKvMarkShowsTheBoundKey)
{
    OvPrePlanMediaItem *item = prePlan(QStringLiteral("kv"), PPCT_MainKV);
    OvMediaPlayerWidget *tile = tileFor(item);
    EXPECT_TRUE(part(tile, OvMediaTileBar::Kv).picture.isNull());
    item->setKvShortcut(1);
    EXPECT_FALSE(part(tile, OvMediaTileBar::Kv).picture.isNull());
    item->setKvShortcut(-1);
    EXPECT_TRUE(part(tile, OvMediaTileBar::Kv).picture.isNull());
}

TEST_F(TileTest, RenamingTrimsTheNameRunsTheRenameCommandAndHoldsTheFlagForASecond)
{
    OvMediaItemBase *item = mediaFile(QStringLiteral("clip"), MT_Video);
    OvMediaPlayerWidget *tile = tileFor(item);
    view.show();
    tile->menuExec(1405);
    OvLineEdit *editor = tile->nameEditor();
    ASSERT_TRUE(editor && editor->isVisible());
    EXPECT_EQ(editor->geometry(), tile->partRect(QStringLiteral("label_filename_2"))) << "in the name's place";
    EXPECT_TRUE(tile->bar().nameEditing) << "the name is not drawn under the editor";
    EXPECT_TRUE(tile->isRenaming());
    EXPECT_EQ(editor->text(), item->name());
    editor->setText(QStringLiteral("  new name  "));
    QElapsedTimer sinceReturn;
    sinceReturn.start();
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(item->name(), QStringLiteral("new name")) << "the rename command ran";
    EXPECT_FALSE(editor->isVisible());
    EXPECT_EQ(part(tile, OvMediaTileBar::Name).text, QStringLiteral("new name"));
    EXPECT_FALSE(tile->bar().nameEditing);
    EXPECT_TRUE(tile->isRenaming());
    OvTest::turnEventsFor(OvMediaPlayerWidget::renameHoldMs / 2);
    // Read before the clock: nothing runs in between. Past the hold (a loaded
    // machine may keep the wait from returning in time) the flag may be gone.
    const bool holding = tile->isRenaming();
    if (sinceReturn.elapsed() < OvMediaPlayerWidget::renameHoldMs) {
        EXPECT_TRUE(holding) << "held for the hold's time";
    }
    EXPECT_TRUE(QTest::qWaitFor([&] { return !tile->isRenaming(); }, 10000));
}

TEST_F(TileTest, AnEmptyNameTellsTheOperatorAndReopensTheEditor)
{
    OvPrePlanMediaItem *item = prePlan(QStringLiteral("cue"));
    OvMediaPlayerWidget *tile = tileFor(item);
    view.show();
    tile->startRename();
    tile->nameEditor()->setText(QStringLiteral("   "));
    OvDialogAutoAnswer answers;
    QString title;
    bool saysEmpty = false;
    answers.run([&](QWidget *dialog) {
        title = dialogTitle(dialog);
        for (QLabel *label : dialog->findChildren<QLabel *>())
            saysEmpty = saysEmpty || label->text() == QStringLiteral("预案名称为空");
        OvDialogAutoAnswer::sendKey(dialog, Qt::Key_Return);
    });
    tile->onNameEditFinished();
    EXPECT_EQ(answers.answered(), 1);
    EXPECT_EQ(title, QStringLiteral("另存为播放预案"));
    EXPECT_TRUE(saysEmpty);
    EXPECT_TRUE(tile->nameEditor()->isVisible()) << "the editor opens again";
    EXPECT_TRUE(tile->isRenaming());
    EXPECT_EQ(item->name(), QStringLiteral("cue"));
}

// An office document whose pages the test counts; the page commands run
// through the real command manager.
class PagedDocument : public OvOfficeMedia
{
public:
    PagedDocument() : OvOfficeMedia(MT_PowerPoint, createGuid(), QStringLiteral("/docs/a.pptx")) {}
    int pageCount() const override { return 5; }
    void updateFromPack(const OvDataPack &) override {}
    void setPlaying(bool) override {}
};

TEST_F(TileTest, PageKeysAndButtonsTurnOfficePagesAndNoKeyLeavesTheTile)
{
    auto document = std::make_shared<PagedDocument>();
    ASSERT_TRUE(manager.addItem(media, document));
    OvMediaPlayerWidget *tile = tileFor(document.get());
    const int start = document->currentPage();
    QTest::keyClick(tile, Qt::Key_PageDown);
    EXPECT_EQ(document->currentPage(), start + 1);
    QTest::keyClick(tile, Qt::Key_PageDown);
    QTest::keyClick(tile, Qt::Key_PageUp);
    EXPECT_EQ(document->currentPage(), start + 1);
    clickPart(tile, QStringLiteral("btnNextPage"));
    EXPECT_EQ(document->currentPage(), start + 2);
    clickPart(tile, QStringLiteral("btnPrevPage"));
    EXPECT_EQ(document->currentPage(), start + 1);

    QKeyEvent other(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    other.ignore();
    QCoreApplication::sendEvent(tile, &other);
    EXPECT_TRUE(other.isAccepted()) << "the grid's parent never sees the tile's keys";
    EXPECT_EQ(document->currentPage(), start + 1);
}

TEST_F(TileTest, AnItemStillOpeningCannotBeDeletedAndTheButtonSaysWhy)
{
    OvMediaItemBase *item = mediaFile(QStringLiteral("clip"), MT_Video);
    OvMediaPlayerWidget *tile = tileFor(item);
    view.select({tile});
    item->setInitState(IS_Initialising);
    EXPECT_FALSE(part(tile, OvMediaTileBar::Delete).enabled);
    EXPECT_FALSE(part(tile, OvMediaTileBar::Delete).toolTip.isEmpty());
    OvDialogAutoAnswer answers;
    answers.pressKey(Qt::Key_Return);
    tile->onBtnClicked_Delete();
    EXPECT_EQ(answers.answered(), 1) << "the operator is told";
    EXPECT_TRUE(manager.isAlive(item));
    item->setInitState(IS_Ready);
    EXPECT_TRUE(part(tile, OvMediaTileBar::Delete).enabled);
    EXPECT_TRUE(part(tile, OvMediaTileBar::Delete).toolTip.isEmpty());
}

TEST_F(TileTest, BindingTheSameNodeTwiceShowsWhatOneBindingShows)
{
    OvConfiger::instance()->setConfigValue(QStringLiteral("PreplanIDShow"), true);
    OvPrePlanMediaItem *item = prePlan(QStringLiteral("cue"));
    OvMediaPlayerWidget *tile = tileFor(item);
    tile->setPrePlanNumber(3);
    view.show();
    tile->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    EXPECT_TRUE(tile->setMediaNode(item));
    EXPECT_EQ(part(tile, OvMediaTileBar::Type).text, QStringLiteral("3"));
    EXPECT_EQ(tile->controlsMask(), 0x10);
    QMovie *movie = tile->loadingMovie();
    item->setCacheState(3);
    EXPECT_TRUE(part(tile, OvMediaTileBar::Type).pictureSource.contains(QStringLiteral("bg_loadone")));
    EXPECT_EQ(tile->loadingMovie(), movie);
    OvConfiger::instance()->removeConfigValue(QStringLiteral("PreplanIDShow"));
}

TEST_F(TileTest, TheWheelNeverMovesTheProgressBar)
{
    OvMediaItemBase *item = mediaFile(QStringLiteral("clip"), MT_Video);
    OvMediaPlayerWidget *tile = tileFor(item);
    const QPointF at = tile->partRect(QStringLiteral("progressbar")).center();
    QWheelEvent wheel(at, tile->mapToGlobal(at.toPoint()), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    wheel.ignore();
    const qint64 before = tile->bar().position;
    QCoreApplication::sendEvent(tile, &wheel);
    EXPECT_EQ(tile->bar().position, before);
    EXPECT_EQ(tile->bar().sliderValue(), 0);
}

TEST_F(TileTest, MovingThePressedMouseDragsTheSelectedEnabledItems)
{
    OvMediaItemBase *first = mediaFile(QStringLiteral("one"), MT_Video);
    OvMediaItemBase *second = mediaFile(QStringLiteral("two"), MT_Audio);
    OvMediaItemBase *off = mediaFile(QStringLiteral("off"), MT_Video);
    off->setEnabled(false);
    QPixmap picture(320, 180);
    picture.fill(Qt::green);
    second->setThumbnail(picture, false);
    OvMediaPlayerWidget *a = tileFor(first);
    OvMediaPlayerWidget *b = tileFor(second);
    OvMediaPlayerWidget *c = tileFor(off);
    b->move(190, 0);
    c->move(380, 0);
    view.select({a, c, b});
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    QSignalSpy releases(a, &OvMediaPlayerWidget::itemMouseReleaseSignal);
    QWidget *preview = a->preview();
    QTest::mousePress(preview, Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
    QMouseEvent move(QEvent::MouseMove, QPointF(60, 40), preview->mapToGlobal(QPoint(60, 40)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(preview, &move);
    // The test platform ends a drag at once; the drag object stays until
    // the event loop runs.
    auto *drag = a->findChild<QDrag *>();
    ASSERT_TRUE(drag);
    const QString format = OvMediaDragFormat::mediaFormat(drag->mimeData());
    const QStringList ids = OvMediaDragFormat::idsOfPayload(drag->mimeData()->data(format));
    EXPECT_EQ(drag->pixmap().size(), QSize(64, 36));
    EXPECT_EQ(format, QStringLiteral("ovmedia/video"));
    EXPECT_EQ(ids, (QStringList{first->safeId(), second->safeId()})) << "the disabled item stays behind";
    ASSERT_GE(releases.count(), 1);
    EXPECT_FALSE(releases.last().first().toBool());
}

// An effect's tile names it in the interface's language; the item keeps the
// name it is stored (and saved, and sent to peers) with. A name no
// catalogue holds (one the user gave) shows as it is.
TEST_F(TileTest, AnEffectTileShowsItsNameInTheInterfacesLanguage)
{
    const EnglishEffectNames english;
    ASSERT_TRUE(english.loaded);
    OvMediaGroup *effects = manager.createGroup(createGuid(), QStringLiteral("特效"), 64, nullptr, -1, false, true);
    const struct
    {
        int type;
        const char *stored, *shown;
    } cases[] = {{3, "镜像", "Mirror"}, {29, "高级RGB校色", "Advanced RGB Correction"}, {18, "模糊", "Blur"}};
    for (const auto &c : cases) {
        std::shared_ptr<OvMediaItemBase> effect(createEffectMediaItem(false, QString(), nullptr, c.type, {}));
        ASSERT_TRUE(manager.addItem(effects, effect));
        OvMediaPlayerWidget *tile = tileFor(effect.get());
        EXPECT_EQ(part(tile, OvMediaTileBar::Name).text, QString::fromUtf8(c.shown)) << c.type;
        EXPECT_EQ(effect->name(), QString::fromUtf8(c.stored)) << c.type;
    }
    std::shared_ptr<OvMediaItemBase> renamed(createEffectMediaItem(false, QString(), nullptr, 3, {}));
    renamed->record()->name = QStringLiteral("我的镜像");
    ASSERT_TRUE(manager.addItem(effects, renamed));
    EXPECT_EQ(part(tileFor(renamed.get()), OvMediaTileBar::Name).text, QStringLiteral("我的镜像"));
}

} // namespace OvMediaPlayerWidgetTest

TEST_F(TileTest, TheBadgeNumberIsWrittenInItsStateColour)
{
    OvConfiger::instance()->setConfigValue(QStringLiteral("PreplanIDShow"), true);
    OvPrePlanMediaItem *item = prePlan(QStringLiteral("cue"));
    OvMediaPlayerWidget *tile = tileFor(item);
    tile->setPrePlanNumber(2);
    EXPECT_EQ(part(tile, OvMediaTileBar::Type).colour, QColor(238, 238, 238));
    item->setCacheState(3);
    EXPECT_EQ(part(tile, OvMediaTileBar::Type).colour, QColor(6, 82, 62));
    OvConfiger::instance()->removeConfigValue(QStringLiteral("PreplanIDShow"));
}
