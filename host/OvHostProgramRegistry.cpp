#include "OvHostProgramRegistry.h"

#include "programs/IProgramClassMaker.h"

OvHostProgramRegistry::OvHostProgramRegistry(IProgramClassMaker *maker)
    : m_maker(maker)
{
}

OvHostProgramRegistry::~OvHostProgramRegistry()
{
    // Newest first: a later program may show files of an earlier one.
    while (!m_owned.isEmpty()) {
        OvProgramItem *last = nullptr;
        for (OvProgramItem *program : m_programs) {
            if (m_owned.contains(program))
                last = program;
        }
        if (!last)
            break;
        removeProgram(last);
    }
}

OvProgramItem *OvHostProgramRegistry::createProgram(const OvDataPack &programPack, bool w6)
{
    if (!m_maker)
        return nullptr;
    OvProgramItem *program = m_maker->makeProgram(programPack, w6);
    if (!program)
        return nullptr;
    // The program announced itself while it was built.
    if (!m_programs.contains(program))
        m_programs.append(program);
    m_owned.insert(program);
    return program;
}

bool OvHostProgramRegistry::removeProgram(OvProgramItem *program)
{
    if (!program || !m_programs.contains(program))
        return false;
    m_programs.removeAll(program);
    if (m_owned.remove(program) && m_maker)
        m_maker->deleteProgram(program);
    return true;
}

OvProgramItem *OvHostProgramRegistry::programOfCore(const void *coreProgram)
{
    if (!coreProgram || !m_maker)
        return nullptr;
    for (OvProgramItem *program : m_programs) {
        if (m_maker->coreOf(program) == coreProgram)
            return program;
    }
    return nullptr;
}

void OvHostProgramRegistry::swapPrograms(OvProgramItem *first, OvProgramItem *second)
{
    const int a = m_programs.indexOf(first);
    const int b = m_programs.indexOf(second);
    if (a >= 0 && b >= 0)
        m_programs.swapItemsAt(a, b);
}

std::shared_ptr<OvProgramFileItem> OvHostProgramRegistry::createProgFileItem(const OvDataPack &filePack,
                                                                             OvProgramItem *,
                                                                             IOrvaneRenderObject *core)
{
    return m_maker ? m_maker->makeFileItem(filePack, core) : nullptr;
}

void OvHostProgramRegistry::adoptProgram(OvProgramItem *program)
{
    if (program && !m_programs.contains(program))
        m_programs.append(program);
}

void OvHostProgramRegistry::forgetProgram(OvProgramItem *program)
{
    m_programs.removeAll(program);
    m_owned.remove(program);
}

OvProgramFileItem *OvHostProgramRegistry::addFileFromPack(const OvDataPack &filePack,
                                                          const st_ProgramFileInfoStru &record,
                                                          IOrvaneRenderObject *core, OvProgramLayerItem *layer,
                                                          bool visible, bool)
{
    return m_maker && layer ? m_maker->placeFileFromPack(filePack, record, core, layer, visible) : nullptr;
}

OvProgramFileItem *OvHostProgramRegistry::addMediaFile(const QString &guid, OvMediaItemBase *media,
                                                       IOrvaneRenderObject *core, OvProgramLayerItem *layer,
                                                       const PointRect &rect, int, bool visible, bool)
{
    return m_maker && layer && media ? m_maker->placeMediaFile(guid, media, core, layer, rect, visible) : nullptr;
}
