#pragma once

/// Installs what the text windows bring: Typewise with its list, omitted scenes' windows, and access for screen
/// readers.
void InstallTextViewServices();
