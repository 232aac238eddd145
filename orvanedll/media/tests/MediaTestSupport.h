#pragma once
// Small parts shared by the media item suites: a creator that makes stand-in
// file cores and counts what happens to them, a user that records what it is
// told, a bare media item, the stored forms of a pack and a corner maker.
#include "media/OvCoreMediaCreator.h"
#include "media/OvCoreMediaUser.h"
#include "media/OvMediaItemBase.h"
#include "media/OvProgramFileItemBase.h"
#include "stage/OvRenderRectBase.h"

#include "datapack/OvDataPack.h"
#include "support/OvStandInFileRender.h"

#include <QSize>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <functional>
#include <initializer_list>
#include <utility>
#include <vector>

namespace MediaTest {

// How long a test waits for another process (a runner, a server) to answer.
constexpr int waitMs = 20000;

// What a seam had installed when this was made, to put back when a test
// that installed its own ends: the library installs some of its seams when
// it loads, and tests that run later rely on them.
template <class Seam>
class KeptSeam
{
public:
    KeptSeam() : m_installed(Seam::isInstalled() ? Seam::shared() : nullptr) {}
    void restore() const { Seam::install(m_installed); }

private:
    Seam *const m_installed;
};

// Makes a stand-in file core per call. The creator owns the reference the
// core starts with and drops it in deleteCoreMedia; the test keeps one more
// on every core so that counts can be read after the creator let go.
class CountingCreator : public OvCoreMediaCreator
{
public:
    ~CountingCreator() override
    {
        for (OvStandInFileRender *core : made)
            core->Release();
    }

    IOrvaneRenderObject *createCoreMedia(int) override
    {
        if (makeNothing)
            return nullptr;
        auto *core = new OvStandInFileRender();
        core->AddRef();
        made.push_back(core);
        return static_cast<IOrvaneFile *>(core);
    }
    long openCore(IOrvaneRenderObject *) override { return 0; }
    bool deleteCoreMedia(IOrvaneRenderObject *core) override
    {
        deleted.push_back(core);
        core->Release();
        return true;
    }
    void onCoreStateChanged(IOrvaneRenderObject *core, int &state) override { states.emplace_back(core, state); }

    static int refCount(IOrvaneRenderObject *core)
    {
        return static_cast<OvStandInFileRender *>(static_cast<IOrvaneFile *>(core))->refCount();
    }

    bool makeNothing = false;
    std::vector<OvStandInFileRender *> made;
    std::vector<IOrvaneRenderObject *> deleted;
    std::vector<std::pair<IOrvaneRenderObject *, int>> states;
};

class RecordingUser : public OvCoreMediaUser
{
public:
    void notify(IOrvaneRenderObject *core, int &state) override { notified.emplace_back(core, state); }
    void onInitStateChanged(OvCoreMediaCreator *, int &state) override { initStates.push_back(state); }
    void onSourceStateChanged(OvCoreMediaCreator *, int &) override { ++sourceCalls; }

    std::vector<std::pair<IOrvaneRenderObject *, int>> notified;
    std::vector<int> initStates;
    int sourceCalls = 0;
};

// A media item of any kind whose cores are stand-in files; it keeps no
// count, the creator tests do that.
class PlainItem : public OvMediaItemBase
{
public:
    PlainItem(int type, const QString &id, const QString &name = QString())
        : OvMediaItemBase(type, id, name)
    {
    }
    ~PlainItem() override { OvSafeObject::invalidate(this); }

    IOrvaneRenderObject *createCoreMedia(int) override { return static_cast<IOrvaneFile *>(new OvStandInFileRender()); }
    long openCore(IOrvaneRenderObject *) override { return 0; }
    bool deleteCoreMedia(IOrvaneRenderObject *core) override { return core->Release(), true; }
    void updateFromPack(const OvDataPack &) override {}
};

// A render rectangle that records the sizes it is given.
class RecordingRect : public OvRenderRectBase
{
public:
    RecordingRect() : OvRenderRectBase(st_RenderRectInfo()) {}
    void setSourceSize(int width, int height) override { sourceSize = QSize(width, height); }
    void setPlacement(const PointRect &given) override { placements.push_back(given); }
    void refitToSize(int width, int height) override { refits.push_back(QSize(width, height)); }
    void setHdrToSdr(bool on) override { hdrToSdr = on; }

    QSize sourceSize;
    std::vector<PointRect> placements;
    std::vector<QSize> refits;
    bool hdrToSdr = false;
};

// A program file item with one rectangle that shows one core of its media.
class RecordingFileItem : public OvProgramSingleFileItem
{
public:
    explicit RecordingFileItem(OvCoreMediaCreator *media)
    {
        addRenderRect(&rect);
        m_core = createCore(media, 0);
    }
    ~RecordingFileItem() override { releaseAll(); }

    IOrvaneRenderObject *core() const override { return m_core; }
    void setName(const QString &name) override { names.append(name); }
    bool isSized() const override { return sized; }
    void setSized(bool on) override { sized = on; }
    void setMediaSize(int width, int height) override { mediaSize = QSize(width, height); }

    RecordingRect rect;
    QStringList names;
    bool sized = false;
    QSize mediaSize;

private:
    IOrvaneRenderObject *m_core = nullptr;
};

inline OvStandInFileRender *standIn(IOrvaneRenderObject *core)
{
    return static_cast<OvStandInFileRender *>(static_cast<IOrvaneFile *>(core));
}

inline OvDataPack throughXml(const OvDataPack &pack)
{
    QString text;
    QXmlStreamWriter writer(&text);
    OvDataPack::writeXml(writer, pack);
    QXmlStreamReader reader(text);
    reader.readNextStartElement();
    OvDataPack read;
    OvDataPack::readXml(read, reader);
    return read;
}

inline OvDataPack throughStream(const OvDataPack &pack)
{
    return OvDataPack::fromByteArray(OvDataPack::toByteArray(pack));
}

// The forms a record's pack is kept in: live, saved as XML, sent as a stream.
using Form = std::function<OvDataPack(const OvDataPack &)>;
struct StoredForm
{
    const char *name;
    Form through;
};
inline const StoredForm storedForms[] = {
    {"pack", [](const OvDataPack &pack) { return pack; }},
    {"xml", &throughXml},
    {"stream", &throughStream},
};

// Four corners from eight coordinates (x and y of each corner in turn).
inline PointRect corners(std::initializer_list<double> values)
{
    PointRect rect{};
    auto value = values.begin();
    for (DPOINT &point : rect.pt) {
        point.x = *value++;
        point.y = *value++;
    }
    return rect;
}

inline QStringList keysOf(const OvDataPack &pack)
{
    QStringList keys;
    pack.forEachValue([&keys](const QString &key, const QVariant &) { keys.append(key); });
    return keys;
}

} // namespace MediaTest
