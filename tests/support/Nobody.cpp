/*
 * Lets tests that run as root act as the user nobody, in a shell command or within this process.
 * Unavailable() is to be asked first: the other calls look the user up again and use the entry
 * unchecked. RunningAsNobody keeps root's groups, gives up the ids and takes them back at its end.
 */
#include "Nobody.h"

#ifndef _WIN32
#include <algorithm>
#include <cstdlib>
#include <stdexcept>

#include <grp.h>
#include <pwd.h>
#include <unistd.h>

namespace korvimo::testing {

namespace {

const passwd* Entry() { return getpwnam("nobody"); }

}  // namespace

std::string Nobody::Unavailable() {
    if (geteuid() != 0) return "needs root, to act as the user nobody";
    if (!Entry()) return "needs the user nobody";
    if (std::system("setpriv --version >/dev/null 2>&1") != 0) return "needs setpriv (util-linux), to run as nobody";
    return {};
}

uid_t Nobody::Uid() { return Entry()->pw_uid; }

gid_t Nobody::Gid() { return Entry()->pw_gid; }

std::string Nobody::CommandPrefix() {
    return "setpriv --reuid=" + std::to_string(Uid()) + " --regid=" + std::to_string(Gid()) + " --clear-groups";
}

void Nobody::Own(const std::filesystem::path& folder) {
    const auto give = [](const std::filesystem::path& path) {
        // lchown changes a symbolic link itself, so a file outside the folder that a link points
        // to keeps its owner.
        if (lchown(path.c_str(), Uid(), Gid()) != 0)
            throw std::runtime_error("cannot give " + path.string() + " to nobody");
    };
    give(folder);
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) give(entry.path());
}

// The saved ids stay root's, so root's may be taken back.
RunningAsNobody::RunningAsNobody() : groups_(static_cast<std::size_t>(std::max(getgroups(0, nullptr), 0))) {
    if (getgroups(static_cast<int>(groups_.size()), groups_.data()) < 0)
        throw std::runtime_error("cannot read this process's groups");
    // The user id goes last, since without root's the groups could no longer be changed.
    if (setgroups(0, nullptr) != 0 || setresgid(Nobody::Gid(), Nobody::Gid(), 0) != 0 ||
        setresuid(Nobody::Uid(), Nobody::Uid(), 0) != 0) {
        // An object whose constructor throws gets no destructor call, so whatever was given up is
        // taken back here.
        BackToRoot();
        throw std::runtime_error("cannot act as the user nobody");
    }
}

RunningAsNobody::~RunningAsNobody() { BackToRoot(); }

// The user id comes back first, as it brings the right to set the groups.
void RunningAsNobody::BackToRoot() const {
    // Tests that went on as nobody would fail for no fault of the program's.
    if (setresuid(0, 0, 0) != 0 || setresgid(0, 0, 0) != 0 || setgroups(groups_.size(), groups_.data()) != 0)
        std::abort();
}

}  // namespace korvimo::testing
#endif
