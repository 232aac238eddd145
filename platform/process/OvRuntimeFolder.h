#pragma once
// The folder for this user's runtime files: sockets and locks that must not
// be shared with other users or read by them (the single-instance socket is
// one). It is XDG_RUNTIME_DIR when that names a folder of this user; without
// one, a folder of the user's own in the temporary folder
// ("orvane-runtime-<uid>"). Either way the folder is a real folder (not a
// link), belongs to this user and only the user may enter it (mode 0700,
// tightened when it was looser).
#include <QString>

class OvRuntimeFolder
{
public:
    // The folder, without a trailing "/"; empty (with a logged reason) when
    // neither place can be made private.
    static QString path();

    // Makes `folder` private to this user: creates it (mode 0700) when it is
    // missing, refuses a link, a non-folder or another user's folder, and
    // tightens a looser mode. False with a reason otherwise.
    static bool ensurePrivate(const QString &folder, QString *reason = nullptr);

    // The place used when XDG_RUNTIME_DIR is unset or unusable.
    static QString fallbackFolder();
};
