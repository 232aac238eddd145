// Fuzz target: the remote-control user list ("CloudControlUserData") as the
// settings page and the remote-control sign-in read it from the settings.
// Any bytes read as a list or as no users, never crash; a list holds no
// more users than its bytes can, and a list whose passwords are already in
// their stored form writes and reads back the same.
#include "OvFuzzQt.h"

#include "smalldialogs/OvCloudControlUserList.h"

#include <cstddef>
#include <cstdint>

namespace {

bool storedForm(const OvCloudControlUserList::Users &users)
{
    for (const st_CloudUserStru &user : users)
        if (!user.password.isEmpty() && !OvCloudControlUserList::isHashed(user.password))
            return false;
    return true;
}

bool same(const OvCloudControlUserList::Users &one, const OvCloudControlUserList::Users &other)
{
    if (one.size() != other.size())
        return false;
    for (int i = 0; i < one.size(); ++i)
        if (one[i].userName != other[i].userName || one[i].password != other[i].password
            || one[i].supportMode != other[i].supportMode)
            return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    OvFuzz::startQt<QCoreApplication>();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), int(size));
    const OvCloudControlUserList::Users users = OvCloudControlUserList::fromBytes(bytes);
    OvFuzz::require(users.size() <= bytes.size() / 12);
    if (storedForm(users))
        OvFuzz::require(same(OvCloudControlUserList::fromBytes(OvCloudControlUserList::toBytes(users)), users));
    return 0;
}
