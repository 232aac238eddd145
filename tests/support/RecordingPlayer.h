#pragma once
// A player object of the player core's shape that makes recording file
// objects, for the parts of the items' contract that this build's player core
// cannot play (it has no file renderer yet): the order of the calls on a new
// file object, open results, pauses, keep-open and removal; and that records
// the settings the player binding hands it, in order, with adapters and a
// callback interface a test chooses.
#include "support/OvStubMediaSlots.h"
#include "support/RecordingOutput.h"
#include "support/OvStubPlayerSlots.h"

#include "interfaces/IVideoPlayerEx.h"

#include "interfaces/IOrvaneEffectInstance.h"

#include "media/OvVideoPlayerLoader.h"

#include "invoker/InvokerHelper.h"

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>

#include <atomic>
#include <cstring>
#include <vector>

namespace MediaTest {

using StubPlayerSlots = OvTest::StubPlayerSlots;
using StubFileSlots = OvTest::StubFileSlots<>;
using StubPlaylistSlots = OvTest::StubPlaylistSlots<>;

// An object that counts its references and deletes itself (as the class
// that finishes it, Self) with the last.
template <class Self, class Slots>
class Counted : public Slots
{
public:
    ULONG AddRef() override { return ++m_refs; }
    ULONG Release() override
    {
        const ULONG left = --m_refs;
        if (left == 0)
            delete static_cast<Self *>(this);
        return left;
    }
    HRESULT QueryInterface(REFIID, void **) override { return E_NOINTERFACE; }

private:
    std::atomic<ULONG> m_refs{1};
};

class RecordingFile final : public Counted<RecordingFile, StubFileSlots>
{
public:

    HRESULT SetVideoRenderOption(int32_t option) override { return note(QStringLiteral("SetVideoRenderOption(%1)").arg(option)); }
    HRESULT Pause(int64_t time) override { return note(QStringLiteral("Pause(%1)").arg(time)); }
    HRESULT Close() override { return note(QStringLiteral("Close")); }
    HRESULT SetVideoPreviewPicPath(const wchar_t *path) override
    {
        previewPicture = QString::fromWCharArray(path);
        return note(QStringLiteral("SetVideoPreviewPicPath"));
    }
    HRESULT SetVideoPreviewMode(int32_t mode) override { return note(QStringLiteral("SetVideoPreviewMode(%1)").arg(mode)); }
    HRESULT SetSourceTag(const wchar_t *tag) override
    {
        return note(QStringLiteral("SetSourceTag(%1)").arg(QString::fromWCharArray(tag)));
    }
    HRESULT SetKeepOpen(int32_t keep) override { return note(QStringLiteral("SetKeepOpen(%1)").arg(keep)); }
    HRESULT OpenFile(const wchar_t *path) override
    {
        note(QStringLiteral("OpenFile(%1)").arg(QString::fromWCharArray(path)));
        return openResult;
    }
    HRESULT OpenMemoryImage(const wchar_t *name, int32_t width, int32_t height, int32_t live, int32_t push) override
    {
        return note(QStringLiteral("OpenMemoryImage(%1,%2,%3,%4,%5)")
                        .arg(QString::fromWCharArray(name)).arg(width).arg(height).arg(live).arg(push));
    }
    HRESULT OpenMapImage(const wchar_t *name, const wchar_t *eventName, const wchar_t *mapName, HWND window) override
    {
        return note(QStringLiteral("OpenMapImage(%1,%2,%3,%4)")
                        .arg(QString::fromWCharArray(name), QString::fromWCharArray(eventName),
                             QString::fromWCharArray(mapName))
                        .arg(qulonglong(window)));
    }
    HRESULT GetVideoSize(int32_t *width, int32_t *height, int32_t *aspect) override
    {
        *width = videoWidth;
        *height = videoHeight;
        *aspect = 0;
        return videoWidth ? S_OK : E_FAIL;
    }

