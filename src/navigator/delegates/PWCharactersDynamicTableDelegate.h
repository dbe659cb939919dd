#pragma once

#include "navigator/tables/PWDynamicTableDelegate.h"
#include "script/cast/PWCastDataGatherer.h"

#include <cstddef>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class PWTraitManager;

/// The characters table ("Char"): a row for each character of the script, keyed by its name, with its counts of
/// dialogues and scenes, its dialogue highlight, the actor that reads it, and a column for each of the script's
/// character traits that the writer shows. Names, voices, highlights and trait values edit the script; the header
/// menu adds, hides, renames and deletes traits.
///
/// A trait's column is titled with the trait's name and one trailing blank, which keeps a trait called Voice apart
/// from the "Voice" column. The counts are gathered once and the rows made from them are kept, row by row, until a
/// column or a cell changes, so that filtering only searches the kept rows.
class PWCharactersDynamicTableDelegate : public PWDynamicTableDelegate {
public:
    static constexpr char kTableName[] = "NavDynCharacters";
    static constexpr char kCharacter[] = "Character";
    static constexpr char kDialogues[] = "Dialogues";
    static constexpr char kHighlightColor[] = "Highlight Color";
    static constexpr char kHighlightDialogues[] = "Highlight Dialogues";
    static constexpr char kNonSpeakingScenes[] = "Non-Speaking Scenes";
    static constexpr char kScenes[] = "Scenes";
    static constexpr char kSpeakingScenes[] = "Speaking Scenes";
    static constexpr char kVoice[] = "Voice";
    static constexpr char kTraitColumnType[] = "TraitColumnType";

    // Header menu
    static constexpr char kAddTrait[] = "Add Trait...";
    static constexpr char kHideTrait[] = "Hide this Trait";
    static constexpr char kRenameTrait[] = "Rename this Trait...";
    static constexpr char kDeleteTrait[] = "Delete this Trait";
    static constexpr char kShowHideTraits[] = "Show/Hide Traits";
    enum MenuCommand { kAddTraitCommand = 10, kHideTraitCommand = 20, kRenameTraitCommand = 30,
                       kDeleteTraitCommand = 40 };
    static constexpr int kTraitsSubmenu = 5;

    // Voice choices
    static constexpr char kNoVoice[] = "None";
    static constexpr char kConfigureVoices[] = "Configure...";

    /// The row command for a character that is in scenes without ever speaking.
    static constexpr int kRemoveNonSpeakingCommand = 34004;
    static constexpr char kRemoveNonSpeakingTitle[] = "Remove Non-Speaking Character";
    static constexpr char kRenameSuppressionKey[] = "dontaskagain.rename.character";

    PWCharactersDynamicTableDelegate();
    ~PWCharactersDynamicTableDelegate() override;

    // ---- Columns
    [[nodiscard]] static const std::vector<std::string>& GetStandardColumnNames();
    [[nodiscard]] std::string GetDefaultSortColumn() const override { return GetPrimaryColumn(); }
    [[nodiscard]] std::string GetPrimaryColumn() const override { return kCharacter; }
    [[nodiscard]] int GetDefaultColumnWidth(const std::string& title) const override;
    [[nodiscard]] PWAlignment GetColumnAlignment(const std::string& title) const override;
    [[nodiscard]] Column::DataType GetColumnDataType(const std::string& title) const override;
    [[nodiscard]] Column MakeColumn(const std::string& title, bool* editNow = nullptr) override;
    [[nodiscard]] std::string NormalizeColumnTitle(const std::string& title) const override;
    [[nodiscard]] Columns GetSavedColumns(PWDynamicTable& table, PWScript* script) override;
    [[nodiscard]] Column MakeColumnFromInfo(const PWTableTypes::ColumnInfo& info) override;
    void SaveColumns(PWDynamicTable& table, PWScript* script, const Columns& columns) override;
    bool AppendColumnInfo(ColumnInfos& infos, const Column& column) override;
    [[nodiscard]] Columns GetAllColumns() override;
    [[nodiscard]] PWTableTypes::ColumnGroup GetColumnGroups(PWDynamicTable& table) override;
    [[nodiscard]] std::optional<Column> PrepareColumn(PWDynamicTable& table, const Column& column) override;
    [[nodiscard]] Columns GetAvailableColumns() override { return {}; }
    [[nodiscard]] Columns GetDefaultColumns(PWScript* script) override;
    [[nodiscard]] bool AllowsColumnEditing() const override { return true; }
    /// The trait columns of the layout last read or saved, and those added since, in that order.
    [[nodiscard]] const std::vector<std::string>& GetTraitColumnTitles() const { return mTraitColumns; }

