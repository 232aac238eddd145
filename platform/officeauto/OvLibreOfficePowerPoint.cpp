#include "officeauto/OvLibreOfficePowerPoint.h"

#include "officeauto/OvPdfPages.h"
#include "officeauto/OvPrivateOffice.h"

#include <QDir>
#include <QImage>

// Named: the unity batches join both object models.
namespace PowerPointModel {

class SlidesObject : public OvAutomationObject
{
public:
    explicit SlidesObject(std::shared_ptr<OvPdfPages> pdf) : pdf(std::move(pdf)) {}
    Pointer querySubObject(const QByteArray &, const QVariantList &) override { return nullptr; }
    QVariant dynamicCall(const QByteArray &, const QVariantList &) override { return {}; }
    QVariant property(const QByteArray &name) override { return name == "Count" ? QVariant(pdf->count()) : QVariant(); }

private:
    std::shared_ptr<OvPdfPages> pdf;
};

class PresentationObject : public OvAutomationObject
{
public:
    explicit PresentationObject(std::shared_ptr<OvPdfPages> pdf) : pdf(std::move(pdf)) {}
    Pointer querySubObject(const QByteArray &name, const QVariantList &) override
    {
        return name == "Slides" ? std::make_shared<SlidesObject>(pdf) : nullptr;
    }
    // SaveAs answers how many slide pictures it wrote.
    QVariant dynamicCall(const QByteArray &name, const QVariantList &arguments) override
    {
        if (name != "SaveAs(QString, int, int)" || arguments.size() < 2 ||
            arguments.at(1).toInt() != OvLibreOfficePowerPoint::jpegFormat)
            return {};
        const QDir folder(QDir::fromNativeSeparators(arguments.first().toString()));
        int written = 0;
        for (int index = 0; index < pdf->count(); ++index) {
            const QImage slide = pdf->pageImage(index, OvPdfPages::screenDpi, Qt::white);
            if (!slide.isNull() &&
                slide.save(folder.filePath(QStringLiteral("Slide%1.JPG").arg(index + 1)), "JPEG", 90))
                ++written;
        }
        return written;
    }
    QVariant property(const QByteArray &) override { return {}; }

private:
    std::shared_ptr<OvPdfPages> pdf;
};

class PresentationsObject : public OvAutomationObject
{
public:
    Pointer querySubObject(const QByteArray &name, const QVariantList &arguments) override
    {
        // Both spellings of the signature the converters use.
        if (QByteArray(name).replace(' ', "") != "Open(QString,int,int,int)" || arguments.isEmpty())
            return nullptr;
        auto pdf = OvPdfPages::convert(arguments.first().toString(), &lastReason);
        return pdf ? std::make_shared<PresentationObject>(std::move(pdf)) : nullptr;
    }
    QVariant dynamicCall(const QByteArray &, const QVariantList &) override { return {}; }
    QVariant property(const QByteArray &name) override { return name == "LastError" ? QVariant(lastReason) : QVariant(); }

private:
    QString lastReason;
};

class ApplicationObject : public OvAutomationObject
{
public:
    Pointer querySubObject(const QByteArray &name, const QVariantList &) override
    {
        return name == "Presentations" ? presentations : nullptr;
    }
    QVariant dynamicCall(const QByteArray &name, const QVariantList &) override
    {
        if (name == "Quit()")
            OvPrivateOffice::endStarted();
        return {};
    }
    QVariant property(const QByteArray &) override { return {}; }

private:
    Pointer presentations = std::make_shared<PresentationsObject>();
};

} // namespace PowerPointModel

OvAutomationObject::Pointer OvLibreOfficePowerPoint::createApplication()
{
    return std::make_shared<PowerPointModel::ApplicationObject>();
}
