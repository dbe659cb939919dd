#pragma once

/// Installs the dialogs, the clipboard, the user liaison and how rows of tabs read to a screen reader. A run without
/// windows leaves it out: messages then go to standard error and questions are cancelled.
void InstallWindowServices();
