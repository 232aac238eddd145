#pragma once
// What the make-video tests share: the page on the real stage of the
// program editor with the player core, an encode player whose outputs note
// every setting, the badge's listener, and typing into the page's fields.
#include "features/record/OvMakeVideoPage.h"
#include "features/record/OvVideoRecordManager.h"

#include "ui/programeditor/OvProgramEditWidget.h"

#include "../../../stage/tests/StageTestSupport.h"

#include "OvHostStageRegistry.h"

#include "media/E_MediaType.h"
#include "media/OvFileMediaItem.h"
#include "programs/OvProgramFileItem.h"
#include "programs/OvProgramFileKinds.h"
#include "programs/OvProgramItem.h"
#include "programs/OvProgramLayerItem.h"
#include "programs/OvProgramManager.h"
#include "programs/OvProgramSingleFile.h"
#include "stage/OvPointRectGeometry.h"
#include "stage/OvRenderRectBase.h"
#include "stage/OvStageExports.h"
#include "stage/OvStageItem.h"
#include "stage/OvStageManager.h"
#include "support/OvDialogAutoAnswer.h"
#include "support/OvPlacedClip.h"
#include "support/OvWaitUntil.h"
#include "support/RecordingPlayer.h"

#include "dialogs/OvFrameDialog.h"
#include "msgbus/OvAnyDataEvent.h"
#include "msgbus/OvMsgEngine.h"
#include "ovconfig/OvConfiger.h"
#include "safeobject/OvGuid.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTimeEdit>

#include <gtest/gtest.h>

#include <memory>
#include <tuple>

// Reaches the page's fields as the operator's typing would.
class OvMakeVideoPageTest
{
public:
    explicit OvMakeVideoPageTest(OvMakeVideoPage &page) : p(page) {}
    QString typed(QLineEdit *OvMakeVideoPage::*field, const QString &text)
    {
        QLineEdit *edit = p.*field;
        edit->setText(text);
        emit edit->editingFinished();
        return edit->text();
    }
    QString width(const QString &text) { return typed(&OvMakeVideoPage::customWidth, text); }
    QString height(const QString &text) { return typed(&OvMakeVideoPage::customHeight, text); }
    QString bitrate(const QString &text) { return typed(&OvMakeVideoPage::videoBitrate, text); }
    QString regionWidth(const QString &text) { return typed(&OvMakeVideoPage::regionWidth, text); }
    QTime length(const QTime &time)
    {
        p.length->setTime(time);
        return p.length->time();
    }
    void setName(const QString &text) { p.name->setText(text); }
    QString name() const { return p.name->text(); }
    void setFolder(const QString &text) { p.folder->setText(text); }
    void setTypedLength(const QTime &time)
    {
        p.lengthMode->setCurrentIndex(1);
        p.length->setTime(time);
    }
    void setRegion(int index) { p.region->setCurrentIndex(index); }
    void setRtmp(const QString &text) { p.rtmp->setText(text); }
    bool startRecord() { return p.startRecord() && (p.markStarted(1), true); }
    bool startPush() { return p.startPush() && (p.markStarted(0), true); }
    void stop() { p.stopRecord(); }
    void startCompose() { p.startCompose(); }

private:
    OvMakeVideoPage &p;
};

