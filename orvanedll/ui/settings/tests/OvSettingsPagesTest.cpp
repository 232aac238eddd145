// The settings pages one by one: what each shows of a settings map, what it
// returns after edits (only what changed), and the input rules of its
// fields. The pages are driven through their own controls.
#include "ui/settings/OvBackupSetting.h"
#include "ui/settings/OvGlobalCloudPlatformSet.h"
#include "ui/settings/OvGlobalOfficeSet.h"
#include "ui/settings/OvGlobalProgramSet.h"
#include "ui/settings/OvGlobalSetDecodeSet.h"
#include "ui/settings/OvGlobalSetGeneralSetPage.h"
#include "ui/settings/OvVideoSetWidget.h"

#include "media/st_MediaInfoStru.h"
#include "ovconfig/OvConfiger.h"
#include "support/OvScopedSetting.h"
#include "widgets/OvToolButton.h"

#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QSize>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeEdit>
#include <QValidator>

#include "OvSettingsTestSupport.h"

#include <gtest/gtest.h>

using SettingsTest::child;

namespace {

bool accepts(QLineEdit *edit, QString text)
{
    int position = 0;
    return edit->validator()->validate(text, position) != QValidator::Invalid;
}

} // namespace

TEST(OvGlobalSetGeneralSetPageTest, UnchangedOkReturnsNothingAndEditsReturnTheirKeys)
{
    QTemporaryDir root;
    const QString stored = root.path() + QStringLiteral("/data/MediaCache");
    QDir().mkpath(stored);
    const QVariantMap loaded{{"CachePath", stored}, {"SwitchEffLen", 2250}, {"OutputSlogan", "show"}};
    OvGlobalSetGeneralSetPage page;
    page.loadParam(loaded, 2, true, QString());
    EXPECT_EQ(child<QLineEdit>(&page, "lineEditPath")->text(), root.path() + QStringLiteral("/data"));
    QVariantMap unchanged;
    page.getParam(unchanged);
    // 2250 ms shows as 2.3 s, but nobody edited it: the stored length stays.
    EXPECT_TRUE(unchanged.isEmpty()) << unchanged.keys().join(',').toStdString();

    child<QLineEdit>(&page, "lineEdit_output")->setText(QStringLiteral("  hello  "));
    child<QDoubleSpinBox>(&page, "spinBoxEffectTime")->setValue(0.5);
    child<OvUILIB::OvToolButton>(&page, "chkBlackForbidEdit")->setChecked(true);
    child<QLineEdit>(&page, "lineEditPath")->setText(root.path() + QStringLiteral("\\other"));
    QVariantMap changed;
    page.getParam(changed);
    EXPECT_EQ(changed.value("OutputSlogan").toString(), QStringLiteral("hello"));
    EXPECT_EQ(changed.value("SwitchEffLen").toInt(), 500);
    EXPECT_TRUE(changed.value("BlackForbidEdit").toBool());
    EXPECT_EQ(changed.value("CachePath").toString(), root.path() + QStringLiteral("/other/MediaCache"));
    EXPECT_TRUE(QDir(root.path() + QStringLiteral("/other/MediaCache")).exists());
    EXPECT_EQ(changed.size(), 4);
}

TEST(OvGlobalSetGeneralSetPageTest, AnotherStationsFolderIsNotMadeHereAndADisplayShowsOnlyThePath)
{
    QTemporaryDir root;
    OvGlobalSetGeneralSetPage page;
    page.loadParam({{"CachePath", QStringLiteral("/srv/show/MediaCache")}, {"SwitchEffLen", 15000}}, 16, false,
                   QStringLiteral("peer"));
    EXPECT_DOUBLE_EQ(child<QDoubleSpinBox>(&page, "spinBoxEffectTime")->value(), 10.0);
    EXPECT_TRUE(child<QLineEdit>(&page, "lineEdit_output")->isHidden());
    EXPECT_FALSE(child<QLineEdit>(&page, "lineEditPath")->isHidden());
    EXPECT_FALSE(child<QWidget>(&page, "btnSelect")->isEnabled());
    child<QLineEdit>(&page, "lineEditPath")->setText(root.path() + QStringLiteral("/remote"));
    QVariantMap changed;
    page.getParam(changed);
    EXPECT_FALSE(changed.contains("CachePath"));
    EXPECT_FALSE(QDir(root.path() + QStringLiteral("/remote")).exists());
}