    QStringList calls;
    QString previewPicture;
    HRESULT openResult = S_OK;
    int videoWidth = 0, videoHeight = 0;

private:
    HRESULT note(const QString &call)
    {
        calls.append(call);
        return S_OK;
    }
};

class RecordingEffect final : public Counted<RecordingEffect, IOrvaneEffectInstance>
{
public:
    // With noteRelease, each Release is recorded as "Release" too.
    explicit RecordingEffect(QStringList *calls, bool noteRelease = false) : m_calls(calls), m_noteRelease(noteRelease)
    {
    }
    ULONG Release() override
    {
        if (m_noteRelease)
            m_calls->append(QStringLiteral("Release"));
        return Counted::Release();
    }
    HRESULT SetParam(const wchar_t *name, int32_t type, const wchar_t *value) override
    {
        m_calls->append(QStringLiteral("SetParam(%1,%2,%3)")
                            .arg(QString::fromWCharArray(name)).arg(type).arg(QString::fromWCharArray(value)));
        return S_OK;
    }
    HRESULT SetOutputSize(int32_t, int32_t) override { return S_OK; }
    HRESULT SetClearColor(uint32_t) override { return S_OK; }
    HRESULT CopyFrom(IOrvaneEffectInstance *) override { return S_OK; }
    // Recorded with its size and first pixel's four bytes in memory order.
    HRESULT SetCoverImage(const MEMORY_IMAGE_INFO *info) override
    {
        if (!info || !info->data)
            return E_POINTER;
        m_calls->append(QStringLiteral("SetCoverImage(%1x%2,%3 %4 %5 %6)")
                            .arg(info->width).arg(info->height)
                            .arg(info->data[0]).arg(info->data[1]).arg(info->data[2]).arg(info->data[3]));
        return S_OK;
    }

private:
    QStringList *m_calls;
    bool m_noteRelease = false;
};

// A play list that records the files and effects it is given.
class RecordingPlaylist final : public Counted<RecordingPlaylist, StubPlaylistSlots>
{
public:
    HRESULT Close() override { return calls.append(QStringLiteral("Close")), S_OK; }
    HRESULT SetVideoRenderOption(int32_t) override { return S_OK; }
    HRESULT SetVideoPreviewMode(int32_t) override { return S_OK; }
    HRESULT AddMultiFilePathWithPlayProperty(const wchar_t **paths, const PLAY_PROPERTY *properties,
                                             int32_t previewMode, const wchar_t **pictures, int32_t *keys,
                                             IOrvaneFile **files, int32_t count) override
    {
        for (int i = 0; i < count; ++i) {
            this->paths.append(QString::fromWCharArray(paths[i]));
            this->pictures.append(QString::fromWCharArray(pictures[i]));
            this->properties.push_back(properties[i]);
            this->keys.append(keys[i]);
            files[i] = nullptr;
        }
        this->previewMode = previewMode;
        return S_OK;
    }
    HRESULT SetFileSwitchEffect(int32_t index, const wchar_t *name, int32_t in, int32_t duration,
                                IOrvaneEffectInstance **effect) override
    {
        calls.append(QStringLiteral("Effect(%1,%2,%3,%4)").arg(index).arg(QString::fromWCharArray(name)).arg(in).arg(duration));
        *effect = new RecordingEffect(&calls);
        return S_OK;
    }
    HRESULT SetFileSwitchEffectRandom(int32_t index, int32_t in, int32_t duration) override
    {
        return calls.append(QStringLiteral("Random(%1,%2,%3)").arg(index).arg(in).arg(duration)), S_OK;
    }
    HRESULT SetFileSwitchEffectFade(int32_t index, int32_t in, int32_t duration) override
    {
        return calls.append(QStringLiteral("Fade(%1,%2,%3)").arg(index).arg(in).arg(duration)), S_OK;
    }
    HRESULT ReplaceFile(const wchar_t *newPath, const wchar_t *oldPath) override
    {
        return calls.append(QStringLiteral("Replace(%1,%2)").arg(QString::fromWCharArray(newPath), QString::fromWCharArray(oldPath))), S_OK;
    }

    QStringList calls, paths, pictures;
    std::vector<PLAY_PROPERTY> properties;
    QList<int> keys;
    int previewMode = -1;
};

class RecordingPlayer : public StubPlayerSlots
{
public:
    ~RecordingPlayer()
    {
        for (RecordingOutput *sender : ndiSenders + spoutSenders + streamOutputs)
            sender->Release();
        for (RecordingFile *file : made)
            file->Release();
        for (RecordingPlaylist *list : lists)
            list->Release();
    }
    ULONG AddRef() override { return 2; }
    ULONG Release() override { return 1; }
    // The callback interface, when the test gives the player one.
    HRESULT QueryInterface(REFIID iid, void **object) override
    {
        if (!takesCallback || !object || std::memcmp(&iid, &IID_IVideoPlayerEx, sizeof(IID)) != 0)
            return E_NOINTERFACE;
        *object = &m_extended;
        return S_OK;
    }

