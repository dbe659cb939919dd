#pragma once

#include "core/PWScopedHandler.h"

#include "core/PWLockable.h"
#include "core/PWPlug.h"
#include "core/styles/PWAttributedString.h"
#include "core/values/PWVisitorStatus.h"
#include "platform/graphics/PWPaintSurface.h"
#include "text/PWSentence.h"
#include "text/PWTextInterface.h"
#include "text/display/PWSheetGround.h"
#include "text/display/PWShownLines.h"
#include "text/embeds/PWEmbeddedRef.h"
#include "text/engine/PWEngineWrapper.h"
#include "text/input/PWKeyListener.h"
#include "text/scrolling/PWScrollable.h"
#include "text/styled/PWEngineData.h"
#include "text/styled/PWTrackedMarks.h"
#include "text/undo/PWUndoable.h"

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

class PWAbstractParagraphDataMgr;
class PWChangeTracker;
class PWEmbeddedImage;
class PWEmbeddedRefMsgHandler;
class PWEngineMouseListener;
class PWEngineScrapBase;
class PWEngineScrapText;
class PWKey;
class PWMessage;
class PWMouseEvent;
class PWRecentEdits;
class PWRegion;
class PWTextListener;
struct PWStyledTextDelegate;
class PWTabStop;

namespace textengine {
enum class MousePhase;
struct LayoutChange;
struct LineDrawing;
struct PageBreak;
struct RunDrawing;
} // namespace textengine

