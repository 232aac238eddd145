#pragma once
// The pages of a PDF as the LibreOffice back end hands them on: their size
// in points and each page drawn at a given resolution over a paper colour.
#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QSize>
#include <QString>

#include <memory>

namespace Poppler {
class Document;
}
class QTemporaryDir;

class OvPdfPages
{
public:
    static constexpr double screenDpi = 96.0;

    static std::shared_ptr<OvPdfPages> open(const QString &path);
    // The document made into a PDF by the runner's private office, in a
    // folder of the slot that goes with the pages; null with the reason.
    static std::shared_ptr<OvPdfPages> convert(const QString &document, QString *reason);
    ~OvPdfPages();

    int count() const;
    // Whole points, as automation page objects give them.
    QSize pointSize(int index) const;
    QImage pageImage(int index, double dpi, const QColor &paper) const;
    // The page as OvPageDrawing bytes.
    QByteArray pageDrawing(int index, double dpi, const QColor &paper) const;

private:
    explicit OvPdfPages(std::unique_ptr<Poppler::Document> document);
    std::unique_ptr<Poppler::Document> document;
    std::unique_ptr<QTemporaryDir> folder;
};
