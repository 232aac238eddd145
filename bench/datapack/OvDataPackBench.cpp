// Saving and loading a project-sized data pack (10,000 packs) in its stream
// and XML forms, each beside a baseline that only runs Qt's own stream or XML
// code over the same bytes. The counter "vs_raw" is the pack's CPU time divided
// by the baseline's: the overhead of building and walking packs over the parser.
#include "OvSampleProjectPack.h"
#include "clock/OvThreadCpuTime.h"

#include "datapack/OvDataPack.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDataStream>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <benchmark/benchmark.h>

#include <ctime>
#include <functional>
#include <map>

namespace {

constexpr int SampleNodes = 10000;

const OvDataPack &sampleProject()
{
    static const OvDataPack project = OvSample::makeProjectPack(SampleNodes);
    return project;
}

const QByteArray &sampleBytes()
{
    static const QByteArray bytes = OvDataPack::toByteArray(sampleProject());
    return bytes;
}

QByteArray writeXmlBytes(const OvDataPack &pack)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QXmlStreamWriter writer(&buffer);
    writer.setAutoFormatting(true);
    OvDataPack::writeXml(writer, pack);
    return bytes;
}

const QByteArray &sampleXml()
{
    static const QByteArray xml = writeXmlBytes(sampleProject());
    return xml;
}

// The same tree as plain structs, for the writing baselines.
struct PlainNode
{
    QString name;
    QVector<QPair<QString, QVariant>> values;
    QVector<QPair<QString, QVariant>> runtimeValues;
    std::vector<PlainNode> children;
};

PlainNode toPlain(const OvDataPack &pack)
{
    PlainNode node;
    node.name = pack.name();
    for (const auto &entry : pack.values())
        node.values.append({entry.key, entry.value});
    for (const auto &entry : pack.runtimeValues())
        node.runtimeValues.append({entry.key, entry.value});
    for (const OvDataPack &child : pack.children())
        node.children.push_back(toPlain(child));
    return node;
}

const PlainNode &samplePlain()
{
    static const PlainNode plain = toPlain(sampleProject());
    return plain;
}

// ---- baselines: Qt's stream and XML code alone ------------------------------

void writePlainStream(QDataStream &out, const PlainNode &node)
{
    out << quint64(node.values.size());
    for (const auto &value : node.values)
        out << value.first << value.second;
    out << quint64(node.runtimeValues.size());
    for (const auto &value : node.runtimeValues)
        out << value.first << value.second;
    out << quint32(node.children.size());
    for (const PlainNode &child : node.children)
        writePlainStream(out, child);
    out << node.name;
}

QByteArray rawStreamSave()
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_5_12);
    writePlainStream(out, samplePlain());
    return bytes;
}

// Reads every field of the record into throwaway values.
int scanStreamRecord(QDataStream &in)
{
    int entries = 0;
    for (int table = 0; table < 2; ++table) {
        quint64 count = 0;
        in >> count;
        for (quint64 i = 0; i < count && in.status() == QDataStream::Ok; ++i) {
            QString key;
            QVariant value;
            in >> key >> value;
            ++entries;
        }
    }
    quint32 children = 0;
    in >> children;
    for (quint32 i = 0; i < children && in.status() == QDataStream::Ok; ++i)
        entries += scanStreamRecord(in);
    QString name;
    in >> name;
    return entries;
}

int rawStreamLoad()
{
    QDataStream in(sampleBytes());
    in.setVersion(QDataStream::Qt_5_12);
    return scanStreamRecord(in);
}

void writePlainXml(QXmlStreamWriter &writer, const PlainNode &node)
{
    writer.writeStartElement(node.name);
    for (const auto &value : node.values)
        writer.writeAttribute(value.first, value.second.toString());
    for (const PlainNode &child : node.children)
        writePlainXml(writer, child);
    writer.writeEndElement();
}

QByteArray rawXmlSave()
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QXmlStreamWriter writer(&buffer);
    writer.setAutoFormatting(true);
    writePlainXml(writer, samplePlain());
    return bytes;
}

// Reads every token and the text of every attribute.
int rawXmlLoad()
{
    QXmlStreamReader reader(sampleXml());
    int attributes = 0;
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement)
            continue;
        for (const QXmlStreamAttribute &attribute : reader.attributes()) {
            benchmark::DoNotOptimize(attribute.value().size());
            ++attributes;
        }
    }
    return attributes;
}

