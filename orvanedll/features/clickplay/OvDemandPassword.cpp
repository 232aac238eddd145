#include "features/clickplay/OvDemandPassword.h"

#include "smalldialogs/OvCloudControlUserList.h"
#include "smalldialogs/OvCloudUserPasswords.h"

#include <QCryptographicHash>

#include <algorithm>

namespace {

constexpr int freeTries = 3;
constexpr int firstDelayMs = 1000;
constexpr int longestDelayMs = 60000;

// Both texts hashed first, so the comparison takes as long whatever the
// texts are.
bool sameInConstantTime(const QString &one, const QString &other)
{
    const QByteArray a = QCryptographicHash::hash(one.toUtf8(), QCryptographicHash::Sha256);
    const QByteArray b = QCryptographicHash::hash(other.toUtf8(), QCryptographicHash::Sha256);
    unsigned char diff = 0;
    for (int i = 0; i < a.size(); ++i)
        diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}

} // namespace

QString OvDemandPassword::stored(const QString &typed)
{
    if (typed.isEmpty() || isStored(typed))
        return typed;
    return OvCloudUserPasswords::hashPassword(typed);
}

bool OvDemandPassword::isStored(const QString &text)
{
    return OvCloudControlUserList::isHashed(text);
}

bool OvDemandPassword::matches(const QString &typed, const QString &stored)
{
    if (isStored(stored))
        return OvCloudUserPasswords::verifyPassword(typed, stored);
    return sameInConstantTime(typed, stored);
}

int OvDemandPassword::delayMs() const
{
    if (m_failures < freeTries)
        return 0;
    const int doublings = std::min(m_failures - freeTries, 6);
    return std::min(firstDelayMs << doublings, longestDelayMs);
}

bool OvDemandPassword::check(const QString &typed, const QString &storedText)
{
    const bool right = matches(typed, storedText);
    m_failures = right ? 0 : m_failures + 1;
    return right;
}
