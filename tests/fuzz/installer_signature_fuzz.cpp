// Fuzz target: the signature file a peer sends beside an installer. Whatever
// its bytes, the reader gives 64 bytes or nothing with a reason, and the
// check of an installer against it never passes under a key nobody holds.
#include "signature/OvInstallerSignature.h"

#include "OvFuzzFile.h"
#include "OvFuzzQt.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

namespace {
QTemporaryDir *folder = nullptr;
// An Ed25519 public key whose private key is unknown.
const QString unheldKey = QStringLiteral("11qYAYKxCrfVS/7TyWQHOg7hcvPapiMlrwIaaPcHURo=");
} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    OvFuzz::startQt<QCoreApplication>();
    folder = new QTemporaryDir;
    QFile installer(folder->filePath(QStringLiteral("setup.run")));
    installer.open(QIODevice::WriteOnly);
    installer.write("#!/bin/sh\nexit 0\n");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::string path = OvFuzz::writeInputFile("ov_installer_signature_", data, size);
    if (path.empty())
        return 0;
    QString why;
    const QByteArray signature = OvInstallerSignature::readFile(QString::fromStdString(path), &why);
    OvFuzz::require(signature.isEmpty() ? !why.isEmpty() : signature.size() == OvInstallerSignature::signatureSize);
    if (!signature.isEmpty())
        OvFuzz::require(!OvInstallerSignature::verify(folder->filePath(QStringLiteral("setup.run")), signature,
                                                      unheldKey, &why));
    return 0;
}
