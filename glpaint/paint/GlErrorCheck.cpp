#include "paint/GlErrorCheck.h"

#include "paint/GlPaintLog.h"

#include <QString>

#include <cstdio>

namespace {
// A driver answers every call with GL_INVALID_OPERATION when no context of
// ours is current on the calling thread; after this many in one drain the
// cause is named once and the drain stops.
constexpr int kWrongThreadErrors = 100;
// Lines logged per call site before only every thousandth is.
constexpr uint32_t kFullReports = 3;
// A lost context may answer with an error forever: reading stops here.
constexpr int kMostErrorsRead = 1000;

std::atomic<uint64_t> g_errorCount{0};
std::atomic<uint32_t> g_drainReports{0};

// The C library's printf (not Qt's), for the exact "%#04X" form.
template <class... Args>
QString errorText(const char* format, Args... args)
{
    char text[512];
    std::snprintf(text, sizeof text, format, args...);
    return QString::fromLocal8Bit(text);
}

bool worthLogging(uint32_t count)
{
    return count <= kFullReports || count % 1000 == 0;
}
} // namespace

namespace GlErrors {

void drain()
{
    int invalidOperations = 0;
    int read = 0;
    for (GLenum error = glGetError(); error != GL_NO_ERROR && read++ < kMostErrorsRead; error = glGetError()) {
        g_errorCount.fetch_add(1);
        if (worthLogging(g_drainReports.fetch_add(1) + 1))
            qCWarning(lcGlPaint).noquote() << errorText("[GLError:%#04X]", error);
        if (error == GL_INVALID_OPERATION && ++invalidOperations > kWrongThreadErrors) {
            qCWarning(lcGlPaint).noquote() << QStringLiteral("非渲染线程调用");
            break;
        }
    }
}

bool check(CallSite& site)
{
    int read = 0;
    for (GLenum error = glGetError(); error != GL_NO_ERROR && read++ < kMostErrorsRead; error = glGetError()) {
        g_errorCount.fetch_add(1);
        const uint32_t count = site.errors.fetch_add(1) + 1;
        if (worthLogging(count))
            qCWarning(lcGlPaint).noquote()
                << errorText("[GLError:%#04X]%s(%d) %s", error, site.file, site.line, site.call)
                << (count > kFullReports ? QStringLiteral("(%1 times)").arg(count) : QString());
    }
    return true;
}

uint64_t errorCount()
{
    return g_errorCount.load();
}

} // namespace GlErrors
