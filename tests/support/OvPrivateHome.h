#pragma once
// Every test program runs with its own home: HOME and the XDG folders point
// into a fresh temporary folder, so settings, logs, documents and caches that
// a test writes land there and never in the user's own home. The shards of
// one program run side by side, and a setting one shard writes must not reach
// another either. TMPDIR points into it as well. Child processes inherit the
// folder (and do not make their own). Plain C++: the fuzz replay programs use
// it too, without Qt.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace OvTest {

// The variable that names the private home once it is made.
inline const char *privateHomeVariable() { return "OV_TEST_PRIVATE_HOME"; }

class OvPrivateHome
{
public:
    OvPrivateHome()
    {
        const char *inherited = std::getenv(privateHomeVariable());
        if (inherited && *inherited)
            return;
        std::error_code error;
        const std::filesystem::path base = std::filesystem::temp_directory_path(error);
        std::string pattern = (error ? std::filesystem::path("/tmp") : base).string() + "/ov-test-home-XXXXXX";
        if (!::mkdtemp(pattern.data())) {
            std::perror("no private home for the test");
            std::abort();  // running on would write into the user's home
        }
        folder = pattern;
        setenv(privateHomeVariable(), folder.c_str(), 1);
        setenv("HOME", folder.c_str(), 1);
        const std::pair<const char *, const char *> xdg[] = {
            {"XDG_CONFIG_HOME", "/.config"}, {"XDG_DATA_HOME", "/.local/share"},
            {"XDG_CACHE_HOME", "/.cache"},   {"XDG_STATE_HOME", "/.local/state"},
            {"XDG_DOCUMENTS_DIR", "/Documents"}};
        for (const auto &[variable, below] : xdg)
            setenv(variable, (folder + below).c_str(), 1);
        // Temporary files too: a watched temporary folder's parent is then
        // this program's own, not the /tmp that every test beside it keeps
        // changing (a file watcher re-tested its files at each of their
        // notices), and what a test leaves behind goes with the home.
        const std::string temp = folder + "/tmp";
        if (std::filesystem::create_directory(temp, error))
            setenv("TMPDIR", temp.c_str(), 1);
    }
    ~OvPrivateHome()
    {
        if (folder.empty())
            return;
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    OvPrivateHome(const OvPrivateHome &) = delete;
    OvPrivateHome &operator=(const OvPrivateHome &) = delete;

    // Empty in a child that uses its parent's folder.
    const std::string &path() const { return folder; }

private:
    std::string folder;
};

// Made once, at the start of main: it is then removed after the statics made
// later, so caches that still write their files while those go down at exit
// write into it, not into the real home.
inline void usePrivateHome()
{
    static OvPrivateHome home;
}

}
