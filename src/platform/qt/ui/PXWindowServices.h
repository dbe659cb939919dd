#pragma once

/// Installs the dialogs, the clipboard and the user liaison. A run without windows leaves it out: messages then go
/// to standard error and questions are cancelled.
void InstallWindowServices();
