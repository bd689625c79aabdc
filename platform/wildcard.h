// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#pragma once

#include <string_view>

namespace tolvane {

// Windows wildcard match of a file name: '*' and '?', ASCII letters compared without case,
// "*." matches names without a dot (and "." and ".."), "*.*" matches every name.
[[nodiscard]] bool matchesWildcard(std::string_view name, std::string_view wildcard);

}  // namespace tolvane
