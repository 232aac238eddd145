#pragma once
// A publisher of installers for the suites: an Ed25519 key made by the
// openssl program for the run, its public key as the "UpdatePublisherKey"
// setting takes it (PEM), and detached signatures written beside a file as
// its ".sig", as the publisher ships them.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace OvTest {

class InstallerPublisher
{
public:
    InstallerPublisher()
    {
        openssl({"genpkey", "-algorithm", "ed25519", "-out", keyPath()});
        openssl({"pkey", "-in", keyPath(), "-pubout", "-out", dir.filePath("public.pem")});
        QFile pem(dir.filePath("public.pem"));
        if (pem.open(QIODevice::ReadOnly))
            publicPem = QString::fromLatin1(pem.readAll());
    }
    QString publicKey() const { return publicPem; }
    bool valid() const { return publicPem.contains("BEGIN PUBLIC KEY"); }
    // Writes `path`.sig: the raw 64-byte signature of the whole file.
    bool signBeside(const QString &path) const
    {
        return openssl({"pkeyutl", "-sign", "-rawin", "-inkey", keyPath(), "-in", path, "-out", path + ".sig"});
    }

private:
    QString keyPath() const { return dir.filePath("private.pem"); }
    static bool openssl(const QStringList &arguments)
    {
        QProcess process;
        process.start(QStringLiteral("openssl"), arguments);
        return process.waitForFinished(20000) && process.exitStatus() == QProcess::NormalExit
               && process.exitCode() == 0;
    }

    QTemporaryDir dir;
    QString publicPem;
};

} // namespace OvTest
