#pragma once

#include "core/PWNoncopyable.h"
#include "core/messaging/PWObserver.h"
#include "core/scheduling/PWPeriodicAction.h"
#include "script/notes/PWNoteMarker.h"
#include "script/notes/PWSPScrapNoteScrapItem.h"
#include "script/notes/PWScriptNote.h"
#include "text/TextTypes.h"

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

class PWEmbeddedOmittedScene;
class PWOmittedSceneWindowInterface;
class PWScript;
class PWScriptNoteDialogs;
class PWScriptNoteRunsMgr;

/// The notes of one script's text, with their replies and types; and the window that shows an omitted scene.
/// It is owned by a `std::shared_ptr`. Without a text, whatever needs one does nothing.
class PWScriptNoteMgr : public PWStreamObject,
                        public PWObserver,
                        public PWPeriodicAction,
                        public std::enable_shared_from_this<PWScriptNoteMgr>,
                        pw::noncopyable {
public:
    using Note = std::shared_ptr<PWScriptNote>;
    using NotesMap = std::map<int, Note>;

    static constexpr int kNoPosition = -1;
    /// What lists call the empty type, and their entry that asks for another.
    static constexpr char kNoTypeName[] = "None";
    static constexpr char kNewTypeName[] = "New Type...";

    /// "None" first, then without regard to case.
    struct CompareTypeNames {
        bool operator()(const std::string& a, const std::string& b) const;
    };
    using NoteTypes = std::set<std::string, CompareTypeNames>;

    /// All that a note is filed with, but its body.
    struct Properties {
        PWRange range = kUnplacedRange;
        PWUUID refId = PWUUIDTools::CreateUUID();
        PWColor color{};
        std::string title{};
        std::string type{};
        PWWriter writer{};
        PWDateTime created = GetCurrentDateTime();
        PWDateTime modified = created;
        /// Keeps the note's own id from being given to another.
        bool reserveId = false;
        /// Makes the note a reply, which has no anchor.
        PWUUID parentId{};
    };

    /// The text may be null, or still under construction.
    explicit PWScriptNoteMgr(PWSPText* text);
    ~PWScriptNoteMgr() override;

    [[nodiscard]] PWSPText* GetText() const { return mText; }
    /// A dying text calls this; it does nothing for a text that only shares the manager.
    void DetachText(const PWSPText* text);

    // ---- Finding. What is not there is null, `kNoNoteId` or `kNoPosition`. Replies are found only by their parent.

    [[nodiscard]] Note GetNote(int id) const;
    /// These two go by id.
    [[nodiscard]] Note GetNoteAt(int index) const;
    [[nodiscard]] std::vector<Note> GetAllNotes() const;
    [[nodiscard]] int GetNoteCount() const { return static_cast<int>(mNotes.size()); }
    [[nodiscard]] PWStyledText* GetNoteBody(int id) const;
    [[nodiscard]] std::vector<Note> GetReplies(const PWUUID& parent) const;
    [[nodiscard]] int GetNotePosition(int id) const;
    /// These four go by the text.
    [[nodiscard]] Note GetFirstNote() const;
    [[nodiscard]] int GetNextNoteId(const PWScriptNote& note) const;
    [[nodiscard]] int GetPreviousNoteId(const PWScriptNote& note) const;
    [[nodiscard]] int GetNoteIdByNumber(int number) const;
    /// For undo, which restores the runs too.
    [[nodiscard]] const NotesMap& GetNotesMap() const { return mNotes; }
    void SetNotesMap(const NotesMap& notes);

    // ---- What a writer does: one undo step each, if the text's command delegate agrees

    /// A new note on the selection; returns its id. `anchored` is only passed on to collaborators.
    int InsertNote(bool anchored = true, int id = kNoNoteId);
    void DeleteNote(int id);
    /// Takes a name from a list of types, `kNoTypeName` and `kNewTypeName` included.
    bool ChangeNoteType(PWScriptNote& note, const std::string& type);

    // ---- Filing and removing, without undo. Each that adds a note returns its id.

    /// One that no note has had while the program ran.
    [[nodiscard]] static int NextNoteId();
    /// Its body is formatted for this script.
    [[nodiscard]] Note CreateNote(int id) const;
    /// A note without an id, or with that of another, gets a new one.
    int AddNote(const Note& note, const Properties& properties);
    /// As the current writer's, in the colour and of the type last used.
    int AddNoteAt(const Note& note, const PWRange& range);
    /// The copy has a body and a `RefId` of its own.
    int AddCopiedNote(const PWScriptNote& source, const PWRange& range, bool newId);
    /// A note that has the id already stays, and gets the range.
    void RegisterNote(int id, const Note& note, const PWRange& range);
    void ReinsertNote(const PWScriptNote& note, const PWRange& range);
    void RemoveNote(int id);

    // ---- Notes that travel with text. The open undo step of the text covers these.

    /// The notes that lie wholly in the range.
    [[nodiscard]] std::vector<PWSPScrapNoteScrapItem> CopyNotes(const PWRange& range) const;
    /// Takes those notes away, before their text is cut or moved.
    void RemoveNotesIn(const PWRange& range);
    /// Anchors the notes in their text, which now has the range. One that was taken from this script comes back as
    /// itself, replies and all; any other as a copy.
    void PasteNotes(const std::vector<PWSPScrapNoteScrapItem>& items, const PWRange& pasted);

    // ---- Types, and what the next note will be like

    [[nodiscard]] const NoteTypes& GetNoteTypes() const { return mTypes; }
    void AddNoteType(const std::string& type);
    [[nodiscard]] static std::string GetTypeDisplayName(const std::string& type);
    [[nodiscard]] static std::string TrimTypeName(std::string_view name);
    /// Nothing when the user cancels, or gives no name.
    [[nodiscard]] static std::optional<std::string> PromptForNewType();
    void SetLastColor(const PWColor& color) { mLastColor = color; }
    void SetLastType(const std::string& type) { mLastType = type; }

    // ---- Showing

    /// The writer's choice. While a screen reader runs, notes are also hidden unless it is to read them.
    [[nodiscard]] bool IsHidingNotes() const;
    void SetHidingNotes(bool hiding);
    /// For as long as the script is printed or exported.
    [[nodiscard]] bool AreNotesHidden() const { return mHiddenForPrint; }
    void SetNotesHidden(bool hidden) { mHiddenForPrint = hidden; }
    /// Selects the first character of the anchor, and returns where that is.
    int SelectNote(const PWScriptNote& note);
    /// In the window's coordinates; empty for a note without an anchor.
    [[nodiscard]] PWRect GetNoteMarkerRect(const PWScriptNote& note);
    static void ClosePopover(const PWScriptNote& note);
    /// Where the note's card is opened; made on first use, and null while no window layer is installed.
    [[nodiscard]] std::shared_ptr<PWScriptNoteDialogs> GetDialogsMgr();

    // ---- All the notes at once

    /// Brings the numbers, pages and scenes up to date. The script has this done in idle time.
    void RenumberNotes();
    /// Replaces whole words, in any case, in the titles, types and bodies. What does not match stays as it is.
    void ReplaceTextInNotes(const std::string& oldText, const std::string& newText);
    /// Turns the objects that held the notes of old documents into notes.
    void ConvertLegacyNotes();
    /// Gives a body the script's elements, with their margins pulled in.
    void FormatNoteBody(PWStyledText& body) const;

    // ---- The markers of older documents

    [[nodiscard]] std::vector<PWNoteMarker>& GetNoteMarkers() { return mMarkers; }
    [[nodiscard]] const PWNoteMarker* FindMarkerByNumber(int number) const;
    void AddDefaultMarker();
    /// Always that of a marker, even if one has to be made.
    [[nodiscard]] int GetCurrentMarkerIndex();
    void SetCurrentMarkerIndex(int index);

    // ---- The window of an omitted scene

    /// Null when none is open.
    [[nodiscard]] PWOmittedSceneWindowInterface* GetOmittedSceneWindow() const { return mOmittedSceneWindow.get(); }
    void ShowOmittedSceneAt(int offset);
    /// Both first have the window store what was changed in it.
    void CloseOmittedSceneWindow();
    void RefreshOmittedSceneWindow();
    /// Stores a scene that a window has edited.
    void UpdateOmittedScene(const PWEmbeddedOmittedScene& scene);

    void Notify(const PWNotification& notification) override;
    void PerformAction() override;
    [[nodiscard]] bool WantsIdleTime() const override { return mNeedsUpdate && !mNotes.empty(); }

    /// The markers and the choice to hide notes, but no notes.
    void Read(PWIStream& stream) override;
    void Write(PWOStream& stream) const override;

private:
    [[nodiscard]] PWScript* GetScript() const;
    [[nodiscard]] PWScriptNoteRunsMgr* GetRuns() const;
    [[nodiscard]] int TakeFreeId() const;
    [[nodiscard]] Note MakeCopy(const PWScriptNote& source, bool newId) const;
    void File(int id, const Note& note, const PWRange& range);
    void Unfile(int id);
    void PostFromScript(std::string_view name) const;
    void OnCurrentWriterReset();

    PWSPText* mText;
    NotesMap mNotes;
    std::map<PWUUID, std::vector<Note>> mReplies;
    /// The notes that left with their text, and may come back with it.
    std::map<PWUUID, Note> mTakenNotes;
    NoteTypes mTypes{kNoTypeName};
    PWColor mLastColor = PWColor::kUnset;
    std::string mLastType;
    std::vector<PWNoteMarker> mMarkers;
    int mCurrentMarker = 0;
    std::shared_ptr<PWOmittedSceneWindowInterface> mOmittedSceneWindow;
    std::shared_ptr<PWScriptNoteDialogs> mDialogs;
    bool mHidingNotes = false;
    bool mHiddenForPrint = false;
    bool mNeedsUpdate = true;
    bool mDataPosted = false;
};
