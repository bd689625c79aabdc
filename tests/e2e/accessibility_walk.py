# SPDX-FileCopyrightText: 2026 The Tolvane developers
# SPDX-License-Identifier: MIT
"""Walks tolvane's accessible tree through AT-SPI as a screen reader would.

Run inside a session bus of its own (dbus-run-session). Starts the AT-SPI bus, then tolvane in
the recordings directory, and checks the main window, the encoder settings dialog and the export
dialog: every control a user can reach has a name and the right role, a marked row says so, and
the tool-bar buttons, dialog buttons and the menu work through the action interface.
Exit status: 0 all checks passed, 1 a check failed, 77 the AT-SPI bus could not be started.
"""

import argparse
import os
import subprocess

import atspi_helpers as session
from atspi_helpers import (TIMEOUT, check, children, click, descendants, find, finish, press,
                           spoken_names, states, top_window, wait_for)

# Roles of the controls a user can reach; each needs a name a screen reader can speak.
INTERACTIVE_ROLES = {
    "push button", "toggle button", "check box", "radio button", "text", "password text",
    "combo box", "spin button", "slider", "menu item", "check menu item", "page tab",
}

MENUS = ["ファイル(F)", "編集(E)", "ヘルプ(H)"]

# The items of each menu and the key each shows, as Qt's AT-SPI bridge spells it (an item
# without a shortcut shows its access key); F1 stays the list's mark key, so no item takes it.
MENU_ITEMS = {
    "ファイル(F)": [("開く(O)...", "Ctrl+O"), ("エクスポート", ""), ("終了(X)", "Ctrl+Q")],
    "編集(E)": [("すべてマーク(A)", "Ctrl+A"), ("マークをすべて外す(U)", "Ctrl+Shift+A")],
    "ヘルプ(H)": [("使い方(U)", "Alt+U"), ("Tolvane について(A)", "Alt+A")],
}

HEADINGS = ["チャンネル", "放送局名", "番組名", "日付", "開始時刻", "録画時間", "サイズ",
            "録画ユーザ名", "エクスポートファイル名", "インデックスファイル名", "データファイル名"]

ENCODER_FIELDS = {
    "text": ["出力ディレクトリ", "ビットレート", "品質", "クリッピング 左", "クリッピング 上",
             "クリッピング 右", "クリッピング 下", "出力解像度 幅", "出力解像度 高さ",
             "その他のオプション", "エンコーダーに渡すオプション"],
    "combo box": ["エンコードオプション", "エンコードモード"],
    "check box": ["クリッピング", "出力解像度", "ノンインターレース化", "その他"],
    "push button": ["OK", "キャンセル", "開く", "保存", "削除"],
}

def check_names(window, where):
    """Every reachable control of window has a non-empty name."""
    for acc in descendants(window):
        if acc.getRoleName() in INTERACTIVE_ROLES:
            check(any(name.strip() for name in spoken_names(acc)),
                  "%s: a %s without an accessible name" % (where, acc.getRoleName()))


def screenshot(output, name):
    if subprocess.run(["sh", "-c", "command -v import"], capture_output=True).returncode == 0:
        subprocess.run(["import", "-window", "root", os.path.join(output, name + ".png")])


def check_main_window(frame, recordings):
    check_names(frame, "main window")
    menu_bar = find(frame, "menu bar")
    menus = [acc.name for acc in children(menu_bar)] if menu_bar else []
    check(menus == MENUS, "the menu bar holds %r, not %r" % (menus, MENUS))
    tool_bar = find(frame, "tool bar")
    check(tool_bar is not None and tool_bar.name == "ツールバー",
          "the tool bar is called %r, not ツールバー" % (tool_bar and tool_bar.name))
    for name in ("エクスポート", "削除", "エンコード"):
        button = find(tool_bar, "push button", name) if tool_bar else None
        if check(button is not None, "the tool bar has no push button " + name):
            check("focusable" in states(button), "tool-bar button %s takes no focus" % name)
            # A tooltip reaches a screen reader as the description.
            check(button.description.startswith("マークした番組を"),
                  "tool-bar button %s is described as %r, not by what it does to the marked "
                  "rows" % (name, button.description))
    status = find(frame, "status bar")
    if check(status is not None, "the main window has no status bar"):
        label = find(status, "label")
        check(label is not None and str(recordings) in label.name,
              "the status line %r does not count %d recordings" % (label and label.name,
                                                                   recordings))
    return check_list(frame, recordings)


