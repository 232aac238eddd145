// Fuzz target: what a runner writes on its link, read by the main program's
// end of it. The first byte picks the office runner's link or the web page
// runner's; the next gives the length of the reads the bytes arrive in. The
// envelopes are split and each record taken as its type says: the job's
// report, the closing notice, and the kind's own reports (pages and play of a
// show; a loaded page with its snapshot and the settings). A report that
// does not read is no success, and a snapshot handed on is bounded.
#include "OvFuzzQt.h"

#include "media/BrowserParams.h"
#include "media/OvBrowserTransfer.h"
#include "media/OvCrossProcessTransfer.h"
#include "media/OvOfficeTransfer.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QImage>
#include <QPointer>

#include <cstddef>
#include <cstdint>

namespace {

// Small, so that the fuzzer meets the overflow of a long envelope too.
constexpr qsizetype receiveCapacity = 16 * 1024;

OvCrossProcessTransfer *makeLink(bool office)
{
    if (!office) {
        auto *browser = new OvBrowserTransfer(QStringLiteral("/nonexistent/orvane-fuzz"));
        QObject::connect(browser, &OvBrowserTransfer::loadFinished, [](const QString &, const QImage &image,
                                                                       const QString &) {
            OvFuzz::require(qint64(image.sizeInBytes()) <= OvBrowserTransfer::maxSnapshotBytes);
        });
        return browser;
    }
    return new OvOfficeTransfer(OvOfficeTransfer::PresentationShow, QStringLiteral("/nonexistent/show.pptx"),
                                QStringLiteral("/nonexistent/out"), QStringLiteral("fuzz"),
                                QStringLiteral("/nonexistent/orvane-fuzz"));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    OvFuzz::startQt<QGuiApplication>();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 2)
        return 0;
    const bool office = (data[0] & 1) == 0;
    const int chunk = 1 + data[1];
    const QByteArray bytes(reinterpret_cast<const char *>(data + 2), int(size - 2));

    QPointer<OvCrossProcessTransfer> link(makeLink(office));
    link->setReceiveCapacity(receiveCapacity);
    for (int at = 0; at < bytes.size() && link && !link->isEnding(); at += chunk)
        link->receive(bytes.mid(at, chunk));
    if (link)
        OvFuzz::require(link->result() == 0 || link->result() == 1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    delete link.data();
    return 0;
}
