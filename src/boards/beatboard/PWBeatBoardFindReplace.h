#pragma once

#include "editing/find/PWFindReplace.h"
#include "text/undo/PWUndoObject.h"

#include "core/attributes/PWAttributeValue.h"
#include "core/values/PWUUID.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class PWDisplayBoard;
class PWItem;
class PWListItem;
class PWSPScrapText;
class PWScript;
class PWStyledText;
class PWSubscriberList;

/// Finds and replaces in the beats of the active script's Beat Board: in each beat its title, then its content,
/// beat after beat in the order of their ids. A match is shown by putting the beat into editing with the match
/// selected, so that the board, the beats' editors and their selections carry the search from one call to the next.
/// At the end of the board it asks once whether to go on from the other end.
///
/// Titles are matched as the content is: by UTF-16 units, with the same word test, in either direction. A beat that
/// lacks either field is stepped over; a match in a field that the card does not show opens no editor.
class PWBeatBoardFindReplace : public PWFindReplace {
public:
    static constexpr char kReachedEnd[] = "Penwick has reached the end of your Beat Board.";
    static constexpr char kContinueFromStart[] = "Do you want to continue from the beginning?";
    static constexpr char kReachedBeginning[] = "Penwick has reached the beginning of your Beat Board.";
    static constexpr char kContinueFromEnd[] = "Do you want to continue from the end?";

    /// The Beat Board of the active script; null without one.
    [[nodiscard]] virtual PWDisplayBoard* GetBoard() const;

    /// The beats carry where the search stands.
    void Reset() override { mRestarted = false; }
    /// Clears the board's selection, so that the next search starts at the first beat.
    void StartFromBeginning() override;
    bool FindNext(const FindQuery& query, WalkDirection direction = WalkDirection::Forward,
                  bool silent = false) override;
    /// Replaces the selected match; finds one first, as the query asks, when none is selected.
    bool Replace(const FindQuery& query, const std::string& replacement,
                 WalkDirection direction = WalkDirection::Forward) override;
    /// Every match of every beat, as one undo step.
    int ReplaceAll(const FindQuery& query, const std::string& replacement) override;

    /// The content of the current beat, or null.
    [[nodiscard]] PWStyledText* GetEngineText() const;

protected:
    enum class Part { None, Title, Content };

    [[nodiscard]] bool AcceptMatch(bool wholeWord, const PWRange& range) const override;
    [[nodiscard]] PWRange GetTextRange() const override;
    [[nodiscard]] PWRange GetSelection() const override;
    [[nodiscard]] PWTextPattern::Reader GetReader() const override;
    /// In the content.
    void SelectRange(const PWRange& range) override;
    void RevealSelection() override;
    bool ReplaceSelection(const std::string& replacement, const std::string& findText) override;

private:
    /// A beat with both values, found as the search reaches it.
    struct Beat {
        std::shared_ptr<PWListItem> listItem;
        std::shared_ptr<PWItem> item;
        const std::string* title = nullptr;
        PWStyledText* content = nullptr;
    };
    /// What a walk reads of a beat, held by nobody: it lasts while the beat's objects stay as they were.
    struct BeatRef {
        PWUUID id;
        PWItem* item = nullptr;
        const std::string* title = nullptr;
        PWStyledText* content = nullptr;
    };
    /// Where a walk stands: a place in the order of the search, and the beat there.
    struct Place {
        int at = -1;
        Beat beat;
    };

    /// The order of the search, the ids of the board's items but for connectors, sorted, with what stands for each:
    /// kept from one search to the next while the board, its list and its order, and every list item's type, board
    /// items and principal stay as they were. The values' texts are read anew each time.
    struct SearchOrder {
        /// An item of the order, as it stood when the order was taken.
        struct Entry {
            enum class Kind { NotABeat, Beat, AskAgain };
            Kind kind = Kind::NotABeat;
            PWItem* item = nullptr;
            const PWAttributeValue<std::string>* title = nullptr;
            const PWAttributeValue<std::shared_ptr<PWSPScrapText>>* content = nullptr;
        };
        /// What the entries depend on.
        struct Stamp {
            const PWScript* script = nullptr;
            PWUUID listId;
            const PWSubscriberList* list = nullptr;
            std::uint64_t listRevision = 0;
            std::uint64_t orderRevision = 0;
            std::uint64_t linkWrites = 0;
            std::uint64_t boardItemChanges = 0;
            bool operator==(const Stamp&) const = default;
        };

