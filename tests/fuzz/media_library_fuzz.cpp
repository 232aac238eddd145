// Fuzz target: the media libraries of a project document or of a master
// station's project, as XML. The first byte picks the library (media, pre-
// plans, programs, sub-programs, temporary) and whether it is merged into
// what the document made first. Any document gives a library tree, never a
// crash or a loop in the tree; what the libraries then write reads back into
// a new project with the same groups and items in the same order, and merging
// it into that project changes none of them.
#include "OvFuzzQt.h"

#include "library/OvMediaLibraryManager.h"

#include "datapack/OvDataPack.h"
#include "datapack/OvDataPackXml.h"

#include <QApplication>
#include <QStringList>

#include <cstddef>
#include <cstdint>
#include <memory>

namespace {

struct Libraries
{
    OvDataPack media, temporary, prePlans, programs, subPrograms;
};

Libraries saved(const OvMediaLibraryManager &manager)
{
    return {manager.mediaLibsPack(), manager.tmpLibPack(), manager.prePlanLibPack(), manager.programLibPack(),
            manager.subProgramLibPack()};
}

// Element names and ids in document order: the shape of a library, without
// the values that items fill in while they initialise.
void appendShape(const OvDataPack &pack, QStringList &shape)
{
    shape.append(pack.name() + ' ' + pack.valueText(QStringLiteral("guid"))
                 + pack.valueText(QStringLiteral("resourceid")));
    for (const OvDataPack &child : pack.children())
        appendShape(child, shape);
}

QStringList shapeOf(const Libraries &libraries)
{
    QStringList shape;
    for (const OvDataPack &pack : {libraries.media, libraries.temporary, libraries.prePlans, libraries.programs,
                                   libraries.subPrograms})
        appendShape(pack, shape);
    return shape;
}

void load(OvMediaLibraryManager &manager, const Libraries &libraries, bool merge)
{
    manager.loadMediaLibs(libraries.media, merge);
    manager.loadPrePlanLib(libraries.prePlans, merge);
    if (!merge) {
        manager.loadProgramLib(libraries.programs);
        manager.loadSubProgramLib(libraries.subPrograms);
    }
    manager.loadTmpLib(libraries.temporary);
}

void loadDocument(OvMediaLibraryManager &manager, int choice, const OvDataPack &document)
{
    const bool merge = choice & 8;
    for (int pass = 0; pass < (merge ? 2 : 1); ++pass) {
        switch (choice % 5) {
        case 0:
            manager.loadMediaLibs(document, pass > 0);
            break;
        case 1:
            manager.loadPrePlanLib(document, pass > 0);
            break;
        case 2:
            manager.loadProgramLib(document);
            break;
        case 3:
            manager.loadSubProgramLib(document);
            break;
        default:
            manager.loadTmpLib(document);
            break;
        }
    }
}

std::unique_ptr<OvMediaLibraryManager> newProject()
{
    auto manager = std::make_unique<OvMediaLibraryManager>();
    manager->makeDefaultGroups(false);
    return manager;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    OvFuzz::startQt<QApplication>();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    const QByteArray bytes(reinterpret_cast<const char *>(data) + 1, int(size - 1));
    OvDataPack document;
    if (!OvDataPackXml::readDocument(bytes, document))
        return 0;

    Libraries first;
    {
        auto manager = newProject();
        loadDocument(*manager, data[0], document);
        first = saved(*manager);
    }
    auto manager = newProject();
    load(*manager, first, false);
    const Libraries second = saved(*manager);
    OvFuzz::require(shapeOf(second) == shapeOf(first));
    load(*manager, second, true);
    OvFuzz::require(shapeOf(saved(*manager)) == shapeOf(first));
    return 0;
}
