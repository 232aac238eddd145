#pragma once
// The host's program registry: it holds every program of the station in a
// stable order and builds programs, W6 programs and file items through the
// library's class maker (reached through the program manager, provider
// slot 12), so the host links nothing of the library. Programs it built are
// its own and deleted with it; programs built elsewhere join and leave it.
// Main thread only.
#include "programs/IProgramRegistry.h"

#include <QList>
#include <QSet>

class IProgramClassMaker;

class OvHostProgramRegistry : public IProgramRegistry
{
public:
    explicit OvHostProgramRegistry(IProgramClassMaker *maker);
    ~OvHostProgramRegistry() override;
    OvHostProgramRegistry(const OvHostProgramRegistry &) = delete;
    OvHostProgramRegistry &operator=(const OvHostProgramRegistry &) = delete;

    const QList<OvProgramItem *> &programs() override { return m_programs; }
    OvProgramItem *createProgram(const OvDataPack &programPack, bool w6) override;
    bool removeProgram(OvProgramItem *program) override;
    OvProgramItem *programAt(int index) override { return m_programs.value(index); }
    OvProgramItem *programOfCore(const void *coreProgram) override;
    void swapPrograms(OvProgramItem *first, OvProgramItem *second) override;
    std::shared_ptr<OvProgramFileItem> createProgFileItem(const OvDataPack &filePack, OvProgramItem *program,
                                                          IOrvaneRenderObject *core) override;
    void adoptProgram(OvProgramItem *program) override;
    void forgetProgram(OvProgramItem *program) override;
    OvProgramFileItem *addFileFromPack(const OvDataPack &filePack, const st_ProgramFileInfoStru &record,
                                       IOrvaneRenderObject *core, OvProgramLayerItem *layer, bool visible,
                                       bool create) override;
    OvProgramFileItem *addMediaFile(const QString &guid, OvMediaItemBase *media, IOrvaneRenderObject *core,
                                    OvProgramLayerItem *layer, const PointRect &rect, int where, bool visible,
                                    bool create) override;

private:
    IProgramClassMaker *m_maker = nullptr;
    QList<OvProgramItem *> m_programs;
    QSet<OvProgramItem *> m_owned;
};
