#include "officeauto/OvLibreOfficeWord.h"

#include "officeauto/OvPdfPages.h"
#include "officeauto/OvPrivateOffice.h"


// Named: the unity batches join both object models.
namespace WordModel {

class PageObject : public OvAutomationObject
{
public:
    PageObject(std::shared_ptr<OvPdfPages> pdf, int index) : pdf(std::move(pdf)), index(index) {}
    Pointer querySubObject(const QByteArray &, const QVariantList &) override { return nullptr; }
    QVariant dynamicCall(const QByteArray &, const QVariantList &) override { return {}; }
    QVariant property(const QByteArray &name) override
    {
        if (name == "Width")
            return pdf->pointSize(index).width();
        if (name == "Height")
            return pdf->pointSize(index).height();
        if (name == "EnhMetaFileBits")
            return pdf->pageDrawing(index, OvPdfPages::screenDpi, Qt::transparent);
        return {};
    }

private:
    std::shared_ptr<OvPdfPages> pdf;
    int index;
};

class PagesObject : public OvAutomationObject
{
public:
    explicit PagesObject(std::shared_ptr<OvPdfPages> pdf) : pdf(std::move(pdf)) {}
    Pointer querySubObject(const QByteArray &name, const QVariantList &arguments) override
    {
        if (name != "Item(int)" || arguments.isEmpty())
            return nullptr;
        const int index = arguments.first().toInt();
        if (index < 1 || index > pdf->count())
            return nullptr;
        return std::make_shared<PageObject>(pdf, index - 1);
    }
    QVariant dynamicCall(const QByteArray &, const QVariantList &) override { return {}; }
    QVariant property(const QByteArray &name) override { return name == "Count" ? QVariant(pdf->count()) : QVariant(); }

private:
    std::shared_ptr<OvPdfPages> pdf;
};

// Window, view and pane: the view's type and the window's state change
// nothing on a drawn PDF.
class WindowObject : public OvAutomationObject
{
public:
    WindowObject(std::shared_ptr<OvPdfPages> pdf, QByteArray role) : pdf(std::move(pdf)), role(std::move(role)) {}
    Pointer querySubObject(const QByteArray &name, const QVariantList &) override
    {
        if (role == "window" && name == "View")
            return std::make_shared<WindowObject>(pdf, "view");
        if (role == "window" && name == "ActivePane")
            return std::make_shared<WindowObject>(pdf, "pane");
        if (role == "pane" && name == "Pages")
            return std::make_shared<PagesObject>(pdf);
        return nullptr;
    }
    QVariant dynamicCall(const QByteArray &, const QVariantList &) override { return {}; }
    QVariant property(const QByteArray &) override { return {}; }

private:
    std::shared_ptr<OvPdfPages> pdf;
    QByteArray role;
};

class DocumentObject : public OvAutomationObject
{
public:
    explicit DocumentObject(std::shared_ptr<OvPdfPages> pdf) : pdf(std::move(pdf)) {}
    Pointer querySubObject(const QByteArray &name, const QVariantList &) override
    {
        if (name == "ActiveWindow")
            return std::make_shared<WindowObject>(pdf, "window");
        return nullptr;
    }
    QVariant dynamicCall(const QByteArray &, const QVariantList &) override { return {}; }
    QVariant property(const QByteArray &) override { return {}; }

private:
    std::shared_ptr<OvPdfPages> pdf;
};

class DocumentsObject : public OvAutomationObject
{
public:
    Pointer querySubObject(const QByteArray &name, const QVariantList &arguments) override
    {
        if (name != "Open(QString,bool,bool)" || arguments.isEmpty())
            return nullptr;
        auto pdf = OvPdfPages::convert(arguments.first().toString(), &lastReason);
        return pdf ? std::make_shared<DocumentObject>(std::move(pdf)) : nullptr;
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
        if (name == "Documents")
            return documents;
        return nullptr;
    }
    QVariant dynamicCall(const QByteArray &name, const QVariantList &) override
    {
        if (name == "Quit()")
            OvPrivateOffice::endStarted();
        return {};
    }
    QVariant property(const QByteArray &) override { return {}; }

private:
    Pointer documents = std::make_shared<DocumentsObject>();
};

} // namespace WordModel

OvAutomationObject::Pointer OvLibreOfficeWord::createApplication()
{
    return std::make_shared<WordModel::ApplicationObject>();
}