    // --- the binding's settings, recorded as "Name(arguments)"
    HRESULT GetAdapterCount(int32_t *count) override
    {
        if (adapterCountFails)
            return E_FAIL;
        *count = int32_t(adapters.size());
        return S_OK;
    }
    HRESULT GetAdapterInfo(int32_t index, ADAPTER_INFO *info) override
    {
        if (index < 0 || index >= adapters.size() || unreadableAdapters.contains(index))
            return E_FAIL;
        *info = ADAPTER_INFO{};
        info->description = SysAllocString(adapters[index].toStdWString().c_str());
        info->deviceId = SysAllocString(L"device");
        info->displayWidth = 1920;
        info->displayHeight = 1080;
        info->maxTextureWidth = 16384;
        info->maxTextureHeight = 8192 + index;
        info->refreshRate = 60;
        return S_OK;
    }
    HRESULT SetVerticalSync(int32_t on) override { return record(QStringLiteral("SetVerticalSync(%1)").arg(on)); }
    HRESULT SetOutputFrameRate(float fps) override
    {
        return record(QStringLiteral("SetOutputFrameRate(%1)").arg(double(fps)));
    }
    HRESULT EnableThreeTexDrawYUV(int32_t on) override
    {
        return record(QStringLiteral("EnableThreeTexDrawYUV(%1)").arg(on));
    }
    HRESULT SetRenderEngine(int32_t kind) override { return record(QStringLiteral("SetRenderEngine(%1)").arg(kind)); }
    HRESULT SetAdapter(int32_t adapter, int32_t window) override
    {
        record(QStringLiteral("SetAdapter(%1,%2)").arg(adapter).arg(window));
        return setAdapterResult;
    }
    HRESULT SetHardwareDecoding(int32_t mode) override
    {
        return record(QStringLiteral("SetHardwareDecoding(%1)").arg(mode));
    }
    HRESULT SetAntiAlias(int32_t level) override { return record(QStringLiteral("SetAntiAlias(%1)").arg(level)); }
    HRESULT SetDropFrame(int32_t on) override { return record(QStringLiteral("SetDropFrame(%1)").arg(on)); }
    HRESULT SetAdaptFileFPS(int32_t on) override { return record(QStringLiteral("SetAdaptFileFPS(%1)").arg(on)); }
    HRESULT SetEngineValue(int32_t value) override { return record(QStringLiteral("SetEngineValue(%1)").arg(value)); }
    HRESULT Close() override { return record(QStringLiteral("Close")); }
    HRESULT Reserved2() override { return record(QStringLiteral("Reserved2")); }
    HRESULT SetSyncRole(int32_t role) override { return record(QStringLiteral("SetSyncRole(%1)").arg(role)); }
    HRESULT SetClockRunMode(int32_t mode, const char *address, int32_t port) override
    {
        return record(QStringLiteral("SetClockRunMode(%1,%2,%3)").arg(mode).arg(QLatin1String(address)).arg(port));
    }
    // The performance switches.
    HRESULT SetClockSource(int32_t source) override { return record(QStringLiteral("SetClockSource(%1)").arg(source)); }
    HRESULT SetCoreWriteLog(int32_t on) override { return record(QStringLiteral("SetCoreWriteLog(%1)").arg(on)); }
    HRESULT EnableDecode(int32_t on) override { return record(QStringLiteral("EnableDecode(%1)").arg(on)); }
    HRESULT EnableRender(int32_t on) override { return record(QStringLiteral("EnableRender(%1)").arg(on)); }
    HRESULT SetClockSysManual(int32_t value) override
    {
        return record(QStringLiteral("SetClockSysManual(%1)").arg(value));
    }
    HRESULT SetPerformConnect(const char *address, int32_t port) override
    {
        return record(QStringLiteral("SetPerformConnect(%1,%2)").arg(QString::fromUtf8(address)).arg(port));
    }
    HRESULT EnableSysMonitor(int32_t on) override { return record(QStringLiteral("EnableSysMonitor(%1)").arg(on)); }

