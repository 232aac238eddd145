// The effect frame on the program-file page: its head row, the body it
// takes from the registry, and the commands its clicks and its body's
// edits run on a placed clip of the real player core.
#include "EffectFrameTestSupport.h"

#include "widgets/OvToolButton.h"

#include <QSignalSpy>

namespace EffectFrameCases {

using namespace EffectFrameTest;

TEST(EffectFrameForm, LabelsOfABodyAre100WideButForTheCoverAndAdvancedRgb)
{
    const EffectRows rows;
    const SliderBodies bodies({2, 9, 18, 29});
    const std::pair<int, int> widths[] = {{9, 100}, {18, 100}, {2, 75}, {29, 75}};
    for (const auto &[type, width] : widths) {
        OvEffectPanelBase frame(type);
        auto *body = dynamic_cast<SliderBody *>(frame.body());
        ASSERT_TRUE(body) << type;
        EXPECT_EQ(body->label->width(), width) << type;
        EXPECT_EQ(body->label->maximumWidth(), width) << type;
        EXPECT_EQ(body->parentWidget(), &frame) << "the frame holds its body";
    }
}

TEST(EffectFrameForm, ATypeWithoutBodySaysItIsNotInThisBuild)
{
    const EffectRows rows;
    // 18 stands for a tunable type whose panel a build leaves out.
    const SliderBodies registry({});
    g_EffectPanelCreatorMap().remove(18);
    for (int type : {4, 5, 6, 7, 8, 22, 32, 18}) {
        OvEffectPanelBase frame(type);
        frame.show();
        EXPECT_FALSE(frame.body()) << type;
        auto *note = frame.findChild<QLabel *>(QStringLiteral("effectUnavailable"));
        ASSERT_TRUE(note) << type;
        EXPECT_TRUE(note->isVisible()) << "never an empty gap";
        EXPECT_TRUE(note->text().contains(QStringLiteral("当前版本中不可用"))) << note->text().toStdString();
    }
}

TEST(EffectFrameForm, TheTimeLineButtonIsEnabledOnlyForATypeWithAKind)
{
    const EffectRows rows;
    g_EffectTimeLineMap() = {{10, 4}, {11, 0}};
    const std::pair<int, bool> cases[] = {{10, true}, {11, false}, {12, false}};
    for (const auto &[type, enabled] : cases) {
        OvEffectPanelBase frame(type);
        frame.show();
        EXPECT_EQ(frame.timeEditButton()->isEnabled(), enabled) << type;
        EXPECT_TRUE(frame.timeEditButton()->isHidden()) << "the head row keeps it hidden";
    }
    g_EffectTimeLineMap().clear();
}

TEST(EffectFrameForm, NotFoldableChecksAndDisablesTheFoldButtonAndKeepsTheBodyShown)
{
    const EffectRows rows;
    const SliderBodies bodies({18});
    OvEffectPanelBase frame(18);
    frame.show();
    frame.setFoldable(false);
    EXPECT_TRUE(frame.foldButton()->isChecked());
    EXPECT_FALSE(frame.foldButton()->isEnabled());
    EXPECT_FALSE(frame.restoreButton()->isEnabled());
    EXPECT_TRUE(frame.body()->isVisible()) << "the body stays as it is";
    frame.setFoldable(true);
    EXPECT_FALSE(frame.foldButton()->isChecked());
    EXPECT_TRUE(frame.foldButton()->isEnabled() && frame.restoreButton()->isEnabled());
    frame.foldButton()->click();
    EXPECT_FALSE(frame.body()->isVisible()) << "a click folds";
    frame.foldButton()->click();
    EXPECT_TRUE(frame.body()->isVisible());
    frame.foldBody();
    EXPECT_TRUE(frame.foldButton()->isChecked());
    EXPECT_FALSE(frame.body()->isVisible());
}

TEST(EffectFrameForm, AnUnboundFrameOnlyEmitsItsSignalsAndItsBodyWritesNothing)
{
    const EffectRows rows;
    const SliderBodies bodies({18});
    g_EffectTimeLineMap() = {{18, 4}};
    OvEffectPanelBase frame(18);
    frame.setParams(OvEffectPanelBase::defaultEffectParams(18));
    QSignalSpy restored(&frame, &OvEffectPanelBase::restoreClicked);
    QSignalSpy deleted(&frame, &OvEffectPanelBase::deleteClicked);
    QSignalSpy switched(&frame, &OvEffectPanelBase::enbaledChanged);
    QSignalSpy edited(frame.body(), &OvEffectPanelBody::paramChanged);
    const int before = OvCMD::OvCommandManager::instance()->count();
    frame.restoreButton()->click();
    frame.deleteButton()->click();
    frame.enableButton()->click();
    frame.timeEditButton()->click();
    static_cast<SliderBody *>(frame.body())->slider->setValue(70);
    EXPECT_EQ(restored.count(), 1);
    EXPECT_EQ(deleted.count(), 1);
    EXPECT_EQ(switched.count(), 1);
    EXPECT_EQ(edited.count(), 0) << "the body checks the binding";
    EXPECT_EQ(effectParamValue(frame.params(), QStringLiteral("sampleSpeed")), 0.02f) << "nothing written";
    EXPECT_FALSE(frame.enableButton()->isChecked()) << "a click that ran nothing leaves the switch as it was";
    EXPECT_EQ(OvCMD::OvCommandManager::instance()->count(), before);
    g_EffectTimeLineMap().clear();
}

TEST_F(FrameTest, EachStepOfTheBodysSliderRunsOneModifyWithTheWholeList)
{
    const SliderBodies bodies({18});
    OvProgramFileItem *clip = clipWith(18);
    OvEffectPanelBase *frame = frameOf(18);
    ASSERT_TRUE(frame && frame->body());
    QSlider *slider = static_cast<SliderBody *>(frame->body())->slider;
    EXPECT_EQ(slider->value(), 2) << "the page filled the body";
    for (int value : {10, 11, 12, 30})
        slider->setValue(value);
    turn();
    const QList<Sent> sent = takeSent();
    EXPECT_EQ(types(sent), (QList<int>{522, 522, 522, 522})) << "one modify-effect per change";
    OvRenderEffectObj *effect = effectOf(clip, 18);
    ASSERT_TRUE(effect);
    ASSERT_EQ(effect->getParams().size(), 1) << "the whole list, nothing added";
    EXPECT_FLOAT_EQ(effect->getParams().at(0).value.toFloat(), 0.30f);
    EXPECT_EQ(slider->value(), 30) << "the refresh shows what the effect holds";
}

TEST_F(FrameTest, RestoreSwitchAndDeleteEachRunOneCommandTheEffectFollows)
{
    OvProgramFileItem *clip = clipWith(18);
    OvEffectPanelBase *frame = frameOf(18);
    ASSERT_TRUE(frame);
    ASSERT_TRUE(effectOf(clip, 18) && effectOf(clip, 18)->effCore()) << "the player core draws the effect";
    ASSERT_TRUE(OvProgramFileEffects::executeModifyEffect(clip, 18, {{QStringLiteral("sampleSpeed"), 0.4f}}));
    turn();
    takeSent();
    EXPECT_TRUE(frame->isEffectEnabledShown());

    QTest::mouseClick(frame->enableButton(), Qt::LeftButton);
    turn();
    EXPECT_EQ(types(takeSent()), QList<int>{523});
    EXPECT_FALSE(effectOf(clip, 18)->getEffectEnabled());
    EXPECT_FALSE(frame->isEffectEnabledShown());
    QTest::mouseClick(frame->enableButton(), Qt::LeftButton);
    turn();
    EXPECT_EQ(types(takeSent()), QList<int>{523});
    EXPECT_TRUE(effectOf(clip, 18)->getEffectEnabled());

    QTest::mouseClick(frame->restoreButton(), Qt::LeftButton);
    turn();
    EXPECT_EQ(types(takeSent()), QList<int>{522}) << "a type without a body restores its defaults too";
    EXPECT_FLOAT_EQ(effectOf(clip, 18)->getParams().at(0).value.toFloat(), 0.02f);

    QTest::mouseClick(frame->deleteButton(), Qt::LeftButton);
    turn();
    EXPECT_EQ(types(takeSent()), QList<int>{520});
    EXPECT_FALSE(effectOf(clip, 18));
    EXPECT_TRUE(frame->isHidden()) << "the page hides the removed effect's frame";
    EXPECT_FALSE(frame->programFileItem()) << "and unbinds it";
}

TEST_F(FrameTest, DeleteOnATimeLineProgramSwitchesTheKeyFrameLineOffAfterTheRemoval)
{
    const SwitchRecorder timeLine({{18, 4}}, 18);
    OvProgramFileItem *plain = clipWith(18);
    frameOf(18)->deleteButton()->click();
    turn();
    EXPECT_EQ(types(takeSent()), QList<int>{520});
    EXPECT_TRUE(timeLine.switches.empty()) << "a program of another data type only removes";
    EXPECT_FALSE(effectOf(plain, 18));

    OvPrePlanMediaItem *line = prePlan(QStringLiteral("时间线"), {{video}}, nullptr, 1);
    ASSERT_TRUE(line);
    program.setFromPreplan(line->safeId(), 1);
    ASSERT_EQ(program.dataType(), 1);
    OvProgramFileItem *keyed = clipWith(18);
    frameOf(18)->deleteButton()->click();
    turn();
    EXPECT_EQ(types(takeSent()), (QList<int>{520, 551}));
    ASSERT_EQ(timeLine.switches.size(), 1u);
    EXPECT_EQ(timeLine.switches[0].kind, 4);
    EXPECT_FALSE(timeLine.switches[0].on);
    EXPECT_FALSE(timeLine.switches[0].effectThere) << "the removal ran first";
    EXPECT_FALSE(effectOf(keyed, 18));
}

TEST_F(FrameTest, RestoringTheCoverGoesBackToTheFlowerNotReversed)
{
    const SliderBodies bodies({2});
    OvProgramFileItem *clip = clipWith(2);
    st_ProgramFileInfoStru &record = clip->record();
    record.coverShape.kind = CoverShape::Polygon;
    record.coverShape.reverse = true;
    record.coverShape.size = QSize(320, 180);
    record.coverShape.points = {{10, 10}, {300, 20}, {150, 170}};
    record.coverShape.picturePath = QStringLiteral("mask.png");
    OvEffectPanelBase *frame = frameOf(2);
    ASSERT_TRUE(frame);
    frame->restoreButton()->click();
    turn();
    EXPECT_EQ(types(takeSent()), QList<int>{522});
    EXPECT_EQ(record.coverShape.kind, int(CoverShape::Flower));
    EXPECT_FALSE(record.coverShape.reverse);
    // The flower's text form carries no points or picture, so the shape read
    // back from the modified effect drops them as a saved project would.
    EXPECT_EQ(SliderBody::restores, 0) << "the frame restores the cover itself";
    ASSERT_TRUE(effectOf(clip, 2));
    EXPECT_FALSE(effectOf(clip, 2)->getParams().at(0).value.toBool()) << "the effect is not reversed";
}

TEST_F(FrameTest, AFrameWhoseFileIsGoneRunsNothing)
{
    OvProgramFileItem *clip = clipWith(18);
    OvEffectPanelBase *frame = frameOf(18);
    ASSERT_EQ(frame->programFileItem(), clip);
    const auto held = std::find_if(files.begin(), files.end(), [clip](const auto &file) { return file.get() == clip; });
    ASSERT_NE(held, files.end());
    bind(nullptr);
    frame->setProgramFileItem(clip);
    std::shared_ptr<OvProgramFileItem> taken = layer->takeFile(clip);
    files.erase(held);
    taken.reset();
    turn();
    EXPECT_FALSE(frame->programFileItem()) << "the frame lets the deleted file go";
    frame->deleteButton()->click();
    frame->enableButton()->click();
    turn();
    EXPECT_TRUE(takeSent().isEmpty());
}

} // namespace EffectFrameCases

