#include "office/OvWordConverter.h"

#include "office/shared/OvOfficeLogger.h"

#include "officeauto/OvAutomationBackends.h"
#include "officeauto/OvPageDrawing.h"

#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QThread>

using OvAxobjectHelper::ComPointer;
using OvAxobjectHelper::OvComSeeker;

int OvWordConverter::pageLogNumber = 1;

QSize OvWordConverter::pixelSize(const QSize &points)
{
    return QSize(points.width() * 4 / 3, points.height() * 4 / 3);
}

QColor OvWordConverter::fromColorValue(int value)
{
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

void OvWordConverter::removeEarlierOutputs(const QDir &folder)
{
    static const QRegularExpression numbered(QStringLiteral("^[1-9][0-9]*\\.png$"));
    for (const QString &name : folder.entryList(QDir::Files)) {
        if (numbered.match(name).hasMatch() || name == QLatin1String("done.txt"))
            QFile::remove(folder.filePath(name));
    }
}

bool OvWordConverter::convert()
{
    const ComPointer application = OvAutomationBackends::createApplication(QStringLiteral("Word.Application"));
    if (!application)
        return reportFailure(tr("打开Word的COM组件失败!检查是否安装Word!"));
    application->dynamicCall("SetVisible(bool)", {true});
    addClosingStep([application] { application->dynamicCall("Quit()"); });

    const ComPointer doc = OvComSeeker(application)
                               .subObject("Documents")
                               .then(OvComSeeker::call("Open(QString,bool,bool)", {document, true, true}))
                               .first();
    if (!doc)
        return reportFailure(tr("文件打开失败"));
    addClosingStep([doc] { doc->dynamicCall("Close(int)", {0}); });

    PageRun run;
    run.background = Qt::white;
    if (const ComPointer fore = OvComSeeker(doc).subObject("Background").subObject("Fill").subObject("ForeColor").first())
        run.background = fromColorValue(fore->property("RGB").toInt());

    const ComPointer window = OvComSeeker(doc).subObject("ActiveWindow").first();
    if (!window)
        return reportFailure(tr("获取窗口失败，请确保Word能正常使用"));
    const ComPointer view = window->querySubObject("View");
    if (!view)
        return reportFailure(tr("获取视图失败，请确保Word能正常使用"));
    view->dynamicCall("SetType(int)", {7});

    run.folder = QDir(parameter);
    if (parameter.isEmpty() || !run.folder.exists())
        return reportFailure(tr("缓存目录不存在:%1").arg(parameter));
    removeEarlierOutputs(run.folder);
    OvComSeeker(window).subObject("ActivePane").subObject("Pages").children().forEach(
        [this, &run](const ComPointer &page) { exportPage(page, run); });
    if (run.pictures == 0)
        return reportFailure(tr("获取Word单页失败!"));

    QFile done(run.folder.filePath(QStringLiteral("done.txt")));
    done.open(QIODevice::WriteOnly | QIODevice::Truncate);
    done.close();
    OvOfficeLogger::log("文档转换完成");
    return true;
}

void OvWordConverter::exportPage(const ComPointer &page, PageRun &run)
{
    const int number = pageLogNumber++;
    QSize points(page->property("Width").toInt(), page->property("Height").toInt());
    QElapsedTimer clock;
    clock.start();
    while (points.width() <= 0 || points.height() <= 0) {
        if (clock.elapsed() >= pageSizeWaitMs) {
            OvOfficeLogger::log(tr("第%1页没有大小, 跳过").arg(number));
            return;
        }
        QThread::msleep(pageSizeRetryMs);
        points = QSize(page->property("Width").toInt(), page->property("Height").toInt());
    }
    const QImage drawing = OvPageDrawing::fromBytes(page->property("EnhMetaFileBits").toByteArray());
    if (drawing.isNull()) {
        OvOfficeLogger::log(tr("第%1页无数据（空白页）或内容可能被压缩, 转换失败").arg(number));
        return;
    }
    const QSize size = pixelSize(points);
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(run.background);
    {
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(QRect(QPoint(0, 0), size), drawing);
    }
    ++run.pictures;
    picture.save(run.folder.filePath(QStringLiteral("%1.png").arg(run.pictures)));
    OvOfficeLogger::log(tr("第%1页转换成功!").arg(number));
    if (run.pictures == 1)
        reportSuccess(QString());
}
