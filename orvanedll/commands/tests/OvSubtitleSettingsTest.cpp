// The subtitle's settings: the entry says when no settings page exists, a
// confirmed page goes out as command 230 to the peers (not kept for undo), a
// page with an empty text changes nothing, and a peer's command rebuilt from
// its pack gives the same settings.
#include "commands/MediaSubtitleSetting.h"
#include "media/OvMediaCommands.h"
#include "media/OvSubtitleMediaItem.h"
#include "media/OvSubtitleSettingsPage.h"

#include "command/OvCommandFactory.h"
#include "command/OvCommandManager.h"
#include "support/OvRecordingStationNetwork.h"

#include <gtest/gtest.h>

#include <QUuid>

#include <functional>

namespace {

// A page that confirms with the record its script makes of the item's.
class ScriptedPage : public OvSubtitleSettingsPage
{
public:
    explicit ScriptedPage(std::function<bool(st_SubtitleMediaStru &)> script) : m_script(std::move(script))
    {
        install(this);
    }
    ~ScriptedPage() override { install(nullptr); }
    bool edit(const QString &title, OvSubtitleMediaItem *item, st_SubtitleMediaStru &record, QWidget *) override
    {
        shownTitle = title;
        shownItem = item;
        return m_script(record);
    }
    QString shownTitle;
    OvSubtitleMediaItem *shownItem = nullptr;

private:
    std::function<bool(st_SubtitleMediaStru &)> m_script;
};

using RecordingNetwork = OvRecordingStationNetwork;

st_SubtitleMediaStru subtitleText(const QString &text)
{
    st_SubtitleMediaStru record;
    record.text = text;
    record.scrollSpeed = 2;
    return record;
}

} // namespace

TEST(SubtitleSettings, WithoutAPageTheEntrySaysSoAndNothingChanges)
{
    // A build whose dialogs installed the page: the empty seam for this case.
    OvSubtitleSettingsPage *installed = OvSubtitleSettingsPage::isAvailable() ? OvSubtitleSettingsPage::instance() : nullptr;
    OvSubtitleSettingsPage::install(nullptr);
    OvSubtitleMediaItem subtitle(QUuid::createUuid().toString(), subtitleText(QStringLiteral("before")));
    EXPECT_FALSE(OvSubtitleMediaItem::canEditSettings()) << "the entry is to be disabled";
    EXPECT_FALSE(subtitle.editSettings(nullptr));
    EXPECT_EQ(subtitle.subtitleRecord().text, QStringLiteral("before"));
    OvSubtitleSettingsPage::install(installed);
}

