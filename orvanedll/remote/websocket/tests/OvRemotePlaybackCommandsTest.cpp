// Playback and pre-plan commands of the signed-in client, called as the
// host's receiver calls them: which stages a play control names, where a
// pre-plan opens and with which fade, the bounds of opening by place, the
// names and failures of a pre-plan made from the stage, the marks, and the
// global mute and volume.
#include "RemoteCommandsFixture.h"

#include "commands/GlobalCtrlIds.h"
#include "commands/GlobalCtrlSetMute.h"
#include "commands/GlobalCtrlSetVolume.h"
#include "commands/UserCommandOpenPreplan.h"
#include "commands/UserCommandStagePlayControl.h"
#include "media/E_MediaType.h"
#include "remote/websocket/OvRemotePlaybackCommands.h"

#include <QJsonArray>

using namespace CmdImpl::GlobalCtrl;
using CmdImpl::UserCommand::OpenPreplan;
using CmdImpl::UserCommand::StagePlayControl;

namespace {

using PlaybackTest = RemoteCommandsTest;


TEST_F(PlaybackTest, PlayPauseAndStopNameTheStagesOfTheChosenSide)
{
    struct Case
    {
        bool realMode;
        QJsonObject params;
        QStringList stages;
    };
    const QStringList preedit{PreeditStageGuid, W6PreviewStageGuid};
    const QStringList real{RealStageGuid, W6RealStageGuid};
    const std::vector<Case> cases{{false, {}, preedit},
                                  {false, {{"onlySetReal", true}}, real},
                                  {true, {}, real},
                                  {true, {{"onlySetReal", false}}, real}};
    for (const Case &c : cases) {
        OvConfiger::instance()->setConfigValue(QStringLiteral("RealMode"), c.realMode);
        posted.clear();
        const QJsonObject play = parsed(handler.onResponePlay(request(c.params)));
        const QJsonObject pause = parsed(handler.onResponePause(request(c.params)));
        const QJsonObject stop = parsed(handler.onResponeStop(request(c.params)));
        EXPECT_EQ(play.value("OrvaneMsg").toString(), "OrvaneMsg_Play");
        EXPECT_EQ(pause.value("OrvaneMsg").toString(), "OrvaneMsg_Pause");
        EXPECT_EQ(stop.value("OrvaneMsg").toString(), "OrvaneMsg_Stop");
        EXPECT_EQ(play.value("identificationID").toString(), "req-7");
        EXPECT_EQ(play.value("code").toInt(-1), 1);
        EXPECT_FALSE(play.contains("data"));
        const auto controls = postedOf<StagePlayControl>();
        ASSERT_EQ(controls.size(), 3u);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(controls[i]->operation(), i + 1);
            EXPECT_EQ(controls[i]->stageGuids(), c.stages) << "real mode " << c.realMode;
        }
    }
}

TEST_F(PlaybackTest, APrePlanOpensOnTheRealStageWithFadeOnlyWhenTheRealSideIsChosen)
{
    OvPrePlanMediaItem *cue = prePlan(QStringLiteral("Cue"), first);
    struct Case
    {
        bool realMode;
        bool onlySetReal;
        QString stage;
        int fade;
    };
    for (const Case &c : {Case{false, false, PreeditStageGuid, 0}, Case{true, false, RealStageGuid, 1},
                          Case{false, true, RealStageGuid, 1}}) {
        OvConfiger::instance()->setConfigValue(QStringLiteral("RealMode"), c.realMode);
        posted.clear();
        const QJsonObject reply = parsed(handler.onResponePlayPrePlan(
            request({{"id", cue->safeId()}, {"onlySetReal", c.onlySetReal}})));
        EXPECT_EQ(reply.value("code").toInt(), 1);
        EXPECT_EQ(reply.value("data"), QJsonValue(QJsonObject()));
        const auto opened = postedOf<OpenPreplan>();
        ASSERT_EQ(opened.size(), 1u);
        EXPECT_EQ(opened[0]->prePlanGuid(), cue->safeId());
        EXPECT_EQ(opened[0]->stageGuid(), c.stage);
        EXPECT_EQ(opened[0]->openMode(), c.fade);
        turnEvents();
    }
}

