#pragma once

/// Installs the dialogs, the clipboard, the user liaison and how controls read to a screen reader. A run without
/// windows leaves it out: messages then go to standard error and questions are cancelled.
void InstallWindowServices();

/// How rows of tabs and drop-down lists read to a screen reader: each by its own name, not by its current choice.
void InstallAccessibleControls();
