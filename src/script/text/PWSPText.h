#pragma once

#include "core/PWScopedHandler.h"
#include "core/messaging/PWObserver.h"
#include "script/drawing/PWParagraphMarker.h"
#include "script/dual/PWDualDialogueEditState.h"
#include "script/elements/PWApplyElementOptions.h"
#include "script/elements/PWElement.h"
#include "text/pages/PWMultiPageText.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class PWAltManager;
class PWDeletionMgr;
class PWDualDialogueObject;
class PWElementList;
class PWEmbeddedDualDialogue;
class PWLockedPageMgr;
class PWMacroObject;
class PWMoreContinued;
class PWRevisionMgr;
class PWSceneNumberMgr;
class PWScript;
class PWScriptNoteMgr;
class PWScriptNoteRunsMgr;
class PWSPParagraphDataMgr;
class PWSPScrapText;
class PWSPTextCommandDelegate;
class PWTextKeyEvent;
class PWUndoMgrDelegate;
struct PWSPTextData;
class PWGraphicsFactory;
class PWPageMarksWatch;
enum class SceneNumberScheme;

/// The text of a screenplay: every paragraph has an element, and keys move from one element to the next.
///
/// Its script owns the elements, and the text reaches them through it. Whatever refers to offsets (paragraph data,
/// locked pages, deletion marks, notes) is kept in step in `OnTextEdited`. An operation that a collaborator would have
/// to replay first asks the command delegate, and does nothing when that refuses.
class PWSPText : public PWMultiPageText, public PWObserver {
public:
    /// The script may be null, or still under construction: it is not used until the text is.
    explicit PWSPText(PWScript* script = nullptr, PWUndoMgr* undoMgr = nullptr);
    ~PWSPText() override;

    /// Makes the kinds of object that a script's text holds known to every text. The script does so as it is made,
    /// and reading a script's scrap, which checks those objects and may come before any script, once.
    static void RegisterObjectKinds();

    // ---- The script, and what the text keeps beside its characters

    [[nodiscard]] bool IsScreenplayText() const override { return true; }
    [[nodiscard]] PWScript* GetScript() const { return mScript; }
    void SetScript(PWScript* script) { mScript = script; }
    [[nodiscard]] PWSPTextData& GetData() const { return *mScriptData; }
    [[nodiscard]] PWSPParagraphDataMgr& GetParagraphRuns() const;
    [[nodiscard]] PWRevisionMgr& GetRevisionMgr() const;
    [[nodiscard]] PWLockedPageMgr& GetLockedPageMgr() const;
    [[nodiscard]] PWAltManager& GetAltManager() const;
    [[nodiscard]] PWSceneNumberMgr& GetSceneNumberMgr() const;
    void SetSceneNumberMgr(std::unique_ptr<PWSceneNumberMgr> manager);
    void SetSceneNumberScheme(SceneNumberScheme scheme);
    [[nodiscard]] const std::shared_ptr<PWScriptNoteMgr>& GetScriptNoteMgr() const;
    [[nodiscard]] const std::shared_ptr<PWScriptNoteRunsMgr>& GetScriptNoteRunsMgr() const;
    /// For a text that is a piece of another, whose notes it shows.
    void ShareScriptNoteMgr(std::shared_ptr<PWScriptNoteMgr> manager);
    /// Stores what is being edited in place over the text, an omitted scene, and closes its window.
    void EndScriptNoteEditing();

    /// These three are the script's, and null without one.
    [[nodiscard]] PWElementList* GetElementList() const;
    [[nodiscard]] PWDeletionMgr* GetDeletionMgr() const;
    [[nodiscard]] PWMoreContinued* GetMoreContinued() const;
    void SetMoreContinued(const PWMoreContinued& settings);
    /// The height of a line of the marks at a page's ends, in their font, measured as they are drawn but on no device,
    /// so that the window and the printed page break alike. The script must have its marks' settings.
    [[nodiscard]] int GetMarkLineHeight() const;