namespace EffectFrameCases {

using namespace EffectFrameTest;

TEST_F(FrameTest, OneUndoBringsADeletedEffectBackAsItWas)
{
    OvProgramFileItem *clip = clipWith(18, false);
    ASSERT_TRUE(OvProgramFileEffects::executeModifyEffect(clip, 18, {{QStringLiteral("sampleSpeed"), 0.4f}}));
    turn();
    takeSent();
    OvCMD::OvCommandManager *commands = OvCMD::OvCommandManager::instance();
    commands->clearHistory();
    commands->setHistoryRecording(true);
    frameOf(18)->deleteButton()->click();
    turn();
    ASSERT_FALSE(effectOf(clip, 18));
    EXPECT_TRUE(clip->pack().child(QStringLiteral("Effects")).children().isEmpty())
        << "a removed effect is not saved any more";
    ASSERT_TRUE(commands->canUndo());
    takeSent();
    commands->undo();
    turn();
    OvRenderEffectObj *back = effectOf(clip, 18);
    ASSERT_TRUE(back) << "the undo gives the effect back";
    ASSERT_TRUE(back->effCore());
    EXPECT_FALSE(back->getEffectEnabled()) << "switched off as it was";
    EXPECT_FLOAT_EQ(effectParamValue(back->getParams(), QStringLiteral("sampleSpeed")), 0.4f);
    EXPECT_EQ(types(takeSent()), QList<int>{519}) << "the peers take the effect back too";
    EXPECT_FALSE(frameOf(18)->isHidden()) << "the page shows its frame again";
    EXPECT_EQ(frameOf(18)->programFileItem(), clip);
    EXPECT_EQ(clip->pack().child(QStringLiteral("Effects")).children().size(), 1);

    commands->redo();
    turn();
    commands->setHistoryRecording(false);
    commands->clearHistory();
    EXPECT_FALSE(effectOf(clip, 18)) << "a redo removes it again";
    EXPECT_EQ(types(takeSent()), QList<int>{520}) << "and so do the peers";
    EXPECT_TRUE(frameOf(18)->isHidden());
}

} // namespace EffectFrameCases

namespace EffectFrameCases {

using namespace EffectFrameTest;

TEST_F(FrameTest, UndoingADeleteOfAFileThatIsGoneSendsNothing)
{
    OvProgramFileItem *clip = clipWith(18);
    OvCMD::OvCommandManager *commands = OvCMD::OvCommandManager::instance();
    commands->clearHistory();
    commands->setHistoryRecording(true);
    frameOf(18)->deleteButton()->click();
    turn();
    commands->setHistoryRecording(false);
    ASSERT_TRUE(commands->canUndo());
    const auto held = std::find_if(files.begin(), files.end(), [clip](const auto &file) { return file.get() == clip; });
    ASSERT_NE(held, files.end());
    bind(nullptr);
    layer->takeFile(clip).reset();
    files.erase(held);
    turn();
    takeSent();
    commands->undo();
    turn();
    commands->clearHistory();
    EXPECT_TRUE(takeSent().isEmpty()) << "no peer is told to add an effect this station could not";
}

} // namespace EffectFrameCases
