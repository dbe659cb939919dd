#pragma once

#include "script/scenes/PWEmbeddedOmittedScene.h"
#include "xml/content/PWXMLSPEmbeddedRefNode.h"

class PWEmbeddedRef;

/// "OmittedScene" holds the hidden paragraphs. It is written inside its heading, and may also be read right after it.
class PWXMLOmittedSceneReader : public PWXMLSPEmbeddedRefNodeReader {
public:
    using PWXMLSPEmbeddedRefNodeReader::PWXMLSPEmbeddedRefNodeReader;

protected:
    void BuildEmbeddedObject(PWStyledText& text) override;
};

/// Writes an "OmittedScene", from the scene as the script's text has read it to look into.
class PWXMLOmittedSceneWriter : public PWXMLSPEmbeddedRefNodeWriter {
public:
    PWXMLOmittedSceneWriter(const PWXMLSPParagraphNodeWriter& host, const PWEmbeddedRef& object);

    void Write();

private:
    std::shared_ptr<const PWEmbeddedOmittedScene> mScene;
};
