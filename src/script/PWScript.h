#pragma once

#include "core/PWNoncopyable.h"
#include "core/messaging/PWObserver.h"
#include "core/messaging/PWSubject.h"
#include "core/ranges/RangeSpecs.h"
#include "core/geometry/PWGenericPoint.h"
#include "core/scheduling/PWPeriodicAction.h"
#include "core/values/PWIdentityObject.h"
#include "core/values/PWUUID.h"
#include "script/PWTableSettingsStore.h"
#include "script/ScriptNotifications.h"
#include "script/cast/CastListSortOrder.h"
#include "script/elements/PWApplyElementOptions.h"
#include "script/elements/PWElementList.h"
#include "script/lists/ListTypes.h"
#include "script/scenes/PWScene.h"
#include "text/undo/PWUndoable.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <unordered_map>
#include <list>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

class PWActor;
class PWAutoCastListProcessor;
class PWAutoContinuedsProcessor;
class PWCharacter;
class PWCharacterHighlightList;
class PWDeletionMgr;
class PWFilterSetManagerBase;
class PWListItem;
class PWListMgr;
class PWMessage;
class PWMoreContinued;
class PWSceneIndex;
class PWScriptEditListener;
class PWScriptNoteMgr;
class PWScriptBoard;
class PWSPText;
class PWStyleWalker;
class PWTagManager;
class PWTraitManager;
class PWVoicePrefs;
class PWWriterMarkupTable;

