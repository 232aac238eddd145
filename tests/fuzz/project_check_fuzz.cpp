// Fuzz target: the check a project document named on the command line or
// handed over by a second start passes before it is opened. Any bytes are
// Usable or Damaged, never a crash or a hang, and a usable document is one
// whose root element is a project.
#include "OvFuzzQt.h"

#include "shell/OvProjectFileCheck.h"

#include <QBuffer>
#include <QByteArray>
#include <QXmlStreamReader>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    OvFuzz::startQt<QCoreApplication>();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), int(size));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QString detail;
    const OvProjectFileCheck::Result result = OvProjectFileCheck::checkDocument(&buffer, &detail);
    OvFuzz::require(result == OvProjectFileCheck::Usable || result == OvProjectFileCheck::Damaged);
    OvFuzz::require((result == OvProjectFileCheck::Damaged) == !detail.isEmpty());
    if (result == OvProjectFileCheck::Usable) {
        QXmlStreamReader reader(bytes);
        OvFuzz::require(reader.readNextStartElement() && reader.name() == QLatin1String("Project"));
    }
    return 0;
}