namespace MakeVideoCases {

inline OvStageItem *makeStage(const QString &id, const QString &name)
{
    return OvCreateStage(&id, &name);
}

// An encode output that notes every setting, in order.
class NotingOutput final : public IOrvaneOutput
{
public:
    explicit NotingOutput(QStringList *calls, HRESULT startResult) : calls(calls), startResult(startResult) {}
    ULONG AddRef() override { return ++refs; }
    ULONG Release() override
    {
        const ULONG left = --refs;
        if (left == 0)
            delete this;
        return left;
    }
    HRESULT QueryInterface(REFIID, void **) override { return E_NOINTERFACE; }
    HRESULT SetVideoInput(IOrvaneRenderObject **, const PointRect *, const PointRect *, int32_t count) override
    {
        return note(QStringLiteral("SetVideoInput(%1)").arg(count));
    }
    HRESULT SetAudioInput(IOrvaneMedia *) override { return note(QStringLiteral("SetAudioInput")); }
    HRESULT SetReferFile(IOrvaneMedia *media) override { return note(QStringLiteral("SetReferFile(%1)").arg(media ? 1 : 0)); }
    HRESULT SetEncodeDuration(int32_t ms) override { return note(QStringLiteral("SetEncodeDuration(%1)").arg(ms)); }
    HRESULT SetVideoEncodeParam(int32_t codec, int32_t w, int32_t h, double fps, int32_t rate) override
    {
        return note(QStringLiteral("SetVideoEncodeParam(%1,%2,%3,%4,%5)").arg(codec).arg(w).arg(h).arg(fps).arg(rate));
    }
    HRESULT SetVideoEncodeParamEx(int32_t codec, int32_t w, int32_t h, double fps, int32_t rate, int32_t quality) override
    {
        return note(QStringLiteral("SetVideoEncodeParamEx(%1,%2,%3,%4,%5,%6)").arg(codec).arg(w).arg(h).arg(fps).arg(rate).arg(quality));
    }
    HRESULT SetAudioEncodeParam(int32_t unused, int32_t channels, int32_t bits, int32_t rate, int32_t bitRate) override
    {
        return note(QStringLiteral("SetAudioEncodeParam(%1,%2,%3,%4,%5)").arg(unused).arg(channels).arg(bits).arg(rate).arg(bitRate));
    }
    HRESULT SetAudioEncodeCodec(int32_t codec) override { return note(QStringLiteral("SetAudioEncodeCodec(%1)").arg(codec)); }
    HRESULT SetMuxFormat(const wchar_t *format) override
    {
        return note(QStringLiteral("SetMuxFormat(%1)").arg(QString::fromWCharArray(format)));
    }
    HRESULT SetOutputUrl(const wchar_t *url) override
    {
        return note(QStringLiteral("SetOutputUrl(%1)").arg(QString::fromWCharArray(url)));
    }
    HRESULT GetListenUrl(const wchar_t *, BSTR *) override { return E_NOTIMPL; }
    HRESULT SetAudioCaptureDeviceIndex(int32_t index) override
    {
        return note(QStringLiteral("SetAudioCaptureDeviceIndex(%1)").arg(index));
    }
    HRESULT SetListenMode(int32_t) override { return S_OK; }
    HRESULT Start() override { return note(QStringLiteral("Start")), startResult; }
    HRESULT Stop() override { return note(QStringLiteral("Stop")); }

private:
    HRESULT note(const QString &call)
    {
        calls->append(call);
        return S_OK;
    }
    QStringList *calls;
    HRESULT startResult;
    std::atomic<ULONG> refs{1};
};

// The player object the page's outputs come from, noting the encode calls.
class EncodePlayer : public MediaTest::RecordingPlayer
{
public:
    HRESULT CreateOutput2(IOrvaneOutput **output) override
    {
        calls.append(QStringLiteral("CreateOutput2"));
        if (refuseOutputs)
            return E_FAIL;
        *output = new NotingOutput(&calls, startResult);
        return S_OK;
    }
    HRESULT RemoveOutput2(IOrvaneOutput *) override { return calls.append(QStringLiteral("RemoveOutput2")), S_OK; }
    HRESULT StartEncode(int32_t mode) override
    {
        return calls.append(QStringLiteral("StartEncode(%1)").arg(mode)), encodeResult;
    }
    HRESULT CancelEncode() override { return calls.append(QStringLiteral("CancelEncode")), S_OK; }
    QStringList calls;
    HRESULT startResult = S_OK;
    bool refuseOutputs = false;
    std::atomic<HRESULT> encodeResult{S_OK};
};

// The running marks of the program editor's badge, as (kind, active).
class BadgeListener : public QObject
{
public:
    BadgeListener() { OvMsgEngine::instance()->subscribe(this, OvMakeVideoPage::RecordRunning); }
    ~BadgeListener() override { OvMsgEngine::instance()->removeReceiver(this); }
    QList<std::pair<int, bool>> marks;

protected:
    void customEvent(QEvent *event) override
    {
        auto *any = dynamic_cast<OvAnyDataEvent *>(event);
        if (const auto *mark = any ? any->valueAs<std::pair<int, bool>>() : nullptr)
            marks.append(*mark);
    }
};

struct PageTest : ::testing::Test
{
    void SetUp() override
    {
        if (!StageTest::RealBinding::player())
            GTEST_SKIP() << "no player core";
        OvConfiger::instance()->setConfigValue(QStringLiteral("RealMode"), true);
        OvSetStageRegistry(new OvHostStageRegistry(makeStage));
        panel = std::make_unique<OvProgramEditWidget>();
        panel->resize(1024, 600);
        real = OvStageManager::instance()->stage(OvStageItem::realOutputGuid);
        ASSERT_TRUE(real);
        OvStageManager::instance()->setCurrentStage(real);
        panel->createRecordFrame4Stage(real);
        ASSERT_TRUE(real->recordFrame());
        OvMakeVideoPage::setFreeSpaceProbe([this](const QString &) { return freeUnits * OvMakeVideoPage::diskUnit; });
        OvMakeVideoPage::setPlayerSource([this] { return &player; });
        // Every test starts from a fresh record: a page saves into the
        // process's one record.
        *OvVideoRecordManager::instance()->recordParam() = st_VideoRecordStru();
        OvVideoRecordManager::instance()->recordParam()->name = QStringLiteral("合成");
        OvVideoRecordManager::instance()->recordParam()->path = dir.path();
        page = std::make_unique<OvMakeVideoPage>();
    }
    void TearDown() override
    {
        page.reset();
        OvMakeVideoPage::setFreeSpaceProbe(nullptr);
        OvMakeVideoPage::setPlayerSource(nullptr);
        programs.clear();
        media.reset();
        if (OvStageManager::instance())
            OvStageManager::instance()->setImplementation({});
        panel.reset();
    }
    OvProgramItem *openProgram(const QString &name)
    {
        auto program = std::make_unique<OvProgramItem>(createGuid(), name);
        program->setFromPreplan(createGuid(), 1);
        EXPECT_TRUE(program->createProgCoreObj(StageTest::RealBinding::player()));
        program->open(real, true);
        program->addLayer(createGuid(), QStringLiteral("layer"), 0);
        programs.push_back(std::move(program));
        OvProgramManager::instance()->showProgramCanvas(programs.back().get());
        return programs.back().get();
    }
    OvProgramFileItem *placeClip(OvProgramItem *program, const PointRect &at, qint64 playtime = 10000, bool main = false)
    {
        return OvTest::placeClip(program, at, media, dir.path(), [playtime, main](st_ProgramFileInfoStru &record) {
            record.playMode = 1;
            record.playtime = playtime;
            record.mainfile = main;
        });
    }
    // The title and texts of every box shown while `action` runs, each
    // closed with its first button.
    QList<QStringList> boxesDuring(const std::function<void()> &action, int expected = 1)
    {
        QList<QStringList> seen;
        OvDialogAutoAnswer answers;
        for (int i = 0; i < expected; ++i)
            answers.run([&seen](QWidget *dialog) {
                QStringList texts{dialog->windowTitle()};
                for (QLabel *label : dialog->findChildren<QLabel *>())
                    if (!label->text().isEmpty())
                        texts.append(label->text());
                seen.append(texts);
                dialog->close();
            });
        action();
        return seen;
    }
    static bool mentions(const QList<QStringList> &boxes, const QString &text)
    {
        for (const QStringList &box : boxes)
            if (box.join(QLatin1Char('\n')).contains(text))
                return true;
        return false;
    }

    QTemporaryDir dir;
    std::unique_ptr<OvFileMediaItem> media;
    std::vector<std::unique_ptr<OvProgramItem>> programs;
    std::unique_ptr<OvProgramEditWidget> panel;
    OvStageItem *real = nullptr;
    EncodePlayer player;
    qint64 freeUnits = 100000;
    std::unique_ptr<OvMakeVideoPage> page;
};

// What ffprobe reads of a file: "codec_name=…" lines and "duration=…".
inline QStringList probed(const QString &file)
{
    QProcess probe;
    probe.start(QStringLiteral("ffprobe"), {"-v", "error", "-show_entries", "stream=codec_name:format=duration", "-of",
                                            "default=noprint_wrappers=1", file});
    if (!probe.waitForFinished(30000))
        probe.kill();
    return QString::fromUtf8(probe.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

} // namespace MakeVideoCases
