#pragma once

#include "core/geometry/PWGenericRange.h"
#include "text/undo/PWUndoObject.h"
#include "textengine/Types.h"

#include <memory>
#include <optional>
#include <vector>

class PWEngineUndoAtom;
class PWKey;
class PWStyledText;

namespace textengine {
enum class UndoVerb : std::int16_t;
struct UndoArgument;
} // namespace textengine

/// One undo step of one text: an atom for each change that the text announced, undone from the last to the first.
///
/// Keys of one kind go on joining the step for as long as the caret stays where the last one left it; typing also
/// joins Backspace and Delete. Enter closes the step.
class PWEngineUndo : public PWUndoObject {
public:
    PWEngineUndo(UndoKind kind, PWStyledText& text);

    [[nodiscard]] UndoKind GetKind() const { return mKind; }
    [[nodiscard]] PWStyledText& GetText() const { return mText; }
    /// Remembers the content of the dual-dialogue blocks of the range, which is about to be changed in place.
    void RegisterRestoreCallback(const PWGenericRange<int>& range);

    /// The inverse is the record that the text makes for this kind, before anything is undone.
    std::unique_ptr<PWUndoObject> Undo() override;
    [[nodiscard]] std::string GetName() const override;
    void PrepareUndo(PrepareKind kind, const PWUndoData& data) override;
    [[nodiscard]] bool IsEmpty() const override;
    bool Accepts(UndoKind kind, const PWUndoable* owner) override;
    void DidCloseGroup() override;
    void DoUndo(PWUndoObject& inverse) override;

    /// Later keys start a step of their own.
    void CloseToMerging() { mClosed = true; }
    /// Whether the record restores paragraph data itself, in the two hooks below.
    [[nodiscard]] virtual bool WantsUndoHooks() const { return false; }

protected:
    using Atoms = std::vector<std::shared_ptr<PWUndoObject>>;

    virtual void WillPerformUndo() {}
    virtual void DidPerformUndo() {}
    /// The inverse has just been made, and nothing has been undone yet.
    virtual void DidCreateInverse(PWUndoObject& /*inverse*/) {}

    void AppendAtom(std::shared_ptr<PWUndoObject> atom) { mAtoms.push_back(std::move(atom)); }

private:
    [[nodiscard]] PWEngineUndoAtom* GetNewestEngineAtom() const;
    [[nodiscard]] std::optional<int> GetCaret() const;
    [[nodiscard]] textengine::RangeOrSelection TakePendingRange();
    void PrepareKey(const PWKey& key);
    void PrepareTyping(int length);
    void PrepareInsertion();
    void PrepareFormatChange();
    void Record(textengine::UndoVerb verb, const textengine::UndoArgument& argument);
    void AnnounceUndo();

    UndoKind mKind;
    PWStyledText& mText;
    /// Oldest first. Any record may be an atom, and is then undone in its turn.
    Atoms mAtoms;
    std::optional<int> mPendingStart;
    std::optional<int> mPendingEnd;
    std::optional<int> mCaret; ///< Where the last key left it.
    bool mTakingKeys;          ///< The open group is a key's.
    bool mClosed = false;
    bool mPure = true; ///< No typing has joined this step of deletions.
};