    /// Whether the text holds the result of comparing two scripts.
    [[nodiscard]] bool IsComparison() const { return mComparison; }
    void MarkAsComparison() { mComparison = true; }
    void SetScriptChanged(bool changed) { mScriptChanged = changed; }

    void Read(PWIStream& stream) override;
    void Write(PWOStream& stream) const override;
    void Notify(const PWNotification& notification) override;

    // ---- Delegates and undo

    /// The text's own, unless a session has set another, or none.
    [[nodiscard]] PWSPTextCommandDelegate* GetCommandDelegate() const { return mCommandDelegate; }
    /// When the new delegate answers `AllowsSpellCheckAsYouType` otherwise than the text did, the text posts
    /// "Spell Check As You Type Will Change" first, while it still answers as before: marks that are to go are taken
    /// off while doing so is this writer's business alone.
    void SetCommandDelegate(PWSPTextCommandDelegate* delegate);
    /// Until the scope ends the text has no command delegate, and the delegate hears of nothing that is done
    /// meanwhile. Spelling goes on answering as it did with the delegate, so that its checker takes the pause for no
    /// change of delegate.
    [[nodiscard]] PWScopedHandler SuspendCommandDelegate();
    /// Whether misspellings are marked in the background: the command delegate's answer, and yes without one.
    [[nodiscard]] bool AllowsSpellCheckAsYouType() const;
    /// Whether a session has set a delegate of its own: the text is shared.
    [[nodiscard]] bool IsShared() const {
        return mCommandDelegate != nullptr && mCommandDelegate != mOwnCommandDelegate.get();
    }
    [[nodiscard]] bool DrawsAcrossLines() const override;
    /// The sheet, and the markers of alternates that may stand beside it.
    [[nodiscard]] std::optional<PWRect> GetInkBounds(const PWRange& lines, int area) const override;
    /// With the room that the markers of alternates of the range's paragraphs take beyond the sheet's right edge.
    [[nodiscard]] std::optional<PWSheetGround> GetSheetGround(const PWRange& lines) const override;
    /// With the marks of a speech or a scene that runs over a page's break, and a locked page's padlock.
    [[nodiscard]] std::optional<PWPageDressing> GetPageDressing(const PWSheetGround& ground) override;
    [[nodiscard]] PWUndoMgrDelegate* GetUndoMgrDelegate() const { return mUndoMgrDelegate.get(); }
    /// Returns the former one.
    std::unique_ptr<PWUndoMgrDelegate> SwapUndoMgrDelegate(std::unique_ptr<PWUndoMgrDelegate> delegate);
    [[nodiscard]] std::unique_ptr<PWUndoObject> CreateUndoObject(UndoKind kind) override;

    // ---- Elements

    /// Null for a paragraph without one.
    [[nodiscard]] const PWElement* FindElement(const PWTextPosition& position) const;
    [[nodiscard]] const PWElement* FindElement(int offset) const;
    /// The default element for a paragraph without one.
    [[nodiscard]] const PWElement& GetElement(const PWTextPosition& position) const;
    [[nodiscard]] const PWElement& GetElement(int offset) const;
    [[nodiscard]] ElementType GetElementType(const PWTextPosition& position) const;
    [[nodiscard]] ElementType GetElementType(int offset) const;
    /// The element that Enter leads to; null when there is none.
    [[nodiscard]] const PWElement* GetReturnElement(const PWElement& element) const;

    /// Refuses, and says so, to change a paragraph that has alternate lines. False when nothing was applied.
    bool ApplyElement(const PWElement& element, const PWRangeSpec& range, const PWApplyElementOptions& options = {});
    /// The same, whatever the paragraphs hold.
    bool ApplyElementToRange(const PWElement& element, const PWRangeSpec& range,
                             const PWApplyElementOptions& options = {});
    bool ApplyElementType(ElementType type, const PWRangeSpec& range, const PWApplyElementOptions& options = {});
    bool ApplyElementFont(const PWRangeSpec& range, bool recordUndo) override;

