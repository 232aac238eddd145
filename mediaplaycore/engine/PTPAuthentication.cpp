#include "engine/PTPAuthentication.h"

#include "engine/PTPWire.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <cstring>

using namespace PTPWire;

namespace {
const char kKeyLabel[] = "Orvane play clock key";
const char kKeyIdLabel[] = "Orvane play clock key id";
constexpr uint8_t kSequencePresent = 0x02;
constexpr uint16_t kTlvLengthField = static_cast<uint16_t>(PTPAuthentication::kTlvSize - 4);

void hmacSha256(const uint8_t* key, size_t keySize, const uint8_t* data, size_t size, uint8_t* out)
{
    unsigned int length = 0;
    HMAC(EVP_sha256(), key, static_cast<int>(keySize), data, size, out, &length);
}

} // namespace

PTPAuthentication::PTPAuthentication(const std::string& secret)
{
    if (secret.empty())
        return;
    const auto* secretBytes = reinterpret_cast<const uint8_t*>(secret.data());
    hmacSha256(secretBytes, secret.size(), reinterpret_cast<const uint8_t*>(kKeyLabel), sizeof kKeyLabel - 1,
               m_key.data());
    uint8_t id[32];
    hmacSha256(secretBytes, secret.size(), reinterpret_cast<const uint8_t*>(kKeyIdLabel), sizeof kKeyIdLabel - 1, id);
    m_keyId = big32(id);
    m_enabled = true;
}

PTPAuthentication::~PTPAuthentication()
{
    OPENSSL_cleanse(m_key.data(), m_key.size());
}

void PTPAuthentication::icv(const uint8_t* data, size_t size, uint8_t* out) const
{
    hmacSha256(m_key.data(), m_key.size(), data, size, out);
}

size_t PTPAuthentication::Seal(uint8_t* buffer, size_t size, size_t capacity, Direction direction,
                               uint32_t challenge) const
{
    const size_t total = size + kTlvSize;
    if (!m_enabled || !buffer || size < 4 || capacity < total || total > 0xffff)
        return 0;
    putBig16(buffer + 2, static_cast<uint16_t>(total));
    uint8_t* tlv = buffer + size;
    putBig16(tlv, kTlvType);
    putBig16(tlv + 2, kTlvLengthField);
    tlv[4] = direction;
    tlv[5] = kSequencePresent;
    putBig32(tlv + 6, m_keyId);
    putBig32(tlv + 10, challenge);
    icv(buffer, total - kIcvSize, buffer + total - kIcvSize);
    return total;
}

bool PTPAuthentication::Open(const uint8_t* data, size_t size, size_t messageSize, Direction direction,
                             uint32_t* challenge) const
{
    if (!m_enabled || !data || messageSize < 4 || size != messageSize + kTlvSize || big16(data + 2) != size)
        return false;
    const uint8_t* tlv = data + messageSize;
    if (big16(tlv) != kTlvType || big16(tlv + 2) != kTlvLengthField || tlv[4] != direction
        || tlv[5] != kSequencePresent || big32(tlv + 6) != m_keyId)
        return false;
    uint8_t expected[kIcvSize];
    icv(data, size - kIcvSize, expected);
    if (CRYPTO_memcmp(expected, data + size - kIcvSize, kIcvSize) != 0)
        return false;
    if (challenge)
        *challenge = big32(tlv + 10);
    return true;
}