TEST_F(PlaybackTest, IdsAndPlacesThatNameNoPrePlanOpenNothingAndStillAnswerOne)
{
    OvPrePlanMediaItem *cue = prePlan(QStringLiteral("Cue"), first);
    OvPrePlanMediaItem *loose = prePlan(QStringLiteral("Loose"), root);
    library.createGroup(createGuid(), QStringLiteral("内"), 8, first, -1, false, true);
    const QString video = library.createGroup(createGuid(), QStringLiteral("媒体"), 1, nullptr, -1, false, true)->safeId();
    for (const QJsonObject &params : {QJsonObject{{"id", video}}, QJsonObject{{"id", "{00000000-0000-0000-0000-000000000000}"}},
                                      QJsonObject{{"id", 12}}}) {
        const QJsonObject reply = parsed(handler.onResponePlayPrePlan(request(params)));
        EXPECT_EQ(reply.value("code").toInt(), 1);
        EXPECT_EQ(reply.value("data"), QJsonValue(QJsonObject()));
    }
    // Group 2 is the loose pre-plan (no group), place 1 of group 0 a group.
    const int looseAt = loose->indexInParent();
    for (const auto &[group, index] : std::vector<std::pair<int, int>>{{-1, 0}, {0, -1}, {0, 1}, {0, 2}, {looseAt, 0}, {9, 0}}) {
        const QJsonObject reply =
            parsed(handler.onResponeIndexInvokePrePlan(request({{"groupIndex", group}, {"index", index}})));
        EXPECT_EQ(reply.value("OrvaneMsg").toString(), "OrvaneMsg_IndexInvokePrePlan");
        EXPECT_EQ(reply.value("code").toInt(), 1);
    }
    EXPECT_TRUE(postedOf<OpenPreplan>().empty());
    parsed(handler.onResponeIndexInvokePrePlan(request({{"groupIndex", 0}, {"index", 0}})));
    const auto opened = postedOf<OpenPreplan>();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0]->prePlanGuid(), cue->safeId());
}

TEST_F(PlaybackTest, AddPreplanNamesRefusesAndAppendsToTheSelectedGroup)
{
    registry->setCurrentStage(OvStageManager::instance()->stage(PreeditStageGuid));
    prePlan(QStringLiteral("预案1"), first);
    prePlan(QStringLiteral("Show"), second);
    // Empty params: only the envelope.
    const QJsonObject bare = parsed(handler.onResponeAddPreplan(request({})));
    EXPECT_EQ(bare.keys(), (QStringList{"OrvaneMsg", "identificationID"}));

    // No selected group.
    QJsonObject reply = parsed(handler.onResponeAddPreplan(request({{"name", "New"}})));
    EXPECT_EQ(reply.value("code").toInt(-1), 0);
    EXPECT_EQ(reply.value("data").toObject().value("error").toInt(-1), 0);
    EXPECT_EQ(reply.value("data").toObject().value("msg").toString(), QStringLiteral("未知错误"));

    library.setActiveGroup(second);
    reply = parsed(handler.onResponeAddPreplan(request({{"name", "  Show \t"}})));
    EXPECT_EQ(reply.value("code").toInt(-1), 0);
    EXPECT_EQ(reply.value("data").toObject().value("error").toInt(), 1);
    EXPECT_EQ(reply.value("data").toObject().value("msg").toString(), QStringLiteral("与其他预案重名"));

    const int before = second->childCount();
    reply = parsed(handler.onResponeAddPreplan(request({{"name", ""}})));
    ASSERT_EQ(reply.value("code").toInt(-1), 1) << qPrintable(QJsonDocument(reply).toJson());
    const QJsonObject made = reply.value("data").toObject();
    EXPECT_EQ(made.value("type").toInt(), 131072);
    EXPECT_EQ(made.value("name").toString(), QStringLiteral("预案2"));
    ASSERT_EQ(second->childCount(), before + 1);
    QStringList children;
    for (OvMediaNode *child : second->children())
        children << child->safeId() + QLatin1Char('/') + (dynamic_cast<OvMediaItemBase *>(child) ? dynamic_cast<OvMediaItemBase *>(child)->name() : QString());
    EXPECT_EQ(second->childAt(before)->safeId(), made.value("id").toString())
        << "appended as the last child: " << qPrintable(children.join(QLatin1Char(' ')));
}

