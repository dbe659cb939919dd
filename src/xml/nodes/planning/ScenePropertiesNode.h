#pragma once

class PWScene;
class PWSPParagraphRun;
class PWXML;

/// "SceneProperties", in a scene's heading: its title, colour, summary, arc beats and page goal. Its page and its
/// length are written for other programs, and never read. The reader takes the current element.
void ReadSceneProperties(PWXML& xml, PWSPParagraphRun& heading);
/// A heading that is hidden in an object has no valid scene.
void WriteSceneProperties(PWXML& xml, const PWSPParagraphRun& heading, const PWScene& scene);
