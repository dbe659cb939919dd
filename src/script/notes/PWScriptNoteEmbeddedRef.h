#pragma once

#include "core/color/PWColor.h"
#include "script/notes/ScriptNoteTypes.h"
#include "text/embeds/PWEmbeddedTextRef.h"

class PWScriptNote;
class PWSPText;

/// A note as old documents hold it: an object in the text, until `PWScriptNoteMgr::ConvertLegacyNotes` replaces it.
class PWScriptNoteEmbeddedRef : public PWEmbeddedTextRef {
public:
    /// The owner, the text that the object stands in, may be null.
    PWScriptNoteEmbeddedRef(int markerChar, bool legacyFlag, const PWSPText* owner);
    /// A record whose fields are damaged gives a note with an empty body, of no marker and no id (`IsDamaged`).
    PWScriptNoteEmbeddedRef(const textengine::EmbedRef& record, const PWSPText* owner);

    /// Says which `PWNoteMarker` the note has.
    [[nodiscard]] int GetMarkerChar() const { return mMarkerChar; }
    [[nodiscard]] bool GetLegacyFlag() const { return mLegacyFlag; }
    [[nodiscard]] int GetNoteId() const { return mNoteId; }
    void SetNoteId(int id) { mNoteId = id; }
    void AssignNewNoteId();

    [[nodiscard]] PWPoint GetSize() const override;
    void Draw(PWGraphics& graphics, const PWRect& box) const override;
    [[nodiscard]] std::string GetExportText(EmbedExportMode /*mode*/) const override { return kHiddenText; }

protected:
    void ReadFields(PWIStream& stream) override;
    /// With the body of the owner's note of this id, if there is one.
    void WriteFields(PWOStream& stream) const override;

private:
    [[nodiscard]] std::shared_ptr<PWScriptNote> FindNote() const;

    const PWSPText* mOwner;
    int mMarkerChar = 0;
    bool mLegacyFlag = false;
    int mNoteId = kNoNoteId;
};
