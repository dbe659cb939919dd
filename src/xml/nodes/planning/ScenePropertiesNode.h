#pragma once

class PWScene;
class PWSPParagraphRun;
class PWXML;

/// "SceneProperties", in a scene's heading: its title, colour, summary, arc beats and page goal. Its page and its
/// length are written for other programs, and never read. The reader takes the current element.
class PWXMLScenePropertiesNodeReader {
public:
    static void Read(PWXML& xml, PWSPParagraphRun& heading);
};

/// Writes "SceneProperties". A heading that is hidden in an object has no valid scene.
class PWXMLScenePropertiesNodeWriter {
public:
    static void Write(PWXML& xml, const PWSPParagraphRun& heading, const PWScene& scene);
};
