// The program-file page on real files of a real program: what binding
// shows for each kind of file, the partial reloads by change mask, every
// edit as the program-file command it relays (with its mask and record),
// the refusals, and the page's sound behaviour: edits never touch the
// file's own record before the command, sliders and fields relay one
// command per settled value, and a conflicting time-code sender is shown,
// not cleared.
#include "ProgramFileArgPageTestSupport.h"

#include "ui/OvComboBox.h"
#include "ui/mainwindow/OvSlider.h"
#include "ui/medialibrary/OvMediaPlayContainer.h"
#include "ui/propertypanels/OvDurationEdit.h"
#include "effects/panels/OvEffectPanelBase.h"

#include "commands/OvTimeLineEffects.h"
#include "stage/OvRenderEffectObj.h"
#include "stage/OvRenderEffects.h"
#include "stage/OvRenderRectBase.h"

#include "support/OvDialogAutoAnswer.h"
#include "support/OvBusRecorder.h"
#include "support/OvEffectPack.h"
#include "support/OvEffectTables.h"
#include "support/OvMenuCommandMessages.h"
#include "widgets/OvToolButton.h"

#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QSet>
#include <QSpinBox>
#include <QTest>

namespace ProgramFileArgPageCases {

using namespace ProgramFileArgPageTest;

// The text of every warning box answered while `run` runs.
QStringList warningsDuring(const std::function<void()> &run, int expected)
{
    OvDialogAutoAnswer answers;
    QStringList texts;
    for (int index = 0; index < expected; ++index)
        answers.run([&texts](QWidget *dialog) {
            QString text;
            for (QLabel *label : dialog->findChildren<QLabel *>())
                text += label->text();
            texts << text;
            OvDialogAutoAnswer::sendKey(dialog, Qt::Key_Escape);
        });
    run();
    EXPECT_EQ(answers.timedOut(), 0);
    EXPECT_EQ(answers.pending(), 0) << "a box was expected";
    return texts;
}

struct FilePageTest : ArgPageTest
{
    void SetUp() override
    {
        ArgPageTest::SetUp();
        video = addMedia(QStringLiteral("clip"), MT_Video);
        still = addSized(QStringLiteral("still"), MT_Picture, QStringLiteral("testsrc=size=1920x1080"),
                         QStringLiteral(".png"));
        ASSERT_TRUE(video && still);
    }
    OvMediaItemBase *video = nullptr;
    OvMediaItemBase *still = nullptr;
};

TEST_F(FilePageTest, BindingAVideoFillsThePageAndNullCoversIt)
{
    OvProgramFileItem *file = place(video, 0, [](st_ProgramFileInfoStru &r) {
        r.iVolume = 42;
        r.playMode = 2;
        r.playCount = 3;
        r.endMode = 0;
        r.fSpeed = 2.5f;
    });
    bind(file);
    EXPECT_EQ(page->boundFile(), file);
    EXPECT_FALSE(page->coverLabel()->isVisible());
    EXPECT_EQ(ui().label_mediaName->toolTip(), file->record().name);
    EXPECT_EQ(ui().slider_volume->value(), 42);
    EXPECT_EQ(ui().lineEdit_Volume->text(), QStringLiteral("42"));
    EXPECT_EQ(ui().cmbPlayMode->currentIndex(), 2);
    EXPECT_FALSE(ui().spinBox_playCount->isHidden());
    EXPECT_EQ(ui().spinBox_playCount->value(), 3);
    EXPECT_EQ(ui().cmbEndMode->currentIndex(), 0);
    EXPECT_EQ(ui().slider_speedUp->value(), 25);
    EXPECT_DOUBLE_EQ(ui().dSpinBox_speedUp->value(), 2.5);
    EXPECT_EQ(ui().lineEdit_XAxis->text(), QStringLiteral("100"));
    EXPECT_EQ(ui().lineEdit_Width->text(), QStringLiteral("320"));
    EXPECT_EQ(ui().lineEdit_Height->text(), QStringLiteral("180"));
    EXPECT_FALSE(ui().frame_enableTimeCut->isHidden()) << "a video may be cut";
    EXPECT_FALSE(ui().frame_speedUp->isHidden());
    EXPECT_TRUE(ui().frame_pageTurning->isHidden()) << "no pages for a video";
    EXPECT_TRUE(takeSent().isEmpty()) << "loading sends nothing";

    bind(nullptr);
    EXPECT_EQ(page->boundFile(), nullptr);
    EXPECT_TRUE(page->coverLabel()->isVisible());
    EXPECT_TRUE(ui().label_mediaName->text().isEmpty());
}

TEST_F(FilePageTest, EachKindOfFileEnablesAndShowsItsOwnRows)
{
    const QString tone = makeSized(dir.path(), QStringLiteral("tone.wav"), QStringLiteral("sine=frequency=440:duration=2"),
                                   false);
    OvMediaItemBase *sound = manager.addMediaFile(media, QStringLiteral("tone"), MT_Audio, tone, QFileInfo(tone).size());
    settle();
    ASSERT_TRUE(sound);
    struct Row
    {
        const char *what;
        OvProgramFileItem *file;
        QList<QWidget *> enabled;
        QList<QWidget *> disabled;
    };
    OvProgramFileItem *list = place(nullptr, MT_PlayList);
    OvProgramFileItem *audio = place(sound);
    OvProgramFileItem *locked = place(video, 0, [](st_ProgramFileInfoStru &r) { r.locked = true; });
    OvProgramFileItem *picture = place(still);
    const Row rows[] = {
        {"play list", list, {ui().frame_position, ui().frame_volume}, {ui().spinBox_playCount, ui().frame_5, ui().frame_9,
                                                                     ui().frame_10, ui().frame_11, ui().frame_mode,
                                                                     ui().frame_cut_mode, ui().frame_filealpha_enabled}},
        {"audio", audio, {ui().frame_volume, ui().frame_opacity},
         {ui().btnMoveUpLayer, ui().btnMoveToTopLayer, ui().frame_position, ui().frame_size, ui().frame_rotate}},
        {"locked video", locked, {ui().btn_Lock, ui().frame_opacity},
         {ui().btnMoveDownLayer, ui().frame_position, ui().frame_size, ui().frame_rotate, ui().frame_volume,
          ui().frame_playstart, ui().frame_playMode, ui().frame_endMode, ui().checkBox_enableTimeCut, ui().checkBox_YC,
          ui().frame_2, ui().frame_startPage}},
        {"picture", picture, {ui().frame_position, ui().frame_5, ui().frame_filealpha_enabled}, {}},
    };
    for (const Row &row : rows) {
        bind(row.file);
        for (QWidget *widget : row.enabled)
            EXPECT_TRUE(widget->isEnabled()) << row.what << ": " << widget->objectName().toStdString();
        for (QWidget *widget : row.disabled)
            EXPECT_FALSE(widget->isEnabled()) << row.what << ": " << widget->objectName().toStdString();
    }
    bind(locked);
    EXPECT_TRUE(ui().btn_Lock->isChecked());
    EXPECT_EQ(ui().btn_Lock->toolTip(), QStringLiteral("解锁"));
    bind(picture);
    EXPECT_EQ(ui().btn_Lock->toolTip(), QStringLiteral("锁定"));
    EXPECT_TRUE(ui().frame_enableTimeCut->isHidden()) << "a picture is not cut";
    EXPECT_TRUE(ui().frame_speedUp->isHidden());
    auto *endModes = qobject_cast<QListView *>(ui().cmbEndMode->view());
    ASSERT_TRUE(endModes);
    EXPECT_TRUE(endModes->isRowHidden(1)) << "a picture has no last frame to freeze on";
    bind(audio);
    EXPECT_FALSE(endModes->isRowHidden(1));
}

TEST_F(FilePageTest, AFileWithSoundShowsItsSoundGroupWhoseHeaderUnfoldsTheCardAndChannelRows)
{
    const QString tone = makeSized(dir.path(), QStringLiteral("tone.wav"), QStringLiteral("sine=frequency=440:duration=2"),
                                   false);
    OvMediaItemBase *sound = manager.addMediaFile(media, QStringLiteral("tone"), MT_Audio, tone, QFileInfo(tone).size());
    settle();
    ASSERT_TRUE(sound);
    OvProgramFileItem *audio = place(sound);
    OvProgramFileItem *picture = place(still);
    const QList<QWidget *> rows{ui().frame_soundCard, ui().frame_channel};
    bind(audio);
    EXPECT_FALSE(ui().frame_channelMapping->isHidden()) << "the operator reaches the sound group";
    ASSERT_TRUE(ui().btn_Fold->isChecked()) << "folded at first";
    for (QWidget *row : rows)
        EXPECT_TRUE(row->isHidden()) << row->objectName().toStdString();
    ui().btn_Fold->click();
    for (QWidget *row : rows)
        EXPECT_FALSE(row->isHidden()) << row->objectName().toStdString();
    bind(picture);
    EXPECT_TRUE(ui().frame_channelMapping->isHidden()) << "a picture has no sound";
    for (QWidget *row : rows)
        EXPECT_TRUE(row->isHidden()) << row->objectName().toStdString();
    bind(audio);
    for (QWidget *row : rows)
        EXPECT_FALSE(row->isHidden()) << "the group stays unfolded: " << row->objectName().toStdString();
}

TEST_F(FilePageTest, AFileOfATimeLinePrePlanShowsTheLineRowsAndHidesModesAndLayers)
{
    OvPrePlanMediaItem *line = prePlan(QStringLiteral("时间线"), {{video}}, nullptr, 1);
    ASSERT_TRUE(line);
    program.setFromPreplan(line->safeId(), 1);
    OvProgramFileItem *file = place(video, 0, [](st_ProgramFileInfoStru &r) {
        r.offsettime = 5000;
        r.playtime = 7000;
    });
    bind(file);
    ASSERT_TRUE(page->isTimeLineMode());
    EXPECT_FALSE(ui().frame_playstart_2->isHidden());
    EXPECT_FALSE(ui().frame_playstart_3->isHidden());
    EXPECT_EQ(ui().timeEdit_LineBegin->milliseconds(), 5000);
    EXPECT_EQ(ui().timeEdit_LineLenth->milliseconds(), 7000);
    for (QWidget *hidden : std::initializer_list<QWidget *>{ui().btn_Lock, ui().frame_layer, ui().frame_2,
                                                            ui().frame_playMode, ui().frame_endMode})
        EXPECT_TRUE(hidden->isHidden()) << hidden->objectName().toStdString();
    OvBusRecorder heard({OvProgramFileArgPage::TimeLineFileChanged});
    ui().timeEdit_LineBegin->setMilliseconds(8000);
    emit ui().timeEdit_LineBegin->editingFinished();
    turn();
    EXPECT_EQ(heard.ids, QList<int>{OvProgramFileArgPage::TimeLineFileChanged}) << "the time line takes the begin";
    EXPECT_TRUE(takeSent().isEmpty()) << "no command for the line";
}

// The time line as the page asks it: the key-frame lines it holds by file
// and kind, and the key-frame kinds of effect types, installed for a case.
struct KeyFrameLines : OvTimeLineEffects
{
    explicit KeyFrameLines(QSet<QPair<const OvProgramFileItem *, int>> held, QMap<E_RenderEffectType, int> kinds)
        : lines(std::move(held))
    {
        g_EffectTimeLineMap() = std::move(kinds);
        OvTimeLineEffects::install(this);
    }
    ~KeyFrameLines() override
    {
        OvTimeLineEffects::install(nullptr);
        g_EffectTimeLineMap().clear();
    }
    bool keyFrameLineOfKind(const OvProgramFileItem *file, int kind) const override
    {
        return lines.contains(qMakePair(file, kind));
    }
    QSet<QPair<const OvProgramFileItem *, int>> lines;
};

// The effect table as the effects subsystem fills it, for a case.
struct EffectTable
{
    explicit EffectTable(const QList<OvEffectTypeEntry> &entries) { g_EffectStringList() = entries; }
    ~EffectTable() { g_EffectStringList().clear(); }
};

TEST_F(FilePageTest, APlayingTimeLineHoldsTheRowsAndEffectsItsKeyFramesDrive)
{
    constexpr int border = 10;
    const EffectTable effects({{border, QStringLiteral("描边"), QString(), QString(), {{QStringLiteral("width"), 1}}}});
    OvPrePlanMediaItem *line = prePlan(QStringLiteral("时间线"), {{video}}, nullptr, 1);
    ASSERT_TRUE(line);
    program.setFromPreplan(line->safeId(), 1);
    OvProgramFileItem *file = place(video);
    OvProgramFileItem *other = place(video);
    namespace FX = CmdImpl::ProgramFile;
    ASSERT_TRUE(OvCMD::executeCommand(std::make_shared<FX::AddEffectEx>(file->guid(), OvTest::effectPack(border, true, {})))
                    .executed);
    KeyFrameLines timeLine({{file, 0}, {file, 3}, {other, 1}}, {{E_RenderEffectType(border), 4}});
    bind(file);
    OvEffectPanelBase *panel = page->effectPanel(border);
    ASSERT_TRUE(panel);
    auto rowsEnabled = [this] {
        return QList<bool>{ui().frame_position->isEnabled(), ui().frame_size->isEnabled(),
                           ui().frame_rotate->isEnabled(), ui().frame_volume->isEnabled(),
                           ui().frame_opacity->isEnabled()};
    };
    const QList<bool> all{true, true, true, true, true};
    EXPECT_EQ(rowsEnabled(), all) << "a stopped time line leaves every row to the operator";
    EXPECT_TRUE(panel->paramArea()->isEnabled());

    ASSERT_TRUE(SUCCEEDED(program.playWithRender(true, {file->renderRect()}, 0)));
    ASSERT_TRUE(program.isProgramPlaying());
    bind(file);
    EXPECT_EQ(rowsEnabled(), (QList<bool>{false, true, true, false, true})) << "the lines of position and volume";
    EXPECT_FALSE(panel->paramArea()->isEnabled()) << "the time line drives the effect";
    EXPECT_TRUE(ui().frame_name->isEnabled() && ui().frame_layer->isEnabled()) << "other rows stay";

    bind(other);
    EXPECT_EQ(rowsEnabled(), (QList<bool>{true, false, true, true, true})) << "each file its own lines";

    ASSERT_TRUE(SUCCEEDED(program.pauseWithRender(true, {file->renderRect()}, 0)));
    bind(file);
    EXPECT_EQ(rowsEnabled(), all) << "paused, the rows come back";
    EXPECT_TRUE(panel->paramArea()->isEnabled());

    OvMediaItemBase *sound = addSized(QStringLiteral("tone"), MT_Audio, QStringLiteral("sine=duration=2"),
                                      QStringLiteral(".wav"));
    ASSERT_TRUE(sound);
    OvProgramFileItem *tone = place(sound);
    timeLine.lines << qMakePair<const OvProgramFileItem *, int>(tone, 0);
    ASSERT_TRUE(SUCCEEDED(program.playWithRender(true, {file->renderRect()}, 0)));
    bind(tone);
    EXPECT_FALSE(ui().frame_position->isEnabled());
    ASSERT_TRUE(SUCCEEDED(program.pauseWithRender(true, {file->renderRect()}, 0)));
    bind(tone);
    EXPECT_FALSE(ui().frame_position->isEnabled()) << "a sound has no place, with or without its line";

    program.setFromPreplan(QString(), 0);
    ASSERT_TRUE(SUCCEEDED(program.playWithRender(true, {file->renderRect()}, 0)));
    bind(file);
    EXPECT_EQ(rowsEnabled(), all) << "a program without a time line holds nothing";
}

TEST_F(FilePageTest, EditsRelayTheirBaseSettingWithItsMaskAndFields)
{
    OvProgramFileItem *clip = place(video, 0, [](st_ProgramFileInfoStru &r) {
        r.playMode = 2;
        r.endMode = 0;
    });
    bind(clip);
    ui().cmbPlayMode->setCurrentIndex(0);
    QList<Sent> sent = takeSent();
    ASSERT_EQ(types(sent), QList<int>{516});
    EXPECT_EQ(sent[0].mask, 0x6);
    EXPECT_EQ(sent[0].record.playMode, 0);
    EXPECT_EQ(sent[0].record.endMode, 4) << "looping play ends by looping";
    EXPECT_EQ(clip->record().endMode, 4) << "the command applied it";
    EXPECT_EQ(ui().cmbEndMode->currentIndex(), 4);

    ui().cmbEndMode->setCurrentIndex(0);
    sent = takeSent();
    ASSERT_EQ(types(sent), QList<int>{516});
    EXPECT_EQ(sent[0].mask, 0x4);
    EXPECT_EQ(sent[0].record.playMode, 2) << "a video that stops plays a count";
    EXPECT_EQ(sent[0].record.playCount, 1);

    ui().dSpinBox_speedUp->setValue(2.5);
    sent = takeSent();
    ASSERT_EQ(types(sent), QList<int>{516});
    EXPECT_EQ(sent[0].mask, Q_INT64_C(0x10000000000000));
    EXPECT_FLOAT_EQ(sent[0].record.fSpeed, 2.5f);
    EXPECT_EQ(ui().slider_speedUp->value(), 25);

    ui().checkBox_YC->click();
    ui().checkBox_fileAlpha->click();
    ui().Chk_keepAspect->click();
    sent = takeSent();
    ASSERT_EQ(types(sent), (QList<int>{516, 516, 516}));
    EXPECT_EQ(sent[0].mask, 0x8);
    EXPECT_EQ(sent[1].mask, 0x10);
    EXPECT_EQ(sent[2].mask, 0x20);
    EXPECT_TRUE(sent[2].record.keepAspect);
    EXPECT_TRUE(clip->record().keepAspect);
    EXPECT_TRUE(ui().Chk_transparent->isVisible()) << "transparent goes with keep aspect";

    OvProgramFileItem *picture = place(still, 0, [](st_ProgramFileInfoStru &r) { r.endMode = 4; });
    bind(picture);
    ui().cmbEndMode->setCurrentIndex(0);
    sent = takeSent();
    ASSERT_EQ(types(sent), QList<int>{516});
    EXPECT_EQ(sent[0].record.playMode, 1) << "a picture that stops shows for a time";
    EXPECT_EQ(sent[0].record.playtime, 60000);
}

TEST_F(FilePageTest, TransparentIsACommandThatEveryStationAppliesAndTheRecordWaitsForIt)
{
    OvProgramFileItem *picture = place(still, 0, [](st_ProgramFileInfoStru &r) {
        r.keepAspect = true;
        r.transparent = true;
    });
    bind(picture);
    ASSERT_TRUE(ui().Chk_transparent->isVisible());
    ui().Chk_transparent->click();
    const QList<Sent> sent = takeSent();
    ASSERT_EQ(types(sent), QList<int>{516});
    EXPECT_EQ(sent[0].mask, 0x20);
    EXPECT_FALSE(sent[0].record.transparent);
    EXPECT_TRUE(sent[0].record.keepAspect);
    EXPECT_FALSE(picture->record().transparent) << "the command set it";
    EXPECT_FALSE(ui().Chk_transparent->isChecked()) << "the page shows the file's value";
}

TEST_F(FilePageTest, ClipByRateStoresPixelsOfTheMedia)
{
    OvProgramFileItem *picture = place(still);
    ASSERT_EQ(picture->record().width, 1920);
    ASSERT_EQ(picture->record().height, 1080);
    bind(picture);
    ui().btn_FoldClip->click();
    ui().slider_Top->setValue(10);
    QList<Sent> sent = takeSent();
    ASSERT_EQ(types(sent), QList<int>{516});
    EXPECT_EQ(sent[0].mask, 0x4000);
    EXPECT_FLOAT_EQ(sent[0].record.clipUp, 108.0f) << "10 % of 1080 pixels";
    EXPECT_FLOAT_EQ(picture->record().clipUp, 108.0f);
    EXPECT_EQ(ui().spin_Top->value(), 10);

    ui().radio_Pixel->click();
    sent = takeSent();
    ASSERT_EQ(types(sent), QList<int>{516});
    EXPECT_EQ(sent[0].record.clipMode, 1);
    EXPECT_EQ(ui().slider_Top->maximum(), 1080);
    EXPECT_EQ(ui().slider_Top->value(), 108) << "by pixel the same cut reads in pixels";

    ui().btn_RestoreClip->click();
    sent = takeSent();
    ASSERT_EQ(types(sent), QList<int>{516}) << "the restore sends the restored section once";
    EXPECT_EQ(sent[0].record.clipMode, 0);
    EXPECT_FLOAT_EQ(sent[0].record.clipUp, 0.0f);
    EXPECT_TRUE(sent[0].record.clipStretch);
}

TEST_F(FilePageTest, RefusedPlayModesShowTheirBoxAndPutTheComboBack)
{
    OvProgramFileItem *picture = place(still);
    bind(picture);
    QStringList texts = warningsDuring([&] { ui().cmbPlayMode->setCurrentIndex(2); }, 1);
    ASSERT_EQ(texts.size(), 1);
    EXPECT_TRUE(texts[0].contains(QStringLiteral("该类型不支持设置播放次数！"))) << texts[0].toStdString();
    EXPECT_EQ(ui().cmbPlayMode->currentIndex(), 0) << "the combo goes back";
    EXPECT_TRUE(takeSent().isEmpty()) << "a refusal sends nothing";

    OvProgramFileItem *list = place(nullptr, MT_PlayList);
    bind(list);
    texts = warningsDuring([&] { ui().cmbPlayMode->setCurrentIndex(1); }, 1);
    ASSERT_EQ(texts.size(), 1);
    EXPECT_TRUE(texts[0].contains(QStringLiteral("播放列表不支持设置指定时长！")));
    EXPECT_TRUE(takeSent().isEmpty());

    ui().cmbPlayMode->setCurrentIndex(2);
    const QList<Sent> sent = takeSent();
    ASSERT_EQ(types(sent), (QList<int>{516, 516})) << "a play list's count, then its modes";
    EXPECT_EQ(sent[0].mask, 0x2);
    EXPECT_EQ(sent[0].record.playCount, 1);
    EXPECT_EQ(sent[1].mask, 0x6);
    EXPECT_FALSE(ui().spinBox_playCount->isEnabled());
}

TEST_F(FilePageTest, ACutEndingAtItsStartIsRefusedAndBothTimesGoBack)
{
    OvProgramFileItem *clip = place(video, 0, [](st_ProgramFileInfoStru &r) {
        r.enableTimeCut = true;
        r.starttime = 200;
        r.endtime = 1500;
        r.playtime = 1300;
    });
    bind(clip);
    ui().timeEdit_PlayEnd->setMilliseconds(200);
    const QStringList texts = warningsDuring([&] { emit ui().timeEdit_PlayEnd->editingFinished(); }, 1);
    ASSERT_EQ(texts.size(), 1);
    EXPECT_TRUE(texts[0].contains(QStringLiteral("结束时间不能小于等于开始时间！")));
    EXPECT_EQ(ui().timeEdit_PlayPos->milliseconds(), 200);
    EXPECT_EQ(ui().timeEdit_PlayEnd->milliseconds(), 1500);
    EXPECT_TRUE(takeSent().isEmpty());

    ui().timeEdit_PlayEnd->setMilliseconds(1800);
    emit ui().timeEdit_PlayEnd->editingFinished();
    const QList<Sent> sent = takeSent();
    ASSERT_EQ(types(sent), QList<int>{516});
    EXPECT_EQ(sent[0].mask, 0x1);
    EXPECT_EQ(sent[0].record.endtime, 1800);
    EXPECT_EQ(clip->record().endtime, 1800);
}

TEST_F(FilePageTest, TheCutTimesAreMarkedRedWhileTheyCannotBeKept)
{
    OvProgramFileItem *clip = place(video, 0, [](st_ProgramFileInfoStru &r) {
        r.enableTimeCut = true;
        r.starttime = 200;
        r.endtime = 1500;
    });
    bind(clip);
    const qint64 length = video->record()->duration;
    ASSERT_GT(length, 1500);
    const QString red = QStringLiteral("rgb(255,00,00)");
    const struct
    {
        qint64 start;
        qint64 end;
        bool startRed;
        bool endRed;
    } cases[] = {{200, 1500, false, false}, {length + 1, 1500, true, false}, {800, 800, false, true},
                 {200, length + 1, false, true}};
    for (const auto &entry : cases) {
        ui().timeEdit_PlayPos->setMilliseconds(entry.start);
        ui().timeEdit_PlayEnd->setMilliseconds(entry.end);
        EXPECT_EQ(ui().timeEdit_PlayPos->styleSheet().contains(red), entry.startRed) << entry.start << "-" << entry.end;
        EXPECT_EQ(ui().timeEdit_PlayEnd->styleSheet().contains(red), entry.endRed) << entry.start << "-" << entry.end;
    }
    EXPECT_TRUE(takeSent().isEmpty()) << "marking sends nothing";
}

TEST_F(FilePageTest, PositionAndSizeCommitWhenTheFieldIsLeftAndIgnoreEmptyOrZeroSizes)
{
    OvProgramFileItem *picture = place(still);
    bind(picture);
    ui().lineEdit_Width->setFocus();
    ui().lineEdit_Width->selectAll();
    QTest::keyClicks(ui().lineEdit_Width, QStringLiteral("1920"));
    EXPECT_TRUE(takeSent().isEmpty()) << "typing sends nothing";
    QTest::keyClick(ui().lineEdit_Width, Qt::Key_Return);
    QList<Sent> sent = takeSent();
    EXPECT_EQ(types(sent), QList<int>{510}) << "one rectangle change for the whole number";
    float width = 0, height = 0;
    OvPointRectGeometry::sideLengths(picture->renderRectPosition(), width, height);
    EXPECT_NEAR(width, 1920, 0.5) << "the rectangle took the new width";
    EXPECT_NEAR(height, 180, 0.5);
    EXPECT_EQ(ui().lineEdit_Width->text(), QStringLiteral("1920"));
    ui().lineEdit_XAxis->setText(QStringLiteral("960"));
    emit ui().lineEdit_XAxis->editingFinished();
    EXPECT_EQ(types(takeSent()), QList<int>{510});
    EXPECT_NEAR(picture->renderRectPosition().pt[0].x, 960, 0.5) << "the core's rectangle moved";
    for (const char *bad : {"", "0"}) {
        ui().lineEdit_Height->setFocus();
        ui().lineEdit_Height->selectAll();
        QTest::keyClick(ui().lineEdit_Height, Qt::Key_Backspace);
        QTest::keyClicks(ui().lineEdit_Height, QLatin1String(bad));
        QTest::keyClick(ui().lineEdit_Height, Qt::Key_Return);
        ui().lineEdit_Angle->setFocus();
        EXPECT_TRUE(takeSent().isEmpty()) << "size '" << bad << "' is ignored";
        EXPECT_EQ(ui().lineEdit_Height->text(), QStringLiteral("180")) << "the shown size comes back";
    }
    ui().lineEdit_Angle->setText(QStringLiteral("90"));
    emit ui().lineEdit_Angle->editingFinished();
    EXPECT_EQ(types(takeSent()), QList<int>{510});
}

TEST_F(FilePageTest, ADraggedSliderRelaysAtMostEvery100MsAndItsLastValueOnce)
{
    OvProgramFileItem *clip = place(video);
    bind(clip);
    ui().slider_volume->setSliderDown(true);
    for (int value = 0; value <= 100; ++value)
        ui().slider_volume->setValue(value);
    QList<Sent> sent = takeSent();
    ASSERT_EQ(sent.size(), 1) << "the first step goes at once, the rest wait";
    EXPECT_EQ(sent[0].type, 514);
    ui().slider_volume->setSliderDown(false);
    sent = takeSent();
    ASSERT_EQ(sent.size(), 1) << "release sends the last value";
    EXPECT_EQ(sent[0].volume, 100);
    QTest::qWait(150);
    EXPECT_TRUE(takeSent().isEmpty()) << "nothing left to send";
    EXPECT_EQ(ui().lineEdit_Volume->text(), QStringLiteral("100"));

    QTest::qWait(120);
    ui().lineEdit_Volume->setText(QStringLiteral("55"));
    sent = takeSent();
    ASSERT_EQ(sent.size(), 1) << "the text field sends its value, the slider follows without a second command";
    EXPECT_EQ(sent[0].volume, 55);
    EXPECT_EQ(ui().slider_volume->value(), 55);
}

TEST_F(FilePageTest, APartialReloadShowsOnlyTheGroupsOfItsMask)
{
    OvProgramFileItem *clip = place(video);
    bind(clip);
    ui().lineEdit_Opacity->blockSignals(true);
    ui().lineEdit_Opacity->setText(QStringLiteral("7"));
    ui().lineEdit_Opacity->blockSignals(false);
    ui().Chk_keepAspect->click();
    ASSERT_EQ(types(takeSent()), QList<int>{516});
    EXPECT_TRUE(ui().Chk_keepAspect->isChecked());
    EXPECT_EQ(ui().lineEdit_Opacity->text(), QStringLiteral("7")) << "a geometry reload leaves the picture group";
    OvCMD::executeCommand(std::make_shared<CmdImpl::ProgramFile::Lock>(clip->guid(), true));
    turn();
    EXPECT_FALSE(ui().frame_position->isEnabled()) << "the lock's change refreshes the enable state";
    EXPECT_TRUE(ui().btn_Lock->isChecked());
}

TEST_F(FilePageTest, TheTimeCodeConflictIsShownAndTheRecordKeptAndASecondSenderIsRefused)
{
    OvPrePlanMediaItem *cue = prePlan(QStringLiteral("开场"), {{video}});
    ASSERT_TRUE(cue);
    std::shared_ptr<st_ProgramFileInfoStru> other = cue->programFiles().value(0);
    ASSERT_TRUE(other);
    other->bTimeCodeSnd = true;
    cue->updateFileRecord(other->guid, *other);
    program.setFromPreplan(cue->safeId(), 0);
    OvProgramFileItem *clip = place(video, 0, [](st_ProgramFileInfoStru &r) { r.bTimeCodeSnd = true; });
    bind(clip);
    EXPECT_FALSE(ui().btn_TimeCodeSend->isChecked()) << "another file of the pre-plan sends";
    EXPECT_FALSE(ui().btn_TimeCodeSend->toolTip().isEmpty());
    EXPECT_TRUE(clip->record().bTimeCodeSnd) << "loading leaves the record as it is";
    EXPECT_TRUE(takeSent().isEmpty());

    const QStringList texts = warningsDuring([&] { ui().btn_TimeCodeSend->click(); }, 1);
    ASSERT_EQ(texts.size(), 1);
    EXPECT_TRUE(texts[0].contains(QStringLiteral("预案内已有节目发送时间码！")));
    EXPECT_FALSE(ui().btn_TimeCodeSend->isChecked()) << "the button is released";
    EXPECT_TRUE(takeSent().isEmpty());
}

TEST_F(FilePageTest, TheTimeCodeOffsetGoesOutAsACommandAndToTheTimeCodeSender)
{
    OvPrePlanMediaItem *cue = prePlan(QStringLiteral("开场"), {{video}});
    program.setFromPreplan(cue->safeId(), 0);
    OvProgramFileItem *clip = place(video);
    bind(clip);
    OvBusRecorder heard({OvProgramFileArgPage::TimeCodeSendChanged, OvProgramFileArgPage::TimeCodeOffsetChanged});
    ui().btn_TimeCodeSend->click();
    ui().te_timeCodeOffset->setMilliseconds(Q_INT64_C(90000000));
    emit ui().te_timeCodeOffset->editingFinished();
    turn();
    const QList<Sent> sent = takeSent();
    ASSERT_EQ(types(sent), (QList<int>{516, 516}));
    EXPECT_EQ(sent[0].mask, 0x10000);
    EXPECT_TRUE(sent[0].record.bTimeCodeSnd);
    EXPECT_EQ(sent[1].record.llTimeCodeOffset, Q_INT64_C(90000000)) << "25 hours, not wrapped";
    EXPECT_EQ(clip->record().llTimeCodeOffset, Q_INT64_C(90000000));
    EXPECT_EQ(heard.ids, (QList<int>{OvProgramFileArgPage::TimeCodeSendChanged,
                                     OvProgramFileArgPage::TimeCodeOffsetChanged}));
}

TEST_F(FilePageTest, OpeningAPrePlanCoversThePageLikeClosingTheProject)
{
    OvProgramFileItem *clip = place(video);
    for (int message : {int(OvProgramFileArgPage::PrePlanOpened), int(OvProgramFileArgPage::ProjectClosed)}) {
        bind(clip);
        ASSERT_FALSE(page->coverLabel()->isVisible());
        OvMsgEngine::instance()->sendMessage(message, std::any(), false);
        turn();
        EXPECT_EQ(page->boundFile(), nullptr) << message;
        EXPECT_TRUE(page->coverLabel()->isVisible()) << message;
        EXPECT_TRUE(ui().label_mediaName->text().isEmpty()) << message;
        ui().slider_volume->setValue(3);
        EXPECT_TRUE(takeSent().isEmpty()) << "no edit reaches a forgotten file";
    }
}

TEST_F(FilePageTest, RemovingTheBoundFileClearsAndCoversThePageAndLaterEditsSendNothing)
{
    OvProgramFileItem *kept = place(video);
    OvProgramFileItem *removed = place(video, 0, [](st_ProgramFileInfoStru &r) { r.iVolume = 20; });
    bind(removed);
    ASSERT_EQ(ui().lineEdit_Volume->text(), QStringLiteral("20"));
    OvCMD::executeCommand(std::make_shared<CmdImpl::ProgramFile::Remove>(kept->guid()));
    turn();
    EXPECT_EQ(page->boundFile(), removed) << "another file's removal changes nothing";
    const QString guid = removed->guid();
    OvCMD::executeCommand(std::make_shared<CmdImpl::ProgramFile::Remove>(guid));
    turn();
    EXPECT_EQ(page->boundFile(), nullptr);
    EXPECT_EQ(ui().lineEdit_Volume->text(), QStringLiteral("100")) << "the controls are cleared";
    EXPECT_TRUE(page->coverLabel()->isVisible());
    takeSent();
    ui().slider_volume->setValue(5);
    ui().checkBox_YC->click();
    EXPECT_TRUE(takeSent().isEmpty()) << "no edit reaches the removed file";
}

TEST_F(FilePageTest, TheLayerButtonsRunTheEditingAreasLayerCommands)
{
    OvProgramFileItem *clip = place(video);
    bind(clip);
    // Without the editing area in this program nobody takes the ids, so
    // they go out on the bus, where the area would have run them.
    OvMenuCommandMessages heard;
    for (OvUILIB::OvToolButton *button : {ui().btnMoveToTopLayer, ui().btnMoveToButtonLayer, ui().btnMoveDownLayer,
                                          ui().btnMoveUpLayer})
        button->click();
    turn();
    EXPECT_EQ(heard.ids, (QList<int>{1588, 1589, 1590, 1591}));
    EXPECT_TRUE(ui().btnMoveUpLayer->toolTip().endsWith(QStringLiteral("[Ctrl+]]")));
    EXPECT_TRUE(takeSent().isEmpty()) << "the page itself moves nothing";
}

TEST_F(FilePageTest, AFileBecomesTheMainFileUnlessAnotherSwitchesToACue)
{
    OvProgramFileItem *jumping = place(video, 0, [](st_ProgramFileInfoStru &r) {
        r.playMode = 2;
        r.endMode = 3;
    });
    OvProgramFileItem *other = place(video);
    bind(other);
    ASSERT_FALSE(ui().btnManFile->isHidden());
    const QStringList texts = warningsDuring([&] { ui().btnManFile->click(); }, 1);
    ASSERT_EQ(texts.size(), 1);
    EXPECT_TRUE(texts[0].contains(QStringLiteral("已设置预案跳转文件，不支持设置其它文件为主文件")));
    turn();
    EXPECT_TRUE(takeSent().isEmpty()) << "a refusal sends nothing";
    EXPECT_FALSE(other->record().mainfile);

    bind(jumping);
    ASSERT_FALSE(jumping->record().mainfile);
    ui().btnManFile->click();
    turn();
    const QList<Sent> sent = takeSent();
    ASSERT_EQ(types(sent), QList<int>{516});
    EXPECT_EQ(sent[0].mask, Q_INT64_C(0x8000000000000));
    EXPECT_TRUE(sent[0].record.mainfile);
    EXPECT_TRUE(jumping->record().mainfile);
    EXPECT_TRUE(ui().btnManFile->isHidden()) << "the main file shows its mark instead of the button";
    EXPECT_FALSE(ui().frame_MainFiled->isHidden());
}

TEST_F(FilePageTest, TheJumpTargetListHoldsEveryPrePlanAndChoosingOneSendsItsId)
{
    OvPrePlanMediaItem *first = prePlan(QStringLiteral("开场"), {});
    OvPrePlanMediaItem *second = prePlan(QStringLiteral("终场"), {});
    ASSERT_TRUE(first && second);
    OvProgramFileItem *clip = place(video, 0, [](st_ProgramFileInfoStru &r) {
        r.playMode = 2;
        r.endMode = 3;
    });
    bind(clip);
    OvComboBox *list = ui().cmbPreplanList;
    EXPECT_FALSE(ui().frame_endMode_2->isHidden()) << "switching to a chosen pre-plan shows the list";
    ASSERT_EQ(list->count(), 3) << "an empty entry, then every pre-plan";
    EXPECT_EQ(list->itemText(1), QStringLiteral("演出-开场"));
    list->setCurrentIndex(2);
    const QList<Sent> sent = takeSent();
    ASSERT_EQ(types(sent), QList<int>{516});
    EXPECT_EQ(sent[0].mask, 0x4);
    EXPECT_EQ(sent[0].record.nextPlayResourceId, second->record()->resourceid);
    EXPECT_EQ(clip->record().nextPlayResourceId, second->record()->resourceid);

    prePlan(QStringLiteral("加场"), {});
    list->aboutToShowPopup();
    EXPECT_EQ(list->count(), 4) << "the list is made again before it opens";
    EXPECT_EQ(list->currentText(), QStringLiteral("演出-终场")) << "and keeps its entry";
    EXPECT_TRUE(takeSent().isEmpty()) << "refilling sends nothing";
}

// The jump-target entry of a renamed pre-plan reads as its tile in the
// group's grid: its running number, "-" and the new name.
TEST_F(FilePageTest, ARenamedPrePlanIsListedByItsRunningNumber)
{
    OvPrePlanMediaItem *first = prePlan(QStringLiteral("开场"), {});
    OvPrePlanMediaItem *second = prePlan(QStringLiteral("终场"), {});
    ASSERT_TRUE(first && second);
    OvMediaPlayContainer grid;
    ASSERT_TRUE(grid.setGroup(cues, {}));
    ASSERT_EQ(second->runningNumber(), 2) << "the grid numbers the group's pre-plans from 1";
    bind(place(video, 0, [second](st_ProgramFileInfoStru &r) {
        r.playMode = 2;
        r.endMode = 3;
        r.nextPlayResourceId = second->record()->resourceid;
    }));
    OvComboBox *list = ui().cmbPreplanList;
    ASSERT_EQ(list->itemText(2), QStringLiteral("演出-终场"));

    second->setName(QStringLiteral("谢幕"), true);
    turn();
    EXPECT_EQ(list->itemText(2), QStringLiteral("2-谢幕"));
    EXPECT_EQ(list->itemText(1), QStringLiteral("演出-开场")) << "the other entries stay";
    EXPECT_EQ(list->currentIndex(), 2);
    EXPECT_TRUE(takeSent().isEmpty()) << "a rename edits nothing";
}

TEST_F(FilePageTest, TheSoundCardListNamesEachCardAndAFileWithoutATrackRefusesChannelMapping)
{
    ASSERT_GE(ui().cmbSoundCard->count(), 1);
    EXPECT_TRUE(ui().cmbSoundCard->itemText(0).startsWith(QStringLiteral("声卡1 "))) << "card, position, name";
    OvProgramFileItem *picture = place(still);
    bind(picture);
    const QStringList texts = warningsDuring([&] { ui().btnSoundChannelSet->click(); }, 1);
    ASSERT_EQ(texts.size(), 1);
    EXPECT_TRUE(texts[0].contains(QStringLiteral("当前文件无音轨信息，不支持设置"))) << texts[0].toStdString();
    EXPECT_TRUE(takeSent().isEmpty());
    OvMsgEngine::instance()->sendMessage(OvProgramFileArgPage::SoundCardsChanged, std::any(), false);
    turn();
    EXPECT_GE(ui().cmbSoundCard->count(), 1) << "the list is made again";
    EXPECT_TRUE(takeSent().isEmpty()) << "refilling the list sends nothing";
}

using OvTest::effectPack;

QVariant shownParam(OvEffectPanelBase *panel, const QString &name)
{
    for (const RenderEffectParam &param : panel->params())
        if (param.name == name)
            return param.value;
    return {};
}

TEST_F(FilePageTest, EffectCommandsShowReloadAndHideTheEffectsPanel)
{
    constexpr int border = 10;
    const OvTest::EffectTables tables;
    OvProgramFileItem *clip = place(video);
    bind(clip);
    namespace FX = CmdImpl::ProgramFile;
    ASSERT_TRUE(OvCMD::executeCommand(
                    std::make_shared<FX::AddEffectEx>(clip->guid(), effectPack(border, true, {{"border", 0.25}})))
                    .executed);
    turn();
    OvEffectPanelBase *panel = page->effectPanel(border);
    ASSERT_TRUE(panel) << "the added effect has its panel";
    EXPECT_FALSE(panel->isHidden());
    EXPECT_DOUBLE_EQ(shownParam(panel, QStringLiteral("border")).toDouble(), 0.25);
    EXPECT_TRUE(panel->isEffectEnabledShown());

    // Each change the file announces shows what the effect now holds.
    OvRenderEffectObj *effect = clip->renderRect()->renderEffectObj(border);
    ASSERT_TRUE(effect);
    OvCMD::executeCommand(
        std::make_shared<FX::ModifyEffectEx>(clip->guid(), QVariant(), effectPack(border, true, {{"border", 0.5}})));
    turn();
    EXPECT_DOUBLE_EQ(shownParam(panel, QStringLiteral("border")).toDouble(), 0.5);
    EXPECT_EQ(shownParam(panel, QStringLiteral("border")), [&] {
        for (const RenderEffectParam &param : effect->getParams())
            if (param.name == QLatin1String("border"))
                return param.value;
        return QVariant();
    }());
    OvCMD::executeCommand(std::make_shared<FX::EnableEffect>(clip->guid(), border, false));
    turn();
    effect = clip->renderRect()->renderEffectObj(border);
    ASSERT_TRUE(effect);
    EXPECT_EQ(panel->isEffectEnabledShown(), effect->getEffectEnabled()) << "the panel shows the effect's switch";
    OvCMD::executeCommand(std::make_shared<FX::RemoveEffect>(clip->guid(), border));
    turn();
    EXPECT_TRUE(panel->isHidden()) << "a removed effect's panel is hidden";

    OvProgramFileItem *other = place(video);
    bind(other);
    EXPECT_TRUE(panel->isHidden()) << "another file without the effect shows no panel";
}

TEST_F(FilePageTest, AnEffectWithoutItsPanelShowsItsNameAndThatItIsNotInThisBuild)
{
    OvProgramFileItem *clip = place(video);
    bind(clip);
    OvMsgEngine::instance()->sendMessage(clip, OvProgramFileArgPage::EffectAdded, 7, false);
    turn();
    OvEffectPanelBase *panel = page->effectPanel(7);
    ASSERT_TRUE(panel) << "the panel is made on first need";
    EXPECT_FALSE(panel->title().isEmpty());
    QLabel *notice = panel->findChild<QLabel *>(QStringLiteral("effectUnavailable"));
    ASSERT_TRUE(notice);
    EXPECT_FALSE(notice->text().isEmpty());
    OvMsgEngine::instance()->sendMessage(clip, OvProgramFileArgPage::EffectRemoved, 7, false);
    turn();
    EXPECT_TRUE(panel->isHidden());
    OvMsgEngine::instance()->sendMessage(clip, OvProgramFileArgPage::EffectAdded, 7, false);
    turn();
    EXPECT_EQ(page->effectPanel(7), panel) << "the hidden panel is used again";
    EXPECT_EQ(OvProgramFileArgPage::effectChangeFlagTypes().size(), 29);
    EXPECT_EQ(OvProgramFileArgPage::effectChangeFlagTypes().value(Q_INT64_C(0x2000000000000)), 29);
    EXPECT_EQ(OvProgramFileArgPage::effectChangeFlagTypes().value(Q_INT64_C(0x4000000000000)), 28);
    EXPECT_EQ(OvProgramFileArgPage::effectChangeFlagTypes().value(0x20000), 1);
}

} // namespace ProgramFileArgPageCases