    // ---- Trait columns
    [[nodiscard]] static std::string MarkAsTraitColumn(const std::string& traitName);
    [[nodiscard]] static bool IsTraitColumn(std::string_view title);
    /// The trait manager of the script in front; null without one.
    [[nodiscard]] static PWTraitManager* GetActiveTraitManager();
    [[nodiscard]] PWContextMenuItems BuildHeaderContextMenu(int column, PWDynamicTable& table) override;
    [[nodiscard]] PWContextMenuItems GetContextMenuItems(int submenuID, PWDynamicTable& table) override;
    [[nodiscard]] PWTableMenuEntries GetSubmenuEntries(int submenuID, PWDynamicTable& table) override;
    [[nodiscard]] Column MakeColumnForMenu(const PWContextMenuItem& item, PWDynamicTable& table, int column,
                                           bool* editNow) override;
    /// Adds a trait named "New Trait" (or "New Trait 1", 2 ... when taken) and answers its name.
    [[nodiscard]] std::string MakeNewColumnTitle(PWDynamicTable& table) override;
    void RenameColumn(PWDynamicTable& table, const std::string& oldTitle, const std::string& newTitle) override;
    void DeleteColumn(PWDynamicTable& table, const std::string& title) override;
    /// "Voice" opens the voice sheet; other columns have no action of their own.
    void ColumnMenuCommand(PWDynamicTable& table, const std::string& columnTitle) override;
    /// Renames a trait and its column without asking.
    bool UpdateColumn(PWDynamicTable& table, const std::string& oldTitle, const std::string& newTitle);
    /// Asks, then deletes the trait and hides its column. True when it was deleted.
    bool DeleteTraitForColumn(const std::string& title, PWDynamicTable& table);
    /// Asks for a new name. True when the trait was renamed.
    bool RenameTraitColumn(const std::string& title, PWDynamicTable& table);

    // ---- Rows
    [[nodiscard]] int GetRowCount(PWScript* script) override;
    [[nodiscard]] Row MakeRow(int index, PWScript* script, PWDynamicTable& table, bool forExport) override;
    [[nodiscard]] bool CompareRows(const Row& first, const Row& second, const std::string& sortColumn) const override;
    void PrepareRows(PWDynamicTable& table, PWScript* script) override;
    void InvalidateRowCache() override { ClearRowCache(); }
    void ClearRowCache();
    /// A cue typed, retyped or undone in the script may name a character that no row shows, or leave one that a row
    /// shows without the scene: then the rows are gathered again.
    int HandleNotification(std::string_view name, PWDynamicTable& table, const std::string& payload,
                           PWScript* script) override;
    /// A trait value shows only in its own character's row, so a trait edit drops that row alone; any other edit
    /// drops the whole cache.
    void InvalidateRowCacheAfterEdit(const Cell& cell) override;
    /// How many rows have been made rather than taken from the cache.
    [[nodiscard]] std::size_t GetRowsMade() const { return mRowsMade; }
    [[nodiscard]] bool IsRowCacheCurrent(PWScript* script) override;
    [[nodiscard]] PWTableRowSet BuildFilteredRows(PWDynamicTable& table, PWScript* script) override;
    [[nodiscard]] bool CharacterPassesFilters(const std::vector<std::string>& filters, PWScript* script,
                                              const PWDynamicTable& table, const PWCastDataRecord& record) const;

    // ---- Cells
    [[nodiscard]] std::vector<PWAttributedString> GetCellChoices(PWScript* script,
                                                                 const std::string& columnTitle) override;
    bool CommitCellEdit(PWDynamicTable& table, PWScript* script, const Cell& cell) override;
    /// After asking; true when the character was renamed.
    bool RenameCharacter(PWScript* script, const std::string& oldName, const std::string& newName);
    [[nodiscard]] std::string GetCellRowKey(const Cell& cell) const override;
    [[nodiscard]] bool RedrawsOnlyChangedRows() const override { return false; }
    [[nodiscard]] bool CellUpdateComplete(const Cell& cell) override;
    void AfterCellUpdate(PWDynamicTable& table, const Cell& cell) override;
    [[nodiscard]] int GetCellUppercase(PWDynamicTable&, int, int) override { return 0; }

    // ---- Input
    void RowClicked(PWDynamicTable& table, const Row& row, const Column& column) override;
    void RowDoubleClicked(PWDynamicTable&, const Row&, const Column&) override {}
    [[nodiscard]] PWContextMenuItems GetRowContextMenuItems(int column, int row, PWDynamicTable& table) override;
    bool HandleRowContextMenuCommand(const PWContextMenuItem& item, PWDynamicTable& table, int column,
                                     int row) override;
    [[nodiscard]] int GetRowToSelect(PWDynamicTable& table, const PWNotification& notification,
                                     PWScriptPaneInterface* pane) override;
    [[nodiscard]] bool ClearsSelectionOutOfRange() const override { return true; }
    [[nodiscard]] int TakePendingSelection() override { return std::exchange(mPendingSelection, -1); }

private:
    /// Whether the speakers of the scene at the offset differ from those that the rows give it: a cue was typed,
    /// retyped or undone there since the rows were gathered. Before the first scene, whether the paragraph has a cue.
    [[nodiscard]] bool SpeakersDiffer(PWScript& script, const std::string& offsetText) const;
    using Records = std::vector<PWCastDataRecord>;

    /// The displayed row of the first row whose cell in the column reads `text`, ignoring case; -1.
    [[nodiscard]] static int FindDisplayedRow(const PWDynamicTable& table, const std::string& column,
                                              const std::string& text);
    void ShowRenamedTrait(PWDynamicTable& table, const std::string& oldTitle, const std::string& newName);
    bool CommitVoice(PWScript& script, const std::string& name, const Cell& cell, PWDynamicTable& table);
    bool CommitHighlight(PWScript& script, const std::string& name, const Cell& cell);
    bool CommitName(PWDynamicTable& table, PWScript* script, const Cell& cell);

    std::vector<std::string> mTraitColumns;
    int mPendingSelection = -1;
    std::shared_ptr<Records> mRecords;
    /// What the rows are made from while the cache is valid; null when it is not.
    std::shared_ptr<Records> mCachedRecords;
    std::unordered_map<int, Row> mCachedRows;
    std::size_t mRowsMade = 0;
    std::shared_ptr<PWDynamicTableExporter> mExporter;
};
