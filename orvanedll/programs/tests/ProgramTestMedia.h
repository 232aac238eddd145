#pragma once
// A media item of any kind for the program file suites: its cores are
// stand-in files, it reports the size the test gives it and counts the cores
// it made and took back.
#include "media/OvMediaItemBase.h"
#include "support/OvStandInFileRender.h"

namespace ProgramTest {

inline OvStandInFileRender *standIn(IOrvaneRenderObject *core)
{
    return static_cast<OvStandInFileRender *>(static_cast<IOrvaneFile *>(core));
}

inline IOrvaneRenderObject *newStandIn()
{
    return static_cast<IOrvaneFile *>(new OvStandInFileRender());
}

class StandInMedia : public OvMediaItemBase
{
public:
    explicit StandInMedia(int type, const QString &id = QString())
        : OvMediaItemBase(type, id.isEmpty() ? QStringLiteral("{media-%1}").arg(type) : id, QStringLiteral("m"))
    {
    }
    ~StandInMedia() override
    {
        OvSafeObject::invalidate(this);
        releaseAllCores();
    }
    IOrvaneRenderObject *createCoreMedia(int) override { return ++made, newStandIn(); }
    long openCore(IOrvaneRenderObject *) override { return 0; }
    bool deleteCoreMedia(IOrvaneRenderObject *core) override { return ++deleted, core->Release(), true; }
    void updateFromPack(const OvDataPack &) override {}
    void resolution(int &w, int &h) override { w = width, h = height; }

    int width = 0;
    int height = 0;
    int made = 0;
    int deleted = 0;
};

} // namespace ProgramTest
