#include "office/OvExcelConverter.h"

#include "office/shared/OvOfficeLogger.h"

#include "envelope/OvRecordEnvelope.h"
#include "officeauto/OvAutomationBackends.h"
#include "officeauto/OvPageDrawing.h"

#include <QDataStream>
#include <QFile>
#include <QPainter>

#include <QtMath>

using OvAxobjectHelper::ComPointer;
using OvAxobjectHelper::OvComSeeker;

namespace {

QImage pictureOf(const ComPointer &item) { return OvPageDrawing::fromBytes(item->property("Picture").toByteArray()); }

} // namespace

QRectF OvExcelConverter::itemRect(const ComPointer &item)
{
    if (!item)
        return {};
    const double scale = 4.0 / 3.0;
    return QRectF(item->property("Left").toDouble() * scale, item->property("Top").toDouble() * scale,
                  item->property("Width").toDouble() * scale, item->property("Height").toDouble() * scale);
}

QString OvExcelConverter::columnLetters(int column)
{
    int letters = 1;
    qint64 span = 26;
    qint64 index = qMax(column, 0);
    while (index >= span) {
        index -= span;
        span *= 26;
        ++letters;
    }
    QString text(letters, QLatin1Char('A'));
    for (int at = letters - 1; at >= 0; --at) {
        text[at] = QChar(char16_t(u'A' + index % 26));
        index /= 26;
    }
    return text;
}

QString OvExcelConverter::cellName(int row, int column) { return columnLetters(column) + QString::number(row); }

QByteArray OvExcelConverter::sheetFileBytes(const Sheet &sheet)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream.setVersion(OvRecordEnvelope::streamVersion);
    stream << sheet.picture;
    for (const QList<double> *edges : {&sheet.columnEdges, &sheet.rowEdges}) {
        stream << qint32(edges->size());
        for (double edge : *edges)
            stream << edge;
    }
    return bytes;
}

bool OvExcelConverter::convert()
{
    const ComPointer application = OvAutomationBackends::createApplication(QStringLiteral("Excel.Application"));
    if (!application)
        return reportFailure(tr("打开Excel的COM组件失败!检查是否安装Excel!"));
    application->dynamicCall("SetVisible(bool)", {true});
    addClosingStep([application] { application->dynamicCall("Quit()"); });
    const ComPointer workbooks = application->querySubObject("WorkBooks");
    if (!workbooks)
        return reportFailure(tr("无法获取WorkBooks"));
    // The workbook this call opened, never another of the collection.
    const ComPointer workbook = workbooks->querySubObject("Open(QString,int,int)", {document, false, true});
    if (!workbook)
        return reportFailure(tr("无法打开工作薄"));
    const ComPointer sheet =
        OvComSeeker(workbook).subObject("WorkSheets").then(OvComSeeker::call("item(int)", {1})).first();
    if (!sheet)
        return reportFailure(tr("空的Excel文档"));

    Sheet result;
    const QString failure = measureAndDraw(sheet, result);
    if (!failure.isEmpty())
        return reportFailure(failure);
    OvOfficeLogger::log(tr("转换完毕"));

    QFile file(parameter);
    if (parameter.isEmpty() || !file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return reportFailure(tr("创建缓存文件失败:%1").arg(parameter));
    file.write(sheetFileBytes(result));
    file.close();
    return reportSuccess(QString());
}

QString OvExcelConverter::measureAndDraw(const ComPointer &sheet, Sheet &out)
{
    const ComPointer used = sheet->querySubObject("UsedRange");
    if (!used)
        return tr("无法获取有效区域");
    const ComPointer columns = used->querySubObject("Columns");
    if (!columns)
        return tr("无法获取列");
    const ComPointer rows = used->querySubObject("Rows");
    if (!rows)
        return tr("无法获取行");

    const QRectF usedRect = itemRect(used);
    QRectF canvas = usedRect;
    QList<Shape> shapes;
    if (const ComPointer all = sheet->querySubObject("Shapes")) {
        const int count = all->property("Count").toInt();
        for (int i = 1; i <= count; ++i) {
            const ComPointer shape = all->querySubObject("Item(int)", {i});
            if (!shape)
                continue;
            const QRectF rect = itemRect(shape);
            if (usedRect.contains(rect))
                continue;
            canvas = canvas.united(rect);
            shapes.append({rect, pictureOf(shape)});
        }
    }
    canvas.adjust(0, 0, 1, 1);
    canvas.setWidth(qMin(canvas.width(), double(maxCanvasWidth)));
    if (canvas.height() > maxCanvasHeight)
        return tr("表格太大:%1像素高").arg(qRound(canvas.height()));

    // Column edges, up to the width limit.
    double x = 0;
    if (usedRect.left() > canvas.left()) {
        x = usedRect.left() - canvas.left();
        out.columnEdges.append(x);
    }
    const int columnCount = columns->property("Count").toInt();
    int lastColumn = columnCount;
    for (int j = 1; j <= columnCount; ++j) {
        const ComPointer column = columns->querySubObject("Item(int)", {j});
        if (!column)
            return tr("无法获取列");
        x += column->property("Width").toDouble() * 4.0 / 3.0;
        if (x >= maxCanvasWidth) {
            out.columnEdges.append(maxCanvasWidth);
            lastColumn = j - 1;
            break;
        }
        out.columnEdges.append(x);
    }
    if (lastColumn == columnCount && usedRect.right() < canvas.right() - 1)
        out.columnEdges.append(canvas.width() - 1);

    out.picture = QImage(qCeil(canvas.width()), qCeil(canvas.height()), QImage::Format_ARGB32_Premultiplied);
    if (out.picture.isNull())
        return tr("表格太大:%1像素高").arg(qRound(canvas.height()));
    out.picture.fill(Qt::transparent);
    QPainter painter(&out.picture);
    painter.translate(-canvas.topLeft());

    auto drawBlock = [&](int first, int last) {
        // A first column past the width limit leaves no column to draw.
        if (lastColumn < 1)
            return;
        const ComPointer block = used->querySubObject(
            "range(QString,QString)", {cellName(first, 0), cellName(last, lastColumn - 1)});
        if (!block)
            return;
        painter.drawImage(itemRect(block).topLeft(), pictureOf(block));
    };
    double y = 0;
    if (usedRect.top() > canvas.top()) {
        y = usedRect.top() - canvas.top();
        out.rowEdges.append(y);
    }
    const int rowCount = rows->property("Count").toInt();
    int blockStart = 1;
    for (int r = 1; r <= rowCount; ++r) {
        const ComPointer row = rows->querySubObject("Item(int)", {r});
        if (!row)
            return tr("无法获取行");
        y += row->property("Height").toDouble() * 4.0 / 3.0;
        out.rowEdges.append(y);
        if (r % rowsPerBlock == 0) {
            drawBlock(blockStart, r);
            blockStart = r + 1;
        }
    }
    if (blockStart <= rowCount)
        drawBlock(blockStart, rowCount);
    if (usedRect.bottom() < canvas.bottom() - 1)
        out.rowEdges.append(canvas.height() - 1);
    for (const Shape &shape : shapes)
        painter.drawImage(shape.rect.topLeft(), shape.picture);
    painter.end();
    if (out.columnEdges.isEmpty() || out.rowEdges.isEmpty())
        return tr("空的Excel文档");
    return QString();
}
