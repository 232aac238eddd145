#pragma once
// A picture in memory: render targets, back buffers, texture levels and
// off-screen surfaces of the software device. Rows are 64-byte aligned.
// Planar off-screen formats keep their chroma planes after the luma rows:
// YV12 has V then U (pitch half the luma pitch), NV12 one U V plane.
#include "d3d9/D3D9Object.h"
#include "d3d9/D3D9PlanarPicture.h"
#include "d3d9/D3D9Types.h"
#include "memory/OvZeroedMemory.h"

#include <atomic>
#include <cstddef>
#include <memory>
#include <mutex>
#include <vector>

class IDirect3DTexture9;

class IDirect3DSurface9 : public D3D9Object<D3D9Unknown> {
public:
    // Null when the size or format cannot be held.
    static IDirect3DSurface9* create(uint32_t width, uint32_t height, D3DFORMAT format,
                                     D3DPOOL pool, uint32_t usage);

    HRESULT GetDesc(D3DSURFACE_DESC* desc) const;
    // rect null locks the whole surface; for DXT the rectangle is in pixels
    // and must start on a block edge.
    HRESULT LockRect(D3DLOCKED_RECT* locked, const D3D9Rect* rect, uint32_t flags);
    HRESULT UnlockRect();

    uint32_t width() const { return m_desc.Width; }
    uint32_t height() const { return m_desc.Height; }
    D3DFORMAT format() const { return m_desc.Format; }
    D3DPOOL pool() const { return m_desc.Pool; }
    uint32_t usage() const { return m_desc.Usage; }
    int32_t pitch() const { return m_pitch; }
    // The pixels. Composition that waits to write this surface, or (for
    // writing) to read it, is done first (D3D9Compositor), and a picture the
    // surface holds is converted into them (and, for writing, let go).
    uint8_t* bits()
    {
        settle(true);
        dropPicture();
        return m_memory.data();
    }
    const uint8_t* bits() const
    {
        settle(false);
        convertPicture();
        return m_memory.data();
    }
    // The pixels as they are, for the composition itself, which writes them.
    uint8_t* rawBits() const
    {
        dropPicture();
        return m_memory.data();
    }

    // A 32-bit surface can hold a planar video picture of its size in place
    // of its pixels (false for other surfaces or sizes): draws read the
    // picture where they can (D3D9Sampler), and the first other read of the
    // pixels converts it. Composition waiting to read the surface is done
    // first, and the version changes.
    bool holdPicture(std::shared_ptr<const D3D9PlanarPicture> picture);
    // The picture held, or null. It stays valid until the surface is next
    // written or given another picture, both of which first finish the
    // composition that reads it: readers within a draw may use it freely.
    const D3D9PlanarPicture* heldPicture() const { return m_heldPicture.load(std::memory_order_acquire); }
    // The picture held, shared (null when none), after the composition
    // waiting to write this surface: another surface may hold it too.
    std::shared_ptr<const D3D9PlanarPicture> sharedPicture() const;
    // The memory of the pixels without converting a picture held, for
    // readers that read the picture where they can and convert it
    // (convertPicture()) before they read pixels.
    const uint8_t* pixelMemory() const
    {
        settle(false);
        return m_memory.data();
    }
    void convertPicture() const
    {
        if (m_unconverted.load(std::memory_order_acquire))
            convertHeldPicture();
    }
    size_t byteSize() const { return m_size; }
    // Rows of the main plane (block rows for DXT).
    uint32_t rowCount() const;
    // Chroma planes of YV12 / NV12 (null for other formats).
    uint8_t* planeBits(int plane);
    int32_t planePitch(int plane) const;
    // Changes with every unlock and every write that touches the surface,
    // so derived copies know when to refresh. Versions are unique across
    // surfaces: one names one content of one surface.
    uint64_t version() const { return m_version; }
    void touch() { m_version = nextVersion(); }
    static uint64_t nextVersion()
    {
        static std::atomic<uint64_t> counter{0};
        return counter.fetch_add(1, std::memory_order_relaxed) + 1;
    }

    // DXT surfaces decoded to BGRA texels (width x height, pitch 4 x width);
    // decoded again after every change. Other formats: null.
    const uint32_t* decodedBgra();

    // The texture level this surface belongs to (not referenced), or null.
    IDirect3DTexture9* container() const { return m_container; }
    void setContainer(IDirect3DTexture9* texture) { m_container = texture; }

    static bool isBlockFormat(D3DFORMAT f) { return f == D3DFMT_DXT1 || f == D3DFMT_DXT5; }
    static int bytesPerTexel(D3DFORMAT f);

protected:
    ~IDirect3DSurface9() override;

private:
    friend class D3D9Compositor;
    IDirect3DSurface9() = default;

    void settle(bool forWriting) const
    {
        if (m_pendingWrites.load(std::memory_order_relaxed) > 0
            || (forWriting && m_pendingReads.load(std::memory_order_relaxed) > 0))
            composeWaiting(forWriting);
    }
    void composeWaiting(bool forWriting) const;
    void convertHeldPicture() const;
    // Converts a picture held, then lets it go: the pixels are about to change.
    void dropPicture() const
    {
        if (m_heldPicture.load(std::memory_order_acquire))
            dropHeldPicture();
    }
    void dropHeldPicture() const;

    D3DSURFACE_DESC m_desc;
    int32_t m_pitch = 0;
    size_t m_size = 0;
    OvZeroedMemory m_memory;
    uint64_t m_version = nextVersion();
    // Waiting composition batches that write / read this surface.
    std::atomic<int> m_pendingWrites{0};
    std::atomic<int> m_pendingReads{0};
    bool m_locked = false;
    IDirect3DTexture9* m_container = nullptr;

    mutable std::mutex m_pictureMutex;
    mutable std::shared_ptr<const D3D9PlanarPicture> m_picture;
    mutable std::atomic<const D3D9PlanarPicture*> m_heldPicture{nullptr};
    mutable std::atomic<bool> m_unconverted{false};  // the pixels are not the picture's yet

    std::mutex m_decodeMutex;
    std::vector<uint32_t> m_decoded;
    uint64_t m_decodedVersion = ~0ull;
};
