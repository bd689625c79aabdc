// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#pragma once

namespace tolvane::file_error {

// What the file layer was doing when the system refused, as its IoErrors name it.
inline constexpr const char* kCannotOpen = "ファイルを開けません";
inline constexpr const char* kCannotOpenFolder = "フォルダーを開けません";
inline constexpr const char* kCannotRead = "ファイルを読み込めません";
inline constexpr const char* kCannotWrite = "ファイルに書き込めません";
inline constexpr const char* kCannotCreate = "ファイルを作成できません";
inline constexpr const char* kCannotClose = "ファイルを閉じられません";

// Why a path was refused without asking the system.
inline constexpr const char* kNotRegular = "通常のファイルではありません";
inline constexpr const char* kIsLink = "シンボリックリンクです";

}  // namespace tolvane::file_error