TEST(OvGlobalSetDecodeSetTest, AntiAliasItemsArePowersOfTwoUpToTheMaximum)
{
    const std::pair<int, QStringList> cases[] = {
        {16, {"1", "2", "4", "8", "16"}}, {6, {"1", "2", "4"}}, {1, {"1"}}, {0, {}}, {-3, {}}};
    for (const auto &[max, items] : cases)
        EXPECT_EQ(OvGlobalSetDecodeSet::antiAliasItems(max), items) << max;
}

TEST(OvGlobalSetDecodeSetTest, FrameRatesAreExclusiveAndEmptyChoicesReturnNothing)
{
    // Without a player binding no adapter is known: the adapter and
    // anti-aliasing lists stay empty and return nothing; a stored engine
    // the page does not offer stays as well.
    const QVariantMap loaded{{"FPSFixed", true}, {"FPS", 30}, {"SyncFPS", 1}, {"AntiAliasingLevel", 8},
                             {"Adapter", 1}, {"RenderEngine", 1}, {"YUV", 0}};
    OvGlobalSetDecodeSet page;
    page.loadParam(loaded, 2, true, QString());
    QVariantMap unchanged;
    page.getParam(unchanged);
    EXPECT_TRUE(unchanged.isEmpty()) << unchanged.keys().join(',').toStdString();

    child<QComboBox>(&page, "cmb_SyncFPS")->setCurrentIndex(2);
    QVariantMap fixedOnly;
    page.getParam(fixedOnly);
    EXPECT_FALSE(fixedOnly.contains("SyncFPS"));

    child<OvUILIB::OvToolButton>(&page, "rBtn_SyncFPS")->setChecked(true);
    child<QSpinBox>(&page, "spin_FixedFPS")->setValue(50);
    QVariantMap syncOnly;
    page.getParam(syncOnly);
    EXPECT_EQ(syncOnly.value("SyncFPS").toInt(), 2);
    EXPECT_FALSE(syncOnly.value("FPSFixed").toBool());
    EXPECT_FALSE(syncOnly.contains("FPS"));
    EXPECT_FALSE(syncOnly.contains("AntiAliasingLevel"));
    EXPECT_FALSE(syncOnly.contains("Adapter"));
    EXPECT_FALSE(syncOnly.contains("RenderEngine"));
}

TEST(OvGlobalSetDecodeSetTest, TheEnginesOfferedAreTheSoftwareDeviceAndOpenGl)
{
    OvGlobalSetDecodeSet page;
    page.loadParam({{"RenderEngine", 3}}, 2, true, QString());
    auto *engines = child<QComboBox>(&page, "cmbRenderEngine");
    ASSERT_EQ(engines->count(), 2);
    EXPECT_EQ(engines->itemData(0).toInt(), 0);
    EXPECT_EQ(engines->currentData().toInt(), 3);
    engines->setCurrentIndex(0);
    QVariantMap changed;
    page.getParam(changed);
    EXPECT_EQ(changed.value("RenderEngine"), QVariant(0));
}

TEST(OvGlobalProgramSetTest, ShowsAndReturnsTheStoredValues)
{
    OvGlobalProgramSet page;
    page.loadParam({{"ShutDownTime", 86399}, {"EquipmentName", "stage-1"}, {"DumpLevel", 2}}, 2, true);
    EXPECT_EQ(child<QTimeEdit>(&page, "timeShutDown")->time(), QTime(23, 59, 59));
    QVariantMap unchanged;
    page.getParam(unchanged);
    EXPECT_TRUE(unchanged.isEmpty()) << unchanged.keys().join(',').toStdString();
    EXPECT_FALSE(page.newPassword().has_value());

    child<QTimeEdit>(&page, "timeShutDown")->setTime(QTime(2, 30));
    child<QLineEdit>(&page, "lineEdit_deviceName")->clear();
    child<QLineEdit>(&page, "lineEdit_password")->setText(QStringLiteral("s3cret"));
    QVariantMap changed;
    page.getParam(changed);
    EXPECT_EQ(changed.value("ShutDownTime").toInt(), 9000);
    EXPECT_FALSE(changed.contains("EquipmentName"));
    // The password never enters the map; the caller stores its hash.
    EXPECT_FALSE(changed.contains("OrvanePassword"));
    EXPECT_EQ(page.newPassword().value_or(QString()), QStringLiteral("s3cret"));
}

