#include "office/OvPptImageConverter.h"

#include "office/OvAxobjectHelper.h"
#include "office/shared/OvOfficeLogger.h"

#include "officeauto/OvAutomationBackends.h"

#include <QFile>
#include <QRegularExpression>

#include <algorithm>

using OvAxobjectHelper::ComPointer;

namespace {

const QRegularExpression numberedSlide(QStringLiteral("^[1-9][0-9]*\\.jpg$"), QRegularExpression::CaseInsensitiveOption);
const QRegularExpression exportedSlide(QStringLiteral("^slide.*\\.jpg$"), QRegularExpression::CaseInsensitiveOption);

} // namespace

OvPptImageConverter::OvPptImageConverter(const QString &document, const QString &parameter, int width, int height,
                                         QObject *parent)
    : OvOfficeConverterBase(document, parameter, parent), targetWidth(width), targetHeight(height)
{
}

QStringList OvPptImageConverter::sortedSlideNames(QStringList names)
{
    std::sort(names.begin(), names.end(), [](const QString &a, const QString &b) {
        return a.size() != b.size() ? a.size() < b.size() : a < b;
    });
    return names;
}

void OvPptImageConverter::removeOwnOutputs(const QDir &folder)
{
    for (const QString &name : folder.entryList(QDir::Files)) {
        if (numberedSlide.match(name).hasMatch() || exportedSlide.match(name).hasMatch() ||
            name == QLatin1String("done.txt"))
            QFile::remove(folder.filePath(name));
    }
}

int OvPptImageConverter::numberSlides(const QDir &folder)
{
    QStringList exported;
    for (const QString &name : folder.entryList({QStringLiteral("*.jpg")}, QDir::Files))
        if (!numberedSlide.match(name).hasMatch())
            exported << name;
    int renamed = 0;
    for (const QString &name : sortedSlideNames(exported)) {
        if (QFile::rename(folder.filePath(name), folder.filePath(QStringLiteral("%1.JPG").arg(renamed + 1))))
            ++renamed;
    }
    return renamed;
}

bool OvPptImageConverter::convert()
{
    const ComPointer application = OvAutomationBackends::createApplication(QStringLiteral("PowerPoint.Application"));
    if (!application)
        return reportFailure(tr("打开PPT的COM组件失败!检查是否安装PowerPoint!"));
    application->dynamicCall("SetShowWindowsInTaskbar(int)", {false});
    addClosingStep([application] { application->dynamicCall("Quit()"); });

    const ComPointer presentations = application->querySubObject("Presentations");
    if (!presentations)
        return reportFailure(tr("打开PPT的演示文稿失败!检查是否安装PowerPoint!"));
    const ComPointer presentation = presentations->querySubObject("Open(QString,int,int,int)", {document, 1, 0, 0});
    if (!presentation)
        return reportFailure(tr("打开演示文稿失败"));
    const ComPointer slides = presentation->querySubObject("Slides");
    if (!slides)
        return reportFailure(QStringLiteral("获取Slides失败!"));
    if (slides->property("Count").toInt() <= 0)
        return reportFailure(tr("当前文档为空，无幻灯片数据."));

    const QDir folder(parameter);
    if (parameter.isEmpty() || !folder.exists() ||
        !QFileInfo(folder.absolutePath()).fileName().startsWith(QLatin1String(cacheFolderPrefix)))
        return reportFailure(tr("缓存目录不可用:%1").arg(parameter));
    removeOwnOutputs(folder);
    presentation->dynamicCall("SaveAs(QString, int, int)", {QDir::toNativeSeparators(folder.absolutePath()), 17, -2});
    if (numberSlides(folder) == 0)
        return reportFailure(tr("幻灯片图片导出失败"));

    QFile done(folder.filePath(QStringLiteral("done.txt")));
    if (done.open(QIODevice::WriteOnly | QIODevice::Truncate))
        done.write(QStringLiteral("%1X%2").arg(targetWidth).arg(targetHeight).toLocal8Bit());
    done.close();
    OvOfficeLogger::log("文档转换完成!");
    return reportSuccess(QString());
}
