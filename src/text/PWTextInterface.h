#pragma once

#include "core/messaging/PWSubject.h"
#include "core/ranges/RangeSpecs.h"
#include "core/streams/PWStreamBase.h"
#include "core/styles/PWFontDesc.h"
#include "core/styles/PWParagraphDesc.h"
#include "text/PWParagraphIterator.h"
#include "text/TextTypes.h"

#include <list>
#include <string>
#include <string_view>

class PWDrawPrepMgr;
class PWGraphics;
class PWKeyEvent;
class PWMouseListener;
class PWPaintSurface;

/// How the rest of the program reads and edits a text. It is the sender of the text's notifications.
///
/// Edits announce themselves to whichever undo step is open; the caller opens it. Rectangles and points are in the
/// coordinates of the text's window unless said otherwise.
class PWTextInterface : public PWSubject {
public:
    /// A suspended text takes no keys and no editing commands.
    [[nodiscard]] virtual bool IsSuspended() const = 0;

    // Characters

    [[nodiscard]] virtual int GetLength() const = 0;
    [[nodiscard]] virtual std::string GetText(const PWRangeSpec& range, const PWTextOptions& options = {}) const = 0;
    [[nodiscard]] virtual std::u16string GetWideText(const PWRangeSpec& range,
                                                     const PWTextOptions& options = {}) const = 0;
    [[nodiscard]] std::string GetTextOfRange(const PWRangeSpec& range, const PWTextOptions& options = {}) const {
        return GetText(range, options);
    }
    [[nodiscard]] std::u16string GetWideTextOfRange(const PWRangeSpec& range, const PWTextOptions& options = {}) const {
        return GetWideText(range, options);
    }
    /// A space outside the text.
    [[nodiscard]] virtual char16_t GetCharacterAt(int offset) const = 0;

    /// Replaces the range and leaves the caret after the new text, which with `keepFormat` looks like the old.
    virtual void SetText(std::string_view text, const PWRangeSpec& range, bool keepFormat = false) = 0;
    /// Replaces the range, choosing a font for each writing system. Returns the range of the new text.
    virtual PWRange ReplaceText(std::string_view text, const PWRangeSpec& range) = 0;
    /// Returns how many units went, which leaves out those that change tracking only strikes out.
    /// A writer of 0 is the current one.
    virtual int DeleteText(const PWRangeSpec& range, int writer = 0) = 0;

    // Pasting. Each returns the range of what it inserted.

    /// `stripTrailingBreaks` is for screenplays. With `markAddition`, change tracking credits the writer.
    virtual PWRange PasteText(PWTextInterface& source, const PWRangeSpec& target, bool stripTrailingBreaks = false,
                              bool markAddition = true, int writer = 0) = 0;
    /// The memory holds a streamed scrap. No range when that has no text.
    virtual PWRange PasteFromMemory(PWMemObject& memory, const PWRangeSpec& target) = 0;
    /// Inserts what was dropped or pasted; the keys are those of `datatypes`.
    virtual PWRange InsertDataItems(const PWMemObjectMap& items, int offset) = 0;
    /// The best first.
    [[nodiscard]] virtual std::list<std::string> GetAcceptedDataTypes() const { return {}; }

    // Formats. What is read is valid where it holds for the whole range; what is applied is what is valid.

    [[nodiscard]] virtual PWFontDesc GetFontDesc(const PWRangeSpec& range) const = 0;
    /// True when the look changed, as against marks such as tags and tracked changes.
    virtual bool SetFontSpec(const PWFontDesc& format, const PWRangeSpec& range, bool recordUndo = true) = 0;
    [[nodiscard]] virtual PWParagraphDesc GetParagraphDesc(const PWRangeSpec& /*range*/) const { return {}; }
    virtual void SetParagraphSpec(const PWParagraphDesc& format, const PWRangeSpec& range) = 0;
    [[nodiscard]] virtual PWStyleSheetID GetStyleSheetID(const PWRangeSpec& range) const = 0;
    /// Redefines the style sheet that the paragraph format names, its font only with `replaceFont`; or, when it names
    /// none, makes a sheet and writes its id there. The space before counts lines here.
    virtual void SetDefaultFormat(const PWFontSpec& font, PWParagraphSpec& paragraph, bool replaceFont) = 0;
    /// Formats the paragraph at the range's start from a sheet. Unless line breaks are kept, the caret's line first
    /// becomes a paragraph of its own.
    virtual void ApplyStyleSheetID(const PWStyleSheetID& id, const PWRangeSpec& range, bool keepSoftBreaks = false) = 0;