def check_list(frame, recordings):
    table = find(frame, "table")
    if not check(table is not None, "the main window has no table"):
        finish("nothing more to check without the list")
    check(table.name != "", "the recording list has no accessible name")
    grid = table.queryTable()
    for column, heading in enumerate(HEADINGS, start=1):
        header = grid.getColumnHeader(column)
        name = header.name.lstrip("▲▼") if header is not None else None
        check(name == heading, "column %d is headed %r, not %r" % (column, name, heading))
    listed = [grid.getAccessibleAt(row, 10).name for row in range(grid.nRows)]
    listed = [name for name in listed if name.endswith(".svi")]
    check(len(listed) == recordings,
          "the list exposes %d index files, not %d" % (len(listed), recordings))
    return table, grid, listed


def row_descriptions(grid, row):
    texts = set()
    for column in range(1, 12):
        cell = grid.getAccessibleAt(row, column)
        cell.clear_cache()  # a cell's description changes without an event to say so
        texts.add(cell.description)
    return texts


def check_mark(grid, output):
    """A click marks the first row; assistive tools must learn it without its colour."""
    check(row_descriptions(grid, 0) == {""}, "an unmarked row already has a description")
    click(grid.getAccessibleAt(0, 3))

    def marked():
        texts = row_descriptions(grid, 0)
        return texts if "" not in texts else None
    texts = wait_for("description of the marked row", marked)
    screenshot(output, "02-marked-row")
    print("marked row described as %s" % sorted(texts))
    if grid.nRows > 1:
        check(row_descriptions(grid, 1) == {""}, "the unmarked second row is described too")


def check_encoder_dialog(app, frame):
    press(find(frame, "push button", "エンコード"), "tool-bar button エンコード")
    dialog = wait_for("encoder settings dialog", lambda: top_window(app, "エンコード設定"))
    check_names(dialog, "encoder settings dialog")
    for role, names in ENCODER_FIELDS.items():
        for name in names:
            check(find(dialog, role, name) is not None,
                  "encoder settings dialog: no %s named %r" % (role, name))
    return dialog


def close_dialog(app, dialog, name, button):
    press(find(dialog, "push button", button), "%s's %s" % (name, button))
    wait_for(name + " closing", lambda: None if top_window(app, name) else True)


def choose_folder(app, frame, target):
    """The folder chooser that export opens: type the target and press its accept button."""
    def chooser():
        for window in children(app):
            if window is not frame and window.getRoleName() == "dialog" and \
                    "showing" in states(window):
                return window
        return None
    dialog = wait_for("folder chooser", chooser)
    check_names(dialog, "folder chooser")
    field = next((acc for acc in children(dialog) if acc.getRoleName() == "text"), None)
    if field is None:
        finish("the folder chooser has no text field for the directory")
    field.queryEditableText().setTextContents(target)
    buttons = next(acc for acc in children(dialog) if find(acc, "push button") is not None
                   and acc.getRoleName() == "panel")
    press(find(buttons, "push button"), "the folder chooser's accept button")


def check_export_dialog(app, frame, recordings_dir, index_name, target):
    # A long, sparse segment keeps the progress dialog up long enough to be read.
    stem = index_name[: -len(".svi")]
    with open(os.path.join(recordings_dir, stem, stem + "_9.m2p"), "wb") as segment:
        segment.truncate(8 << 30)
    press(find(frame, "push button", "エクスポート"), "tool-bar button エクスポート")
    choose_folder(app, frame, target)
    dialog = wait_for("export dialog", lambda: top_window(app, "エクスポート中"), 10)
    check_names(dialog, "export dialog")
    bar = find(dialog, "progress bar")
    if check(bar is not None, "the export dialog has no progress bar"):
        check(bar.name != "", "the export's progress bar has no accessible name")
        value = bar.queryValue()
        check(value.minimumValue <= value.currentValue <= value.maximumValue,
              "the progress bar's value %g lies outside %g..%g" %
              (value.currentValue, value.minimumValue, value.maximumValue))
    return dialog


def open_menu(frame, title):
    """Opens the menu title through AT-SPI; returns its shown items."""
    press(find(find(frame, "menu bar"), "menu item", title), "menu " + title)
    wanted = {name for name, _ in MENU_ITEMS[title]}

    def shown_items():
        items = [acc for acc in descendants(frame) if acc.getRoleName() == "menu item"
                 and acc.name in wanted]
        return items if len(items) == len(wanted) else None
    return wait_for("the items of menu " + title, shown_items)