        std::weak_ptr<PWDisplayBoard> board;
        std::weak_ptr<PWSubscriberList> list;
        Stamp stamp;
        std::vector<PWUUID> ids;
        std::vector<Entry> entries;
    };

    /// None without a script or a list to take it from.
    [[nodiscard]] static std::optional<SearchOrder::Stamp> TakeStamp(PWDisplayBoard& board,
                                                                     const PWSubscriberList* list);
    /// The order of the search as the board stands now, the one kept when it still holds.
    [[nodiscard]] std::shared_ptr<const SearchOrder> GetSearchOrder(PWDisplayBoard& board) const;
    [[nodiscard]] static std::shared_ptr<SearchOrder> TakeSearchOrder(PWDisplayBoard& board);
    /// The beat at a place of the order, read from its entry while the order holds and looked up anew otherwise;
    /// `list` is the order's list, held by the caller, and `holder` keeps what a look-up found.
    [[nodiscard]] std::optional<BeatRef> BeatAt(PWDisplayBoard& board, const SearchOrder& order,
                                                const PWSubscriberList* list, int at,
                                                std::optional<Beat>& holder) const;
    /// None for an item that is not a beat, or that lacks either value. Whether its card has an editor for each is
    /// asked apart, being the dearest question of a beat and one that a walk needs only where it would change
    /// something.
    [[nodiscard]] std::optional<Beat> FindBeat(PWDisplayBoard& board, const PWUUID& id) const;
    [[nodiscard]] static BeatRef RefOf(const Beat& beat);
    /// A beat whose card lacks the editor of either field cannot be searched, and is stepped over.
    [[nodiscard]] static bool HasEditors(const BeatRef& beat);
    /// A beat that can be searched, or none.
    [[nodiscard]] std::optional<Beat> FindSearchableBeat(PWDisplayBoard& board, const PWUUID& id) const;
    /// The first beat from one end of the order, or none.
    [[nodiscard]] std::optional<Place> FindFirstBeat(PWDisplayBoard& board, const std::vector<PWUUID>& order,
                                                     bool forward) const;
    /// The first selected beat, the selection reduced to it; or else the first in the direction, selected.
    [[nodiscard]] std::optional<Place> FindCurrentBeat(PWDisplayBoard& board, const std::vector<PWUUID>& order,
                                                       bool forward) const;
    [[nodiscard]] std::shared_ptr<Beat> GetCurrentBeat() const;
    [[nodiscard]] Part GetActivePart(const BeatRef& beat) const;
    /// `units` holds each field as it is searched, and keeps its room from one beat to the next.
    bool FindInBeat(PWDisplayBoard& board, const BeatRef& beat, const PWTextPattern& pattern, bool forward,
                    std::u16string& units);
    bool FindInPart(PWDisplayBoard& board, const BeatRef& beat, Part part, const PWTextPattern& pattern, bool forward,
                    bool fromEditSelection, std::u16string& units);
    void ShowMatch(PWDisplayBoard& board, const BeatRef& beat, Part part, const PWRange& match);
    bool AskToContinue(bool forward) const;

    /// One replacement of a Replace All, which undoes them all as one step.
    struct Edit {
        std::weak_ptr<PWListItem> beat;
        Part part = Part::None;
        int start = 0;
        std::string before;
        std::string after;
    };

    /// Puts the edits back, or with `redo` makes them again, and gives the inverse the way back.
    [[nodiscard]] static PWUndoObject::Action MakeEditsAction(std::vector<Edit> edits, bool redo);

    bool mRestarted = false;
    /// A match in a field that its beat does not show leaves no editor open, so the search remembers the field.
    PWUUID mHiddenBeat;
    Part mHiddenPart = Part::None;
    /// Where the search stands on a board that only shows its cards, which it neither selects nor opens.
    struct ReadMatch {
        PWUUID beat;
        Part part = Part::None;
        PWRange range;
    };
    ReadMatch mReadMatch;
    /// Collects the edits while a Replace All runs.
    std::vector<Edit>* mEdits = nullptr;
    mutable std::shared_ptr<const SearchOrder> mOrder;
};
