#include "officeauto/OvPdfPages.h"

#include <poppler-qt5.h>

#include "officeauto/OvPageDrawing.h"
#include "officeauto/OvPrivateOffice.h"

#include <QDir>
#include <QTemporaryDir>

std::shared_ptr<OvPdfPages> OvPdfPages::open(const QString &path)
{
    std::unique_ptr<Poppler::Document> document(Poppler::Document::load(path));
    if (!document || document->isLocked())
        return nullptr;
    document->setRenderHint(Poppler::Document::Antialiasing);
    document->setRenderHint(Poppler::Document::TextAntialiasing);
    return std::shared_ptr<OvPdfPages>(new OvPdfPages(std::move(document)));
}

std::shared_ptr<OvPdfPages> OvPdfPages::convert(const QString &document, QString *reason)
{
    QDir().mkpath(OvPrivateOffice::slotFolder());
    auto folder = std::make_unique<QTemporaryDir>(OvPrivateOffice::slotFolder() + QStringLiteral("/pdf-XXXXXX"));
    if (!folder->isValid()) {
        if (reason)
            *reason = QStringLiteral("cannot make a folder in ") + OvPrivateOffice::slotFolder();
        return nullptr;
    }
    const QString pdfPath = OvPrivateOffice::convert(document, QStringLiteral("pdf"), folder->path(), reason);
    std::shared_ptr<OvPdfPages> pages = pdfPath.isEmpty() ? nullptr : open(pdfPath);
    if (pages)
        pages->folder = std::move(folder);
    else if (reason && reason->isEmpty())
        *reason = QStringLiteral("poppler cannot read ") + pdfPath;
    return pages;
}

OvPdfPages::OvPdfPages(std::unique_ptr<Poppler::Document> document) : document(std::move(document)) {}

OvPdfPages::~OvPdfPages() = default;

int OvPdfPages::count() const { return document->numPages(); }

QSize OvPdfPages::pointSize(int index) const
{
    std::unique_ptr<Poppler::Page> page(document->page(index));
    if (!page)
        return {};
    const QSizeF size = page->pageSizeF();
    return QSize(qRound(size.width()), qRound(size.height()));
}

QImage OvPdfPages::pageImage(int index, double dpi, const QColor &paper) const
{
    std::unique_ptr<Poppler::Page> page(document->page(index));
    if (!page)
        return {};
    // Poppler leaves the paper out only when told to ignore its colour.
    document->setRenderHint(Poppler::Document::IgnorePaperColor, paper.alpha() == 0);
    document->setPaperColor(paper);
    return page->renderToImage(dpi, dpi);
}

QByteArray OvPdfPages::pageDrawing(int index, double dpi, const QColor &paper) const
{
    return OvPageDrawing::toBytes(pageImage(index, dpi, paper));
}