// The station group's secret: typed here, returned only when a new one is
// typed, and never taken from or shown for another station.
TEST(OvGlobalProgramSetTest, TheStationSecretIsReturnedOnlyWhenTypedHere)
{
    struct Case
    {
        const char *stored;
        bool isLocal;
        const char *typed;
        const char *placeholder;
        bool returned;
    };
    const Case cases[] = {
        {"", true, "", "未设置", false},
        {"", true, "group-key", "未设置", true},
        {"old-key", true, "", "不修改", false},
        {"old-key", true, "new-key", "不修改", true},
        {"", false, "group-key", "未设置", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.stored) + (c.isLocal ? " local " : " remote ") + c.typed);
        OvGlobalProgramSet page;
        QVariantMap stored{{"DumpLevel", 1}};
        if (*c.stored)
            stored.insert("StationSecret", QString::fromUtf8(c.stored));
        page.loadParam(stored, 2, c.isLocal);
        auto *secret = child<QLineEdit>(&page, "lineEdit_stationSecret");
        EXPECT_EQ(secret->echoMode(), QLineEdit::Password);
        EXPECT_TRUE(secret->text().isEmpty()) << "a stored secret is never shown";
        EXPECT_EQ(secret->placeholderText(), QString::fromUtf8(c.placeholder));
        EXPECT_EQ(secret->isEnabled(), c.isLocal);
        secret->setText(QString::fromUtf8(c.typed));
        QVariantMap changed;
        page.getParam(changed);
        EXPECT_EQ(changed.contains("StationSecret"), c.returned);
        if (c.returned)
            EXPECT_EQ(changed.value("StationSecret").toString(), QString::fromUtf8(c.typed));
    }
}

TEST(OvGlobalProgramSetTest, AMissingDumpLevelReturnsMiniDumps)
{
    OvGlobalProgramSet page;
    page.loadParam({}, 2, true);
    QVariantMap changed;
    page.getParam(changed);
    EXPECT_EQ(changed, (QVariantMap{{"DumpLevel", 1}}));
}

TEST(OvGlobalProgramSetTest, RolesHideOrDisableTheirControls)
{
    struct Case
    {
        int role;
        bool demandShown, projectBoxesHidden, startDisabled;
    };
    for (const Case &c : {Case{16, true, true, false}, Case{4, false, false, true}, Case{3, false, false, false}}) {
        OvGlobalProgramSet page;
        page.loadParam({}, c.role, true);
        EXPECT_EQ(!child<QWidget>(&page, "chkShowDemandWindow")->isHidden(), c.demandShown) << c.role;
        EXPECT_EQ(child<QWidget>(&page, "chkRealCanvasAutoPlay")->isHidden(), c.projectBoxesHidden) << c.role;
        EXPECT_EQ(!child<QWidget>(&page, "ckShutDown")->isEnabled(), c.startDisabled) << c.role;
    }
}

TEST(OvGlobalProgramSetTest, PasswordAndHintRefuseTheirCharacters)
{
    OvGlobalProgramSet page;
    page.loadParam({}, 2, true);
    auto *password = child<QLineEdit>(&page, "lineEdit_password");
    auto *hint = child<QLineEdit>(&page, "lineEdit_tip");
    const std::tuple<QLineEdit *, QString, bool> cases[] = {
        {password, "abc-123_!", true}, {password, "a b", false}, {password, "a^b", false},
        {password, QString::fromUtf8("密码"), false}, {password, "tab\there", false},
        {hint, QString::fromUtf8("提示 hint-1_\""), true}, {hint, "a.b", false},
        {hint, QString::fromUtf8("a，b"), false}, {hint, "a@b", false}};
    for (const auto &[edit, text, ok] : cases)
        EXPECT_EQ(accepts(edit, text), ok) << text.toStdString();
    EXPECT_EQ(hint->maxLength(), 13);
    EXPECT_EQ(child<QLineEdit>(&page, "lineEdit_deviceName")->maxLength(), 20);
}

