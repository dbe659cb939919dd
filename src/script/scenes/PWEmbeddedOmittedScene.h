#pragma once

#include "text/TextTypes.h"
#include "text/embeds/PWEmbeddedTextRef.h"

#include <map>

class PWSPParagraphDataMgr;

/// Holds an omitted scene, heading and all, with its paragraphs' data. On the screen it is a small mark; on paper,
/// nothing.
class PWEmbeddedOmittedScene : public PWEmbeddedTextRef {
public:
    PWEmbeddedOmittedScene();
    /// `host`, the text that the record stands in, matters only for drawing. A record whose fields are damaged gives a
    /// scene that holds no text (`IsDamaged`).
    explicit PWEmbeddedOmittedScene(const textengine::EmbedRef& record, const PWStyledText* host = nullptr);

    /// The held text's paragraph data, which `LoadText` leaves to the caller.
    [[nodiscard]] PWSPParagraphDataMgr& GetParagraphRuns() const;
    /// Where in the held text the scene's notes belong, by their ids. The notes themselves stay in the script.
    [[nodiscard]] const std::map<int, PWRange>& GetNoteAnchors() const { return mNoteAnchors; }
    void SetNoteAnchor(int noteId, const PWRange& anchor) { mNoteAnchors[noteId] = anchor; }

    [[nodiscard]] PWPoint GetSize() const override;
    [[nodiscard]] int GetHeightUnits() const override { return 0; }
    void Draw(PWGraphics& graphics, const PWRect& box) const override;

protected:
    void ReadFields(PWIStream& stream) override;
    void WriteFields(PWOStream& stream) const override;

private:
    const PWStyledText* mHost = nullptr;
    std::map<int, PWRange> mNoteAnchors;
};