    /// Makes the list the script's. Paragraphs whose element goes become Action; new elements get their style sheets.
    /// Without `replaceFonts`, the sheets that exist keep their fonts.
    void ReplaceElementDefinitions(PWElementList& elements, bool replaceFonts);
    void ReapplyElementDefinitions();
    void ReplaceElementInText(const PWElement& from, const PWElement& to);
    void RenameMacroElement(const std::string& from, const std::string& to);
    /// Leaves "Cast List" to the paragraphs that serve as cast lists, after a script has been read.
    void ConvertCastListElement();

    // ---- Visits. Paragraphs without an element are passed over.

    using ElementVisitor = std::function<PWVisitorStatus(const PWRange&, ElementType, const PWElement&)>;
    /// The ranges lead to the paragraph: one in this text, and for a column of dual dialogue a second in that.
    using DualDialogueVisitor =
        std::function<PWVisitorStatus(const std::vector<PWRange>&, PWStyledText*, ElementType, const PWElement&)>;

    /// One paragraph at a time, with its mark. The one that ends the text is flagged.
    void VisitElements(WalkDirection direction, const PWRangeSpec& range, const ElementVisitor& visitor) const;
    /// The same: every paragraph has a format of its own.
    void VisitParagraphs(WalkDirection direction, const PWRangeSpec& range, const ElementVisitor& visitor) const;
    /// The paragraphs whose element `wanted` takes, in the order of the text, each with its number among the
    /// paragraphs that have an element: what `VisitParagraphs` would give them, counting every paragraph it visits.
    /// The elements are read from the runs of paragraph formats rather than paragraph by paragraph, and the
    /// characters only to count the paragraphs before the last one taken.
    void VisitParagraphsOfElements(const std::function<bool(const PWElement&)>& wanted,
                                   const std::function<void(const PWRange&, int)>& visitor) const;
    /// The sections that the element's paragraphs open, each up to the next paragraph of its rank or above.
    void VisitOutlineSections(const PWElement& element, const PWRangeSpec& range, const ElementVisitor& visitor) const;
    /// With `trim`, a range ends before its first paragraph's mark.
    void VisitElementsWithDualDialogue(const PWRangeSpec& range, const DualDialogueVisitor& visitor, bool trim = false);
    /// The cues that speak in the paragraph: a Character's own text, or of two speeches side by side the cue that
    /// opens each column. Other paragraphs have none.
    void VisitSpokenCues(const PWRange& paragraph, const std::function<void(const std::string& cue)>& visitor);

    // ---- Typing

    void HandleKeyEvent(PWKeyEvent& event) override;
    void TypingAidChangedKey(const PWKey& key) override;
    bool HandleNavigationKey(PWKeyEvent& event) override;
    void HandleMouseEvent(PWMouseEvent& event) override;

    /// What Tab does: gives the caret's paragraph, or a new one after it, the next element. One undo step.
    void ApplyTabElement(bool shift);
    /// Ends the paragraph at the selection, and gives the new one the element that Enter leads to.
    void InsertParagraphAfter(const PWElement& element);
    /// Whether the caret's paragraph is empty, or a Parenthetical with nothing but its parentheses.
    [[nodiscard]] bool IsParagraphBlank() const;
    /// Makes an empty paragraph at the offset, unless there is one, and returns where it is.
    int OpenParagraphAt(int offset);
    /// Fills the empty paragraph after the offset with the cue of whoever spoke last; false when nobody has.
    bool InsertCharacterCueAt(int offset);

    [[nodiscard]] bool IsTypewiseEnabled(ElementType type);
    /// What Typewise puts between a scene heading's intro and its location, and between the location and the time.
    [[nodiscard]] std::string GetSceneIntrosSeparator() const;
    [[nodiscard]] std::string GetTimesOfDaySeparator() const;
    void SetSceneIntrosSeparator(std::string separator);
    void SetTimesOfDaySeparator(std::string separator);
    /// Offers the characters' names, if the caret's paragraph is empty.
    void OfferTypewiseList();

