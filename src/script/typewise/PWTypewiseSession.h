#pragma once

#include "core/PWNoncopyable.h"
#include "script/elements/PWTextElement.h"
#include "script/typewise/TypewiseState.h"
#include "text/TextTypes.h"

#include <memory>
#include <string>
#include <vector>

class PWSPText;
class PWStyledText;
class PWTextKeyEvent;
class PWTypewiseMgr;

/// Knows how one kind of paragraph is completed: its parts, the list of each, and its special keys. It works on the
/// paragraph at the caret, and all but its first three operations need a text. This base completes nothing.
class PWTypewiseSession : pw::noncopyable {
public:
    explicit PWTypewiseSession(PWTypewiseMgr& manager) : mManager(manager) {}
    virtual ~PWTypewiseSession() = default;

    /// Becomes idle, and lets go of the text.
    virtual void Reset();
    /// Starts afresh, unless it has that text already.
    virtual void SetText(PWSPText& text);
    /// Null when it has none, or that is gone.
    [[nodiscard]] PWSPText* GetText() const;

    // ---- The paragraph

    /// As it shows: in capitals, if its element is.
    [[nodiscard]] std::string GetParagraphText() const;
    [[nodiscard]] bool IsParagraphEmpty() const { return GetParagraphRange().IsEmpty(); }
    [[nodiscard]] int GetCaret() const;
    [[nodiscard]] bool IsCaretAtParagraphEnd() const { return GetCaret() == GetParagraphRange().end; }

    /// The part that the caret is in.
    [[nodiscard]] virtual TextPart ComputePart() const { return TextPart::None; }
    void RefreshPart() { part = ComputePart(); }
    /// Moves on to the part that is to be filled in next.
    void RefreshPartFromParser();
    /// What has been typed of the current part.
    [[nodiscard]] virtual std::string GetPartText() const { return GetParagraphText(); }
    [[nodiscard]] virtual std::vector<std::string> GetListForPart(TextPart /*part*/) const { return {}; }
    [[nodiscard]] int GetPartEndOffset(bool keepBlanks) const;
    /// Whether what is typed at the caret can be completed.
    [[nodiscard]] virtual bool IsCaretAtPartEnd() const { return false; }
    /// Whether a further part can begin at the caret.
    [[nodiscard]] bool IsCaretAtOpenEnd() const;

    // ---- Keys. True means that the key was used.

    virtual bool HandleSpecialKey(const PWTextKeyEvent& /*event*/) { return false; }
    virtual bool HandleTab(const PWTextKeyEvent& /*event*/) { return false; }

    // ---- The guess that an empty paragraph offers

    virtual void StartGuess() {}
    [[nodiscard]] virtual std::string GetGuess() const { return {}; }
    virtual bool AcceptGuess() { return false; }

    // ---- Completing

    /// Puts the names of the current part in the order in which they are offered.
    virtual void SortForDisplay(std::vector<std::string>& names);
    /// Adds what follows the current part once it is complete.
    virtual void AppendSeparator(std::string& /*suffix*/) const {}
    /// Types the rest of a separator that the caret stands in.
    virtual void CompleteSeparator() {}
    /// Where a completion goes: at the end of the part, in place of any blanks that are not part of its text.
    [[nodiscard]] PWRange GetCompletionRange() const;
    /// Adds the rest of the entry after what was typed of it, and gives the typed letters the entry's own case, so
    /// that a heading stores "INT. ATTIC" rather than the "int. aTTIC" that its capitals would show alike.
    void ApplyCompletion(std::string suffix, std::string_view entry);
    /// Gives what was typed of the entry, the part before the rest that completes it, the entry's own case.
    void SpellTypedAsEntry(std::string_view entry, std::string_view rest) const;

    /// Has the window painted again, with whatever now shows after the caret.
    void Redraw() const;

    TypewiseState state = TypewiseState::Idle;
    TextPart part = TextPart::None;
    /// The part's text when the list was last filled.
    std::string prefix;
    /// Where the caret was then.
    int listCaret = -1;
    /// Typing a part's only letter again moves through the rows.
    char16_t lastLetter = 0;
    int cycleIndex = 0;
    /// Whether the key that is being handled needs nothing more of Typewise.
    bool consumed = true;

protected:
    [[nodiscard]] PWTypewiseMgr& GetManager() const { return mManager; }
    /// Without the mark.
    [[nodiscard]] PWRange GetParagraphRange() const;
    [[nodiscard]] std::u16string GetWideParagraphText() const;
    [[nodiscard]] int GetCaretInParagraph() const { return GetCaret() - GetParagraphRange().start; }
    [[nodiscard]] virtual std::unique_ptr<PWTextElement> CreateElementParser() const;
    void PutCaret(int offset) const;

private:
    PWTypewiseMgr& mManager;
    std::weak_ptr<PWStyledText> mText;
};

/// For every element that has no lists.
using PWDefaultTypewiseSession = PWTypewiseSession;
