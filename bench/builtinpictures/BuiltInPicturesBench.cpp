// CPU time of the built-in pictures' work, each figure the median of the
// rounds (default 7), ours beside an anchor in the same run:
// - handing the pictures to the renderer, once per process: ours as the
//   drawings it runs on first use, the anchor as PNG files written by
//   OvPngWriter (the drawing itself is left out);
// - one player start making the 38 textures on the software device: ours
//   from the pixels kept at the first start, the anchor from PNG files
//   decoded anew, as each start did before; and the first start, which
//   draws the pictures;
// - the peak resident memory of a process that makes two starts' textures
//   (each start holds its 38 at once), each way in a child process of its
//   own: ours drawn on first use and kept colour-keyed, the anchor the
//   pictures registered as pixels and kept beside their keyed copies (the
//   former way), with PNG files and no pictures at all beside them;
// - PNG writing and reading alone: OvPngWriter beside Qt's PNG writer at its
//   defaults, each set read back with Qt's PNG reader.
#include "common/BenchStats.h"
#include "common/ChildPeak.h"

#include "clock/OvThreadCpuTime.h"
#include "engine/OvBuiltInPictures.h"
#include "engine/OvPngWriter.h"

#include "d3d9/D3DX.h"
#include "d3d9/IDirect3D9.h"
#include "d3d9/IDirect3DDevice9.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QImage>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace {

QByteArray qtPng(const QImage &picture)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return bytes;
}

// The median CPU time (ms) of `work` over the rounds.
double medianMs(int rounds, const std::function<void()> &work)
{
    std::vector<double> times;
    for (int i = 0; i < rounds; ++i) {
        const double start = OvThreadCpuTime::seconds();
        work();
        times.push_back((OvThreadCpuTime::seconds() - start) * 1000);
    }
    return BenchStats::median(times);
}

// One start's textures of every built-in picture registered under module.
void makeTextures(IDirect3DDevice9* device, void* module)
{
    for (const OvBuiltInPictures::Entry& e : OvBuiltInPictures::Table()) {
        IDirect3DTexture9* texture = nullptr;
        if (D3DXCreateTextureFromResourceEx(device, module, e.resource, uint32_t(e.width), uint32_t(e.height),
                                            D3DX_DEFAULT, 0, D3DFMT_UNKNOWN, D3DPOOL_DEFAULT, D3DX_DEFAULT,
                                            D3DX_DEFAULT, 0xFF000000u, nullptr, &texture)
            == S_OK)
            texture->Release();
    }
}

void startRows(int rounds, const std::vector<QImage>& pictures)
{
    IDirect3D9* d3d = Direct3DCreate9(D3D_SDK_VERSION);
    D3DPRESENT_PARAMETERS pp;
    IDirect3DDevice9* device = nullptr;
    if (!d3d || d3d->CreateDevice(0, D3DDEVTYPE_HAL, 0, 0, &pp, &device) != S_OK) {
        std::printf("no software device: start rows left out\n");
        return;
    }
    static int asDrawings, asFiles;
    const auto& table = OvBuiltInPictures::Table();
    const double ourHand = medianMs(rounds, [&] {
        for (const OvBuiltInPictures::Entry& e : table) {
            const int32_t resource = e.resource;
            D3DXRegisterPictureDrawing(&asDrawings, resource, [resource] { return OvBuiltInPictures::Draw(resource); });
        }
    });
    std::vector<QByteArray> files(table.size());
    const double anchorHand = medianMs(rounds, [&] {
        for (size_t i = 0; i < table.size(); ++i) {
            files[i] = OvPngWriter::encode(pictures[i]);
            D3DXRegisterPictureResource(&asFiles, table[i].resource, files[i]);
        }
    });
    const double ourFirst = medianMs(1, [&] { makeTextures(device, &asDrawings); });
    const double ourStart = medianMs(rounds, [&] { makeTextures(device, &asDrawings); });
    const double anchorStart = medianMs(rounds, [&] {
        // Each file decoded again and keyed, as every start did before.
        for (size_t i = 0; i < table.size(); ++i) {
            IDirect3DTexture9* texture = nullptr;
            if (D3DXCreateTextureFromFileInMemoryEx(device, files[i].constData(), uint32_t(files[i].size()),
                                                    uint32_t(table[i].width), uint32_t(table[i].height), 0xFF000000u,
                                                    &texture)
                == S_OK)
                texture->Release();
        }
    });
    std::printf("hand to renderer (per process): ours drawings %.1f ms, anchor PNG files %.1f ms, ratio %.2f\n",
                ourHand, anchorHand, ourHand / anchorHand);
    std::printf("textures of one start: ours %.1f ms, anchor decoding the PNG files %.1f ms, ratio %.2f\n", ourStart,
                anchorStart, ourStart / anchorStart);
    std::printf("textures of the first start (ours draws the pictures): ours %.1f ms, anchor %.1f ms, ratio %.2f\n",
                ourFirst, anchorStart, ourFirst / anchorStart);
    device->Release();
    d3d->Release();
}

