#pragma once
// Office documents for the office runner's tests and bench, made by the
// installed LibreOffice from a flat text document we write: a .docx of a
// given number of pages, each with a heading and a coloured block. Made
// with a throw-away profile, so no office of the user's is touched.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMap>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QTemporaryDir>
#include <QUrl>

namespace OvTest {

inline bool officeInstalled() { return !QStandardPaths::findExecutable(QStringLiteral("soffice")).isEmpty(); }

// Page size in centimetres: 21.59 x 27.94 is Letter (612 x 792 pt), 21 x 29.7 is A4.
inline QString flatTextDocument(int pages, double widthCm, double heightCm)
{
    QString body;
    for (int page = 1; page <= pages; ++page) {
        body += QStringLiteral("<text:h text:style-name=\"%1\" text:outline-level=\"1\">Page %2</text:h>"
                               "<text:p text:style-name=\"Block\">Content of page %2</text:p>")
                    .arg(page == 1 ? QStringLiteral("First") : QStringLiteral("Break"))
                    .arg(page);
    }
    return QStringLiteral(
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
               "<office:document xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
               "xmlns:style=\"urn:oasis:names:tc:opendocument:xmlns:style:1.0\" "
               "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\" "
               "xmlns:fo=\"urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0\" "
               "office:version=\"1.2\" office:mimetype=\"application/vnd.oasis.opendocument.text\">"
               "<office:automatic-styles>"
               "<style:page-layout style:name=\"Layout\"><style:page-layout-properties fo:page-width=\"%1cm\" "
               "fo:page-height=\"%2cm\" fo:margin=\"2cm\"/></style:page-layout>"
               "<style:style style:name=\"First\" style:family=\"paragraph\" style:master-page-name=\"Standard\">"
               "<style:text-properties fo:font-size=\"40pt\"/></style:style>"
               "<style:style style:name=\"Break\" style:family=\"paragraph\"><style:paragraph-properties "
               "fo:break-before=\"page\"/><style:text-properties fo:font-size=\"40pt\"/></style:style>"
               "<style:style style:name=\"Block\" style:family=\"paragraph\"><style:paragraph-properties "
               "fo:background-color=\"#2050c0\" fo:padding=\"2cm\"/><style:text-properties fo:color=\"#ffffff\" "
               "fo:font-size=\"28pt\"/></style:style>"
               "</office:automatic-styles>"
               "<office:master-styles><style:master-page style:name=\"Standard\" "
               "style:page-layout-name=\"Layout\"/></office:master-styles>"
               "<office:body><office:text>%3</office:text></office:body></office:document>")
        .arg(widthCm)
        .arg(heightCm)
        .arg(body);
}


// How a slide's block shows: at once, on the first click (an entrance
// effect), or at once and turning without end (a spin repeated for ever).
enum class SlideBlock { Still, AppearsOnClick, Spins };

// The timing tree of a slide whose block (id "block<slide>") has an effect.
inline QString blockEffect(int slide, SlideBlock block)
{
    if (block == SlideBlock::Still)
        return {};
    const QString target = QStringLiteral("block%1").arg(slide);
    const QString effect =
        block == SlideBlock::AppearsOnClick
            ? QStringLiteral("<anim:par smil:begin=\"indefinite\"><anim:par smil:begin=\"0s\"><anim:par smil:begin=\"0s\" "
                             "smil:fill=\"hold\" presentation:node-type=\"on-click\" presentation:preset-class=\"entrance\" "
                             "presentation:preset-id=\"ooo-entrance-appear\"><anim:set smil:begin=\"0s\" smil:dur=\"0.001s\" "
                             "smil:fill=\"hold\" smil:targetElement=\"%1\" smil:attributeName=\"visibility\" "
                             "smil:to=\"visible\"/></anim:par></anim:par></anim:par>")
            : QStringLiteral("<anim:par smil:begin=\"0s\"><anim:par smil:begin=\"0s\"><anim:par smil:begin=\"0s\" "
                             "smil:fill=\"hold\" smil:repeatCount=\"indefinite\" presentation:node-type=\"with-previous\" "
                             "presentation:preset-class=\"emphasis\" presentation:preset-id=\"ooo-emphasis-spin\">"
                             "<anim:animateTransform smil:dur=\"2s\" smil:fill=\"hold\" smil:targetElement=\"%1\" "
                             "svg:type=\"rotate\" smil:by=\"360\"/></anim:par></anim:par></anim:par>");
    return QStringLiteral("<anim:par presentation:node-type=\"timing-root\"><anim:seq "
                          "presentation:node-type=\"main-sequence\">%1</anim:seq></anim:par>")
        .arg(effect.arg(target));
}

// A flat presentation of that many slides (28 x 15.75 cm, 16:9), each with
// its number in large letters on a red block covering 60 % of the slide;
// `blocks` says how the block of a slide shows (at once when not named).
inline QString flatPresentation(int slides, const QMap<int, SlideBlock> &blocks = {})
{
    QString pages;
    for (int slide = 1; slide <= slides; ++slide)
        pages += QStringLiteral("<draw:page draw:name=\"Slide%1\" draw:master-page-name=\"Default\">"
                                "<draw:rect draw:style-name=\"Block\" xml:id=\"block%1\" draw:id=\"block%1\" "
                                "svg:x=\"2cm\" svg:y=\"2cm\" svg:width=\"24cm\" "
                                "svg:height=\"11cm\"><text:p>Slide %1</text:p></draw:rect>%2</draw:page>")
                     .arg(slide)
                     .arg(blockEffect(slide, blocks.value(slide, SlideBlock::Still)));
    return QStringLiteral(
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
               "<office:document xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
               "xmlns:style=\"urn:oasis:names:tc:opendocument:xmlns:style:1.0\" "
               "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\" "
               "xmlns:draw=\"urn:oasis:names:tc:opendocument:xmlns:drawing:1.0\" "
               "xmlns:svg=\"urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0\" "
               "xmlns:fo=\"urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0\" "
               "xmlns:anim=\"urn:oasis:names:tc:opendocument:xmlns:animation:1.0\" "
               "xmlns:smil=\"urn:oasis:names:tc:opendocument:xmlns:smil-compatible:1.0\" "
               "xmlns:presentation=\"urn:oasis:names:tc:opendocument:xmlns:presentation:1.0\" "
               "office:version=\"1.2\" office:mimetype=\"application/vnd.oasis.opendocument.presentation\">"
               "<office:automatic-styles>"
               "<style:page-layout style:name=\"Layout\"><style:page-layout-properties fo:page-width=\"28cm\" "
               "fo:page-height=\"15.75cm\" fo:margin=\"0cm\"/></style:page-layout>"
               "<style:style style:name=\"Block\" style:family=\"graphic\"><style:graphic-properties "
               "draw:fill=\"solid\" draw:fill-color=\"#c03020\"/><style:text-properties fo:font-size=\"60pt\" "
               "fo:color=\"#ffffff\"/></style:style>"
               "</office:automatic-styles>"
               "<office:master-styles><style:master-page style:name=\"Default\" "
               "style:page-layout-name=\"Layout\"/></office:master-styles>"
               "<office:body><office:presentation>%1</office:presentation></office:body></office:document>")
        .arg(pages);
}

// Writes the flat text to a file and has LibreOffice convert it to `format`
// beside it; the result's path, or empty.
inline QString convertFlat(const QString &folder, const QString &name, const QString &flatSuffix, const QString &flat,
                           const QString &format)
{
    const QString source = QDir(folder).filePath(name + flatSuffix);
    QFile file(source);
    if (!file.open(QIODevice::WriteOnly))
        return {};
    file.write(flat.toUtf8());
    file.close();
    QTemporaryDir profile;
    QProcess office;
    office.start(QStringLiteral("soffice"),
                 {QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(profile.path()).toString(),
                  QStringLiteral("--headless"), QStringLiteral("--convert-to"), format,
                  QStringLiteral("--outdir"), folder, source});
    if (!office.waitForFinished(120000))
        office.kill();
    QFile::remove(source);
    const QString made = QDir(folder).filePath(name + QLatin1Char('.') + format);
    return QFileInfo::exists(made) ? made : QString();
}

// Writes <folder>/<name>.docx of that many pages; empty when LibreOffice
// could not make it.
inline QString makeTextDocument(const QString &folder, const QString &name, int pages, double widthCm = 21.59,
                                double heightCm = 27.94)
{
    return convertFlat(folder, name, QStringLiteral(".fodt"), flatTextDocument(pages, widthCm, heightCm),
                       QStringLiteral("docx"));
}

// Writes <folder>/<name>.pptx of that many slides; empty when LibreOffice
// could not make it.
inline QString makePresentation(const QString &folder, const QString &name, int slides,
                                const QMap<int, SlideBlock> &blocks = {})
{
    return convertFlat(folder, name, QStringLiteral(".fodp"), flatPresentation(slides, blocks), QStringLiteral("pptx"));
}

// A flat spreadsheet of three columns (2.54 cm, 5.08 cm, 2.54 cm: 96, 192
// and 96 pixels) and four rows of 0.635 cm (24 pixels) with text in the
// corner cells.
inline QString flatSpreadsheet()
{
    QString rows;
    for (int row = 1; row <= 4; ++row)
        rows += QStringLiteral("<table:table-row table:style-name=\"Row\"><table:table-cell office:value-type=\"string\">"
                               "<text:p>R%1</text:p></table:table-cell><table:table-cell/>"
                               "<table:table-cell office:value-type=\"float\" office:value=\"%1\"><text:p>%1</text:p>"
                               "</table:table-cell></table:table-row>").arg(row);
    return QStringLiteral(
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
               "<office:document xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
               "xmlns:style=\"urn:oasis:names:tc:opendocument:xmlns:style:1.0\" "
               "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\" "
               "xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\" "
               "xmlns:fo=\"urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0\" "
               "office:version=\"1.2\" office:mimetype=\"application/vnd.oasis.opendocument.spreadsheet\">"
               "<office:automatic-styles>"
               "<style:style style:name=\"Narrow\" style:family=\"table-column\"><style:table-column-properties "
               "style:column-width=\"2.54cm\"/></style:style>"
               "<style:style style:name=\"Wide\" style:family=\"table-column\"><style:table-column-properties "
               "style:column-width=\"5.08cm\"/></style:style>"
               "<style:style style:name=\"Row\" style:family=\"table-row\"><style:table-row-properties "
               "style:row-height=\"0.635cm\" style:use-optimal-row-height=\"false\"/></style:style>"
               "</office:automatic-styles>"
               "<office:body><office:spreadsheet><table:table table:name=\"Sheet1\">"
               "<table:table-column table:style-name=\"Narrow\"/><table:table-column table:style-name=\"Wide\"/>"
               "<table:table-column table:style-name=\"Narrow\"/>%1</table:table></office:spreadsheet></office:body>"
               "</office:document>")
        .arg(rows);
}

// Writes <folder>/<name>.xlsx of that sheet; empty when LibreOffice could
// not make it.
inline QString makeSpreadsheet(const QString &folder, const QString &name)
{
    return convertFlat(folder, name, QStringLiteral(".fods"), flatSpreadsheet(), QStringLiteral("xlsx"));
}

// Sampled pixels darker than light grey: a drawn page has content.
inline int inkedPixels(const QImage &image)
{
    int count = 0;
    for (int y = 0; y < image.height(); y += 4)
        for (int x = 0; x < image.width(); x += 4)
            count += qGray(image.pixel(x, y)) < 200 ? 1 : 0;
    return count;
}

} // namespace OvTest