    // Ranges and the selection

    [[nodiscard]] virtual PWRange ResolveRange(const PWRangeSpec& range) const = 0;
    [[nodiscard]] virtual int ResolvePosition(const PWTextPosition& position) const = 0;
    /// Tells nobody; see `PWStyledText::SetEngineSelection`.
    virtual void SetSelection(const PWRangeSpec& range, bool redraw = true) = 0;
    /// True when the selection changed.
    virtual bool MoveSelection(SelectionUnit unit, bool forward, bool extend) = 0;
    /// Moves the selection's active end by so many characters; with `extend` the anchor stays.
    virtual void SetCaretOffset(int distance, bool extend) = 0;

    /// A walk over the paragraphs runs from the first of these to the second.
    [[nodiscard]] PWParagraphIterator GetParagraphIteratorAt(const PWTextPosition& position) const;
    [[nodiscard]] PWParagraphIterator GetParagraphEndIterator() const;
    /// Counted from 0; no range when there is no such paragraph.
    [[nodiscard]] PWRange GetParagraphRangeByNumber(int number) const;

    // Geometry

    [[nodiscard]] virtual PWRect GetViewRect() const { return {}; }
    /// In the text's own coordinates, less the scroll position and then zoomed as asked.
    [[nodiscard]] virtual PWRect GetLineRectAt(int /*offset*/, bool /*unscrolled*/ = true,
                                               bool /*scaled*/ = true) const {
        return {};
    }
    [[nodiscard]] virtual PWRect GetOffsetRect(int /*offset*/, bool /*unscrolled*/ = true,
                                               bool /*scaled*/ = true) const {
        return {};
    }
    [[nodiscard]] virtual PWRect GetCharacterRect(int /*offset*/) const { return {}; }
    /// Lays the whole text out.
    [[nodiscard]] virtual int CountPages() const { return 0; }
    virtual void RelayoutRange(const PWRangeSpec& range) = 0;

    // Display

    /// Updates nest, and nothing is redrawn while one is open. See `PWTextUpdateBlocker`.
    virtual void BeginUpdate() = 0;
    virtual void EndUpdate(bool redraw) = 0;
    [[nodiscard]] virtual bool IsUpdateSuspended() const = 0;
    /// Has the window paint the whole text again.
    virtual void Redraw() = 0;
    /// The graphics that the text is being painted on, or else one for measuring.
    [[nodiscard]] virtual PWGraphics GetGraphics() const = 0;

    [[nodiscard]] virtual const PWPaintSurface& GetDisplay() const = 0;
    virtual void SetDisplay(const PWPaintSurface& surface, bool force = false) = 0;
    [[nodiscard]] virtual PWDrawPrepMgr* GetDrawContext() const = 0;
    virtual void SetDrawContext(PWDrawPrepMgr* context) = 0;

    /// An active text shows its caret.
    virtual void SetActive(bool active) = 0;
    [[nodiscard]] virtual bool IsActive() const = 0;
    /// One step of the caret's blinking.
    virtual void OnSelectionChanged() {}

    [[nodiscard]] virtual int GetZoomPercent() const = 0;
    [[nodiscard]] virtual int GetScale() const { return GetZoomPercent(); }
    virtual void SetZoomPercent(int percent) = 0;
    [[nodiscard]] virtual bool GetShowInvisibles() const = 0;
    virtual void SetShowInvisibles(bool show) = 0;
    [[nodiscard]] virtual bool GetShowImages() const = 0;
    virtual void SetShowImages(bool show) = 0;

    // Input

    /// Marks the event handled if it used the key.
    virtual void HandleKeyEvent(PWKeyEvent& /*event*/) {}
    virtual void SetMouseListener(PWMouseListener* /*listener*/) {}
    [[nodiscard]] virtual bool GetSmartQuotes() const = 0;
    virtual void SetSmartQuotes(bool on) = 0;
    /// Forgets the words that were to be ignored throughout the text.
    virtual void ClearSpellingCache() = 0;
};