TEST_F(PlaybackTest, TheMarksAreSentOnlyWhileTheirPrePlansLive)
{
    OvPrePlanMediaItem *cue = prePlan(QStringLiteral("Cue"), first);
    const QJsonObject reply =
        parsed(OvRemotePlaybackCommands::prePlanUsingMark(cue->safeId(), createGuid(), QStringLiteral("m")));
    EXPECT_EQ(reply.value("OrvaneMsg").toString(), "OrvaneMsg_UpdatePrePlanUsingMark");
    EXPECT_EQ(reply.value("data").toObject().value("outPutingPrePlanId").toString(), cue->safeId());
    EXPECT_EQ(reply.value("data").toObject().value("editingPrePlanId").toString(), QString());
    const QJsonObject none = parsed(handler.onResponeGetPrePlanUsingMark(request({})));
    EXPECT_EQ(none.value("data").toObject().value("outPutingPrePlanId").toString(), QString());
}

TEST_F(PlaybackTest, MuteAndVolumeReadSetAndHoldTheirBounds)
{
    OvConfiger::instance()->setConfigValue(QStringLiteral("Mute"), true);
    OvConfiger::instance()->setConfigValue(QStringLiteral("Volume"), 55);
    EXPECT_TRUE(parsed(handler.onResponeMute(request({}))).value("data").toObject().value("mute").toBool());
    EXPECT_TRUE(parsed(handler.onResponeMute(request({{"mute", true}}))).value("data").toObject().value("mute").toBool());
    EXPECT_TRUE(posted.empty()) << "the same state posts nothing";
    EXPECT_FALSE(parsed(handler.onResponeMute(request({{"mute", false}}))).value("data").toObject().value("mute").toBool());
    ASSERT_EQ(postedOf<SetMute>().size(), 1u);
    EXPECT_FALSE(postedOf<SetMute>()[0]->mute());

    struct Case
    {
        QJsonObject params;
        int answered;
        int set; // -1: nothing posted
    };
    for (const Case &c : {Case{{}, 55, -1}, Case{{{"other", 3}}, 55, -1}, Case{{{"volume", "40"}}, 55, -1},
                          Case{{{"volume", 40}}, 40, 40}, Case{{{"volume", 55}}, 55, 55}, Case{{{"volume", 250}}, 100, 100},
                          Case{{{"volume", -5}}, 0, 0}, Case{{{"volume", 1e12}}, 100, 100}}) {
        posted.clear();
        const QJsonObject reply = parsed(handler.onResponeVolume(request(c.params)));
        EXPECT_EQ(reply.value("OrvaneMsg").toString(), "OrvaneMsg_Volume");
        EXPECT_EQ(reply.value("data").toObject().value("volume").toInt(-1), c.answered)
            << qPrintable(QJsonDocument(c.params).toJson(QJsonDocument::Compact));
        const auto set = postedOf<SetVolume>();
        if (c.set < 0) {
            EXPECT_TRUE(set.empty());
        } else {
            ASSERT_EQ(set.size(), 1u);
            EXPECT_EQ(set[0]->volume(), c.set);
        }
    }
}

} // namespace