// ---- the pack's own forms ---------------------------------------------------

QByteArray packStreamSave() { return OvDataPack::toByteArray(sampleProject()); }

OvDataPack packStreamLoad()
{
    OvDataPack pack;
    OvDataPack::tryFromByteArray(sampleBytes(), pack);
    return pack;
}

QByteArray packXmlSave() { return writeXmlBytes(sampleProject()); }

OvDataPack packXmlLoad()
{
    QXmlStreamReader reader(sampleXml());
    reader.readNextStartElement();
    OvDataPack pack;
    OvDataPack::readXml(pack, reader);
    return pack;
}

// ---- timing -----------------------------------------------------------------

double secondsPerRun(const std::function<void()> &work)
{
    work(); // warm up
    int runs = 0;
    const double start = OvThreadCpuTime::seconds();
    do {
        work();
        ++runs;
    } while (OvThreadCpuTime::seconds() - start < 0.5);
    return (OvThreadCpuTime::seconds() - start) / runs;
}

// Baselines are measured once per process and reused by the pack's runs.
double baselineSeconds(const char *name, const std::function<void()> &work)
{
    static std::map<std::string, double> measured;
    auto it = measured.find(name);
    if (it == measured.end())
        it = measured.emplace(name, secondsPerRun(work)).first;
    return it->second;
}

template <typename Work>
void runMeasured(benchmark::State &state, Work &&work, qint64 bytes, const char *baselineName,
                 const std::function<void()> &baseline)
{
    const double rawSeconds = baseline ? baselineSeconds(baselineName, baseline) : 0;
    const double start = OvThreadCpuTime::seconds();
    for (auto _ : state)
        benchmark::DoNotOptimize(work());
    const double seconds = (OvThreadCpuTime::seconds() - start) / double(state.iterations());
    state.SetBytesProcessed(qint64(state.iterations()) * bytes);
    state.SetItemsProcessed(qint64(state.iterations()) * SampleNodes);
    if (rawSeconds > 0)
        state.counters["vs_raw"] = seconds / rawSeconds;
}

void checkSamples()
{
    // The baselines must handle exactly the bytes the pack handles.
    if (rawStreamSave() != sampleBytes() || rawXmlSave() != sampleXml()) {
        fprintf(stderr, "baseline bytes differ from the pack's bytes\n");
        std::abort();
    }
    if (OvSample::countPacks(packStreamLoad()) != SampleNodes || OvSample::countPacks(packXmlLoad()) != SampleNodes) {
        fprintf(stderr, "the sample did not load back whole\n");
        std::abort();
    }
}

void BM_StreamSave_Raw(benchmark::State &state) { runMeasured(state, rawStreamSave, sampleBytes().size(), "", {}); }
void BM_StreamSave_Pack(benchmark::State &state)
{
    runMeasured(state, packStreamSave, sampleBytes().size(), "stream save", [] { rawStreamSave(); });
}
void BM_StreamLoad_Raw(benchmark::State &state) { runMeasured(state, rawStreamLoad, sampleBytes().size(), "", {}); }
void BM_StreamLoad_Pack(benchmark::State &state)
{
    runMeasured(state, packStreamLoad, sampleBytes().size(), "stream load", [] { rawStreamLoad(); });
}
void BM_XmlSave_Raw(benchmark::State &state) { runMeasured(state, rawXmlSave, sampleXml().size(), "", {}); }
void BM_XmlSave_Pack(benchmark::State &state)
{
    runMeasured(state, packXmlSave, sampleXml().size(), "xml save", [] { rawXmlSave(); });
}
void BM_XmlLoad_Raw(benchmark::State &state) { runMeasured(state, rawXmlLoad, sampleXml().size(), "", {}); }
void BM_XmlLoad_Pack(benchmark::State &state)
{
    runMeasured(state, packXmlLoad, sampleXml().size(), "xml load", [] { rawXmlLoad(); });
}
void BM_Clone_Pack(benchmark::State &state)
{
    runMeasured(state, [] { return sampleProject().clone(); }, 0, "", {});
}

BENCHMARK(BM_StreamSave_Raw)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StreamSave_Pack)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StreamLoad_Raw)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StreamLoad_Pack)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_XmlSave_Raw)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_XmlSave_Pack)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_XmlLoad_Raw)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_XmlLoad_Pack)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Clone_Pack)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    checkSamples();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
