#include "media/OvOfficeTransfer.h"

#include "media/OvMediaLog.h"
#include "process/OvNamedSlotPool.h"


OvOfficeTransfer::OvOfficeTransfer(int kind, const QString &documentPath, const QString &outputFolder,
                                   const QString &slot, const QString &runnerFolder, QObject *parent)
    : OvCrossProcessTransfer(parent), documentKind(kind), documentPath(documentPath), outputFolder(outputFolder),
      slotName(slot), runnerFolder(runnerFolder)
{
}

void OvOfficeTransfer::startProcess(QStringList arguments)
{
    const QString program = runnerFolder + QLatin1Char('/') + QLatin1String(programName);
    if (quitWhenMissing(program, tr("未找到OvOfficeRunner.exe")))
        return;
    // A failed start shows as the connect time-out.
    OvNamedSlotPool::startDetachedIn(slotName, program, arguments);
}

void OvOfficeTransfer::onConnected()
{
    sendMessage(Open, qint32(documentKind), documentPath, outputFolder);
}

void OvOfficeTransfer::handleMessage(int type, QDataStream &stream)
{
    if (type != PageChanged && type != PlayChanged)
        return;
    // Both reports carry a number as text; one that is not is dropped.
    QString text;
    stream >> text;
    bool isNumber = false;
    const int number = text.toInt(&isNumber);
    if (stream.status() != QDataStream::Ok || !isNumber) {
        qCWarning(lcMedia) << "office runner: a damaged report of type" << type << "dropped";
        return;
    }
    if (type == PageChanged) {
        qCDebug(lcMedia) << "office runner: page" << number;
        emit pageChanged(number);
    } else {
        emit playChanged(number != 0);
    }
}
