#pragma once

class PXCommandMap;

/// Spelling (Ctrl+D) and the Thesaurus (Ctrl+Shift+D), each enabled while the engine can do it and the script is
/// not a secured one.
void AddSpellingCommands(PXCommandMap& applicationCommands);
