#include "memory/OvStreamCopy.h"

#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace OvStreamCopy {

void copy(void* to, const void* from, size_t bytes)
{
    auto* out = static_cast<unsigned char*>(to);
    const auto* in = static_cast<const unsigned char*>(from);
#if defined(__SSE2__)
    if (bytes >= kStreamFrom) {
        // Streaming stores need 16-byte aligned addresses: the bytes before
        // the first such address in the destination go the ordinary way.
        const size_t head = (16 - reinterpret_cast<uintptr_t>(out) % 16) % 16;
        std::memcpy(out, in, head);
        size_t done = head;
        for (; done + 64 <= bytes; done += 64) {
            const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + done));
            const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + done + 16));
            const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + done + 32));
            const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + done + 48));
            _mm_stream_si128(reinterpret_cast<__m128i*>(out + done), a);
            _mm_stream_si128(reinterpret_cast<__m128i*>(out + done + 16), b);
            _mm_stream_si128(reinterpret_cast<__m128i*>(out + done + 32), c);
            _mm_stream_si128(reinterpret_cast<__m128i*>(out + done + 48), d);
        }
        // Streamed stores are weakly ordered: the fence puts them before
        // whatever this thread writes next (the frame's header, its lock).
        _mm_sfence();
        std::memcpy(out + done, in + done, bytes - done);
        return;
    }
#endif
    std::memcpy(out, in, bytes);
}

} // namespace OvStreamCopy