TEST(OvGlobalOfficeSetTest, ResolutionsSelectTheirItemOrTheCustomFrame)
{
    struct Case
    {
        QVariant stored;
        QString shown;
        bool customShown;
        QVariant returned;  // invalid: nothing returned
    };
    const Case cases[] = {
        {QSize(1920, 1080), "1920*1080", false, {}},
        {QSize(1000, 500), QString::fromUtf8("自定义"), true, {}},
        {QSize(20000, 500), QString::fromUtf8("自定义"), true, QSize(15360, 500)},
        {QVariant(), QString::fromUtf8("默认"), false, {}},
    };
    for (const Case &c : cases) {
        OvGlobalOfficeSet page;
        QVariantMap loaded;
        if (c.stored.isValid())
            loaded.insert("PPTDefaultResolution", c.stored);
        page.loadParam(loaded, 2, true);
        EXPECT_EQ(child<QComboBox>(&page, "cbPPTDefaultResolution")->currentText(), c.shown);
        EXPECT_EQ(!child<QWidget>(&page, "frame_custom")->isHidden(), c.customShown);
        QVariantMap changed;
        page.getParam(changed);
        EXPECT_EQ(changed.value("PPTDefaultResolution"), c.returned) << c.shown.toStdString();
    }
}

TEST(OvGlobalOfficeSetTest, EditsReturnTheirValues)
{
    OvGlobalOfficeSet page;
    page.loadParam({{"PPTDefaultResolution", QSize(1920, 1080)}}, 2, true);
    auto *sizes = child<QComboBox>(&page, "cbPPTDefaultResolution");
    EXPECT_EQ(sizes->count(), 27);
    sizes->setCurrentIndex(sizes->count() - 1);
    EXPECT_FALSE(child<QWidget>(&page, "frame_custom")->isHidden());
    child<QSpinBox>(&page, "spinBoxW")->setValue(1280);
    child<QSpinBox>(&page, "spinBoxH")->setValue(720);
    child<OvUILIB::OvToolButton>(&page, "chkPPTShowMode")->setChecked(false);
    QVariantMap changed;
    page.getParam(changed);
    EXPECT_EQ(changed.value("PPTDefaultResolution").toSize(), QSize(1280, 720));
    EXPECT_TRUE(changed.value("PPTImageMode").toBool());
    sizes->setCurrentIndex(0);
    QVariantMap standard;
    page.getParam(standard);
    EXPECT_EQ(standard.value("PPTDefaultResolution").toSize(), QSize(-1, -1));
}

TEST(OvBackupSettingTest, AClearedIntervalIsWrittenAsFiveAndAnUnsetOneStays)
{
    OvBackupSetting page;
    page.loadParam({{"AutoBackup", true}, {"AutoBackupInterval", 10}}, 2, true);
    auto *interval = child<QLineEdit>(&page, "lineEdit_3");
    EXPECT_TRUE(interval->isEnabled());
    interval->clear();
    QVariantMap changed;
    page.getParam(&changed);
    EXPECT_EQ(changed, (QVariantMap{{"AutoBackupInterval", 5}}));

    OvBackupSetting unset;
    unset.loadParam({}, 2, true);
    EXPECT_FALSE(child<QLineEdit>(&unset, "lineEdit_3")->isEnabled());
    QVariantMap none;
    unset.getParam(&none);
    EXPECT_TRUE(none.isEmpty());
    child<OvUILIB::OvToolButton>(&unset, "checkBox")->setChecked(true);
    EXPECT_TRUE(child<QLineEdit>(&unset, "lineEdit_3")->isEnabled());
    QTest::keyClicks(child<QLineEdit>(&unset, "lineEdit_3"), QStringLiteral("0"));
    EXPECT_TRUE(child<QLineEdit>(&unset, "lineEdit_3")->text().isEmpty());
}

