#pragma once

/// Identifies a command in menus, on the ribbon and among the shortcuts.
enum class CommandId : int {
    None = 0,
    Undo = 57643,
    Redo = 57644,
};