    /// Plays a macro at the selection, as one undo step. `alias` is the word that was typed for it, if any.
    void InsertMacro(const PWMacroObject& macro, std::string_view alias = {});
    /// Shows the macro's text as a tip; the next Enter plays it in place of the alias.
    void ShowMacroPreview(const PWMacroObject& macro, const PWRange& alias);
    void CancelMacroPreview();
    [[nodiscard]] bool IsMacroPending() const { return mPendingMacro != nullptr; }

    // ---- Editing and formats

    void SetWideText(std::u16string_view text, const PWRangeSpec& range, bool keepFormat = false) override;
    void TypeText(std::string_view text) override;
    int DeleteText(const PWRangeSpec& range, int writer = 0) override;
    void OnTextEdited(int offset, int delta, int extra = 0) override;
    bool SetFontSpec(const PWFontDesc& format, const PWRangeSpec& range, bool recordUndo = true) override;
    /// Reaches into dual dialogue too.
    void SetFontDesc(const PWFontDesc& format, const PWRangeSpec& range, bool recordUndo = true,
                     bool markRevision = true) override;
    void ApplyFontDescToDualDialogue(const PWFontDesc& format, const PWRangeSpec& range, bool recordUndo = true);
    void SetParagraphSpec(const PWParagraphDesc& format, const PWRangeSpec& range) override;
    void SetStyleSheetID(const PWStyleSheetID& id, const PWRangeSpec& range) override;
    /// Colours the range's headings and outline paragraphs, as one undo step.
    void SetParagraphColor(const PWColor& color, const PWRangeSpec& range);
    /// Keeps the parentheses of a Parenthetical out of a selection that lies within it.
    void SmartExtendSelection();

    // ---- Copying and pasting

    [[nodiscard]] std::unique_ptr<PWEngineScrapText>
    CreateScrapText(const PWEngineScrapBase* header = nullptr) const override;
    void CopyToScrapText(PWEngineScrapText& scrap, const PWRangeSpec& range, bool clearAdornment = true) override;
    /// The scrap is left as it was.
    PWRange PasteScrap(PWEngineScrapText& scrap, const PWRangeSpec& target, bool keepTrailingBreaks = false,
                       bool applyStyles = true) override;
    PWRange PasteText(PWTextInterface& source, const PWRangeSpec& target, bool stripTrailingBreaks = false,
                      bool markAddition = true, int writer = 0) override;
    /// Collaborators get the picture with its bytes.
    void InsertImage(const PWEmbeddedImage& image, const PWRangeSpec& position) override;
    PWRange PasteFromMemory(PWMemObject& memory, const PWRangeSpec& target) override;
    /// A paragraph of the list item's title at the selection, linked to the item, in the element that its "StyleID"
    /// names, else the outline heading. Returns the paragraph with its mark; no range when there is no such item.
    PWRange InsertListItemParagraph(const PWUUID& itemId);
    /// Puts the caret at the point and the dragged items of a board there, as one step.
    void DropBoardItems(const PWPoint& point, const PWMessage& message) override;
    /// Pastes a text without elements at the selection: its paragraphs get the element, or with `isInline` the first
    /// joins the caret's.
    PWRange PasteAsScriptParagraphs(const PWStyledText& source, const PWElement& element, bool isInline);

    /// Where a paste began: the selection, the paragraph that holds its start (with its mark) and that paragraph's
    /// element.
    struct PasteContext {
        PWRange selection;
        PWRange paragraph;
        ElementType element;

