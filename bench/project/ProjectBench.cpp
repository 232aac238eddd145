// The project file's costs against Qt's own XML code in the same run:
//   build    the root pack gathered from the managers (here: kept children)
//   compare  that pack against the saved one (the "is it modified" question)
//   write    the main file: temporary name, flush to disk, rename
//            anchor: a plain QXmlStreamWriter writing the same tree to a
//            file, flushed to disk the same way
//   read     the main file into a pack, checked and bounded
//            anchor: a bare QXmlStreamReader scan of the same file
#include "project/OvProject.h"
#include "project/OvProjectFile.h"
#include "project/OvProjectManager.h"
#include "project/OvProjectParts.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <unistd.h>
#include <vector>

namespace {

OvDataPack named(const QString &name)
{
    OvDataPack pack;
    pack.setName(name);
    return pack;
}

QString guidOf(int kind, int index)
{
    return QStringLiteral("{%1-0000-4000-8000-%2}").arg(kind, 8, 16, QLatin1Char('0')).arg(index, 12, 10, QLatin1Char('0'));
}

OvDataPack mediaFile(int index)
{
    OvDataPack file = named(QStringLiteral("file"));
    file.setValue(QStringLiteral("resourceid"), guidOf(1, index));
    file.setValue(QStringLiteral("name"), QStringLiteral("clip %1").arg(index));
    file.setValue(QStringLiteral("path"), QStringLiteral("/media/show/clips/clip%1.mp4").arg(index));
    file.setValue(QStringLiteral("type"), 1);
    file.setValue(QStringLiteral("size"), 104857600 + index);
    file.setValue(QStringLiteral("duration"), 60000 + index);
    file.setValue(QStringLiteral("width"), 1920);
    file.setValue(QStringLiteral("height"), 1080);
    file.setValue(QStringLiteral("aspect"), 1.7777);
    file.setValue(QStringLiteral("bAlwaysOpen"), true);
    file.setValue(QStringLiteral("interLacedMode"), 2);
    file.setValue(QStringLiteral("excp"), QStringLiteral("Unkown Exception"));
    return file;
}

OvDataPack mediaLibraries(int count)
{
    OvDataPack libraries = named(QStringLiteral("Medialibs"));
    OvDataPack group;
    for (int i = 0; i < count; ++i) {
        if (i % 1000 == 0) {
            group = named(QStringLiteral("MediaGroup"));
            group.setValue(QStringLiteral("name"), QStringLiteral("group %1").arg(i / 1000));
            group.setValue(QStringLiteral("guid"), guidOf(2, i));
            libraries.appendChild(group);
        }
        group.appendChild(mediaFile(i));
    }
    return libraries;
}

OvDataPack prePlanLibrary(int count)
{
    OvDataPack library = named(QStringLiteral("PrePlanLib"));
    OvDataPack group = named(QStringLiteral("prePlanGroup"));
    library.appendChild(group);
    for (int i = 0; i < count; ++i) {
        OvDataPack prePlan = named(QStringLiteral("PrePlan"));
        prePlan.setValue(QStringLiteral("guid"), guidOf(3, i));
        prePlan.setValue(QStringLiteral("name"), QStringLiteral("pre-plan %1").arg(i));
        prePlan.setValue(QStringLiteral("inDuration"), 500);
        prePlan.setValue(QStringLiteral("outDuration"), 500);
        OvDataPack program = named(QStringLiteral("Program"));
        OvDataPack layers = named(QStringLiteral("LayerList"));
        for (int l = 0; l < 3; ++l) {
            OvDataPack layer = named(QStringLiteral("Layer"));
            layer.setValue(QStringLiteral("guid"), guidOf(4, i * 3 + l));
            layer.appendChild(mediaFile(i * 3 + l));
            layers.appendChild(layer);
        }
        program.appendChild(layers);
        prePlan.appendChild(program);
        group.appendChild(prePlan);
    }
    return library;
}

void writePlain(QXmlStreamWriter &writer, const OvDataPack &pack)
{
    writer.writeStartElement(pack.name());
    pack.forEachValue([&writer](const QString &key, const QVariant &value) { writer.writeAttribute(key, value.toString()); });
    for (const OvDataPack &child : pack.children())
        writePlain(writer, child);
    writer.writeEndElement();
}

// The plain writer: the same document, written and put on the disk as the
// main file is (flush, fsync), without the temporary name.
bool plainWrite(const QString &target, const OvDataPack &root)
{
    QFile file(target);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    QXmlStreamWriter writer(&file);
    writer.setAutoFormatting(true);
    writer.writeStartDocument();
    writePlain(writer, root);
    writer.writeEndDocument();
    file.flush();
    ::fsync(file.handle());
    return !writer.hasError();
}

qint64 bareScan(const QString &path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    QXmlStreamReader reader(file.readAll());
    qint64 attributes = 0;
    while (!reader.atEnd())
        if (reader.readNext() == QXmlStreamReader::StartElement)
            attributes += reader.attributes().size();
    return attributes;
}

// The median of the rounds; `work` returns its own time in ms, so that
// dropping the previous round's result stays out of it.
double medianMs(int rounds, const std::function<double()> &work)
{
    std::vector<double> times;
    for (int i = 0; i < rounds; ++i)
        times.push_back(work());
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

} // namespace

int runMd5Bench();
int runPictureBench();

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The media folder's file identities are their own run.
    if (argc > 1 && qstrcmp(argv[1], "--md5") == 0)
        return runMd5Bench();
    // Saving a project with its pictures through the safe writer.
    if (argc > 1 && qstrcmp(argv[1], "--pictures") == 0)
        return runPictureBench();
    QTemporaryDir folder;
    std::printf("%-8s %9s %9s %9s %9s %6s %9s %9s %6s %8s\n", "media", "build ms", "cmp ms", "write ms", "plain ms",
                "ratio", "read ms", "scan ms", "ratio", "file MB");
    for (int count : {1000, 10000, 50000}) {
        OvProjectParts &parts = OvProjectParts::shared();
        parts.keep(QStringLiteral("Medialibs"), mediaLibraries(count));
        parts.keep(QStringLiteral("PrePlanLib"), prePlanLibrary(500));
        OvProject project(QStringLiteral("{00000000-0000-4000-8000-000000000001}"), folder.filePath("Project.y4"),
                          folder.path(), 0, nullptr);
        const int rounds = count >= 50000 ? 3 : 7;
        const auto timed = [](const std::function<void()> &work) {
            QElapsedTimer timer;
            timer.start();
            work();
            return timer.nsecsElapsed() / 1e6;
        };
        OvDataPack root;
        const double build = medianMs(rounds, [&] {
            root = OvDataPack();
            OvDataPack fresh;
            const double ms = timed([&] { fresh = project.toDataPack(); });
            root = fresh;
            return ms;
        });
        const OvDataPack saved = project.toDataPack();
        bool same = false;
        const double compare = medianMs(rounds, [&] { return timed([&] { same = root.compare(saved); }); });
        const QString target = folder.filePath(QStringLiteral("Project.y4"));
        const QString plainTarget = folder.filePath(QStringLiteral("plain.y4"));
        bool written = true;
        const double write =
            medianMs(rounds, [&] { return timed([&] { written &= OvProjectFile::writeDocument(target, root); }); });
        const double plain = medianMs(rounds, [&] { return timed([&] { written &= plainWrite(plainTarget, root); }); });
        OvDataPack read;
        // The previous project's pack is gone before a file is opened.
        const double load = medianMs(rounds, [&] {
            read = OvDataPack();
            OvDataPack fresh;
            const double ms = timed([&] { fresh = OvProjectManager::readProjectXml(target); });
            read = fresh;
            return ms;
        });
        qint64 attributes = 0;
        const double scan = medianMs(rounds, [&] { return timed([&] { attributes = bareScan(target); }); });
        if (!same || !written || !read.compare(root) || attributes == 0) {
            std::fprintf(stderr, "the round trip of %d media packs failed\n", count);
            return 1;
        }
        std::printf("%-8d %9.1f %9.1f %9.1f %9.1f %6.2f %9.1f %9.1f %6.2f %8.1f\n", count, build, compare, write, plain,
                    write / plain, load, scan, load / scan, QFile(target).size() / 1048576.0);
    }
    return 0;
}