def key_binding(acc):
    action = acc.queryAction()
    return ";".join(action.getKeyBinding(i) for i in range(action.nActions)).strip(";")


def check_menus(frame):
    """Each menu's items are named and show their keys."""
    for title, expected in MENU_ITEMS.items():
        items = {acc.name: acc for acc in open_menu(frame, title)}
        for name, keys in expected:
            item = items.get(name)
            if check(item is not None, "menu %s has no item %s" % (title, name)):
                binding = key_binding(item)
                check(binding == keys,
                      "menu item %s shows the key %r, not %r" % (name, binding, keys))
        subprocess.run(["xdotool", "key", "Escape"], check=True)
        wait_for("menu %s closing" % title, lambda: None if any(
            acc.getRoleName() == "menu item" and acc.name == expected[0][0]
            for acc in descendants(frame)) else True)


def check_about_box(app, frame, output):
    item = next(acc for acc in open_menu(frame, "ヘルプ(H)") if acc.name == "Tolvane について(A)")
    press(item, "menu item Tolvane について(A)")
    box = wait_for("the box Tolvane について", lambda: top_window(app, "Tolvane について"))
    check_names(box, "the box Tolvane について")
    text = " ".join(acc.name for acc in descendants(box) if acc.getRoleName() == "label")
    for part in ("Tolvane ", "MIT", "Qt ", "ICU ", "ffmpeg"):
        check(part in text, "the box Tolvane について does not name %r: %r" % (part, text))
    screenshot(output, "05-about")
    close_dialog(app, box, "Tolvane について", "閉じる")


def check_mark_keys(grid):
    """Ctrl+A marks every row, Ctrl+Shift+A empties the marks; then the first row is marked
    again by a click, as check_mark left it."""
    def all_rows(marked):
        def probe():
            rows = [row_descriptions(grid, row) for row in range(grid.nRows)]
            return True if all(("" not in texts) == marked for texts in rows) else None
        return probe
    subprocess.run(["xdotool", "key", "ctrl+a"], check=True)
    wait_for("every row marked after Ctrl+A", all_rows(True))
    subprocess.run(["xdotool", "key", "ctrl+shift+a"], check=True)
    wait_for("no row marked after Ctrl+Shift+A", all_rows(False))
    click(grid.getAccessibleAt(0, 3))
    wait_for("the first row marked again",
             lambda: True if "" not in row_descriptions(grid, 0) else None)


def end_through_menu(frame, process):
    press(find(find(frame, "menu bar"), "menu item", "ファイル(F)"), "menu ファイル(F)")
    item = wait_for("menu item 終了(X)", lambda: next(
        (acc for acc in descendants(frame) if acc.getRoleName() == "menu item"
         and acc.name == "終了(X)"), None))
    press(item, "menu item 終了(X)")
    try:
        status = process.wait(TIMEOUT)
    except subprocess.TimeoutExpired:
        finish("tolvane did not end after ファイル, 終了")
    check(status == 0, "tolvane ended with status %d" % status)


def main():
    parser = argparse.ArgumentParser()
    for option in ("--launcher", "--tolvane", "--recordings", "--output"):
        parser.add_argument(option, required=True)
    args = parser.parse_args()
    session.start_session(args.launcher)
    app = session.start_tolvane(args.tolvane, args.recordings, args.output)
    recordings = len([n for n in os.listdir(args.recordings) if n.endswith(".svi")])
    frame = session.main_window(app, recordings)
    table, grid, listed = check_main_window(frame, recordings)
    check(table.description == "", "a list of recordings describes itself as %r" %
          table.description)
    screenshot(args.output, "01-main-window")
    check_mark(grid, args.output)
    check_mark_keys(grid)
    check_menus(frame)
    check_about_box(app, frame, args.output)

    dialog = check_encoder_dialog(app, frame)
    screenshot(args.output, "03-encoder-settings")
    close_dialog(app, dialog, "エンコード設定", "キャンセル")

    target = os.path.join(args.output, "export") + "/"
    os.makedirs(target, exist_ok=True)
    dialog = check_export_dialog(app, frame, args.recordings, listed[0], target)
    screenshot(args.output, "04-export")
    close_dialog(app, dialog, "エクスポート中", "キャンセル")
    for name in os.listdir(target):  # the partial file of the cancelled export
        os.remove(os.path.join(target, name))

    end_through_menu(frame, session.tolvane)
    finish(passed="PASS: every reachable control is named, the marked row is described, "
           "buttons and menu work through AT-SPI")


if __name__ == "__main__":
    session.run(main)
