// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#pragma once

namespace tolvane {

// Attribute bits of a directory entry, and the masks that select entries by them.
namespace attr {
inline constexpr unsigned ReadOnly = 1;
inline constexpr unsigned Hidden = 2;
inline constexpr unsigned System = 4;
inline constexpr unsigned VolumeLabel = 8;
inline constexpr unsigned Directory = 16;
inline constexpr unsigned Archive = 32;
inline constexpr unsigned Everything = 63;
}  // namespace attr

}  // namespace tolvane