/// A text with character and paragraph formats, embedded objects, tracked changes and undo: a script, a title page,
/// a note, a scrap on the clipboard. It knows nothing of pages or screenplays; those override its virtual operations.
///
/// Texts are owned by `std::shared_ptr` and belong to the UI thread. The undo manager, the listeners, the change
/// tracker and the draw context are borrowed: their owners outlive the text or take them away.
class PWStyledText : public PWEngineWrapper,
                     public PWPlug<PWStyledText>,
                     public PWScrollable,
                     public PWTextInterface,
                     public PWUndoable,
                     public PWKeyListener,
                     public std::enable_shared_from_this<PWStyledText>,
                     public PWLockable {
public:
    static constexpr int kNotFound = -1;

    /// An empty text in the application's default font. With `scrolls`, the view is pulled back when the text shrinks.
    explicit PWStyledText(PWUndoMgr* undoMgr = nullptr, PWTextListener* listener = nullptr,
                          PWChangeTracker* tracker = nullptr, bool scrolls = true);
    /// A copy of the source's content and settings that belongs to no document.
    PWStyledText(const PWStyledText& source, bool scrolls);
    PWStyledText(textengine::TextRef text, bool borrowed, PWUndoMgr* undoMgr = nullptr,
                 PWTextListener* listener = nullptr, PWChangeTracker* tracker = nullptr, bool scrolls = true);
    ~PWStyledText() override;

    /// The styled text that owns an engine text, or null.
    [[nodiscard]] static PWStyledText* FromEngine(const textengine::TextRecord& text);
    [[nodiscard]] PWStyledText* AsStyledText() override { return this; }

    // ---- Identity, owners and settings

    /// Different for every text, copies included.
    [[nodiscard]] const PWUUID& GetUUID() const { return mUUID; }
    [[nodiscard]] virtual bool IsScreenplayText() const { return false; }
    [[nodiscard]] virtual bool UsesElementStyles() const { return true; }

    [[nodiscard]] PWUndoMgr* GetUndoMgr() override { return mUndoMgr; }
    void SetUndoMgr(PWUndoMgr* undoMgr) { mUndoMgr = undoMgr; }
    [[nodiscard]] std::unique_ptr<PWUndoObject> CreateUndoObject(UndoKind kind) override;
    [[nodiscard]] PWTextListener* GetTextListener() const { return mListener; }
    void SetTextListener(PWTextListener* listener) { mListener = listener; }
    [[nodiscard]] PWChangeTracker* GetChangeTracker() const { return mTracker; }
    void SetChangeTracker(PWChangeTracker* tracker) { mTracker = tracker; }
    [[nodiscard]] std::shared_ptr<PWStyledTextDelegate> GetDelegate() const { return mDelegate.lock(); }
    void SetDelegate(std::weak_ptr<PWStyledTextDelegate> delegate);
    /// Null for a text whose paragraphs carry no data.
    [[nodiscard]] const std::shared_ptr<PWAbstractParagraphDataMgr>& GetParagraphDataMgr() const {
        return mParagraphData;
    }
    virtual void SetParagraphDataMgr(std::shared_ptr<PWAbstractParagraphDataMgr> manager);

    [[nodiscard]] const PWEngineData& GetTextData() const { return mData; }
    [[nodiscard]] PWSpellCheckDocData& GetSpellCheckData() { return mData.spelling; }
    void ClearSpellingCache() override { mData.spelling.ignoreAllWords.clear(); }
    [[nodiscard]] DocumentLeading GetDocumentLeading() const { return mData.leading; }
    void SetDocumentLeading(DocumentLeading leading);

    [[nodiscard]] bool IsSuspended() const override { return mSuspended; }
    void SetSuspended(bool suspended) { mSuspended = suspended; }
    /// While this is set, edits do not mark the text's document as modified. The setter returns the former value.
    [[nodiscard]] bool IsSuppressModified() const { return mSuppressModified; }
    bool SetSuppressModified(bool suppress);

    [[nodiscard]] virtual std::string GetWatermarkText() const { return {}; }
    virtual void SetWatermarkText(const std::string& /*text*/, bool /*notify*/) {}

    /// The latest insertions and deletions of characters, undo included, where each happened.
    [[nodiscard]] const PWRecentEdits& GetRecentEdits() const;

    // ---- The linked text: a hidden twin that breaks the pages while this one is shown without them.
    // It follows every change to this text's characters and formats by itself, undo included, so nothing else edits it.

    /// Null when there is none.
    [[nodiscard]] PWStyledText* GetLinkedText() const;
    virtual void CreateLinkedText() {}
    /// Fills the linked text afresh.
    virtual void UpdateLinkedText();
    virtual void DetachLinkedText() { SetLinkedText(nullptr); }
    /// The linked text's when there is one.
    [[nodiscard]] textengine::TextRecord& GetEngineRef() const override;

    // ---- Reading characters

    [[nodiscard]] int GetLength() const override;
    [[nodiscard]] int GetTextLength() const { return GetLength(); }
    [[nodiscard]] std::string GetText(const PWRangeSpec& range, const PWTextOptions& options = {}) const override;
    [[nodiscard]] std::u16string GetWideText(const PWRangeSpec& range,
                                             const PWTextOptions& options = {}) const override;
    /// The units of `GetWideText`, handed over a piece at a time and in order, so that a reader of a long range keeps
    /// no copy of it all. A piece lasts until the next; the reader must not change the text.
    void ReadWideText(const PWRangeSpec& range, const PWTextOptions& options,
                      const std::function<void(std::u16string_view)>& read) const;
    [[nodiscard]] char16_t GetCharacterAt(int offset) const override;
    /// 0 at the start of the text.
    [[nodiscard]] char16_t GetCharacterBefore(int offset) const { return GetCharAt(offset - 1); }
    /// The character that ends, or starts, at the offset: all of a surrogate pair, a cluster or an object.
    [[nodiscard]] PWRange GetAdjacentCharacterRange(int offset, WalkDirection direction) const;
    [[nodiscard]] int GetOffsetInParagraph(const PWTextPosition& position) const;

    /// The sentence around an offset, trimmed. An ellipsis ends none.
    [[nodiscard]] PWSentence GetSentence(int offset, bool applyCase = false, OmittedText omitted = {}) const;
    [[nodiscard]] int GetSentenceStart(int offset) const;
    [[nodiscard]] int GetSentenceEnd(int offset) const;
    /// The full stops around the offset; no range when there is none at it.
    [[nodiscard]] PWRange GetPeriodRunAt(int offset) const;
    /// How long the text is once it has been cut, with an ellipsis, to one line of the width.
    [[nodiscard]] int CountCharactersThatFit(int width, const PWFontSpec& font) const;

    /// Without the objects, and without the colours that are the text's own.
    [[nodiscard]] virtual PWAttributedString GetAttributedText() const;
    /// With the objects as "[]", so that offsets are those of the range.
    [[nodiscard]] virtual PWAttributedString GetAttributedTextOfRange(const PWRangeSpec& range, bool applyCase = false,
                                                                      bool clearBackColor = false) const;

    // ---- Ranges and walks

    [[nodiscard]] PWRange ResolveRange(const PWRangeSpec& range) const override { return GetRange(range); }
    [[nodiscard]] int ResolvePosition(const PWTextPosition& position) const override { return Accept(position); }
    /// In order and cut to the text. No range stays so.
    [[nodiscard]] PWRange GetRangeOffsets(const PWRangeSpec& range) const;
    [[nodiscard]] PWRange GetParagraphRangeByID(const PWUUID& identifier) const override;

    using RangeVisitor = std::function<PWVisitorStatus(const PWRange&)>;
    /// Visits, whole, the units that a range touches; `unitAt` gives the one around an offset.
    /// An empty range touches the unit that it lies in.
    PWVisitorStatus ForEachUnit(WalkDirection direction, const PWRangeSpec& range,
                                const std::function<PWRange(int)>& unitAt, const RangeVisitor& visitor) const;
    /// The same for paragraphs.
    PWVisitorStatus ForEachInRange(WalkDirection direction, const PWRangeSpec& range,
                                   const RangeVisitor& visitor) const;

    // ---- Editing

    void SetText(std::string_view text, const PWRangeSpec& range, bool keepFormat = false) override;
    virtual void SetWideText(std::u16string_view text, const PWRangeSpec& range, bool keepFormat = false);
    PWRange ReplaceText(std::string_view text, const PWRangeSpec& range) override;
    /// Without `replace` the characters at the range's start stay, and only take the string's formats.
    /// Returns the range of the string in the text.
    virtual PWRange InsertAttributedText(const PWAttributedString& string, const PWRangeSpec& range,
                                         bool replace = true);
    void SetAttributedText(const PWAttributedString& string);
    /// Inserts at the selection, as an undo step of typing.
    virtual void TypeText(std::string_view text);
    int DeleteText(const PWRangeSpec& range, int writer = 0) override;
    /// A range of several units gives up the paragraph mark that it ends with, unless that ends the text.
    [[nodiscard]] PWRange WithoutFinalMark(const PWRange& range) const;
    /// The same, but only for a range that starts inside a paragraph.
    [[nodiscard]] PWRange AdjustDeleteRange(const PWRange& range) const;
    void StraightenQuotes(const PWRangeSpec& range);

    // These three record no undo, track no change and post nothing.
    void InsertTextAt(std::string_view text, const PWRangeSpec& range);
    void PasteRef(const PWEngineWrapper& source, const PWRangeSpec& range);
    virtual void RemoveRange(const PWRangeSpec& range);

    /// After every insertion and, with a negative `delta`, deletion at the offset, undo included. Formats may not be
    /// final yet, and the text is not to be edited from here.
    virtual void OnTextEdited(int offset, int delta, int extra = 0);

    // ---- Copying and pasting

    /// The copy has this text's leading and change tracker.
    [[nodiscard]] std::shared_ptr<PWStyledText> CopyRangeToTemporaryText(const PWRangeSpec& range,
                                                                         bool clearAdornment = true) const;
    /// An empty scrap of this text's kind; given the header of a streamed scrap, one that can read it.
    [[nodiscard]] virtual std::unique_ptr<PWEngineScrapText>
    CreateScrapText(const PWEngineScrapBase* header = nullptr) const;
    virtual void CopyToScrapText(PWEngineScrapText& scrap, const PWRangeSpec& range, bool clearAdornment = true);
    [[nodiscard]] std::unique_ptr<PWEngineScrapText> CopyToScrap(const PWRangeSpec& range, bool clearAdornment = true);

    /// Replaces the target with the scrap, which may gain spaces to fit in. Returns the pasted range.
    virtual PWRange PasteScrap(PWEngineScrapText& scrap, const PWRangeSpec& target, bool keepTrailingBreaks = false,
                               bool applyStyles = true);
    PWRange PasteText(PWTextInterface& source, const PWRangeSpec& target, bool stripTrailingBreaks = false,
                      bool markAddition = true, int writer = 0) override;
    PWRange PasteFromMemory(PWMemObject& memory, const PWRangeSpec& target) override;
    PWRange InsertDataItems(const PWMemObjectMap& items, int offset) override;
    [[nodiscard]] std::list<std::string> GetAcceptedDataTypes() const override { return mAcceptedDataTypes; }
    void SetAcceptedDataTypes(std::list<std::string> types) { mAcceptedDataTypes = std::move(types); }
    void AddAcceptedDataType(std::string type) { mAcceptedDataTypes.push_back(std::move(type)); }
    /// Cards of a board have been dropped at the point, a point of the window that shows the text; a plain text has
    /// no place for them.
    virtual void DropBoardItems(const PWPoint& /*point*/, const PWMessage& /*message*/) {}

    // The three steps of `PasteScrap`, once the target is deleted.
    /// Readies the scrap and the place, and returns where the scrap is to go.
    virtual int AdjustScrapSpacing(PWEngineScrapText& scrap, int offset);
    virtual PWRange PasteFromClipboard(PWEngineScrapText& scrap, const PWRangeSpec& target, bool keepTrailingBreaks);
    /// Gives the paragraphs pasted at the offset this text's definitions of their style sheets.
    virtual void ApplyScrapParagraphStyles(PWEngineScrapText& scrap, int offset, bool applyStyles);

    // ---- Formats

    [[nodiscard]] PWFontDesc GetFontDesc(const PWRangeSpec& range) const override;
    bool SetFontSpec(const PWFontDesc& format, const PWRangeSpec& range, bool recordUndo = true) override;
    /// `SetFontSpec` for a change that the listener is to hear of. `markRevision` is for screenplays.
    virtual void SetFontDesc(const PWFontDesc& format, const PWRangeSpec& range, bool recordUndo = true,
                             bool markRevision = true);
    /// Gives the range the font of its element; false when it has none.
    virtual bool ApplyElementFont(const PWRangeSpec& /*range*/, bool /*recordUndo*/) { return false; }

    [[nodiscard]] PWParagraphDesc GetParagraphDesc(const PWRangeSpec& range) const override;
    void SetParagraphSpec(const PWParagraphDesc& format, const PWRangeSpec& range) override;
    [[nodiscard]] int GetSpaceBeforeLines(const PWRangeSpec& position) const;
    /// For the selected paragraphs, in lines as high as those at the position.
    void SetSpaceBeforeLines(int lines, const PWRangeSpec& position);
    [[nodiscard]] virtual std::vector<PWTabStop> GetTabStops(const PWRangeSpec& range) const;
    /// A stop of no type removes the one at its position.
    virtual void SetTabStop(const PWTabStop& stop, const PWRangeSpec& range);
    /// In inches.
    [[nodiscard]] virtual double GetDefaultTabSpacing(const PWRangeSpec& range) const;

    // ---- Style sheets. The character and the paragraph sheet that `SetDefaultFormat` makes have the same number.

    [[nodiscard]] PWStyleSheetID GetStyleSheetID(const PWRangeSpec& range) const override;
    [[nodiscard]] int GetCharacterStyleSheetAt(const PWRange& range) const;
    [[nodiscard]] int GetParagraphStyleSheetAt(int offset) const;
    [[nodiscard]] bool IsSingleParagraphFormat(const PWRange& range) const;
    [[nodiscard]] bool RangeHasStyleSheet(int characterSheet, const PWRangeSpec& range) const;
    void SetDefaultFormat(const PWFontSpec& font, PWParagraphSpec& paragraph, bool replaceFont) override;
    /// Formats the range's characters, and the paragraphs that it touches, from the sheets.
    virtual void SetStyleSheetID(const PWStyleSheetID& id, const PWRangeSpec& range);
    void ApplyStyleSheetID(const PWStyleSheetID& id, const PWRangeSpec& range, bool keepSoftBreaks = false) override;
    /// The formats stay, but follow no sheet any more.
    void ClearStyleSheetIDs(const PWRangeSpec& range);
    /// Frees the text from its sheets and makes new ones, in order, for a list of things that have (or point to
    /// things that have) `GetFontSpec` and `GetParagraphSpec`.
    template <typename Elements>
    void ApplyElementList(const Elements& elements);

    /// The start of the first paragraph in the sheet, from that at the position on or, with `skipCurrent`, after it.
    /// `passedOther` tells whether a paragraph in the sheet `other` lay on the way. These three answer `kNotFound`.
    [[nodiscard]] int FindParagraphWithStyleSheet(const PWStyleSheetID& id, const PWTextPosition& from,
                                                  bool skipCurrent = false, const PWStyleSheetID& other = {},
                                                  bool* passedOther = nullptr) const;
    /// The same, giving the paragraph's text too.
    [[nodiscard]] int FindNextParagraphWithStyleSheet(const PWStyleSheetID& id, std::string& paragraphText,
                                                      const PWTextPosition& from) const;
    /// The offset of the mark of the nearest paragraph in the sheet before that at the position.
    [[nodiscard]] int FindPreviousParagraphWithStyleSheet(const PWStyleSheetID& id, const PWTextPosition& from) const;

    // ---- Tracked changes

    [[nodiscard]] bool IsTrackingChanges() const;
    /// The number of the writer with that identifier, or without one of the current writer; -1 when not listed.
    [[nodiscard]] int GetWriterNumber(std::string_view id = {}) const;
    /// An undo step of its own. Switching off first accepts, or unless `keep` rejects, every change.
    virtual void SetTrackChanges(bool on, bool keep);
    /// Strikes the range out, and removes the writer's own additions and the pictures in it; returns how many units.
    virtual int RecordChange(const PWRange& range, int writer, bool backward);
    /// Both return what is left of the range.
    virtual PWRange AcceptTrackedChanges(const PWRangeSpec& range);
    virtual PWRange RejectTrackedChanges(const PWRangeSpec& range);
    [[nodiscard]] bool HasTrackedChanges();
    /// The stretch around the offset that is one writer's deletion or addition; no range when it lies in none.
    /// Marks that name a writer say which change to look for. They come back with the change's latest time.
    [[nodiscard]] PWRange GetTrackedChangeRangeAt(int offset, PWTrackedMarks* marks = nullptr) const;
    /// Whether the formats differ in nothing but the times of their changes, and in those by less than a minute.
    [[nodiscard]] static bool TrackedRunsMergeable(const PWFontSpec& first, const PWFontSpec& second);

    // ---- Embedded objects. A search that fails gives an empty reference.

    /// Replaces the selection if that is where the object goes. Unless `normal`, copies of the text get their own
    /// copy of the object.
    textengine::EmbedRef InsertEmbeddedRefAt(const PWEmbeddedRef& object, const PWRangeSpec& position,
                                             bool recordUndo = true, bool normal = true);
    textengine::EmbedRef InsertEmbeddedRef(const PWEmbeddedRef& object);
    /// A picture that the writer puts in, in place of the range; a script's text tells its collaborators.
    virtual void InsertImage(const PWEmbeddedImage& image, const PWRangeSpec& position);

    [[nodiscard]] textengine::EmbedRef GetEmbedRefAt(int offset) const;
    [[nodiscard]] PWEmbeddedRef MakeEmbeddedRef(int offset) const;
    [[nodiscard]] PWEmbeddedRef GetEmbeddedRefAtPoint(const PWPoint& point) const;
    /// Moves the offset to the object, or to -1.
    [[nodiscard]] PWEmbeddedRef FindEmbeddedRef(WalkDirection direction, int& offset,
                                                EmbedKind kind = EmbedKind::Any) const;
    /// Moves the offset to the object, or to the end of the text.
    [[nodiscard]] PWEmbeddedRef FindEmbeddedRefFrom(int& offset, EmbedKind kind,
                                                    WalkDirection direction = WalkDirection::Forward) const;
    /// Moves the range's start, or backward its end, to the object, or to -1.
    [[nodiscard]] PWEmbeddedRef FindEmbeddedRefInRange(WalkDirection direction, PWRange& range,
                                                       EmbedKind kind = EmbedKind::Any) const;
    /// Whether the range ends the text with an object.
    [[nodiscard]] bool HasEmbedAtEnd(const PWRange& range) const;
    [[nodiscard]] std::string GetEmbedText(const textengine::EmbedRef& embed, EmbedExportMode mode) const;

    using EmbedVisitor = std::function<PWVisitorStatus(const PWEmbeddedRef& object, int offset)>;
    /// True when the visitor stopped the walk. Walking backward, it may change the text from its object on.
    bool VisitEmbeddedRefs(WalkDirection direction, const PWRangeSpec& range, const EmbedVisitor& visitor) const;
    void ForEachEmbeddedRef(WalkDirection direction, const PWRangeSpec& range,
                            const std::function<void(const PWEmbeddedRef& object, int offset)>& visitor) const;
    /// Visits the texts of an object that count as part of this one: the columns of dual dialogue, from 0.
    using ColumnVisitor = std::function<PWVisitorStatus(PWStyledText& column, int partition)>;
    virtual void VisitEmbeddedColumns(const PWEmbeddedRef& /*object*/, const ColumnVisitor& /*visitor*/) {}

    /// Tell the data store that the text has begun, or ceased, to show an object's data.
    void RetainEmbeddedData(const textengine::EmbedRef& embed) const;
    void ReleaseEmbeddedData(const textengine::EmbedRef& embed) const;
    [[nodiscard]] PWEmbeddedRefMsgHandler* GetEmbeddedMsgHandler() const { return mEmbedHandler.get(); }
    /// Returns the former handler.
    std::unique_ptr<PWEmbeddedRefMsgHandler> SwapEmbedMsgHandler(std::unique_ptr<PWEmbeddedRefMsgHandler> handler);

    // ---- The selection

    void SetSelection(const PWRangeSpec& range, bool redraw = true) override;
    /// Selects and posts "Selection Changed". A selection that grows at one end keeps the other as its anchor.
    void SetEngineSelection(const PWRangeSpec& range, bool redraw = true);
    bool MoveSelection(SelectionUnit unit, bool forward, bool extend) override;
    void SetCaretOffset(int distance, bool extend) override;
    /// Sets a caret again, so that what is typed takes the format around it.
    void ReapplyCaret();
    /// Selects several ranges at once.
    virtual void SetMarkedRanges(const std::vector<PWRange>& ranges);
    /// The start of the selection if that is in view, or else what is in the middle of the view.
    [[nodiscard]] int GetCaretOffset() const;
    void RedrawHilite();
    void SetActive(bool active) override;
    [[nodiscard]] bool IsActive() const override;
    void OnSelectionChanged() override;

    // ---- Keys

    void HandleKeyEvent(PWKeyEvent& event) override;
    /// Sees every key first: moves by paragraphs and lines, deletes words, corrects and capitalises.
    /// True only when the text is suspended.
    virtual bool HandleNavigationKey(PWKeyEvent& event);
    [[nodiscard]] static bool IsWordSeparatorKey(const PWKeyEvent& event);
    [[nodiscard]] PWRange GetWordBeforeCaretRange() const;
    /// From the start of the word that ends at the caret, without the brackets, quotation marks or dashes before it,
    /// to the selection's end.
    [[nodiscard]] PWRange GetWordEndingAtCaretRange() const;
    [[nodiscard]] PWRange GetWordAfterCaretRange() const;
    void DeleteWordBeforeCaret();
    void DeleteWordAfterCaret();
    void AutocorrectWordBeforeCaret();
    /// Whether the first letters of sentences are typed as capitals: the application's choice, if the text allows it.
    [[nodiscard]] virtual bool GetAppPrefsFlag() const;
    /// Returns the former value.
    bool SetAllowsCapitalization(bool allows);
    /// While suspended, keys are typed as they are: no autocorrection, capitals or completion. A key that another
    /// writer typed is replayed so, since those aids follow this writer's settings.
    void SetTypingAidsSuspended(bool suspended) { mTypingAidsSuspended = suspended; }
    [[nodiscard]] bool AreTypingAidsSuspended() const { return mTypingAidsSuspended; }
    /// Whether an aid is changing the text on behalf of the key being typed.
    [[nodiscard]] bool IsRunningTypingAid() const { return mTypingAidDepth > 0; }
    /// Marks the aid's work for the length of a scope.
    [[nodiscard]] PWScopedHandler RunTypingAid() {
        return PWScopedHandler([this] { ++mTypingAidDepth; }, [this] { --mTypingAidDepth; });
    }
    /// An aid has made the key that is being typed another one, such as a capital.
    virtual void TypingAidChangedKey(const PWKey& /*key*/) {}
    [[nodiscard]] bool GetSmartQuotes() const override;
    void SetSmartQuotes(bool on) override;

    // ---- The mouse

    enum class Hit { EmbeddedObject = 0, Selection = 1, Text = 2, Nothing = 3 };
    [[nodiscard]] Hit HitTest(const PWPoint& point) const;
    /// One step of clicking and dragging.
    void TrackMouse(const PWMouseEvent& event, textengine::MousePhase phase);
    /// Puts the caret there.
    void ClickAt(const PWPoint& point);
    void SetMouseListener(PWMouseListener* listener) override { mMouseListener = listener; }
    /// Null when the text has no listener, or one of another kind.
    [[nodiscard]] PWEngineMouseListener* GetEngineMouseListener() const;
    /// True takes a click before it moves the caret.
    virtual bool OverrideCaretMove(const PWMouseEvent& /*event*/) { return false; }
    /// After a click has moved the caret.
    virtual void HandleMouseEvent(PWMouseEvent& /*event*/) {}

    // ---- Geometry

    [[nodiscard]] PWRect GetLineRectAt(int offset, bool unscrolled = true, bool scaled = true) const override;
    [[nodiscard]] PWRect GetLineRectOfLinked(int offset, bool unscrolled = true, bool scaled = true) const;
    [[nodiscard]] PWRect GetOffsetRect(int offset, bool unscrolled = true, bool scaled = true) const override;
    [[nodiscard]] PWRect GetCharacterRect(int offset) const override { return GetOffsetRect(offset); }
    [[nodiscard]] PWRect GetRangeBounds(const PWRangeSpec& range, bool unscrolled = true, bool scaled = true) const;
    /// As high as the font there.
    [[nodiscard]] virtual PWRect GetCaretViewRect(const PWTextPosition& position) const;
    [[nodiscard]] PWRegion GetSelectionRegion() const;
    /// The lines in view, and those that reach within `beyond` of the text's units past its top and bottom, laid out
    /// as far as that needs, with what their pixels are made of.
    [[nodiscard]] PWShownLines GetShownLines(int beyond = 0) const;
    /// Whether something drawn over the pages, besides their lines and the furniture around them, may lie across
    /// the lines, so that a line's pixels are not its own.
    [[nodiscard]] virtual bool DrawsAcrossLines() const { return false; }
    /// The part of the view, in its pixels, that holds all that the lines of the range draw, when they all lie in the
    /// page area: beside it, from its top to its bottom, every row of the view shows what the row above it shows, so
    /// that a view moving those lines up or down need move only this part. Nothing when the text cannot tell.
    [[nodiscard]] virtual std::optional<PWRect> GetInkBounds(const PWRange& /*lines*/, int /*area*/) const {
        return std::nullopt;
    }
    /// What the view shows beside the sheets, and the columns of the sheets with all that the lines of the range, the
    /// view's lines, draw beyond them. Nothing when the text cannot tell, as outside page view.
    [[nodiscard]] virtual std::optional<PWSheetGround> GetSheetGround(const PWRange& /*lines*/) const {
        return std::nullopt;
    }
    /// What the sheets of the ground's pages show outside their lines. Nothing when the text cannot tell.
    [[nodiscard]] virtual std::optional<PWPageDressing> GetPageDressing(const PWSheetGround& /*ground*/) {
        return std::nullopt;
    }
    [[nodiscard]] int GetTextHeight() const;
    /// From the window's coordinates to the text's own.
    [[nodiscard]] PWPoint PointToPageCoordinates(const PWPoint& point) const;
    [[nodiscard]] PWRect UnscaleRect(const PWRect& rect) const;
    /// From the window's coordinates to the screen's, and back.
    [[nodiscard]] PWPoint ConvertToSurfacePoint(const PWPoint& point) const;
    [[nodiscard]] PWPoint ConvertFromSurfacePoint(const PWPoint& point) const;

    // ---- Pages, which count from 0 and are those of the linked text when there is one

    [[nodiscard]] int CountPages() const override;
    /// Without `layOut`, an estimate that costs nothing.
    [[nodiscard]] int CountPageAreas(bool layOut) const;
    [[nodiscard]] virtual int GetPageNumberAt(const PWTextPosition& position) const;
    /// The label of the page that holds the position ("12", "12A").
    [[nodiscard]] virtual std::string GetLineLabel(const PWTextPosition& position) const;
    [[nodiscard]] virtual std::string FormatNumberLabel(int page) const;
    /// Negative for a text that is no label.
    [[nodiscard]] virtual int ParseNumberLabel(const std::string& label) const;
    /// False when the text ends before the page.
    bool LayOutUntilPage(int page) const;
    /// Where the text begins that is not laid out yet, or `kNotFound`.
    [[nodiscard]] int FirstBlockNeedingLayout() const;
    [[nodiscard]] int GetFirstVisiblePage() const;
    [[nodiscard]] int GetLastVisiblePage() const;
    /// The pages' column, zoomed, as far as it is in view.
    [[nodiscard]] PWRect GetVisiblePageRect() const;
    /// Both make lines stale, after something has changed that the engine knows nothing of.
    void RelayoutRange(const PWRangeSpec& range) override;
    void RelayoutFrom(const PWTextPosition& position);

    // What the layout asks. When an answer changes, the lines that it concerns have to be made stale.
    /// How much of every page, at its top and at its bottom, takes no text.
    [[nodiscard]] virtual int GetTopInset() const { return 0; }
    [[nodiscard]] virtual int GetBottomInset() const { return 0; }
    /// Extra room above the line that starts at the offset; the second only for a paragraph's first line.
    [[nodiscard]] virtual int GetPageBreakGap(int /*offset*/) const { return 0; }
    [[nodiscard]] virtual int GetDualDialogueEditGap(int /*offset*/) const { return 0; }

    // ---- The view

    [[nodiscard]] const PWPaintSurface& GetDisplay() const override { return mSurface; }
    void SetDisplay(const PWPaintSurface& surface, bool force = false) override;
    void DetachDisplay() { SetDisplay({}); }
    [[nodiscard]] PWDrawPrepMgr* GetDrawContext() const override { return mDrawContext; }
    void SetDrawContext(PWDrawPrepMgr* context) override { mDrawContext = context; }
    /// Prepares the draw context, unless an update is open.
    void BeginDrawPrep();

    /// The bounds of the surface.
    [[nodiscard]] PWRect GetViewRect() const override { return mSurface.GetRect(); }
    /// The area that the text wraps in, or its first page; `SetViewRect` sets it.
    [[nodiscard]] PWRect GetPageAreaRect() const;
    void SetViewRect(const PWRect& pageArea);
    /// The part of the window that shows the text.
    void SetVisibleArea(const PWRect& rect);
    /// Gives the page the surface's size, or centres it there, as the two settings below say.
    void FitViewToSurface();
    void SetFitViewToDisplay(bool fit) { mData.fitViewToDisplay = fit; }
    void SetCentrePageInView(bool centre) { mData.centrePageInView = centre; }
    [[nodiscard]] bool IsCentredInView() const { return mData.centrePageInView; }

    [[nodiscard]] int GetZoomPercent() const override;
    void SetZoomPercent(int percent) override;
    virtual void SetZoom(int percent) { SetZoomPercent(percent); }
    [[nodiscard]] bool ShowsHiddenText() const;
    virtual void SetShowHiddenText(bool show);
    [[nodiscard]] bool GetShowInvisibles() const override;
    void SetShowInvisibles(bool show) override;
    [[nodiscard]] bool GetShowImages() const override;
    void SetShowImages(bool show) override;

    /// The colours in use, which for some texts are a theme's; the "values" are the text's own.
    [[nodiscard]] virtual PWColor GetPageColor() const;
    [[nodiscard]] virtual PWColor GetPageColorValue() const { return GetPageColor(); }
    virtual void SetPageColor(const PWColor& color);
    [[nodiscard]] virtual PWColor GetTextColor() const { return mData.textColor; }
    [[nodiscard]] virtual PWColor GetTextColorValue() const { return GetTextColor(); }
    virtual void SetTextColor(const PWColor& color) { mData.textColor = color; }
    [[nodiscard]] PWColor GetInvisiblesColor() const { return mData.invisiblesColor; }
    virtual void SetInvisiblesColor(const PWColor& color) { mData.invisiblesColor = color; }
    /// Makes the theme the program's, and returns the name of the former one.
    std::string SwitchTheme(const std::string& name);
    void ApplyColorsToEngine();

    // ---- Scrolling

    void ScrollToRect(const PWRect& rect) override;
    void UpdateScrollPosition() override;
    void FollowCaret() override { mScroller->FollowCaret(); }
    [[nodiscard]] bool CanScrollHorizontally() const override { return mScroller->CanScrollHorizontally(); }
    void SetCanScrollHorizontally(bool can) override { mScroller->SetCanScrollHorizontally(can); }
    [[nodiscard]] bool CanScrollVertically() const override { return mScroller->CanScrollVertically(); }
    void SetCanScrollVertically(bool can) override { mScroller->SetCanScrollVertically(can); }
    void ScrollBy(int dx, int dy) override;
    void ScrollByParts(ScrollPart horizontal, ScrollPart vertical) override;
    void ScrollRangeIntoView(RevealMode mode, const PWRangeSpec& range) override {
        mScroller->ScrollRangeIntoView(mode, range);
    }
    void KeepCaretClearOfRect(const PWRect& rect, const PWRangeSpec& range) override {
        mScroller->KeepCaretClearOfRect(rect, range);
    }
    [[nodiscard]] PWPoint GetScrollPosition() const override { return mScroller->GetScrollPosition(); }
    void SetScrollPosition(const PWPoint& position) override { mScroller->SetScrollPosition(position); }
    void ScrollToPosition(int horizontal, int vertical) override { mScroller->ScrollToPosition(horizontal, vertical); }
    [[nodiscard]] PWPoint GetScrollMaximum() const override { return mScroller->GetScrollMaximum(); }
    [[nodiscard]] int GetScrollParam2() const override { return mScroller->GetScrollParam2(); }
    [[nodiscard]] int GetScrollParam1() const override { return mScroller->GetScrollParam1(); }
    /// The view has moved, from the given position, to follow the caret.
    virtual void OnScrolled(const PWPoint& /*previous*/) {}

    // ---- Drawing. Only the first three paint; everything else asks the window to.

    /// As the window shows the text, selection and caret included, within the rectangles, which do not overlap. Each
    /// is painted by itself, so that the lines between two of them are not drawn.
    virtual void Draw(PWGraphics& graphics, std::span<const PWRect> rects);
    void Draw(PWGraphics& graphics, const PWRect& rect) { Draw(graphics, std::span(&rect, 1)); }
    /// All that is in view, without the selection.
    virtual void DrawAll(PWGraphics& graphics);
    /// What lies in a rectangle of the unzoomed text, at the text's zoom and without the selection.
    void DrawScaled(PWGraphics& graphics, const PWRect& rect);
    virtual void InvalidateAll();
    void Redraw() override;
    [[nodiscard]] PWGraphics GetGraphics() const override;
    /// Whether the text is being printed or exported rather than shown.
    [[nodiscard]] bool IsDrawingToForeignDevice() const;

    void BeginUpdate() override { ++mUpdateDepth; }
    void EndUpdate(bool redraw) override;
    [[nodiscard]] bool IsUpdateSuspended() const override { return mUpdateDepth > 0; }
    /// The mode, or none while an update is open.
    [[nodiscard]] textengine::DrawMode
    GetEffectiveDrawMode(textengine::DrawMode mode = textengine::DrawMode::Best) const {
        return IsUpdateSuspended() ? textengine::DrawMode::None : mode;
    }

    // ---- Telling others

    /// Collects flags of `TextUpdate` for the listener, and returns those that have yet to be delivered.
    virtual int HandleScrollRequest(int flags, bool deliverNow = false);
    /// Either way, what was collected is dropped.
    void EnableUpdates(bool enable);
    /// Posts a notification with this text as its sender.
    void Post(std::string_view name) const;
    void PostTextChanged() const;
    void PostTextAboutToDraw() const;

protected:
    /// The linked text must hold the same characters by the time it is next asked for, or it is filled afresh.
    void SetLinkedText(std::shared_ptr<PWStyledText> text);

    void WillWrite() override;
    void DidWrite() override;
    void WillRead() override;
    void AttachToEngine() override;
    void ReadExtraData(PWIStream& stream) override;
    void WriteExtraData(PWOStream& stream) const override;

    // Around a key. The first two bracket one that replaces a selection, when changes are not tracked.
    virtual void OnBeginEdit() {}
    virtual void OnEndEdit() {}
    virtual void OnLayoutChanged() {}
    virtual void OnAfterKey(PWKeyEvent& /*event*/) {}

    /// A range has been struck out; `anchor` is the end of it at which the writer's caret stays.
    virtual void OnChangeRecorded(const PWRange& /*range*/, int /*anchor*/, const std::string& /*writerName*/) {}
    /// The marks of the run at the offset, which for an object may be those of the text inside it.
    [[nodiscard]] virtual PWTrackedMarks GetTrackedMarks(const textengine::StyleRecord& style, int offset) const;

    // What the engine calls.

    /// Adjusts a style that is about to be typed in at the offset; true when it changed it.
    virtual bool FilterStyle(textengine::StyleRecord& style, int offset);
    /// For such a filter: credits the style to the current writer while changes are tracked, and else to nobody.
    bool StampWriter(textengine::StyleRecord& style) const;
    /// The formats of the range have changed, for whatever reason. The text is not to be edited from here.
    virtual void OnFormatsChanged(const PWRange& /*range*/) {}
    /// A paragraph is about to get another format, which was made from the sheet.
    virtual void OnParagraphFormatChanging(int /*paragraphSheet*/) {}
    /// Where the next page is to begin; see `textengine::HookSet::pageBreak`.
    [[nodiscard]] virtual int ChoosePageBreak(const textengine::PageBreak& pageBreak);
    /// What the page that begins at the offset keeps free above its first line; see `textengine::HookSet::pageTop`.
    [[nodiscard]] virtual int GetPageTopRoom(int /*page*/, int /*pageStart*/) const { return 0; }
    virtual void OnLaidOut(const textengine::LayoutChange& /*change*/) {}
    /// The view has scrolled, for whatever reason.
    virtual void OnViewMoved() {}

    /// Paints a page's surroundings before any text; false leaves them the page's colour. The graphics is zoomed, and
    /// the rectangle is the page's in its coordinates.
    virtual bool DrawPageBackground(PWGraphics& /*graphics*/, int /*page*/, const PWRect& /*rect*/, bool /*isLast*/) {
        return false;
    }
    /// Paints what a page has besides its lines, after them.
    virtual void DrawPage(PWGraphics& /*graphics*/, int /*page*/, const PWRect& /*rect*/) {}
    virtual void DrawLineBackground(const textengine::LineDrawing& /*line*/) {}
    /// Draws a run, in the text's colour unless it has one of its own. An override changes the run's style first.
    virtual void DrawRun(textengine::RunDrawing& run);
    virtual void DrawLineExtras(const textengine::LineDrawing& /*line*/) {}
    virtual void OnAfterDraw(PWGraphics& /*graphics*/) {}

private:
    friend class PWEngineHooks;
    friend class PWTextBuilder;
    struct Internals;

    void SetUpEngine();
    void ApplyEngineSettings();

    void HandleTextChange(int offset, int delta);
    void HandleFormatChange(const PWRange& range);
    void RemoveRangeWithUndo(const PWRange& range);
    int RemoveRanges(const std::vector<PWRange>& ranges);
    PWRange SettleChanges(PWRange whole, const std::vector<PWRange>& kept, const PWFontDesc& unmarked,
                          const std::vector<PWRange>& dropped);
    int DeleteForReplacement(const PWRange& range, int writer = 0);
    void MarkAddition(const PWRange& range, int writer, bool continuesRun = false);
    void ReportEdit(bool atSelection);

    [[nodiscard]] textengine::RangeOrSelection ToEngineTarget(const PWRange& range) const;
    [[nodiscard]] int GetLineHeightAt(const PWRangeSpec& position) const;
    int IsolateLineAt(int offset);
    [[nodiscard]] PWRange SpareParagraphMark(PWRange target);

    void TypeKey(const PWKeyEvent& event, std::u16string_view characters);
    [[nodiscard]] bool DeletesOwnAddition(const PWKeyEvent& event) const;
    void SelectKeyEditRange(const PWKey& key);
    bool MoveByKey(const PWKeyEvent& event);
    void AutoCapitalize(PWKeyEvent& event);
    /// Within the rectangles, or all that is in view.
    void Paint(PWGraphics& graphics, std::optional<std::span<const PWRect>> clip, bool withSelection);

    PWUndoMgr* mUndoMgr;
    PWTextListener* mListener;
    PWChangeTracker* mTracker;
    PWDrawPrepMgr* mDrawContext = nullptr;
    PWMouseListener* mMouseListener = nullptr;
    std::weak_ptr<PWStyledTextDelegate> mDelegate;

    PWUUID mUUID = PWUUIDTools::CreateUUID();
    PWEngineData mData;
    PWPaintSurface mSurface;
    std::list<std::string> mAcceptedDataTypes;
    std::shared_ptr<PWAbstractParagraphDataMgr> mParagraphData;
    std::unique_ptr<PWEmbeddedRefMsgHandler> mEmbedHandler;
    std::unique_ptr<Internals> mInternals;
    std::unique_ptr<PWScrollable> mScroller;

    int mUpdateDepth = 0;
    int mTypingAidDepth = 0;
    bool mSuspended = false;
    bool mTypingAidsSuspended = false;
    bool mSuppressModified = false;
};

template <typename Elements>
void PWStyledText::ApplyElementList(const Elements& elements) {
    const auto addSheet = [this](const auto& element) {
        PWParagraphSpec paragraph = element.GetParagraphSpec();
        paragraph.SetStyleSheetID({});
        SetDefaultFormat(element.GetFontSpec(), paragraph, true);
    };
    ClearStyleSheetIDs(PWDocumentRangeSpec());
    for (const auto& element : elements) {
        if constexpr (requires { *element; })
            addSheet(*element);
        else
            addSheet(element);
    }
}