TEST(SubtitleSettings, AConfirmedPageGoesOutAsTheSettingsCommandToThePeersAndIsNotKeptForUndo)
{
    RecordingNetwork network;
    OvCMD::OvCommandManager *manager = OvCMD::OvCommandManager::instance();
    manager->clearHistory();
    manager->setHistoryRecording(true);
    OvSubtitleMediaItem subtitle(QUuid::createUuid().toString(), subtitleText(QStringLiteral("before")));
    ScriptedPage page([](st_SubtitleMediaStru &record) {
        record.text = QStringLiteral("after the change");
        record.scrollSpeed = 7;
        record.scrollDirection = 2;
        return true;
    });
    EXPECT_TRUE(OvSubtitleMediaItem::canEditSettings());
    ASSERT_TRUE(subtitle.editSettings(nullptr));
    EXPECT_EQ(page.shownItem, &subtitle);
    EXPECT_EQ(page.shownTitle, QStringLiteral("字幕"));
    EXPECT_EQ(subtitle.subtitleRecord().text, QStringLiteral("after the change"));
    EXPECT_EQ(subtitle.subtitleRecord().scrollSpeed, 7);
    EXPECT_TRUE(subtitle.isScrolling());
    EXPECT_EQ(subtitle.name(), QStringLiteral("after the change"));
    ASSERT_EQ(network.sent.size(), 1u);
    EXPECT_EQ(network.sent[0].typeId, CmdImpl::Media::SubtitleSetting::typeId);
    EXPECT_EQ(network.sent[0].pack.value("_key0").toString(), subtitle.safeId());
    // The settings travel as a record: "_key1" is the index of their child.
    const OvDataPack &sentPack = network.sent[0].pack;
    ASSERT_EQ(sentPack.value("_key1").type(), QVariant::Int);
    ASSERT_LT(sentPack.value("_key1").toInt(), sentPack.childCount());
    st_SubtitleMediaStru carried;
    carried.unpack(sentPack.childAt(sentPack.value("_key1").toInt()));
    EXPECT_EQ(carried.text, QStringLiteral("after the change"));

    EXPECT_FALSE(manager->canUndo()) << "media settings are not kept for undo";
    manager->setHistoryRecording(false);
    manager->clearHistory();

    // A peer's command rebuilt from the pack gives the same settings.
    subtitle.setParams(subtitleText(QStringLiteral("elsewhere")));
    OvCMD::CommandPtr fromPeer = OvCMD::createCommand(CmdImpl::Media::SubtitleSetting::typeId, network.sent[0].pack);
    ASSERT_NE(fromPeer, nullptr);
    fromPeer->setReceived(true);
    fromPeer->setOrigin({QStringLiteral("127.0.0.2"), 2, true});
    manager->setLocalExecution(false);
    EXPECT_TRUE(OvCMD::executeRemoteCommand(fromPeer));
    manager->setLocalExecution(true);
    EXPECT_EQ(subtitle.subtitleRecord().text, QStringLiteral("after the change"));
    EXPECT_EQ(subtitle.subtitleRecord().scrollDirection, 2);

    // A command for a subtitle that is gone is refused.
    OvDataPack gone = network.sent[0].pack.clone();
    gone.setValue("_key0", QUuid::createUuid().toString());
    OvCMD::CommandPtr orphan = OvCMD::createCommand(CmdImpl::Media::SubtitleSetting::typeId, gone);
    orphan->setReceived(true);
    orphan->setOrigin({QStringLiteral("127.0.0.2"), 2, true});
    manager->setLocalExecution(false);
    EXPECT_FALSE(OvCMD::executeRemoteCommand(orphan));
    manager->setLocalExecution(true);
}

TEST(SubtitleSettings, APeerThatDidNotProveTheStationSecretIsRefused)
{
    OvSubtitleMediaItem subtitle(QUuid::createUuid().toString(), subtitleText(QStringLiteral("before")));
    const CmdImpl::Media::SubtitleSetting sent(&subtitle, subtitleText(QStringLiteral("from a stranger")));
    OvCMD::OvCommandManager *manager = OvCMD::OvCommandManager::instance();
    for (const bool proven : {false, true}) {
        OvCMD::CommandPtr received = OvCMD::createCommand(CmdImpl::Media::SubtitleSetting::typeId, sent.args().clone());
        ASSERT_NE(received, nullptr);
        received->setReceived(true);
        received->setOrigin({QStringLiteral("127.0.0.9"), 2, proven});
        manager->setLocalExecution(false);
        EXPECT_EQ(OvCMD::executeRemoteCommand(received), proven) << proven;
        manager->setLocalExecution(true);
        EXPECT_EQ(subtitle.subtitleRecord().text,
                  proven ? QStringLiteral("from a stranger") : QStringLiteral("before")) << proven;
    }
}

TEST(SubtitleSettings, CancelOrAnEmptyTextChangesNothing)
{
    RecordingNetwork network;
    OvSubtitleMediaItem subtitle(QUuid::createUuid().toString(), subtitleText(QStringLiteral("kept")));
    for (const auto &[confirm, text] : {std::pair<bool, QString>{false, QStringLiteral("cancelled")},
                                        {true, QStringLiteral("  \t \n ")}}) {
        ScriptedPage page([confirm = confirm, text = text](st_SubtitleMediaStru &record) {
            record.text = text;
            return confirm;
        });
        EXPECT_FALSE(subtitle.editSettings(nullptr));
        EXPECT_EQ(subtitle.subtitleRecord().text, QStringLiteral("kept"));
    }
    EXPECT_TRUE(network.sent.empty()) << "no command went out";
}
