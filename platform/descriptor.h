// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#pragma once

#include <unistd.h>

#include <cerrno>
#include <utility>

namespace tolvane {

// Owns a file descriptor; close() reports, the destructor does not.
class Descriptor {
public:
    explicit Descriptor(int descriptor = -1) : m_descriptor(descriptor) {}
    ~Descriptor() {
        if (m_descriptor >= 0) ::close(m_descriptor);
    }
    Descriptor(Descriptor&& other) noexcept : m_descriptor(other.release()) {}
    Descriptor& operator=(Descriptor&& other) noexcept {
        if (this != &other) {
            if (m_descriptor >= 0) ::close(m_descriptor);
            m_descriptor = other.release();
        }
        return *this;
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    [[nodiscard]] int get() const { return m_descriptor; }

    // Gives up ownership.
    [[nodiscard]] int release() { return std::exchange(m_descriptor, -1); }

    // Returns 0 or the errno of a failing close; closes only once.
    int close() {
        const int descriptor = std::exchange(m_descriptor, -1);
        if (descriptor < 0) return EBADF;
        return ::close(descriptor) == 0 ? 0 : errno;
    }

private:
    int m_descriptor;
};

}  // namespace tolvane