TEST(OvGlobalCloudPlatformSetTest, AddressCheckAndFreshSerial)
{
    const std::pair<const char *, bool> addresses[] = {
        {"1.2.3.4", true}, {"host.name", true}, {"cloud.example.org", true},
        {"ab", false}, {"abc", false}, {"a--", false}, {"a-b_c.d", false}};
    for (const auto &[text, ok] : addresses)
        EXPECT_EQ(OvGlobalCloudPlatformSet::isAddress(QLatin1String(text)), ok) << text;

    OvScopedSetting serial(QStringLiteral("CloudPlatformSN"), QStringLiteral("PlatformSN_NULL"));
    OvScopedSetting address(QStringLiteral("CloudPlatformAddress"), QStringLiteral("cloud.example.org"));
    OvGlobalCloudPlatformSet page;
    auto *error = child<QLabel>(&page, "label_error");
    EXPECT_TRUE(error->isHidden());
    child<QLineEdit>(&page, "lineEdit_address")->setText(QStringLiteral("ab"));
    EXPECT_FALSE(error->isHidden());
    child<QLineEdit>(&page, "lineEdit_address")->setText(QStringLiteral("cloud.example.org"));
    EXPECT_TRUE(error->isHidden());
    QVariantMap changed;
    page.getParam(changed);
    ASSERT_EQ(changed.keys(), QStringList{"CloudPlatformSN"});
    const QString fresh = changed.value("CloudPlatformSN").toString();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9a-f]{16}$")).match(fresh).hasMatch()) << fresh.toStdString();
}

TEST(OvGlobalCloudPlatformSetTest, TheAddressIsCheckedAsTheLinkTakesIt)
{
    const std::pair<const char *, bool> addresses[] = {
        {"cloud.example.org", true},      {"1.2.3.4:7300", true},        {"wss://cloud.example.org", true},
        {"ws://10.0.0.2:7200/", true},    {"[::1]:7200", true},          {"cloud.example.org/path", false},
        {"http://cloud.example.org", false}, {"user@cloud.example.org", false}, {"host.lan:0", false},
        {"cloud.example.org?x=1", false}, {"a-b_c.d", false}};
    for (const auto &[text, ok] : addresses)
        EXPECT_EQ(OvGlobalCloudPlatformSet::isLinkAddress(QLatin1String(text)), ok) << text;
    OvGlobalCloudPlatformSet page;
    child<QLineEdit>(&page, "lineEdit_address")->setText(QStringLiteral("wss://cloud.example.org:7443"));
    EXPECT_TRUE(child<QLabel>(&page, "label_error")->isHidden());
}

TEST(OvGlobalCloudPlatformSetTest, TheAllowedFoldersAndPushHostsAreShownAndGivenBackAsLists)
{
    OvScopedSetting serial(QStringLiteral("CloudPlatformSN"), QStringLiteral("0123456789abcdef"));
    OvScopedSetting roots(QStringLiteral("CloudPlatformMediaRoots"), QStringList{QStringLiteral("/media/a"), QStringLiteral("/srv/b")});
    OvScopedSetting hosts(QStringLiteral("CloudPlatformPushHosts"), QString());
    OvGlobalCloudPlatformSet page;
    EXPECT_EQ(child<QLineEdit>(&page, "lineEdit_mediaRoots")->text(), QStringLiteral("/media/a;/srv/b"));
    QVariantMap unchanged;
    page.getParam(unchanged);
    EXPECT_TRUE(unchanged.isEmpty()) << unchanged.keys().join(QLatin1Char(',')).toStdString();
    child<QLineEdit>(&page, "lineEdit_pushHosts")->setText(QStringLiteral(" stream.example.org;10.0.0.9 "));
    QVariantMap changed;
    page.getParam(changed);
    EXPECT_EQ(changed, (QVariantMap{{QStringLiteral("CloudPlatformPushHosts"), QStringLiteral("stream.example.org;10.0.0.9")}}));
}

TEST(OvVideoSetWidgetTest, ModesMapToRowsAndBack)
{
    const std::tuple<int, int, int> cases[] = {{2, 0, 2}, {0, 1, 0}, {1, 2, 1}, {3, -1, 2}};
    for (const auto &[mode, row, written] : cases) {
        EXPECT_EQ(OvVideoSetWidget::rowOfMode(mode), row) << mode;
        OvVideoSetWidget body;
        st_MediaInfoStru record;
        record.interLacedMode = 7;
        if (row >= 0)
            body.findChild<QComboBox *>(QStringLiteral("deMode"))->setCurrentIndex(row);
        body.getParam(&record);
        EXPECT_EQ(record.interLacedMode, written) << mode;
    }
}
