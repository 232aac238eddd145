#pragma once
// The names in one folder, read at once: many files of a large folder are
// then looked up in memory instead of one system call each. A listing says
// what was there when it was read; its owner drops it when the folder may
// have changed.
#include <QByteArray>
#include <QHash>

class OvFolderListing
{
public:
    enum class Answer {
        There,
        Missing,
        // A link, or an entry whose kind the folder does not tell: whether
        // what it names is there is for the system to say.
        Ask,
    };

    // Reads the names of the folder (its path in the local encoding), at
    // most `most` of them. False, and nothing read, when the folder holds
    // more, cannot be read or may not be searched.
    bool read(const QByteArray &folder, int most);
    void clear();
    bool isRead() const { return m_read; }
    // Whether the name was there, as access(F_OK) on the whole path would
    // have told when the listing was read.
    Answer find(const QByteArray &name) const;

private:
    QHash<QByteArray, bool> m_names; // name -> whether to ask the system
    bool m_read = false;
};
