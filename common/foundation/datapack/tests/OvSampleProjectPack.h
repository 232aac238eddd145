#pragma once
// A project-shaped data pack of a chosen number of nodes, built the same way
// every time: media libraries of file packs, programs of layers of placed
// files, and settings. Values are of the types projects hold (text with
// characters XML must escape, integers, 64-bit integers, floating point,
// booleans), plus a run-time value on some files. Used by the tests and the
// benchmarks of the data pack.
#include "datapack/OvDataPack.h"

#include <QString>

namespace OvSample {

inline void fillFilePack(OvDataPack &file, int serial)
{
    file.setName(QStringLiteral("file"));
    file.setValue(QStringLiteral("guid"),
                  QStringLiteral("{%1-4b2c-8d3e-9f40-a1b2c3d4e5f6}").arg(serial, 8, 16, QLatin1Char('0')));
    file.setValue(QStringLiteral("name"), QStringLiteral("片段 %1 & \"clip\" <%2>").arg(serial).arg(serial % 7));
    file.setValue(QStringLiteral("path"), QStringLiteral("/media/show/library/clip_%1.mp4").arg(serial));
    file.setValue(QStringLiteral("mediaType"), 1 << (serial % 12));
    file.setValue(QStringLiteral("llDuration"), qlonglong(serial) * 40'000 + 1234);
    file.setValue(QStringLiteral("dVolume"), 0.25 + (serial % 4) * 0.125);
    file.setValue(QStringLiteral("bLoop"), serial % 3 == 0);
    file.setValue(QStringLiteral("iWidth"), 1920);
    file.setValue(QStringLiteral("iHeight"), 1080);
    if (serial % 5 == 0)
        file.setRuntimeValue(QStringLiteral("runtime_iCurrentPage"), serial % 11);
}

// A project of exactly `nodeCount` packs (at least 8).
inline OvDataPack makeProjectPack(int nodeCount)
{
    OvDataPack project;
    project.setName(QStringLiteral("Project"));
    project.setValue(QStringLiteral("name"), QStringLiteral("Show <Main> & \"Stage\""));
    project.setValue(QStringLiteral("version"), 4);
    project.setValue(QStringLiteral("guid"), QStringLiteral("{00000000-0000-0000-0000-000000000001}"));

    OvDataPack settings;
    settings.setName(QStringLiteral("Settings"));
    settings.setValue(QStringLiteral("fps"), 50);
    settings.setValue(QStringLiteral("bSync"), true);
    project.appendChild(settings);

    OvDataPack libraries;
    libraries.setName(QStringLiteral("Medialibs"));
    project.appendChild(libraries);
    OvDataPack programs;
    programs.setName(QStringLiteral("Programs"));
    project.appendChild(programs);

    int made = 4;
    int serial = 0;
    OvDataPack library = OvDataPack::nullHandle();
    OvDataPack layer = OvDataPack::nullHandle();
    while (made < nodeCount) {
        // A new layer costs two packs (program and layer); near the end a
        // library file takes its turn so the count comes out exact.
        const bool layerFull = !layer.isValid() || layer.childCount() >= 50;
        const bool toLibrary = serial % 2 == 0 || (layerFull && made + 2 > nodeCount);
        OvDataPack &group = toLibrary ? library : layer;
        if (!group.isValid() || group.childCount() >= 50) {
            group = OvDataPack();
            group.setName(toLibrary ? QStringLiteral("Medialib") : QStringLiteral("Layer"));
            group.setValue(QStringLiteral("name"), QStringLiteral("Group %1").arg(made));
            group.setValue(QStringLiteral("index"), made);
            if (toLibrary) {
                libraries.appendChild(group);
            } else {
                OvDataPack program;
                program.setName(QStringLiteral("Program"));
                program.setValue(QStringLiteral("name"), QStringLiteral("Program %1").arg(made));
                programs.appendChild(program);
                program.appendChild(group);
                ++made;
            }
            ++made;
            continue;
        }
        OvDataPack file;
        fillFilePack(file, serial++);
        group.appendChild(file);
        ++made;
    }
    return project;
}

// Counts the packs of a tree.
inline int countPacks(const OvDataPack &pack)
{
    int count = 1;
    for (const OvDataPack &child : pack.children())
        count += countPacks(child);
    return count;
}

} // namespace OvSample
