// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#include "tools/cscript/temporary_output.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "tools/cscript/encoder_error.h"
#include "tools/cscript/recording_input.h"

namespace tolvane::cscript {
namespace {

[[noreturn]] void fail(const std::string& what, const std::string& path) {
    throw EncoderError(ExitCode::BadOutput, what + " " + path + ": " + std::strerror(errno));
}

// A name of our own beside the output, hidden, that no other job picks.
std::string hiddenName(const std::string& name, int attempt) {
    return "." + name + ".cscript-" + std::to_string(getpid()) + "-" + std::to_string(attempt);
}

// An unnamed file in the folder, or -1 where the file system makes none. It stays open in the
// children, which write and read it through /proc/self/fd.
int unnamedFile(int folder) {
    return openat(folder, ".", O_TMPFILE | O_RDWR, 0666);
}

// Whether an unnamed file can be given a name: linkat through the descriptor needs the right
// to, and through /proc it fails across the mounts of a container.
bool linkWorks(int folder, int file, const std::string& name) {
    if (linkat(file, "", folder, name.c_str(), AT_EMPTY_PATH) == 0) return true;
    const std::string proc = "/proc/self/fd/" + std::to_string(file);
    return linkat(AT_FDCWD, proc.c_str(), folder, name.c_str(), AT_SYMLINK_FOLLOW) == 0;
}

// Whether unnamed files of the folder can be named at the end: tried on one of their own.
bool unnamedFilesWork(int folder, const std::string& probeName) {
    const int probe = unnamedFile(folder);
    if (probe < 0) return false;
    const bool works = linkWorks(folder, probe, probeName);
    if (works) unlinkat(folder, probeName.c_str(), 0);
    close(probe);
    return works;
}

}  // namespace

std::string failedCheckName(const std::string& name) {
    const std::size_t dot = name.find_last_of('.');
    if (dot == std::string::npos || dot == 0) return name + ".check-failed";
    return name.substr(0, dot) + ".check-failed" + name.substr(dot);
}

TemporaryOutput::TemporaryOutput(const std::string& output) : m_folder(folderOf(output)) {
    m_folderDescriptor = open(m_folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (m_folderDescriptor < 0) fail("cannot write into the output folder", m_folder);
    const std::string name = nameOf(output);
    if (unnamedFilesWork(m_folderDescriptor, hiddenName(name, 0))) {
        m_file = unnamedFile(m_folderDescriptor);
        if (m_file >= 0) {
            m_path = "/proc/self/fd/" + std::to_string(m_file);
            return;
        }
    }
    for (int attempt = 1;; ++attempt) {
        m_hiddenName = hiddenName(name, attempt);
        const int file = openat(m_folderDescriptor, m_hiddenName.c_str(),
                                O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (file >= 0) {
            close(file);
            break;
        }
        if (errno != EEXIST || attempt > 100) {
            const std::string path = m_folder + "/" + m_hiddenName;
            m_hiddenName.clear();
            close(m_folderDescriptor);
            fail("cannot create", path);
        }
    }
    m_path = m_folder + "/" + m_hiddenName;
}

TemporaryOutput::~TemporaryOutput() {
    if (!m_hiddenName.empty()) unlinkat(m_folderDescriptor, m_hiddenName.c_str(), 0);
    if (m_file >= 0) close(m_file);
    close(m_folderDescriptor);
}

bool TemporaryOutput::exists(const std::string& name) const {
    struct stat status {};
    return fstatat(m_folderDescriptor, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0;
}

void TemporaryOutput::linkUnnamed(const std::string& name) {
    for (int attempt = 1; attempt <= 100; ++attempt) {
        m_hiddenName = hiddenName(name, attempt);
        if (linkWorks(m_folderDescriptor, m_file, m_hiddenName)) return;
        if (errno != EEXIST) break;
    }
    m_hiddenName.clear();
    fail("cannot name the finished file in", m_folder);
}

void TemporaryOutput::keepAs(const std::string& name) {
    // An unnamed file gets a hidden name first: a link cannot replace a file, a rename can.
    if (m_file >= 0 && m_hiddenName.empty()) linkUnnamed(name);
    if (renameat(m_folderDescriptor, m_hiddenName.c_str(), m_folderDescriptor, name.c_str()) != 0)
        fail("cannot put the finished file under the name", m_folder + "/" + name);
    m_hiddenName.clear();
}

}  // namespace tolvane::cscript