    QStringList adapters;               // descriptions of the adapters
    QList<int> unreadableAdapters;      // indexes whose facts cannot be read
    bool adapterCountFails = false;
    HRESULT setAdapterResult = S_OK;
    bool takesCallback = false;
    QStringList settingCalls;
    IVideoPlayerCallback *callback = nullptr;  // what SetCallback was given last

    HRESULT CreateFile(IOrvaneFile **file) override
    {
        if (refuse)
            return E_FAIL;
        auto *made_ = new RecordingFile();
        made_->openResult = openResult;
        made_->AddRef(); // the test's own reference, to read the calls later
        made.append(made_);
        *file = made_;
        return S_OK;
    }
    HRESULT RemoveFile(IOrvaneFile *file) override
    {
        removed.append(file);
        return S_OK;
    }
    HRESULT CreatePlayList(IOrvanePlaylist **list) override
    {
        auto *made_ = new RecordingPlaylist();
        made_->AddRef();
        lists.append(made_);
        *list = made_;
        return S_OK;
    }
    HRESULT RemovePlayList(IOrvanePlaylist *) override { return S_OK; }

    bool refuse = false;
    HRESULT openResult = S_OK;

    // NDI and Spout senders: recorded, kept by the test until the player goes.
    HRESULT CreateNdiOutput(IOrvaneOutput **output) override { return makeSender(output, ndiSenders); }
    HRESULT CreateSpoutOutput(IOrvaneOutput **output) override { return makeSender(output, spoutSenders); }
    HRESULT RemoveNdiOutput(IOrvaneOutput *output) override { return removedSenders.append(output), S_OK; }
    HRESULT RemoveSpoutOutput(IOrvaneOutput *output) override { return removedSenders.append(output), S_OK; }
    // Stream outputs (push streams), each answering Start with streamStart.
    HRESULT CreateOutput2(IOrvaneOutput **output) override
    {
        const HRESULT made_ = makeSender(output, streamOutputs);
        if (SUCCEEDED(made_)) {
            streamOutputs.last()->startResult = streamStart;
            streamOutputs.last()->beforeStart = streamStartHold;
        }
        return made_;
    }
    HRESULT RemoveOutput2(IOrvaneOutput *output) override { return removedSenders.append(output), S_OK; }
    HRESULT streamStart = S_OK;
    std::function<void()> streamStartHold;
    bool refuseSenders = false;
    QList<RecordingOutput *> ndiSenders, spoutSenders, streamOutputs;
    QList<IOrvaneOutput *> removedSenders;

private:
    HRESULT makeSender(IOrvaneOutput **output, QList<RecordingOutput *> &made_)
    {
        if (refuseSenders)
            return E_FAIL;
        auto *sender = new RecordingOutput();
        sender->AddRef();
        made_.append(sender);
        *output = sender;
        return S_OK;
    }
    HRESULT record(const QString &call)
    {
        settingCalls.append(call);
        return S_OK;
    }
    struct Extended final : IVideoPlayerEx
    {
        explicit Extended(RecordingPlayer *owner) : owner(owner) {}
        ULONG AddRef() override { return 2; }
        ULONG Release() override { return 1; }
        HRESULT QueryInterface(REFIID, void **) override { return E_NOINTERFACE; }
        HRESULT SetCallback(IVideoPlayerCallback *callback) override
        {
            owner->callback = callback;
            return S_OK;
        }
        HRESULT SetHostNoticeMode(int32_t mode) override
        {
            owner->hostNoticeMode = mode;
            return S_OK;
        }
        RecordingPlayer *owner;
    };
    Extended m_extended{this};

public:
    int hostNoticeMode = 0;
    QList<RecordingFile *> made;
    QList<RecordingPlaylist *> lists;
    QList<IOrvaneFile *> removed;
};

// The player binding's place, taken by a recording player.
class RecordingPlayerLoader : public OvVideoPlayerLoader
{
public:
    IVideoPlayerCOM *player() override { return &recorder; }
    RecordingPlayer recorder;
};

// A test whose items make their core objects on the player of a loader the
// fixture owns: installed for the test and removed after it, so no core
// outlives its player and no test leaves a player of its own behind.
template <class Loader = RecordingPlayerLoader>
struct PlayerLoaderTest : ::testing::Test
{
    void SetUp() override
    {
        InvokerHelper::initOnLoad();
        OvVideoPlayerLoader::install(&loader);
    }
    void TearDown() override { OvVideoPlayerLoader::install(nullptr); }
    Loader loader;
};

} // namespace MediaTest
