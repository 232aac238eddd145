#include "officeauto/OvLibreOfficeExcel.h"

#include "officeauto/OvLibreOfficeShow.h"
#include "officeauto/OvPrivateOffice.h"
#include "officeauto/OvUnoBridge.h"
#include "officeauto/OvUnoModelObject.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QMap>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <memory>

// Named: the unity batches join the object models.
namespace SheetModel {

struct Session
{
    OvUnoBridge bridge;
    QTemporaryDir pictures;
    QJsonObject sheet;  // the first sheet's measures, asked once
    int pictureCount = 0;

    QJsonObject ask(const QString &op, const QJsonObject &fields = {}) { return bridge.request(op, fields); }
    // PNG bytes of what the request drew into a file of ours.
    QByteArray picture(const QString &op, QJsonObject fields, QJsonObject *answer = nullptr)
    {
        const QString file = pictures.filePath(QStringLiteral("%1.png").arg(++pictureCount));
        fields.insert(QStringLiteral("file"), file);
        const QJsonObject drawn = ask(op, fields);
        if (answer)
            *answer = drawn;
        if (!OvUnoBridge::succeeded(drawn))
            return {};
        QFile drawnFile(file);
        const QByteArray bytes = drawnFile.open(QIODevice::ReadOnly) ? drawnFile.readAll() : QByteArray();
        drawnFile.remove();
        return bytes;
    }
};
using SessionPointer = std::shared_ptr<Session>;
using Leaf = OvUnoModelObject<Session>;

// Something with a place on the sheet (1/100 mm), answered in points.
class Placed : public Leaf
{
public:
    Placed(SessionPointer session, const QJsonObject &place) : Leaf(std::move(session)), place(place) {}
    QVariant property(const QByteArray &name) override
    {
        static const QMap<QByteArray, QString> keys{
            {"Left", "x"}, {"Top", "y"}, {"Width", "width"}, {"Height", "height"}};
        if (keys.contains(name))
            return points(place.value(keys.value(name)).toDouble());
        return {};
    }

protected:
    QJsonObject place;
};

class BlockObject : public Placed
{
public:
    BlockObject(SessionPointer session, const QJsonObject &place, QByteArray png)
        : Placed(std::move(session), place), png(std::move(png)) {}
    QVariant property(const QByteArray &name) override { return name == "Picture" ? QVariant(png) : Placed::property(name); }

private:
    QByteArray png;
};

class ShapeObject : public Placed
{
public:
    ShapeObject(SessionPointer session, const QJsonObject &place, int index)
        : Placed(std::move(session), place), index(index) {}
    QVariant property(const QByteArray &name) override
    {
        if (name == "Picture")
            return session->picture(QStringLiteral("shape_picture"), {{"index", index}});
        return Placed::property(name);
    }

private:
    int index;
};

// Columns or Rows of the used range: Count and Item(int) with one measure.
class LinesObject : public Leaf
{
public:
    LinesObject(SessionPointer session, QString key, QByteArray measure)
        : Leaf(std::move(session)), key(std::move(key)), measure(std::move(measure)) {}
    QVariant property(const QByteArray &name) override
    {
        return name == "Count" ? QVariant(lines().size()) : QVariant();
    }
    Pointer querySubObject(const QByteArray &name, const QVariantList &arguments) override
    {
        const int item = arguments.value(0).toInt();
        if (QByteArray(name).replace(' ', "") != "Item(int)" || item < 1 || item > lines().size())
            return nullptr;
        const QString side = measure == "Width" ? QStringLiteral("width") : QStringLiteral("height");
        return std::make_shared<Placed>(session, QJsonObject{{side, lines().at(item - 1)}});
    }

private:
    QJsonArray lines() const { return session->sheet.value(key).toArray(); }
    QString key;
    QByteArray measure;
};

class UsedRangeObject : public Placed
{
public:
    explicit UsedRangeObject(SessionPointer session) : Placed(session, session->sheet) {}
    Pointer querySubObject(const QByteArray &name, const QVariantList &arguments) override
    {
        if (name == "Columns")
            return std::make_shared<LinesObject>(session, QStringLiteral("columns"), "Width");
        if (name == "Rows")
            return std::make_shared<LinesObject>(session, QStringLiteral("rows"), "Height");
        if (QByteArray(name).replace(' ', "") == "range(QString,QString)" && arguments.size() == 2)
            return block(OvLibreOfficeExcel::cellIndex(arguments.at(0).toString()),
                         OvLibreOfficeExcel::cellIndex(arguments.at(1).toString()));
        return nullptr;
    }

private:
    // Names count from the used range's corner, A1 being its first cell.
    Pointer block(const QPoint &first, const QPoint &last)
    {
        const int columns = place.value(QStringLiteral("columns")).toArray().size();
        const int rows = place.value(QStringLiteral("rows")).toArray().size();
        if (first.x() < 0 || last.x() < first.x() || last.y() < first.y() || last.x() >= columns || last.y() >= rows)
            return nullptr;
        const int column0 = place.value(QStringLiteral("firstColumn")).toInt();
        const int row0 = place.value(QStringLiteral("firstRow")).toInt();
        const QJsonObject cells{{"firstColumn", column0 + first.x()}, {"firstRow", row0 + first.y()},
                                {"lastColumn", column0 + last.x()}, {"lastRow", row0 + last.y()}};
        QJsonObject drawn;
        QByteArray png = session->picture(QStringLiteral("range_picture"), cells, &drawn);
        if (png.isEmpty())
            return nullptr;
        return std::make_shared<BlockObject>(session, drawn, std::move(png));
    }
};

class ShapesObject : public Leaf
{
public:
    using Leaf::Leaf;
    QVariant property(const QByteArray &name) override { return name == "Count" ? QVariant(shapes().size()) : QVariant(); }
    Pointer querySubObject(const QByteArray &name, const QVariantList &arguments) override
    {
        const int item = arguments.value(0).toInt();
        if (QByteArray(name).replace(' ', "") != "Item(int)" || item < 1 || item > shapes().size())
            return nullptr;
        return std::make_shared<ShapeObject>(session, shapes().at(item - 1).toObject(), item - 1);
    }

private:
    QJsonArray shapes() const { return session->sheet.value(QStringLiteral("shapes")).toArray(); }
};

class SheetObject : public Leaf
{
public:
    using Leaf::Leaf;
    Pointer querySubObject(const QByteArray &name, const QVariantList &) override
    {
        if (name == "UsedRange")
            return std::make_shared<UsedRangeObject>(session);
        if (name == "Shapes")
            return std::make_shared<ShapesObject>(session);
        return nullptr;
    }
};

class SheetsObject : public Leaf
{
public:
    using Leaf::Leaf;
    Pointer querySubObject(const QByteArray &name, const QVariantList &arguments) override
    {
        if (QByteArray(name).replace(' ', "").toLower() != "item(int)" || arguments.value(0).toInt() != 1)
            return nullptr;
        const QJsonObject measured = session->ask(QStringLiteral("sheet"));
        if (!OvUnoBridge::succeeded(measured))
            return nullptr;
        session->sheet = measured;
        return std::make_shared<SheetObject>(session);
    }
};

class WorkbookObject : public Leaf
{
public:
    using Leaf::Leaf;
    Pointer querySubObject(const QByteArray &name, const QVariantList &) override
    {
        return name == "WorkSheets" ? std::make_shared<SheetsObject>(session) : nullptr;
    }
};

class WorkbooksObject : public Leaf
{
public:
    using Leaf::Leaf;
    Pointer querySubObject(const QByteArray &name, const QVariantList &arguments) override
    {
        if (QByteArray(name).replace(' ', "") != "Open(QString,int,int)" || arguments.isEmpty())
            return nullptr;
        const QFileInfo document(arguments.first().toString());
        if (!document.isFile() ||
            !OvUnoBridge::succeeded(session->ask(QStringLiteral("open"),
                                                 {{"path", document.absoluteFilePath()}, {"hidden", true}})))
            return nullptr;
        return std::make_shared<WorkbookObject>(session);
    }
};

class ApplicationObject : public Leaf
{
public:
    using Leaf::Leaf;
    Pointer querySubObject(const QByteArray &name, const QVariantList &) override
    {
        return name == "WorkBooks" ? std::make_shared<WorkbooksObject>(session) : nullptr;
    }
    QVariant dynamicCall(const QByteArray &name, const QVariantList &) override
    {
        if (name != "Quit()")
            return {};
        session->ask(QStringLiteral("close"));
        session->ask(QStringLiteral("quit"));
        session->bridge.stop();
        OvPrivateOffice::stopListening(5000);
        return true;
    }
};

} // namespace SheetModel

