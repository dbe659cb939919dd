#pragma once

// Whole scenes on their way through the clipboard. Each change is one undo step.

#include <vector>

class PWScene;
class PWScript;

/// As scenes, and as text for whoever cannot take those. False when the clipboard did not get them.
bool CopyScenes(PWScript& script, const std::vector<PWScene>& scenes);
void CutScenes(PWScript& script, const std::vector<PWScene>& scenes);
void DeleteScenes(PWScript& script, const std::vector<PWScene>& scenes);
/// After the scene at the index; -1 is before the first. False when the clipboard holds no scenes.
bool PasteScenes(PWScript& script, int index);
