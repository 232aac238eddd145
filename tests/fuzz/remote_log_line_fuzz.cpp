// Fuzz target: a line a remote client asks to append to its log. Whatever
// the text holds, the line written is valid UTF-8 of at most the line limit,
// holds no control character (so no line break), and keeps every other
// character of a text that fits.
#include "OvFuzzQt.h"

#include "remote/websocket/OvRemoteClientLog.h"

#include <QTextCodec>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    OvFuzz::startQt<QCoreApplication>();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), int(size));
    const QByteArray line = OvRemoteClientLog::cleanLine(text);
    OvFuzz::require(line.size() <= OvRemoteClientLog::lineLimit);
    QTextCodec::ConverterState state;
    const QString back = QTextCodec::codecForName("UTF-8")->toUnicode(line.constData(), line.size(), &state);
    OvFuzz::require(state.invalidChars == 0 && state.remainingChars == 0);
    for (const QChar c : back)
        OvFuzz::require(c.category() != QChar::Other_Control);
    QString kept;
    for (const QChar c : text)
        if (c.category() != QChar::Other_Control)
            kept.append(c);
    if (kept.toUtf8().size() <= OvRemoteClientLog::lineLimit)
        OvFuzz::require(back == kept);
    else
        OvFuzz::require(kept.startsWith(back));
    return 0;
}
