// The key-frame effect set of a placed file: switching kinds on and off,
// the volume change it records, the menu of kinds, the fade, the set's pack
// in the file's pack through a save and a reopening, and the effect-on/off
// command from a peer.
#include "KeyFrameTestFile.h"

#include "timeline/OvEffectKindRegistry.h"
#include "timeline/OvTimeEffectMenu.h"

#include "support/OvBusRecorder.h"
#include "support/OvCoreCanvas.h"
#include "support/OvEffectTables.h"
#include "support/OvLogCapture.h"

#include "commands/EffectEffectUpdate.h"
#include "commands/OvTimeLineEffects.h"
#include "programs/OvProgramManager.h"
#include "shell/OvShellMenuServices.h"
#include "shell/OvShellMessageIds.h"
#include "stage/OvSwitchEffectLength.h"

#include "command/OvCommandManager.h"
#include "msgbus/OvAnyDataEvent.h"
#include "menus/OvMenuManager.h"
#include "msgbus/OvMsgEngine.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QSignalSpy>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <gtest/gtest.h>

#include <memory>
#include <thread>

namespace TimeEffectTest {

using KeyFrameTest::PlacedFile;

// The setting-change flags a file announces (1274).
class FileChanges : public QObject
{
public:
    explicit FileChanges(QObject *file) { OvMsgEngine::instance()->subscribe(this, OvProgramFileItem::MsgSettingChanged, file); }
    ~FileChanges() override { OvMsgEngine::instance()->removeReceiver(this); }
    QList<qint64> flags()
    {
        QApplication::processEvents();
        return m_flags;
    }

protected:
    void customEvent(QEvent *event) override
    {
        if (const auto *any = dynamic_cast<OvAnyDataEvent *>(event))
            if (const qint64 *flag = any->valueAs<qint64>())
                m_flags.append(*flag);
    }

private:
    QList<qint64> m_flags;
};

TEST(TimeEffect, AKindSwitchesOnOnceAndOffOnceWithOneSignalEach)
{
    PlacedFile placed;
    OvTimeEffect *set = placed.effects();
    ASSERT_TRUE(set);
    QSignalSpy switched(set, &OvTimeEffect::effectSwitch);
    EXPECT_EQ(set->effectItem(20), nullptr);
    OvEffectItem *item = set->addEffect(20, false);
    ASSERT_TRUE(item);
    EXPECT_EQ(set->effectItem(20), item);
    EXPECT_EQ(set->addEffect(20, false), nullptr);
    EXPECT_EQ(set->effectItem(20), item);
    EXPECT_EQ(switched.count(), 1);
    set->removeEffect(20, false);
    set->removeEffect(20, false);
    set->removeEffect(3, false);
    EXPECT_EQ(switched.count(), 2);
    EXPECT_EQ(switched.at(1), (QList<QVariant>{20, false}));
    EXPECT_FALSE(set->isOn(20));
    EXPECT_EQ(set->addEffect(26, false), nullptr) << "no kind 26";
    EXPECT_EQ(switched.count(), 2);
}

TEST(TimeEffect, OnlyTheVolumeKindWithNotificationRecordsTheChange)
{
    struct Case
    {
        int kind;
        bool notify;
        QList<qint64> flags;
    };
    const Case cases[] = {{3, true, {0x20000, 0x20000}}, {3, false, {}}, {6, true, {}}};
    for (const Case &c : cases) {
        PlacedFile placed;
        FileChanges changes(placed.file.get());
        placed.effects()->addEffect(c.kind, c.notify);
        placed.effects()->removeEffect(c.kind, c.notify);
        EXPECT_EQ(changes.flags(), c.flags) << c.kind << " " << c.notify;
    }
}

struct MenuEntry
{
    QString text;
    QString keys;
    int kind;
};

QList<MenuEntry> entriesOf(const QMenu &menu)
{
    QList<MenuEntry> entries;
    for (QAction *action : menu.actions()) {
        if (action->isSeparator())
            entries.append({QStringLiteral("separator"), QString(), -1});
        else
            entries.append({action->text(), action->shortcut().toString(), action->data().isValid() ? action->data().toInt() : -1});
    }
    return entries;
}

TEST(TimeEffect, TheMenuHoldsSevenKindsMoreWithSeventeenASeparatorAndTheFade)
{
    PlacedFile placed;
    placed.effects()->addEffect(6, false);
    std::unique_ptr<QMenu> menu(OvTimeEffectMenu::createEffectKindMenu(placed.effects()));
    const QList<MenuEntry> top = entriesOf(*menu);
    ASSERT_EQ(top.size(), 10);
    const QStringList texts{"位置", "大小", "旋转", "音量", "裁剪", "色度调整", "透明度"};
    const QStringList keys{"Alt+P", "Alt+S", "Alt+R", "Alt+N", "Alt+C", "Alt+H", "Alt+O"};
    for (int kind = 0; kind < 7; ++kind) {
        EXPECT_EQ(top.at(kind).text, texts.at(kind));
        EXPECT_EQ(top.at(kind).keys, keys.at(kind));
        EXPECT_EQ(top.at(kind).kind, kind);
        EXPECT_TRUE(menu->actions().at(kind)->isEnabled());
    }
    EXPECT_EQ(top.at(7).text, QStringLiteral("更多"));
    EXPECT_EQ(top.at(8).text, QStringLiteral("separator"));
    EXPECT_EQ(top.at(9).text, QStringLiteral("淡入淡出"));
    EXPECT_EQ(top.at(9).keys, QStringLiteral("Alt+Z"));
    EXPECT_TRUE(menu->actions().at(6)->isShortcutVisibleInContextMenu());

    QMenu *more = menu->actions().at(7)->menu();
    ASSERT_TRUE(more);
    QList<int> kinds;
    for (const MenuEntry &entry : entriesOf(*more)) {
        kinds.append(entry.kind);
        EXPECT_TRUE(entry.keys.isEmpty());
    }
    EXPECT_EQ(kinds, (QList<int>{7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 20, 21, 22, 23, 24}));
    EXPECT_EQ(more->actions().at(3)->text(), QStringLiteral("自动抖动"));
    EXPECT_EQ(OvTimeEffectMenu::effectKindMenuName(10), QStringLiteral("自动抖动"));
    EXPECT_EQ(OvTimeEffectMenu::effectKindMenuName(99), QString());
    // The mark shows whether the kind's item exists.
    EXPECT_EQ(menu->actions().at(6)->icon().pixmap(18).toImage(),
              QIcon(QStringLiteral(":/menu/Resources/menu/icon_gouxuan.png")).pixmap(18).toImage());
    EXPECT_NE(menu->actions().at(5)->icon().pixmap(18).toImage(), menu->actions().at(6)->icon().pixmap(18).toImage());
}

TEST(TimeEffect, WithoutAFileEveryEntryIsDisabled)
{
    QMenu menu;
    OvTimeEffectMenu::fillEffectKindMenu(&menu, nullptr);
    for (QAction *action : menu.actions()) {
        if (!action->isSeparator() && !action->menu())
            EXPECT_FALSE(action->isEnabled()) << qPrintable(action->text());
    }
    for (QAction *action : menu.actions().at(7)->menu()->actions())
        EXPECT_FALSE(action->isEnabled()) << qPrintable(action->text());
}

TEST(TimeEffect, TheApplicationsTimeLineMenuOffersTheCurrentFilesKinds)
{
    PlacedFile placed;
    OvMenuManager::instance()->setServices(std::make_shared<OvShellMenuServices>());
    const auto entriesOfMenu = [] {
        std::unique_ptr<QMenu> menu(OvMenuManager::instance()->buildCaptionMenu(OvMenuManager::TimeLineMenu, {}));
        QStringList enabled;
        QStringList shown;
        for (QAction *action : menu->actions()) {
            shown << action->text();
            if (action->isEnabled() && action->data().isValid() && action->data().toInt() <= 25)
                enabled << action->text();
        }
        return std::make_pair(shown, enabled);
    };
    OvProgramManager::instance()->setCurrentFile(nullptr);
    auto [shown, enabled] = entriesOfMenu();
    EXPECT_TRUE(shown.contains(QStringLiteral("位置")) && shown.contains(QStringLiteral("更多"))
                && shown.contains(QStringLiteral("淡入淡出")))
        << qPrintable(shown.join(QLatin1Char(',')));
    EXPECT_FALSE(enabled.contains(QStringLiteral("位置"))) << "no current file";
    OvProgramManager::instance()->setCurrentFile(placed.file.get());
    enabled = entriesOfMenu().second;
    EXPECT_TRUE(enabled.contains(QStringLiteral("透明度"))) << qPrintable(enabled.join(QLatin1Char(',')));
    OvProgramManager::instance()->setCurrentFile(nullptr);
    OvMenuManager::instance()->setServices(nullptr);
}

TEST(TimeEffect, WithoutPairsEveryMenuEntrySwitchesItsKeyFrameItem)
{
    g_EffectTimeLineMap().clear();
    PlacedFile placed;
    std::unique_ptr<QMenu> menu(OvTimeEffectMenu::createEffectKindMenu(placed.effects()));
    QAction *blur = menu->actions().at(7)->menu()->actions().at(12);
    ASSERT_EQ(blur->data().toInt(), 20);
    blur->trigger();
    EXPECT_TRUE(placed.effects()->isOn(20));
    blur->trigger();
    EXPECT_FALSE(placed.effects()->isOn(20));
    menu->actions().at(3)->trigger();
    EXPECT_TRUE(placed.effects()->isOn(3));
}

TEST(TimeEffect, AMenuEntryOfAPairedKindAddsAndRemovesItsRenderEffect)
{
    const OvTest::EffectTables tables;
    PlacedFile placed;
    placed.addRect(OvTest::canvasRect(0, 0, 320, 180));
    std::unique_ptr<QMenu> menu(OvTimeEffectMenu::createEffectKindMenu(placed.effects()));
    QAction *blur = menu->actions().at(7)->menu()->actions().at(12);
    ASSERT_EQ(blur->data().toInt(), 20);
    blur->trigger();
    EXPECT_TRUE(placed.rect->renderEffectObj(18)) << "the blur effect is added";
    EXPECT_FALSE(placed.effects()->isOn(20)) << "its key-frame item is not";
    // With the key-frame item on, the entry takes the render effect away.
    placed.effects()->addEffect(20, false);
    blur->trigger();
    EXPECT_FALSE(placed.rect->renderEffectObj(18));
    EXPECT_TRUE(placed.effects()->isOn(20));
}

TEST(TimeEffect, TheFadeKeysTransparencyAndVolumeOverTheSwitchLength)
{
    const OvSwitchEffectLength length(1000);
    PlacedFile placed(5000, 20000);
    OvEffectItem *transparency = placed.effects()->addEffect(6, false);
    std::unique_ptr<QMenu> menu(OvTimeEffectMenu::createEffectKindMenu(placed.effects()));
    menu->actions().at(9)->trigger();
    EXPECT_EQ(placed.effects()->effectItem(6), transparency) << "the item that was on takes the fade";
    ASSERT_TRUE(placed.effects()->isOn(3));
    for (int kind : {6, 3}) {
        struct At
        {
            int time;
            double value;
        };
        for (const At &at : {At{5000, 0}, At{5500, 50}, At{6000, 100}, At{24000, 100}, At{25000, 0}})
            EXPECT_NEAR(placed.effects()->valuesAt(kind, at.time).value(0), at.value, 1e-9) << kind << " " << at.time;
    }
}

TEST(TimeEffect, AFadeWithoutASwitchLengthSaysSoAndKeysNothing)
{
    const OvSwitchEffectLength none(0);
    PlacedFile placed;
    OvBusRecorder status{OvShellMsg::StatusText};
    placed.effects()->slot_fade();
    QApplication::processEvents();
    EXPECT_TRUE(placed.effects()->kinds().isEmpty());
    ASSERT_EQ(status.texts.size(), 1);
    EXPECT_TRUE(status.texts.first().contains(QStringLiteral("淡入淡出"))) << qPrintable(status.texts.first());
}

QByteArray xmlOf(const OvDataPack &pack)
{
    QByteArray xml;
    QXmlStreamWriter writer(&xml);
    EXPECT_TRUE(OvDataPack::writeXml(writer, pack));
    return xml;
}

OvDataPack packOfXml(const QByteArray &xml)
{
    OvDataPack pack;
    QXmlStreamReader reader(xml);
    reader.readNextStartElement();
    EXPECT_TRUE(OvDataPack::readXml(pack, reader));
    return pack;
}

TEST(TimeEffect, TheKeyFramesTravelInTheFilesPackAndComeBackWhenItIsOpened)
{
    PlacedFile placed(2000, 8000);
    EXPECT_EQ(placed.file->pack().child(QStringLiteral("timeEffect")).parent().isValid(), false)
        << "no kind on, no pack in the file";
    KeyFrameTest::keyLine(*placed.effects()->addEffect(20, false)->line(0), {{2000, 0}, {6000, 100}});
    OvEffectItem *opacity = placed.effects()->addEffect(6, false);
    KeyFrameTest::keyLine(*opacity->line(0), {{2000, 10}, {3000, 90}});

    const OvDataPack stored = placed.file->pack().child(QStringLiteral("timeEffect"));
    ASSERT_TRUE(stored.parent().isSame(placed.file->pack()));
    ASSERT_EQ(stored.childCount(), 2);
    EXPECT_EQ(stored.childAt(0).value(QStringLiteral("type")).toInt(), 20) << "in switch-on order";

    // The project refreshes every bound value before it writes.
    placed.file->pack().refreshBoundValues(true);
    st_ProgramFileInfoStru record;
    record.fromPack(packOfXml(xmlOf(placed.file->pack())));
    PlacedFile reopened(record);
    ASSERT_TRUE(reopened.effects());
    EXPECT_EQ(reopened.effects()->kinds(), (QList<int>{6, 20}));
    for (int kind : {6, 20}) {
        const QString before = placed.effects()->effectItem(kind)->line(0)->pointsText();
        EXPECT_EQ(reopened.effects()->effectItem(kind)->line(0)->pointsText(), before) << kind;
    }
    EXPECT_NEAR(reopened.effects()->valuesAt(6, 2500).at(0), 50, 1e-9);
    reopened.file->pack().refreshBoundValues(true);
    EXPECT_EQ(xmlOf(reopened.file->pack()), xmlOf(placed.file->pack()));

    // Copies of the record take the key-frames as they are now.
    st_ProgramFileInfoStru copy;
    copy.fromPack([&] { OvDataPack out; reopened.file->record().toPack(out); return out; }());
    EXPECT_EQ(copy.timeEffect.childCount(), 2);

    reopened.effects()->removeEffect(6, false);
    reopened.effects()->removeEffect(20, false);
    EXPECT_FALSE(reopened.file->pack().child(QStringLiteral("timeEffect")).parent().isValid());
}

TEST(TimeEffect, AStoredSetOfUnknownOrRepeatedKindsLoadsWhatItCan)
{
    PlacedFile placed;
    placed.effects()->addEffect(20, false);
    OvDataPack stored = placed.effects()->pack().clone();
    OvDataPack unknown;
    unknown.setName(QStringLiteral("effectItem"));
    unknown.setValue(QStringLiteral("type"), 99);
    stored.appendChild(unknown);
    stored.appendChild(stored.childAt(0).clone());
    OvDataPack fewLines;
    fewLines.setName(QStringLiteral("effectItem"));
    fewLines.setValue(QStringLiteral("type"), 21);
    stored.appendChild(fewLines);

    const OvTest::LogCapture log;
    OvTimeEffect set(placed.file.get());
    set.restore(stored);
    EXPECT_EQ(set.kinds(), (QList<int>{20, 21}));
    EXPECT_EQ(set.effectItem(21)->lines().size(), 3) << "lines without a stored child keep theirs";
    EXPECT_EQ(set.effectItem(21)->pack().childCount(), 3);
    EXPECT_EQ(log.linesContaining(QStringLiteral("left out")).size(), 2);
}

TEST(TimeEffect, TheSwitchCommandFromAPeerActsOnTheNamedFileAndRefusesTheRest)
{
    PlacedFile placed;
    const OvCMD::CommandOrigin peer{QStringLiteral("127.0.0.1"), 2, true};
    auto receive = [&](const QString &guid, const QVariant &kind, bool on) {
        OvDataPack pack;
        pack.setValue(OvDataPack::positionalKey(0), guid);
        pack.setValue(OvDataPack::positionalKey(1), kind);
        pack.setValue(OvDataPack::positionalKey(2), on);
        OvCMD::executeReceivedCommand(551, pack, peer);
        for (int i = 0; i < 5; ++i)
            QApplication::processEvents();
    };
    const OvTest::LogCapture log;
    receive(placed.file->guid(), 20, true);
    EXPECT_TRUE(placed.effects()->isOn(20));
    EXPECT_TRUE(OvTimeLineEffects::instance()->keyFrameLineOfKind(placed.file.get(), 20));
    receive(placed.file->guid(), 40, true);
    receive(placed.file->guid(), -3, true);
    receive(QStringLiteral("{00000000-0000-0000-0000-00000000abcd}"), 7, true);
    EXPECT_EQ(placed.effects()->kinds(), QList<int>{20});
    EXPECT_EQ(log.linesContaining(QStringLiteral("no such kind")).size(), 2) << qPrintable(log.lines().join("\n"));
    EXPECT_EQ(log.linesContaining(QStringLiteral("skipped: no program file")).size(), 1);
    receive(placed.file->guid(), 20, false);
    EXPECT_FALSE(placed.effects()->isOn(20));
}

TEST(TimeEffect, AnUpdateFromAPeerGivesTheFileItsLinesAndRefusesPacksOfAnotherKind)
{
    PlacedFile source;
    OvEffectItem *edited = source.effects()->addEffect(8, false);
    KeyFrameTest::keyLine(*edited->line(0), {{1000, 4}, {3000, 40}});
    KeyFrameTest::keyLine(*edited->line(3), {{2000, 200}});
    OvDataPack edit = edited->pack().clone();

    PlacedFile placed;
    const OvCMD::CommandOrigin peer{QStringLiteral("127.0.0.1"), 2, true};
    auto receive = [&](int kind, const OvDataPack &effect) {
        CmdImpl::Effect::EffectUpdate command(placed.file.get(), kind, effect);
        OvCMD::executeReceivedCommand(CmdImpl::Effect::EffectUpdateId, command.args(), peer);
        for (int i = 0; i < 5; ++i)
            QApplication::processEvents();
    };
    const OvTest::LogCapture log;
    receive(8, edit);
    ASSERT_TRUE(placed.effects()->isOn(8)) << "switched on by the update";
    for (int line : {0, 3})
        EXPECT_EQ(placed.effects()->effectItem(8)->line(line)->pointsText(), edited->line(line)->pointsText()) << line;
    EXPECT_NEAR(placed.effects()->valuesAt(8, 2000).at(0), 22, 1e-9);
    EXPECT_TRUE(placed.effects()->pack().childAt(0).isSame(placed.effects()->effectItem(8)->pack()))
        << "the set's pack holds the new one in place";

    KeyFrameTest::keyLine(*edited->line(0), {{1000, 99}});
    OvDataPack otherKind = edited->pack().clone();
    otherKind.setValue(QStringLiteral("type"), 9);
    receive(8, otherKind);
    receive(40, edit);
    EXPECT_NEAR(placed.effects()->valuesAt(8, 2000).at(0), 22, 1e-9) << "nothing changed";
    EXPECT_EQ(log.linesContaining(QStringLiteral("update refused")).size(), 2) << qPrintable(log.lines().join("\n"));
}

TEST(TimeEffect, TwoThreadsSwitchingOneKindOnMakeOneItem)
{
    for (int round = 0; round < 20; ++round) {
        PlacedFile placed;
        OvEffectItem *made[2] = {};
        std::thread other([&] { made[1] = placed.effects()->addEffect(20, false); });
        made[0] = placed.effects()->addEffect(20, false);
        other.join();
        EXPECT_TRUE((made[0] == nullptr) != (made[1] == nullptr)) << round;
        EXPECT_EQ(placed.effects()->pack().childCount(), 1) << round;
    }
}

} // namespace TimeEffectTest