        [[nodiscard]] bool EndsAtParagraphEnd() const { return selection.end == paragraph.end; }
        [[nodiscard]] bool StartsAtParagraphStart() const { return selection.start == paragraph.start; }
        /// Neither end of the selection on a boundary of its paragraph.
        [[nodiscard]] bool LiesInsideParagraph() const {
            return selection.start > paragraph.start && selection.end < paragraph.end;
        }
    };
    /// Notes where the selection stands before a paste, replacing what an earlier paste noted.
    void BeginScriptPaste();
    void EndPasteContext() { mPasteContext.reset(); }
    /// None outside a paste.
    [[nodiscard]] const std::optional<PasteContext>& GetPasteContext() const { return mPasteContext; }

    // ---- Dual dialogue: two speeches folded into one embedded object, and unfolded while they are edited

    static constexpr int kRefused = -3;

    /// Folds the two speeches at the position. Returns where the block is, `kNotFound` or `kRefused`.
    /// With `startsThere` the speech at the position is always the left one.
    int InsertDualDialogue(const PWRangeSpec& position, bool startsThere = false, bool recordUndo = true);
    /// Unfolds the block at the offset for good, as an undo step. Returns its paragraphs, or no range.
    PWRange ExpandDualDialogue(int offset);
    /// Unfolds the block at the position until the selection leaves it. Returns its paragraphs, or no range.
    PWRange BeginEditDualDialogue(const PWRangeSpec& position);
    /// Folds the open block again, unless the selection is in it and this is not forced. Returns where it is, or
    /// `kNotFound`.
    int EndEditDualDialogue(bool forced = true);
    /// For exports and reports, in pairs: between the two, the text is not to be edited.
    void ExpandAllDualDialogue();
    void CollapseAllDualDialogue();
    /// For printing: until the scope ends, each block taller than the height stands as its two speeches one after
    /// the other, which pages carry on as they carry any speech, where side by side they would be cut at the foot.
    [[nodiscard]] PWScopedHandler UnfoldDualDialogueTallerThan(int height);

    /// Where the open block will stand once it is folded; `kNotFound` when it no longer holds two speeches.
    [[nodiscard]] int FindOpenSpeeches() const;
    /// For undo: folds the open block and unfolds the one at the offset, if any, which then has that state.
    void SwitchDualDialogueEdit(const PWDualDialogueEditState& state, int offset);
    [[nodiscard]] const PWDualDialogueEditState& GetDualDialogueEditState() const { return mDualDialogueEdit; }
    void SetDualDialogueEditState(const PWDualDialogueEditState& state);
    void SetDualDialogueEditRange(const PWRange& range);
    /// Follows an insertion at the offset, or with a negative `delta` the deletion that starts there.
    void AdjustDualDialogueEditRange(int offset, int delta);
    /// With a position, that has to lie in the open block too, and moves to its start.
    [[nodiscard]] bool IsEditingDualDialogue(int* position = nullptr) const;
    [[nodiscard]] bool IsDualDialogueAt(int offset, bool alsoBefore = false) const;
    /// Whether the range starts in the open block, on a folded one, or in speeches that could become one.
    [[nodiscard]] bool IsInDualDialogue(const PWRangeSpec& range) const;
    /// Whether the range is a block both of whose columns are one tracked change, and which change.
    [[nodiscard]] bool IsWholeTrackedDualDialogue(const PWRange& range, PWTrackedMarks* marks = nullptr) const;
    [[nodiscard]] bool IsTrackedDeletedDualDialogueAt(int offset) const;
    [[nodiscard]] bool AllowsDualDialogueEditAt(int offset);
    /// Whether a search or the spelling check may open the block at the offset; not in a shared script.
    [[nodiscard]] bool MayExpandDualDialogueAt(int offset);
    /// While the newest of these is false, the open block stays open.
    void PushDualDialogueAutoEnd(bool allowed) { mAutoEndStack.push_back(allowed); }
    void PopDualDialogueAutoEnd();
    [[nodiscard]] bool CanAutoEndDualDialogue() const { return mAutoEndStack.back(); }
    /// Pushes false for the length of a scope.
    PWScopedHandler KeepDualDialogueOpen();
    /// Tells the delegate of the selection, and folds the open block if the selection has left it. A caret that
    /// comes to a block taller than a page opens it.
    void HandleSelectionChange();

