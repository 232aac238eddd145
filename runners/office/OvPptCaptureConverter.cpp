#include "office/OvPptCaptureConverter.h"

#include "office/OvAxobjectHelper.h"
#include "office/shared/OvOfficeLogger.h"

#include "officeauto/OvAutomationBackends.h"

#include <cmath>

using OvAxobjectHelper::ComPointer;

OvPptCaptureConverter::OvPptCaptureConverter(const QString &document, const OvPptCaptureParameter &parameter,
                                             QObject *parent)
    : OvOfficeConverterBase(document, parameter.memoryName, parent), capture(parameter), frameSize(parameter.size)
{
    OvOfficeLogger::log(tr("使用截图模式打开ppt:%1").arg(document));
}

QSize OvPptCaptureConverter::fitSize(const QSize &output, double slideWidth, double slideHeight)
{
    if (std::fabs(slideWidth) <= 0.01 || std::fabs(slideHeight) <= 0.01)
        return output;
    QSize fitted = output;
    if (double(output.width()) * slideHeight > double(output.height()) * slideWidth)
        fitted.setWidth(int(output.height() * slideWidth / slideHeight + 0.5));
    else
        fitted.setHeight(int(output.width() * slideHeight / slideWidth + 0.5));
    return fitted;
}

QString OvPptCaptureConverter::showDescription(int slides, const QSize &frame, quint64 window, int mode)
{
    return tr("%1X%2X%3X%4X%5").arg(slides).arg(frame.width()).arg(frame.height()).arg(window).arg(mode);
}

bool OvPptCaptureConverter::convert()
{
    armWatchdog(QStringLiteral("PowerPoint.Application"), 60000);
    const ComPointer application = OvAutomationBackends::createApplication(QStringLiteral("PowerPoint.Application"));
    if (disarmWatchdog())
        return false;
    if (!application)
        return reportFailure(tr("无法启动ppt的Com组件"));
    addClosingStep([application] {
        application->dynamicCall("Quit()");
        OvOfficeLogger::log("quit ppt");
    });
    // The outside capture programs of the hook path do not exist here.
    if (capture.forceHook || application->property("Version").toDouble() >= 16)
        OvOfficeLogger::log("hook capture is not available, the direct path is taken");

    const ComPointer presentations = application->querySubObject("Presentations");
    if (!presentations)
        return reportFailure(tr("PowerPoint组件不全"));
    const ComPointer presentation =
        presentations->querySubObject("Open(QString, int, int, int)", {document, 1, 0, 0});
    if (!presentation) {
        // A translation may name the file.
        const QString notFound = tr("找不到文件");
        return reportFailure(notFound.contains(QLatin1String("%1")) ? notFound.arg(document) : notFound);
    }
    const ComPointer slides = presentation->querySubObject("Slides");
    if (!slides)
        return reportFailure(tr("slides为空,获取不了总页数"));
    if (slides->property("Count").toInt() <= 0)
        return reportFailure(tr("%1是一个空的ppt").arg(document));
    if (const ComPointer setup = presentation->querySubObject("PageSetup"))
        frameSize = fitSize(capture.size, setup->property("SlideWidth").toDouble(),
                            setup->property("SlideHeight").toDouble());
    OvOfficeLogger::log("PageSetup", frameSize);

    armWatchdog(QStringLiteral("SlideShowSettings"), 60000);
    const ComPointer settings = presentation->querySubObject("SlideShowSettings");
    if (disarmWatchdog())
        return false;
    if (settings)
        OvOfficeLogger::log("the live slide show is not available in this build");
    return reportFailure(tr("ppt无法进入播放模式"));
}
