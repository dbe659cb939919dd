#pragma once

/// Lets documents be exported, and the clipboard exchange RTF and script text with other programs.
void InstallFormats();