    /// What the visitor changes in a column's formats is stored.
    void VisitEmbeddedColumns(const PWEmbeddedRef& object, const ColumnVisitor& visitor) override;
    /// Lets `change` edit the block at the offset, then stores it and gives it its new size, undoably.
    void ChangeDualDialogue(int offset, const std::function<void(PWEmbeddedDualDialogue&)>& change);
    /// Stores every block and omitted scene anew, in the current format.
    void StoreEmbedsAgain();
    /// Gives an object of this text the room that it asks for.
    void SetEmbedBounds(const PWEmbeddedRef& object, int offset);

    // ---- Tracked changes and revision marks

    void SetTrackChanges(bool on, bool keep) override;
    int RecordChange(const PWRange& range, int writer, bool backward) override;
    PWRange AcceptTrackedChanges(const PWRangeSpec& range) override;
    PWRange RejectTrackedChanges(const PWRangeSpec& range) override;
    /// One change, as one undo step. For a change inside dual dialogue, `change` is the block and `inner` counts
    /// through its columns.
    void AcceptTrackedChange(const PWRange& change, const PWRange& inner = {});
    void RejectTrackedChange(const PWRange& change, const PWRange& inner = {});

    /// 0 takes the mark off.
    void SetRevisionMark(int revisionID, const PWRangeSpec& range);
    /// The revision that marks all of the range, or 0.
    [[nodiscard]] int GetRevisionMarkOfRange(const PWRangeSpec& range) const;
    /// Whether a character carries the mark of the set at that index of this text's own list.
    [[nodiscard]] bool IsRevisionIndexUsed(int revisionIndex);
    /// Takes off the marks of revisions that the text no longer has.
    void ClearUnknownRevisionMarks();

    // ---- The look

    [[nodiscard]] PWColor GetPageColor() const override;
    [[nodiscard]] PWColor GetPageColorValue() const override;
    [[nodiscard]] PWColor GetTextColor() const override;
    [[nodiscard]] PWColor GetTextColorValue() const override;
    void SetPageColor(const PWColor& color) override;
    void SetTextColor(const PWColor& color) override;
    void SetInvisiblesColor(const PWColor& color) override;
    void SetShowInvisibles(bool show) override;
    void SetSmartQuotes(bool on) override;
    /// Shows or hides the outline.
    void SetShowHiddenText(bool show) override;
    void SetActive(bool active) override;
    [[nodiscard]] bool GetShowStructureLines() const { return mShowStructureLines; }
    void SetShowStructureLines(bool show) { mShowStructureLines = show; }
    [[nodiscard]] bool GetBreakDialogueAndActionAtSentences() const;
    void SetBreakDialogueAndActionAtSentences(bool atSentences);
    /// These three keep the top of the view where it is.
    void SetPageView() override;
    void SetNormalView() override;
    void SetSpeedView() override;
    /// In the window's coordinates.
    void InvalidateArea(const PWRect& rect);
    /// Tells the listener at once that everything has to be shown afresh.
    void RequestScroll() { HandleScrollRequest(TextUpdate::Refresh, true); }

    /// Set by whoever prints or exports the text, for as long as that lasts.
    struct OutputState {
        bool printing = false;
        bool toPDF = false;
        bool keepsColorsInPDF = false;
    };
    /// As output begins, the cues' continueds are brought up to date.
    void SetOutputState(const OutputState& state);
    [[nodiscard]] bool IsPrinting() const override { return mOutput.printing; }
    [[nodiscard]] bool IsOutputToPDF() const override { return mOutput.toPDF; }
    [[nodiscard]] bool GetExportOption() const override { return mOutput.keepsColorsInPDF; }
    [[nodiscard]] bool IsRenderingOutput() const { return mOutput.printing || mOutput.toPDF; }

    // ---- Pages and drawing

