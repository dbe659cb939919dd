#pragma once

#include "core/PWTableTypes.h"
#include "core/messaging/PWObserver.h"
#include "core/messaging/messages/PWNavigatorMessages.h"
#include "script/PWScriptEditListener.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class PWScript;

/// The rows of a scenes table in script order: one for each scene heading, New Act, Sequence and End of Act, and,
/// while the text hides hidden text, for each outline paragraph below the first level. Each keeps the values that
/// the table shows until its paragraphs change.
///
/// The script tells it of every edit as it happens; `Update` then looks again only at the paragraphs that were
/// edited, and renumbers the rows after them. A row's key stays with it while it lasts, so that a table finds the
/// row again whatever it is sorted by. The values of a row depend on the paragraphs from its own up to the next row's.
class PWSceneRows final : public PWScriptEditListener, public PWObserver {
public:
    using Record = PWNavigatorParagraph;
    using Row = PWTableTypes::Row;

    /// What a filter searches in a row, made with the row's values and kept with them.
    struct SearchTexts {
        /// One text for each column that can be searched, in the order in which the delegate numbers them.
        std::vector<std::u16string> columns;
        /// A scene's cast, by name, with each member's arc text.
        std::vector<std::pair<std::string, std::string>> cast;
        /// The title of the planning item that an outline paragraph stands for: each filter has to be found in it
        /// as well as in the columns.
        std::optional<std::u16string> itemTitle;
    };

    struct Entry {
        Record record;
        int paragraph = 0; ///< The number of its paragraph in the text.
        int outlineLevel = 0;
        /// What the table shows, once made; empty again when its paragraphs change. The table's rows share it.
        std::shared_ptr<const Row> values;
        SearchTexts searched;
    };

    /// What an update did, for a table that keeps rows of its own.
    struct Changes {
        bool rebuilt = false;
        /// The keys of rows that are gone.
        std::vector<std::string> removed;
        /// The entries whose values are to be made again, in order.
        std::vector<int> remade;
        /// From this entry on the places in script order moved, and with them the numbers that rows show; the count
        /// when none did.
        int renumberedFrom = 0;
    };

    /// The script must outlive it.
    explicit PWSceneRows(PWScript& script);
    ~PWSceneRows();
    PWSceneRows(const PWSceneRows&) = delete;
    PWSceneRows& operator=(const PWSceneRows&) = delete;

    [[nodiscard]] PWScript& GetScript() const { return mScript; }
    /// False once the script is being destroyed: nothing is to be asked of it any more.
    [[nodiscard]] bool IsAttached() const { return mAttached; }
    /// Catches up with the edits that the script told of.
    Changes Update();
    [[nodiscard]] const std::vector<Entry>& GetEntries() const;
    [[nodiscard]] int GetCount() const { return static_cast<int>(mEntries.size()); }
    [[nodiscard]] const Entry& At(int index) const;
    /// The index of the entry with that key, or -1.
    [[nodiscard]] int FindByKey(std::string_view key) const;
    /// The last entry that starts at or before the offset, or -1.
    [[nodiscard]] int FindAtOrBefore(int offset) const;
    /// The greatest outline level of the paragraphs, and never below 4.
    [[nodiscard]] int GetDeepestOutlineLevel() const { return mDeepestOutlineLevel; }

    /// Keeps the texts searched that the entry has.
    void SetValues(int index, Row values);
    void SetValues(int index, Row values, SearchTexts searched);
    void ForgetValues(int index);
    void ForgetAllValues();
    /// Whether every entry has values.
    [[nodiscard]] bool AreAllValuesMade() const { return mValueCount == GetCount(); }

    void TextChanged(int offset, int delta) override;
    void FormatsChanged(const PWRange& range) override;
    void AllChanged() override { mAllStale = true; }
    void Notify(const PWNotification& notification) override;

private:
    static constexpr int kMinDeepestOutlineLevel = 4;

    /// Entries for the paragraphs of [from, to) of the text, numbered from those counts on.
    [[nodiscard]] std::vector<Entry> Scan(int from, int to, int paragraph, int scene);
    void Rebuild();
    void UpdateStale(Changes& changes);
    /// Moves the ranges of the rows as an edit of the text moves their paragraphs.
    void ShiftRanges(int offset, int delta);
    /// Gives the rows the shift that edits have left waiting.
    void ApplyPendingShift() const;
    [[nodiscard]] std::string NewKey() { return std::to_string(++mLastKey); }
    void CountValues();

    PWScript& mScript;
    bool mAttached = true;
    /// The rows from `mShiftFrom` on stand `mPendingShift` later in the text than their ranges say, until they are
    /// next read: typing in one place moves every row after it alike, and that waits for the table to look.
    mutable std::vector<Entry> mEntries;
    mutable std::size_t mShiftFrom = 0;
    mutable int mPendingShift = 0;
    int mDeepestOutlineLevel = kMinDeepestOutlineLevel;
    bool mIncludesOutline = false;
    int mValueCount = 0;
    unsigned long long mLastKey = 0;

    /// What the edits since the last update touched, in the text as it is now.
    bool mAllStale = true;
    std::optional<PWRange> mStale;
    /// The length that the text has if the script told of every edit.
    int mKnownLength = -1;
};
