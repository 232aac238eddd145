// The push-stream settings body: it shows a push item's record with outputs
// chosen by GUID (two outputs of one name stay two), falls back to the first
// entry for values its lists lack, gives back only the settings' values,
// and Ok refuses, with the reason in a box over the dialog, a push switched
// on without an RTMP address; the installed body is the one the output
// manager opens.
#include "displays/tests/MonitorManagerFixture.h"

#include "displays/OvPushStreamDialogs.h"
#include "displays/st_PushStreamStru.h"
#include "ui/plan/OvPushStreamDlg.h"
#include "dialogs/OvTipDlg.h"
#include "support/OvDialogAutoAnswer.h"
#include "support/OvQtPrinters.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

using namespace MonitorTest;

namespace {

OvDataPack recordOf(const st_PushStreamStru &settings)
{
    OvDataPack pack;
    pack.setName(QStringLiteral("pushStream"));
    pack.setValue(QStringLiteral("key"), 1);
    pack.setValue(QStringLiteral("url"), QStringLiteral("kept as stored"));
    settings.pack(pack);
    return pack;
}

} // namespace

TEST_F(MonitorManagerTest, ThePushStreamBodyShowsTheRecordAndGivesBackTheChosenOutputByItsGuid)
{
    addOutput(QStringLiteral("Same"), rect(0, 0, 1920, 1080));
    OvMonitorItem *second = manager()->addMonitor([] {
        st_MonitorInfoStru r = record(QStringLiteral("Same"), rect(1920, 0, 1920, 1080));
        r.guid = QStringLiteral("{out-Same-2}");
        return r;
    }());
    ASSERT_NE(second, nullptr);
    st_PushStreamStru stored;
    stored.address = QStringLiteral("rtmp://live.example/app/key");
    stored.monitor = second->safeId();
    stored.resolution = QStringLiteral("800*600");
    stored.fps = 30;
    stored.videoRate = 128;
    stored.enable = true;
    OvDataPack pack = recordOf(stored);
    OvPushStreamDlg body;
    body.setParam(&pack);
    EXPECT_EQ(body.outputBox()->count(), 3) << "无 and both outputs";
    EXPECT_EQ(body.outputBox()->currentIndex(), 2) << "the second output of that name";
    EXPECT_EQ(body.addressEdit()->text(), stored.address);
    EXPECT_EQ(body.resolutionBox()->currentText(), QStringLiteral("640*360")) << "a size the list lacks";
    EXPECT_EQ(body.fpsBox()->currentText(), QStringLiteral("30"));
    EXPECT_EQ(body.rateBox()->currentText(), QStringLiteral("256KB")) << "a rate the list lacks";
    EXPECT_TRUE(body.pushSwitch()->isChecked());

    OvDataPack result = pack.clone();
    body.getParam(&result);
    st_PushStreamStru back;
    back.unpack(result);
    EXPECT_EQ(back.monitor, second->safeId());
    EXPECT_EQ(back.resolution, QStringLiteral("640*360"));
    EXPECT_EQ(back.videoRate, 256);
    EXPECT_EQ(result.value(QStringLiteral("url")).toString(), QStringLiteral("kept as stored"));
    EXPECT_EQ(result.value(QStringLiteral("key")).toInt(), 1);

    // An output that is gone opens as none and gives none back.
    stored.monitor = QStringLiteral("{gone}");
    OvDataPack gone = recordOf(stored);
    body.setParam(&gone);
    EXPECT_EQ(body.outputBox()->currentIndex(), 0);
    body.getParam(&gone);
    EXPECT_EQ(gone.value(QStringLiteral("monitor")).toString(), QStringLiteral("{nullptr_guid}"));
}

TEST_F(MonitorManagerTest, TheOutputManagerOpensThisBody)
{
    std::unique_ptr<OvDialogContentBase> body(OvPushStreamDialogs::shared()->createSettingsBody());
    EXPECT_NE(dynamic_cast<OvPushStreamDlg *>(body.get()), nullptr);
}

TEST_F(MonitorManagerTest, OkRefusesAPushSwitchedOnWithoutAnRtmpAddressAndSaysWhyInABox)
{
    struct Case
    {
        const char *address;
        bool on;
        bool taken;
        bool mentionsRtmp;  // the box says which addresses are taken
    };
    const Case cases[] = {
        {"", true, false, false},
        {"   ", true, false, false},
        {"file:///tmp/recorded.mp4", true, false, true},
        {"tcp://127.0.0.1:9000", true, false, true},
        {"rtmp://127.0.0.1/live/show", true, true, false},
        {"RTMPS://cdn.example/live/show", true, true, false},
        {"", false, true, false},
    };
    OvPushStreamDlg body;
    for (const Case &tried : cases) {
        SCOPED_TRACE(tried.address);
        st_PushStreamStru settings;
        settings.address = QString::fromLatin1(tried.address);
        settings.enable = tried.on;
        OvDataPack pack = recordOf(settings);
        body.setParam(&pack);
        QString told;
        OvDialogAutoAnswer answers;
        answers.run([&](QWidget *box) {
            // The box may run inside its shadow's window.
            auto *tip = qobject_cast<OvTipDlg *>(box);
            if (!tip)
                tip = box->findChild<OvTipDlg *>();
            if (tip)
                told = tip->text();
            OvDialogAutoAnswer::sendKey(box, Qt::Key_Escape);
        });
        EXPECT_EQ(body.onOk(), tried.taken);
        EXPECT_EQ(answers.answered(), tried.taken ? 0 : 1) << "a refusal shows a box, a taken record none";
        EXPECT_EQ(answers.timedOut(), 0);
        if (!tried.taken)
            EXPECT_EQ(told.contains(QStringLiteral("rtmp://")), tried.mentionsRtmp) << qPrintable(told);
    }
}