    /// These three go by the locked pages, when there are any. An unknown label is page -1.
    [[nodiscard]] std::string FormatNumberLabel(int page) const override;
    [[nodiscard]] std::string GetLineLabel(const PWTextPosition& position) const override;
    [[nodiscard]] int ParseNumberLabel(const std::string& label) const override;
    /// Whether the page's label is a number and more, like 12A.
    [[nodiscard]] bool HasLockedPageSuffix(int page) const;
    /// The index of the highest revision set on the page, or -1.
    [[nodiscard]] int GetPageRevisionIndex(int page) const;
    [[nodiscard]] bool PageHasAnyRevision(int page) const { return GetPageRevisionIndex(page) >= 0; }
    /// Room for the rule above dual dialogue that is open for editing.
    [[nodiscard]] int GetDualDialogueEditGap(int offset) const override;
    void CreateLinkedText() override;
    [[nodiscard]] std::unique_ptr<PWHeaderDisplayObject> CreateHeaderDisplay(HeaderField field) override;

    [[nodiscard]] PWColor GetBackgroundColor() const override;
    [[nodiscard]] PWColor GetBorderStrokeColor() const override;
    /// The colour of the page's revision set: the first while page colours are shown, the second in any case.
    [[nodiscard]] PWColor GetPageColorOfView(int page) const override;
    [[nodiscard]] PWColor GetColorForState(int page) const override;
    [[nodiscard]] bool ShowsRevisionPageColors() const override;
    [[nodiscard]] bool PrintsColoredText() const override;

    /// Shows another of the caret's paragraph's alternate lines, counted with the one that shows now.
    void ChooseAlternate(int index);
    /// Lights the marker under the pointer, which is in the window's coordinates; false when there is none.
    bool HoverMarkerAt(const PWPoint& point);
    [[nodiscard]] const std::optional<PWParagraphMarker>& GetHoveredMarker() const { return mHoveredMarker; }
    bool OverrideCaretMove(const PWMouseEvent& event) override;

protected:
    void OnBeginEdit() override;
    void OnEndEdit() override;
    void OnChangeRecorded(const PWRange& range, int anchor, const std::string& writerName) override;
    [[nodiscard]] PWTrackedMarks GetTrackedMarks(const textengine::StyleRecord& style, int offset) const override;
    void OnFormatsChanged(const PWRange& range) override;
    bool FilterStyle(textengine::StyleRecord& style, int offset) override;
    [[nodiscard]] int ChoosePageBreak(const textengine::PageBreak& pageBreak) override;
    [[nodiscard]] int GetPageTopRoom(int page, int pageStart) const override;
    void OnLaidOut(const textengine::LayoutChange& change) override;
    void DrawPage(PWGraphics& graphics, int page, const PWRect& rect) override;
    void DrawLineBackground(const textengine::LineDrawing& line) override;
    void DrawRun(textengine::RunDrawing& run) override;
    void DrawLineExtras(const textengine::LineDrawing& line) override;
    void OnPaginated() override { ReapplyElementDefinitions(); }
    void OnAfterDraw(PWGraphics& graphics) override;

private:
    struct PendingMacro;

    /// As against a mirror, or a piece that borrows its elements.
    [[nodiscard]] bool IsScriptsOwnText() const;

    void HandleKey(PWKeyEvent& event);
    bool HandleScriptKey(const PWTextKeyEvent& event);
    bool HandleShortcutKey(const PWTextKeyEvent& event);
    void HandleReturnKey(const PWTextKeyEvent& event);
    void PlayPendingMacro();
    bool HandleDeleteKey(const PWTextKeyEvent& event);
    bool RemoveEmptyParagraph();
    bool RecogniseSceneHeading(ElementType elementClass);
    bool RecogniseTransition(ElementType elementClass);
    void EnterDualDialogueFor(const PWKeyEvent& event);
    /// Side by side, a block taller than a page is cut at the page's foot; open, its speeches run on over the pages
    /// as they do on paper. It opens at the end from which the caret came.
    void OpenDualDialogueTallerThanPage(int formerCaret);
    /// The caret's paragraph, without its mark.
    [[nodiscard]] PWRange GetCaretParagraph() const;
    [[nodiscard]] bool IsCaretAtParagraphEnd() const;
    /// Whether the caret stands between the two parentheses of a Parenthetical that holds nothing else.
    [[nodiscard]] bool IsCaretInBareParentheses() const;
    bool StepOverParenthesis(char16_t typed);
    void OpenNextParagraph(const PWElement& element);
    void SplitParagraph(const PWElement& element);
    [[nodiscard]] std::string FindListPrefix(const PWElement& element) const;
    void ContinueList(const PWElement& element, const std::string& prefix);
    bool EndList(const std::string& prefix);

