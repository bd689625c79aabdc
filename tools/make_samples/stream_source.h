// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#pragma once

#include <string>

namespace tolvane {

// The bytes of one continuous recording and whether they form an MPEG program stream.
struct SampleStream {
    std::string bytes;
    bool programStream = false;
};

// Makes the data of a recording of a given length.
class StreamSource {
public:
    virtual ~StreamSource() = default;

    // Returns a stream of the given length; throws std::runtime_error when it cannot.
    [[nodiscard]] virtual SampleStream make(unsigned seconds) = 0;

    // One line for the user about what the segments hold.
    [[nodiscard]] virtual std::string description() const = 0;
};

}  // namespace tolvane