// The child's work: the pictures registered one way, then two starts, each
// holding its 38 textures at once. Exits 0 when every texture was made.
int memoryChild(const std::string& way)
{
    IDirect3D9* d3d = Direct3DCreate9(D3D_SDK_VERSION);
    D3DPRESENT_PARAMETERS pp;
    IDirect3DDevice9* device = nullptr;
    if (!d3d || d3d->CreateDevice(0, D3DDEVTYPE_HAL, 0, 0, &pp, &device) != S_OK)
        return 1;
    static int module;
    const auto& table = OvBuiltInPictures::Table();
    for (const OvBuiltInPictures::Entry& e : table) {
        const int32_t resource = e.resource;
        if (way == "drawn")
            D3DXRegisterPictureDrawing(&module, resource, [resource] { return OvBuiltInPictures::Draw(resource); });
        else if (way == "pixels")
            D3DXRegisterPicturePixels(&module, resource, OvBuiltInPictures::Draw(resource));
        else if (way == "png")
            D3DXRegisterPictureResource(&module, resource, OvBuiltInPictures::Png(resource));
    }
    int failed = 0;
    for (int start = 0; start < 2 && way != "none"; ++start) {
        std::vector<IDirect3DTexture9*> textures;
        for (const OvBuiltInPictures::Entry& e : table) {
            IDirect3DTexture9* texture = nullptr;
            if (D3DXCreateTextureFromResourceEx(device, &module, e.resource, uint32_t(e.width), uint32_t(e.height),
                                                D3DX_DEFAULT, 0, D3DFMT_UNKNOWN, D3DPOOL_DEFAULT, D3DX_DEFAULT,
                                                D3DX_DEFAULT, 0xFF000000u, nullptr, &texture)
                == S_OK)
                textures.push_back(texture);
            else
                ++failed;
        }
        for (IDirect3DTexture9* texture : textures)
            texture->Release();
    }
    device->Release();
    d3d->Release();
    // Long enough for the parent's look at the peak (every 2 ms).
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    return failed == 0 ? 0 : 1;
}

// The median peak resident MB of a child doing the work one way.
double childPeakMb(const std::string& self, const std::string& way, int rounds)
{
    std::vector<double> peaks;
    for (int i = 0; i < rounds; ++i) {
        const ChildPeak::Run run = ChildPeak::run({self, "--memory", way}, true);
        if (!run.ok)
            return -1;
        peaks.push_back(run.peakMb);
    }
    return BenchStats::median(peaks);
}

void memoryRows(const char* self)
{
    const int rounds = 3;
    const double ours = childPeakMb(self, "drawn", rounds);
    const double anchor = childPeakMb(self, "pixels", rounds);
    const double png = childPeakMb(self, "png", rounds);
    const double none = childPeakMb(self, "none", rounds);
    std::printf("peak RSS of two starts (median of %d processes): ours drawn on first use %.1f MB, anchor kept "
                "pixels and keyed copies %.1f MB, ratio %.2f; PNG files %.1f MB, no pictures %.1f MB\n",
                rounds, ours, anchor, ours / anchor, png, none);
    std::printf("  above no pictures: ours %.1f MB, anchor %.1f MB, PNG files %.1f MB\n", ours - none,
                anchor - none, png - none);
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    if (argc > 2 && std::strcmp(argv[1], "--memory") == 0)
        return memoryChild(argv[2]);
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
    std::vector<QImage> pictures;
    for (const OvBuiltInPictures::Entry &e : OvBuiltInPictures::Table())
        pictures.push_back(OvBuiltInPictures::Draw(e.resource));

    startRows(rounds, pictures);
    memoryRows("/proc/self/exe");

    std::vector<QByteArray> ours, anchor;
    const double ourWrite = medianMs(rounds, [&] {
        ours.clear();
        for (const QImage &picture : pictures)
            ours.push_back(OvPngWriter::encode(picture));
    });
    const double anchorWrite = medianMs(rounds, [&] {
        anchor.clear();
        for (const QImage &picture : pictures)
            anchor.push_back(qtPng(picture));
    });
    const auto readAll = [](const std::vector<QByteArray> &files) {
        for (const QByteArray &file : files)
            QImage::fromData(file, "PNG");
    };
    const double ourRead = medianMs(rounds, [&] { readAll(ours); });
    const double anchorRead = medianMs(rounds, [&] { readAll(anchor); });
    qint64 ourBytes = 0, anchorBytes = 0;
    for (size_t i = 0; i < pictures.size(); ++i) {
        ourBytes += ours[i].size();
        anchorBytes += anchor[i].size();
    }

    std::printf("%zu built-in pictures, median of %d rounds (CPU ms)\n", pictures.size(), rounds);
    std::printf("write: ours %.1f ms, anchor Qt's PNG writer %.1f ms, ratio %.2f\n", ourWrite, anchorWrite,
                ourWrite / anchorWrite);
    std::printf("read back: ours %.1f ms, anchor %.1f ms, ratio %.2f\n", ourRead, anchorRead, ourRead / anchorRead);
    std::printf("size: ours %lld KiB, anchor %lld KiB\n", ourBytes / 1024, anchorBytes / 1024);
    return 0;
}