    PWRange PasteScriptScrap(const PWSPScrapText& scrap, const PWRange& target);
    int MakeRoomForPaste(const PWRange& target, bool needsOwnParagraph);
    [[nodiscard]] bool ScrapMatchesEmptyParagraph(const PWSPScrapText& scrap, int offset) const;
    void PrepareScriptScrap(PWSPScrapText& scrap, int offset) const;
    void AdoptPastedParagraphs(const PWSPScrapText& scrap, const PWRange& inserted, const PWElement& present);
    void AdoptPastedSideData(PWSPScrapText& scrap, const PWRange& pasted);
    PWRange InsertPastedText(PWStyledText& pasted, int offset);
    void FitImagesToColumn(PWStyledText& pasted) const;
    void FinishPaste(const PWRange& pasted);

    int Fold(const PWRange& left, const PWRange& right);
    PWRange Unfold(int offset);
    /// Folds blocks that were unfolded for a while, from the first, and tells who shows them.
    void FoldBack(const std::vector<PWDualDialogueObject>& blocks);
    void ResolveTrackedChange(const PWRange& change, const PWRange& inner, bool accept);
    PWRange ResolveTrackedChanges(const PWRange& range, bool accept);
    int ChangeColumnsInRange(const PWRange& range, const std::function<void(PWStyledText&)>& change);
    PWRange ResolveDualDialogueChanges(bool accept, const PWRange& range);
    void UnmarkDualDialogue(const PWRange& range);

    void HideOutlineParagraphs();
    [[nodiscard]] bool IsLinkedPastTimeline(int offset) const;
    void RunKeepingView(const std::function<void()>& change);

    PWScript* mScript;
    std::unique_ptr<PWSPTextData> mScriptData;
    std::unique_ptr<PWPageMarksWatch> mMarksWatch;
    /// The height of a line of the marks, and the font and the graphics factory that it was measured with.
    struct MeasuredMarkLine {
        PWFontSpec font;
        const PWGraphicsFactory* factory = nullptr;
        int height = 0;
    };
    /// A device to measure on costs more than a page's layout, and many pages ask.
    mutable std::optional<MeasuredMarkLine> mMarkLine;
    std::unique_ptr<PWSPTextCommandDelegate> mOwnCommandDelegate;
    PWSPTextCommandDelegate* mCommandDelegate = nullptr;
    /// While the delegate is suspended, its answer to AllowsSpellCheckAsYouType().
    std::optional<bool> mSuspendedDelegateSpelling;
    std::unique_ptr<PWUndoMgrDelegate> mUndoMgrDelegate;
    std::shared_ptr<const PendingMacro> mPendingMacro;
    /// The element of the paragraph in which a selection that is being typed over starts.
    PWStyleSheetID mPendingStyle;
    PWDualDialogueEditState mDualDialogueEdit;
    int mExpansionDepth = 0;
    std::vector<bool> mAutoEndStack{true};
    /// Where the caret stood when the selection last changed.
    int mLastCaret = 0;
    OutputState mOutput;
    std::optional<PWParagraphMarker> mHoveredMarker;
    std::optional<PasteContext> mPasteContext;
    bool mComparison = false;
    bool mScriptChanged = false;
    bool mShowStructureLines = false;
};