/// One screenplay: its text, its elements, its scenes, and all that is kept in step with them.
/// It belongs to the UI thread. Panes may hold the text for longer than the script lives.
class PWScript : public PWUndoable,
                 public PWObserver,
                 public PWSubject,
                 public PWIdentityObject,
                 public PWPeriodicAction,
                 public PWTableSettingsStore,
                 pw::noncopyable {
public:
    static constexpr int kNotFound = -1;
    static constexpr int kDefaultTargetLength = 120;
    /// The longest target that the writer can set. The Story Map lays out a timeline of every page up to the target.
    static constexpr int kLongestTargetLength = 1'000'000;

    /// An empty script without elements; see `InstallDefaultElements`. The undo manager outlives it.
    explicit PWScript(PWUndoMgr* undoMgr = nullptr);
    /// A script around a text that has none.
    explicit PWScript(std::shared_ptr<PWSPText> text, PWUndoMgr* undoMgr = nullptr);
    ~PWScript() override;

    // ---- What it owns

    /// Never null, once the script is made.
    [[nodiscard]] PWSPText* GetText() const { return mText.get(); }
    [[nodiscard]] const std::shared_ptr<PWSPText>& GetSharedText() const { return mText; }
    [[nodiscard]] PWElementList& GetElementList() { return mElements; }
    [[nodiscard]] const PWElementList& GetElementList() const { return mElements; }
    [[nodiscard]] PWDeletionMgr& GetDeletionMgr() const { return *mDeletions; }
    [[nodiscard]] PWMoreContinued& GetMoreContinued() const { return *mMoreContinued; }
    /// Takes the automatic continueds away when they are switched off or their text changes.
    void SetMoreContinued(const PWMoreContinued& settings);
    [[nodiscard]] PWAutoContinuedsProcessor& GetAutoContinuedsProcessor() const { return *mContinueds; }
    [[nodiscard]] PWAutoCastListProcessor& GetAutoCastListProcessor() const { return *mCastLists; }
    void ResetAutoContinueds();
    [[nodiscard]] PWTagManager& AccessTagManager() const { return *mTags; }
    [[nodiscard]] PWListMgr& GetListMgr() const { return *mLists; }
    [[nodiscard]] PWWriterMarkupTable& GetWriterMarkup() const { return *mWriterMarkup; }
    [[nodiscard]] std::shared_ptr<PWScriptNoteMgr> GetScriptNoteMgr() const;
    [[nodiscard]] PWTraitManager& GetTraitManager() const { return *mTraits; }
    /// The store of filter sets kept under a panel's name, or null.
    [[nodiscard]] PWFilterSetManagerBase* GetFilterSetManager(std::string_view name) const;
    /// Takes the manager when the name is free and answers it; else answers null and leaves the one held.
    PWFilterSetManagerBase* AddFilterSetManager(std::string_view name, std::unique_ptr<PWFilterSetManagerBase> manager);

    /// In pages. Only a length from 1 to the longest is taken; the setter returns the one that then holds.
    [[nodiscard]] int GetTargetScriptLength() const { return mTargetLength; }
    int SetTargetScriptLength(int pages);

    // ---- Its life

    [[nodiscard]] PWUndoMgr* GetUndoMgr() override { return mUndoMgr; }
    [[nodiscard]] std::unique_ptr<PWUndoObject> CreateUndoObject(UndoKind kind) override;
    void MarkDocumentModified() const;
    /// Posts a notification with the script as its sender.
    void Post(std::string_view name) const;

    /// True from when "document has finished opening" is first posted for the script or its text.
    [[nodiscard]] bool IsLoaded() const { return mLoaded; }
    void BeginRefresh() { mRefreshing = true; }
    void EndRefresh();
    [[nodiscard]] bool IsRefreshing() const { return mRefreshing; }
    /// False for a script that is being put together from several files.
    [[nodiscard]] bool GetReadBoardsFlag() const { return mReadsBoards; }
    void SetReadBoardsFlag(bool reads) { mReadsBoards = reads; }

    /// Work that waits for the whole document, and then runs once, in the order of the names. False for a name in use.
    bool AddLoadCompletionHandler(const std::string& name, std::function<void(PWScript&)> handler);
    void RunLoadCompletionHandlers();
    /// Tasks run in order, in idle time, once the script is loaded.
    void QueueIdleTask(std::function<void()> task) { mIdleTasks.push_back(std::move(task)); }

    void Notify(const PWNotification& notification) override;
    void PerformAction() override;
    [[nodiscard]] bool WantsIdleTime() const override;

    /// The text calls this for every edit, before its paragraph data follows it.
    void OnTextChanged(int offset, int delta);
    /// And this whenever the formats of a range have changed, for whatever reason.
    void OnFormatsChanged(const PWRange& range);
    /// Each is told of those edits too, until it is removed, which it must be before it dies.
    void AddEditListener(PWScriptEditListener* listener);
    void RemoveEditListener(PWScriptEditListener* listener);

    // ---- Elements

    /// Fills the list with the elements of a new screenplay, and makes their style sheets.
    void InstallDefaultElements();
    /// Makes or redefines the style sheet of one element, or of all; their fonts only with `replaceFont`.
    void ApplyElementFormat(PWElement* element, bool replaceFont);
    void ApplyElementDefinitions(bool replaceFont);
    /// A copy with a style sheet of its own, no shortcut, and a name that is free: by default, after the element's.
    [[nodiscard]] PWElement MakeElementCopy(const PWElement& element, const std::string& name = {});
    PWElement* AddElementCopy(const PWElement& element, const std::string& name = {});

    /// Null for a paragraph that has no element.
    [[nodiscard]] const PWElement* FindElementAt(int offset) const;
    [[nodiscard]] const PWElement* FindElementAt(const PWTextPosition& position) const;
    [[nodiscard]] ElementType GetElementTypeAt(const PWTextPosition& position) const;
    [[nodiscard]] ElementType GetElementClassAt(const PWTextPosition& position) const;
    [[nodiscard]] std::string GetElementNameAt(const PWTextPosition& position) const;
    /// The start of the first such paragraph of the range, or `kNotFound`.
    [[nodiscard]] int FindFirstParagraphOfElement(const PWElement* element, const PWRangeSpec& range) const;
    [[nodiscard]] int FindFirstParagraphOfElements(const std::set<const PWElement*>& elements,
                                                   const PWRangeSpec& range) const;

    struct PreviousCharacter {
        int offset = kNotFound;
        std::string name;
        /// Whether such a paragraph lies between.
        bool actionSeen = false;
        bool headingSeen = false;
    };
    /// The nearest cue at or before the position. With `normalise`, its name is as a cast list has it.
    [[nodiscard]] PreviousCharacter FindPreviousCharacter(const PWTextPosition& position, bool normalise = true) const;

    /// Gives the element, which may be null, to the paragraphs of the range. One that the range only reaches is left.
    void ApplyElementToRange(const PWElement* element, const PWRangeSpec& range,
                             const PWApplyElementOptions& options = {});
    void ApplyElementTypeToRange(ElementType type, const PWRangeSpec& range, const PWApplyElementOptions& options = {});
    /// Each returns how many characters came, or went.
    int AddParentheses(const PWTextPosition& position);
    int RemoveParentheses(const PWTextPosition& position);
    void ClearSceneNumber(const PWTextPosition& position);
    void ClearSceneHeadingData(const PWTextPosition& position);

    // ---- Scenes. What is asked about them is always up to date, and cheap.

    [[nodiscard]] int GetSceneCount() const;
    /// No valid scene, `kNotFound` and no range for an index outside the list.
    [[nodiscard]] PWScene GetScene(int index) const;
    [[nodiscard]] int GetSceneStart(int index) const;
    [[nodiscard]] PWRange GetSceneRange(int index) const;
    /// Every scene's range, in order, in place of what `ranges` held: one look at the index for all of them.
    void GetSceneRanges(std::vector<PWRange>& ranges) const;
    [[nodiscard]] std::vector<PWScene> GetScenes() const { return GetScenesFromRange(PWDocumentRangeSpec()); }
    /// The scenes that the range touches.
    [[nodiscard]] std::vector<PWScene> GetScenesFromRange(const PWRangeSpec& range) const;
    /// These three answer the count when there is no such scene; in an empty text the last two answer one less.
    [[nodiscard]] int FindSceneIndex(const PWScene& scene) const;
    [[nodiscard]] int GetSceneIndexAt(int offset) const;
    [[nodiscard]] int GetCurrentSceneIndex() const;
    [[nodiscard]] PWRange GetRangeBeforeFirstScene() const;
    [[nodiscard]] std::string GetEighthsBeforeFirstScene() const;

    /// Whether there are changes that "Script Changed" has yet to announce, which `UpdateSceneList` does.
    [[nodiscard]] bool IsSceneListDirty() const { return mSceneListDirty; }
    void UpdateSceneList();
    /// Whether the "Script Changed" that is being posted is that one, which tells of nothing new.
    [[nodiscard]] bool IsAnnouncingScenes() const { return mAnnouncingScenes; }
    /// Looks for the scenes afresh, and announces them. It is needed after a text has been filled in bulk.
    void InvalidateSceneList();
    /// The same, once, when the writer next pauses, however often it is asked for until then.
    void InvalidateSceneListLater();

    /// The caller opens the undo step. An index outside the list changes nothing.
    void AppendScene();
    void InsertSceneBefore(int index);
    void DeleteScene(int index);
    void DeleteScenes(const std::vector<PWScene>& scenes);

    /// The length and the first page of every scene, which end a streamed text. Nothing that is read is kept.
    void WriteSceneSummary(PWOStream& stream) const;
    static void ReadSceneSummary(PWIStream& stream);

    // ---- The cast

    [[nodiscard]] std::vector<PWCharacter>& GetCharacterList() const;
    [[nodiscard]] std::vector<PWActor>& GetActorList() const;
    [[nodiscard]] PWVoicePrefs& GetVoicePrefs() const;
    /// The cue of the nearest Character paragraph at or above the offset's paragraph, as it stands; empty when the
    /// text starts before one. The flags tell whether an Action or a Scene Heading lies between.
    [[nodiscard]] std::string GetSpeakingCharacterName(int offset, bool* crossedAction = nullptr,
                                                       bool* crossedHeading = nullptr) const;

    [[nodiscard]] CastListSortOrder GetCastListSetting() const { return mCastSortOrder; }
    void SetCastListSetting(CastListSortOrder order) { mCastSortOrder = order; }
    /// The names, in the custom order.
    [[nodiscard]] const std::vector<std::string>& GetCastListOrder() const { return mCastOrder; }
    void SetCastListOrder(std::vector<std::string> names) { mCastOrder = std::move(names); }
    /// Takes the list's order as the custom one, while that is in use.
    void RefreshCastListOrder(const PWCastList& list);

    void RebuildAllSceneCastLists();
    /// Those of the scenes that have been edited.
    void UpdatePendingSceneCastLists();
    /// The source's characters join the target's cast, with their arc beats.
    static void MergeSceneCastLists(PWScene target, const PWScene& source);
    static void AddToCastList(const std::string& name, const PWAttributedString& attributedName, PWCastList& list);

    /// One entry for each character of the cast.
    [[nodiscard]] PWCharacterHighlightList GetCharacterHighlights();
    void SetCharacterHighlights(const PWCharacterHighlightList& highlights);
    /// In what the script keeps under the name. The text is the caller's to change.
    void RenameCharacter(const std::string& oldName, const std::string& newName);

    // ---- Tags, by the numbers that runs of the text carry

    using TagNumber = std::uint16_t;
    struct TaggedRun {
        TagNumber tag = 0;
        PWRange range;
    };

    /// This one and the next look into dual dialogue too.
    [[nodiscard]] std::set<TagNumber> CollectTagUsage(const PWRangeSpec& range) const;
    /// Where each tag first occurs.
    [[nodiscard]] std::map<TagNumber, int> CollectTagPositions(const PWRangeSpec& range) const;
    /// The tagged runs that overlap the range, whole.
    [[nodiscard]] std::vector<TaggedRun> CollectTagRuns(const PWRangeSpec& range) const;
    [[nodiscard]] int CountTaggedRuns(const PWRangeSpec& range) const;
    /// 0 unless the range is exactly one run; only then does the setter do anything.
    [[nodiscard]] TagNumber GetTagOfExactRange(const PWRangeSpec& range) const;
    void SetTagOfExactRange(const PWRangeSpec& range, TagNumber tag);
    void RemoveTagsFromRange(const PWRangeSpec& range, const std::set<TagNumber>& tags);
    /// Announces the run as it was, a `TaggedRun`, under `PrepareKind::RunTag`.
    void SetRunTag(PWStyleWalker& run, TagNumber tag);

    // ---- Boards, and the lists of list items that they show. A board is known by the id of its list.

    /// Where the script files the boards of its own.
    enum class BoardSlot : std::uint8_t { StoryMap = 0, BeatBoard = 1 };
    using BoardVisitor = std::function<PWVisitorStatus(PWScriptBoard&)>;

    /// Registers the board, and attaches it to the script under the list id when one is given. A board that is there
    /// already under the slot is only returned.
    std::shared_ptr<PWScriptBoard> AddDisplayBoard(BoardSlot slot, std::shared_ptr<PWScriptBoard> board,
                                                   const PWUUID* listId = nullptr);
    /// Null when no board has that list.
    [[nodiscard]] std::shared_ptr<PWScriptBoard> GetDisplayBoard(const PWUUID& listId) const;
    /// Null when the slot has none; throws `std::runtime_error` for an index past those it has.
    [[nodiscard]] std::shared_ptr<PWScriptBoard> GetDisplayBoardAt(BoardSlot slot, unsigned index) const;
    /// The boards of every slot, in slot order, until the visitor stops.
    void VisitDisplayBoards(const BoardVisitor& visitor) const;
    /// Its first registration.
    bool RemoveDisplayBoard(const PWScriptBoard& board);
    void ClearDisplayBoards();
    /// {0, 0} without the board.
    [[nodiscard]] PWGenericPoint<int> GetCachedScrollPosition(const PWUUID& listId) const;
    void SetCachedScrollPosition(const PWUUID& listId, const PWGenericPoint<int>& position);

    /// Without a requested id, the list gets a new one.
    PWUUID CreateListID(PWSubscriberType type, const PWUUID* requested = nullptr);
    /// Files the list of the old id, if there is one, under the new.
    PWUUID ReplaceListID(PWSubscriberType type, const PWUUID& oldId, const PWUUID& newId);
    void RemoveList(const PWUUID& listId);
    /// Of the first list of the type; nil when there is none.
    [[nodiscard]] PWUUID GetListID(PWSubscriberType type) const;
    /// `kSubscriberTypeNone` for a list that is not there.
    [[nodiscard]] PWSubscriberType GetListType(const PWUUID& listId) const;
    /// A new item, filed nowhere.
    [[nodiscard]] std::shared_ptr<PWListItem> CallListMgr(PWListItemType type) const;
    [[nodiscard]] std::shared_ptr<PWListItem> FindListItemInBoard(const PWUUID& itemId, const PWUUID& listId) const;
    /// In the list of a registered board, the boards taken in the order of their slots.
    [[nodiscard]] std::shared_ptr<PWListItem> FindListItem(const PWUUID& itemId) const;
    /// In the list of any type.
    [[nodiscard]] std::shared_ptr<PWListItem> FindListItemById(const PWUUID& itemId) const;
    /// Takes the item off every board and out of every list, and says so. False when the script does not have it.
    bool DeleteListItem(const PWUUID& itemId);
    /// Takes the item off the boards of the list, and out of that list.
    PWListResult RemoveListItem(const PWUUID& listId, const PWUUID& itemId);
    /// Puts the items into the text at the drop position. An item that a paragraph stands for moves there with the
    /// paragraphs under it of lower outline level; any other gets a paragraph of its own. Without a position, they
    /// go before the first paragraph whose item has a later page goal than the first item's, else at the end. The
    /// callback hears of each block that is cut. Returns the range of what went in, or no range.
    using MovedBlockCallback = std::function<void(const PWRange&, bool&)>;
    PWRange InsertListItems(const std::list<PWUUID>& items, std::optional<int> dropPosition = std::nullopt,
                            const MovedBlockCallback& callback = {});
    /// Files the item in the list and, when it is there (added, or already present), has the list's board take it
    /// into its drawing order. The list's result is returned.
    PWListResult ApplyListChangesToBoard(const PWUUID& listId, const std::shared_ptr<PWListItem>& item);
    /// Has the item's text positions ("Page", "PageEnd" and "SceneIndex") read again from the paragraphs linked to
    /// it at the next `UpdateQueuedListItems`, once the text that moved them has been laid out.
    void QueueListItemUpdate(const std::shared_ptr<PWListItem>& item);
    /// Reads the positions of the queued items that are still there from their paragraphs, in one walk of the text;
    /// an item that no paragraph links keeps what it had. Nothing while the scene list waits to be rebuilt.
    void UpdateQueuedListItems();
    [[nodiscard]] bool HasQueuedListItemUpdates() const { return !mListItemUpdates.empty(); }
    /// Posts a message of the boards with the script as sender, once the script is loaded. "SubTo changed" is
    /// never posted.
    void PostBoardMessage(const PWMessage& message) const;
    /// As the Story Map's operation "SetListItemPageGoal", run on `board` or else on the script's Story Map: the beat
    /// or structure point starts `start` eighths into the timeline and runs `length` eighths (half a page when none
    /// is given), in the element of `styleId` (else the outline element, else Action) and at that element's level,
    /// and the boards hear whether it now has a goal. A negative start clears the goal; any text that the item is
    /// linked to stays linked. Answers the start as kept, or -1 when nothing was done: no board, a refused
    /// operation, or an item that is no beat or structure point of this script.
    double SetListItemPageGoal(const PWUUID& itemId, double start, const double* length = nullptr,
                               const int* styleId = nullptr, PWScriptBoard* board = nullptr);

private:
    void AttachToText();
    void AddDefaultNamedColors();
    void NoteSceneListChanged();
    void DidFinishOpening();
    void RunIdleTasks();

    void ApplyElementToParagraph(const PWElement& element, int offset, const PWApplyElementOptions& options);
    void CarryOutlineIndent(int offset);
    void DeleteLastScene(const PWRange& scene);
    void MergeSceneBeforeHeadingChange(int headingOffset);
    void MergeCastListsOnDelete(const PWRange& deleted);

    PWUndoMgr* mUndoMgr;
    PWElementList mElements;
    std::unique_ptr<PWDeletionMgr> mDeletions;
    std::unique_ptr<PWMoreContinued> mMoreContinued;
    std::shared_ptr<PWSPText> mText;
    std::unique_ptr<PWSceneIndex> mScenes;
    std::unique_ptr<PWWriterMarkupTable> mWriterMarkup;
    std::unique_ptr<PWListMgr> mLists;
    std::unique_ptr<PWTagManager> mTags;
    std::unique_ptr<PWTraitManager> mTraits;
    std::map<std::string, std::unique_ptr<PWFilterSetManagerBase>, std::less<>> mFilterSets;
    std::unique_ptr<PWAutoContinuedsProcessor> mContinueds;
    std::unique_ptr<PWAutoCastListProcessor> mCastLists;

    CastListSortOrder mCastSortOrder = CastListSortOrder::Alphabetical;
    std::vector<std::string> mCastOrder;
    /// Covers the edits since the cast lists were last built.
    PWRange mPendingCast;
    int mTargetLength = kDefaultTargetLength;

    bool mSceneListDirty = true;
    bool mAnnouncingScenes = false;
    /// `InvalidateSceneListLater` was asked for since the scenes were last looked for afresh.
    bool mScenesToInvalidate = false;
    std::vector<PWScriptEditListener*> mEditListeners;
    bool mNavigatorIsStale = false;
    bool mOpening = false;
    bool mLoaded = false;
    bool mRefreshing = false;
    bool mReadsBoards = true;

    std::multimap<BoardSlot, std::shared_ptr<PWScriptBoard>> mDisplayBoards;
    std::map<std::string, std::function<void(PWScript&)>> mLoadHandlers;
    std::deque<std::function<void()>> mIdleTasks;
    PWPeriodicActionFactory::Invoker mIdleInvoker;
    std::unordered_map<PWUUID, std::weak_ptr<PWListItem>> mListItemUpdates;
};
