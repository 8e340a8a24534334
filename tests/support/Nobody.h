#pragma once

#ifndef _WIN32
#include <filesystem>
#include <string>
#include <vector>

#include <sys/types.h>

namespace korvimo::testing {

// The user nobody, for tests of what permissions keep from a user when the
// tests run as root, who may write anything: a read-only page or folder,
// another user's files.
class Nobody {
public:
    // Why the tests cannot act as nobody here; empty when they can.
    static std::string Unavailable();
    static uid_t Uid();
    static gid_t Gid();
    // Put before a shell command, runs it as nobody (setpriv, util-linux).
    static std::string CommandPrefix();
    // Makes nobody the owner of the folder and of everything in it.
    static void Own(const std::filesystem::path& folder);
};

// While it lives, this process is nobody for everything it opens and asks
// about (real and effective ids, no other groups); then root again. Only
// where Nobody::Unavailable() is empty.
class RunningAsNobody {
public:
    RunningAsNobody();
    ~RunningAsNobody();
    RunningAsNobody(const RunningAsNobody&) = delete;
    RunningAsNobody& operator=(const RunningAsNobody&) = delete;

private:
    void BackToRoot() const;

    std::vector<gid_t> groups_;
};

}  // namespace korvimo::testing
#endif
