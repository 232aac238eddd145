#include "smalldialogs/OvAccessProof.h"

#include "smalldialogs/OvCloudUserPasswords.h"

#include <QMessageAuthenticationCode>
#include <QRandomGenerator>

#include <openssl/crypto.h>

namespace OvAccessProof {

QByteArray newChallenge()
{
    QByteArray challenge(challengeBytes, Qt::Uninitialized);
    QRandomGenerator::system()->generate(reinterpret_cast<quint32 *>(challenge.data()),
                                         reinterpret_cast<quint32 *>(challenge.data() + challenge.size()));
    return challenge;
}

QByteArray expected(const QByteArray &derivedKey, const QByteArray &challenge, const QString &askerKey,
                    const QString &ownerKey)
{
    if (derivedKey.isEmpty() || challenge.isEmpty())
        return QByteArray();
    QMessageAuthenticationCode code(QCryptographicHash::Sha256, derivedKey);
    code.addData(QByteArrayLiteral("relation"));
    code.addData(challenge);
    code.addData(askerKey.toUtf8());
    code.addData(QByteArrayLiteral("\n"));
    code.addData(ownerKey.toUtf8());
    return code.result();
}

QByteArray prove(const QString &password, const QString &saltRecipe, const QByteArray &challenge,
                 const QString &askerKey, const QString &ownerKey)
{
    return expected(OvCloudUserPasswords::derivedKey(password, saltRecipe), challenge, askerKey, ownerKey);
}

bool accepts(const QString &storedHash, const QByteArray &challenge, const QString &askerKey,
             const QString &ownerKey, const QByteArray &proof)
{
    const QByteArray want = expected(OvCloudUserPasswords::storedKey(storedHash), challenge, askerKey, ownerKey);
    if (want.isEmpty() || proof.size() != want.size())
        return false;
    return CRYPTO_memcmp(want.constData(), proof.constData(), size_t(want.size())) == 0;
}

} // namespace OvAccessProof
