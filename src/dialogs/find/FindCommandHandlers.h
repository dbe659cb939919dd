#pragma once

class PXCommandMap;

/// Gives every text's display Find, Go To, the steps between revisions and the bookmarks dialog, and the application's
/// map Find Next and Find Selection.
void AddFindCommands(PXCommandMap& applicationCommands);