QPoint OvLibreOfficeExcel::cellIndex(const QString &name)
{
    int column = 0, letters = 0, at = 0;
    while (at < name.size() && name.at(at).isUpper() && name.at(at).unicode() <= 'Z') {
        column = column * 26 + (name.at(at).unicode() - 'A' + 1);
        if (++letters > 4)
            return {-1, -1};
        ++at;
    }
    bool ok = false;
    const int row = name.mid(at).toInt(&ok);
    if (letters == 0 || !ok || row < 1 || name.mid(at).startsWith(QLatin1Char('+')))
        return {-1, -1};
    return {column - 1, row - 1};
}

OvAutomationObject::Pointer OvLibreOfficeExcel::createApplication(QString *reason)
{
    auto session = std::make_shared<SheetModel::Session>();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DISPLAY"));
    QString why;
    if (!session->pictures.isValid())
        why = QStringLiteral("no folder for the sheet's pictures");
    else if (OvPrivateOffice::startListening(OvLibreOfficeShow::pipeName(), environment, &why, true) &&
             session->bridge.start(OvLibreOfficeShow::pipeName(), &why, &OvPrivateOffice::isListening))
        return std::make_shared<SheetModel::ApplicationObject>(session);
    if (reason)
        *reason = why;
    session->bridge.stop();
    OvPrivateOffice::stopListening(0);
    return nullptr;
}
