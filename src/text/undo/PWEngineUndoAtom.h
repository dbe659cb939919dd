#pragma once

#include "text/undo/PWUndoObject.h"
#include "textengine/Types.h"

class PWStyledText;

/// One change to a text, as the engine recorded it: characters, formats and objects come back exactly.
class PWEngineUndoAtom : public PWUndoObject {
public:
    PWEngineUndoAtom(textengine::UndoRef record, PWStyledText& text) : mRecord(std::move(record)), mText(text) {}

    [[nodiscard]] const textengine::UndoRef& GetUndoRef() const { return mRecord; }
    /// Whether the change was an insertion that ends at the offset, so that typing there can join it.
    [[nodiscard]] bool IsAtCaret(int offset) const;
    /// Takes in the units that are about to be typed at the insertion's end.
    void ShiftCaret(int count);

    std::unique_ptr<PWUndoObject> Undo() override;
    [[nodiscard]] bool IsEmpty() const override { return false; }

private:
    textengine::UndoRef mRecord;
    PWStyledText& mText;
};
