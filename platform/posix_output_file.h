// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#pragma once

#include <memory>
#include <string>

#include "platform/file_system.h"

namespace tolvane {

// The output file of PosixFileSystem over a descriptor open for writing, which it then owns:
// in-kernel copies where the kernel can, room reserved ahead of a long copy, errors naming path.
[[nodiscard]] std::unique_ptr<OutputFile> makePosixOutputFile(std::string path, int descriptor);

}  // namespace tolvane
