#pragma once

class PWScript;

/// What the Story Map asks of the script beyond its own list items.
namespace storymap_services {

/// Takes the scene's text out and puts it in at the offset (-1 for the end of the text), as one undo step.
/// False when there is no such scene, or the offset lies within the scene itself.
bool MoveSceneTo(PWScript& script, int sceneIndex, int offset);

} // namespace storymap_services
