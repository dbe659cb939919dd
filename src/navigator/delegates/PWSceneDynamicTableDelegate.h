#pragma once

#include "core/scheduling/PWTimeHandler.h"
#include "navigator/delegates/PWSceneRows.h"
#include "navigator/tables/PWDynamicTableDelegate.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class PWCastList;
class PWColor;
class PWListItem;
class PWScene;
class PWSceneDynamicExporter;
class PWSceneDynamicSceneHeading;
class PWTableFilter;

/// The scenes table ("Sc"): a row for each scene, act, sequence and end of act, and, while the text hides hidden
/// text, for each outline paragraph below the first level. Its columns are fixed ones, and one for each character
/// (whether they speak in the scene) and each character's arc that the writer adds. Cells edit the script: titles,
/// colours, summaries, numbers, headings and their parts, arcs and who is in a scene; rows move scenes about.
///
/// Rows follow the script's edits one by one: the delegate keeps its own for the script it was last given, with
/// their values, and remakes only those whose paragraphs changed, finding the table's rows by their keys.
class PWSceneDynamicTableDelegate : public PWDynamicTableDelegate {
public:
    static constexpr char kTableName[] = "NavDynScenes";
    static constexpr char kArcSuffix[] = "'S ARC";
    static constexpr char kShowCharacter[] = "Show Character...";
    static constexpr char kShowCharacterArc[] = "Show Character Arc...";
    /// Cell values of a character column.
    static constexpr float kSpeaking = 9.0F;
    static constexpr float kNotSpeaking = 10.0F;
    static constexpr float kAbsent = -1.0F;
    /// After a new pagination, pages and lengths are read again once there has been no input for this long.
    static constexpr PWTicks kPagesRereadAfterIdle = 500;

    PWSceneDynamicTableDelegate();
    ~PWSceneDynamicTableDelegate() override;

    [[nodiscard]] const Names& GetObservedNotifications() const override;

    // ---- Columns
    [[nodiscard]] static const std::vector<std::string>& GetStandardColumnNames();
    [[nodiscard]] int GetDefaultColumnWidth(const std::string& title) const override;
    [[nodiscard]] PWAlignment GetColumnAlignment(const std::string& title) const override;
    [[nodiscard]] int GetColumnDisplayKind(const std::string& title) const override;
    [[nodiscard]] Column::DataType GetColumnDataType(const std::string& title) const override;
    /// For "Show Character..." and "Show Character Arc..." asks for the character.
    [[nodiscard]] Column MakeColumn(const std::string& title, bool* editNow = nullptr) override;
    void HideColumn(const std::string& title) override;
    [[nodiscard]] Columns GetSavedColumns(PWDynamicTable& table, PWScript* script) override;
    [[nodiscard]] Column MakeColumnFromInfo(const PWTableTypes::ColumnInfo& info) override;
    void SaveColumns(PWDynamicTable& table, PWScript* script, const Columns& columns) override;
    bool AppendColumnInfo(ColumnInfos& infos, const Column& column) override;
    [[nodiscard]] Columns GetAllColumns() override;
    [[nodiscard]] PWTableTypes::ColumnGroup GetColumnGroups(PWDynamicTable& table) override;
    [[nodiscard]] std::optional<Column> PrepareColumn(PWDynamicTable& table, const Column& column) override;
    [[nodiscard]] Columns GetAvailableColumns() override;
    [[nodiscard]] Columns GetDefaultColumns(PWScript* script) override;

    // ---- Rows
    using SearchTexts = PWSceneRows::SearchTexts;
    [[nodiscard]] int GetRowCount(PWScript* script) override;
    [[nodiscard]] Row MakeRow(int index, PWScript* script, PWDynamicTable& table, bool forExport) override;
    [[nodiscard]] PWTableRowSet::SharedRow MakeSharedRow(int index, PWScript* script, PWDynamicTable& table) override;
    /// The row's cells without "Order", and what filters search in it; no cells when it fails the table's filters.
    [[nodiscard]] virtual Row BuildRowData(const PWSceneRows::Entry& entry, PWScript& script, PWDynamicTable& table,
                                           bool forExport, SearchTexts& searched);
    [[nodiscard]] bool CompareRows(const Row& first, const Row& second, const std::string& sortColumn) const override;
    bool SortPlaces(const PWTableRowSet& rows, const std::string& sortColumn, std::vector<int>& places) const override;
    void PrepareRows(PWDynamicTable& table, PWScript* script) override;
    void InvalidateRowCache() override;
    [[nodiscard]] bool IsRowCacheCurrent(PWScript* script) override;
    [[nodiscard]] PWTableRowSet BuildFilteredRows(PWDynamicTable& table, PWScript* script) override;
    int HandleNotification(std::string_view name, PWDynamicTable& table, const std::string& payload,
                           PWScript* script) override;
    [[nodiscard]] bool HasParagraphRows() const override { return true; }
    [[nodiscard]] int GetRowKind(const PWDynamicTable& table, int row) const override;
    [[nodiscard]] int FindRowForOffset(const PWDynamicTable& table, int offset) const override;
    [[nodiscard]] int GetRowParagraph(const PWDynamicTable& table, int row) const override;
    [[nodiscard]] std::tuple<int, int, int> GetRowSpan(PWDynamicTable& table, int row) override;
    /// The rows of the script given last, made current; null before any.
    [[nodiscard]] PWSceneRows* GetSceneRows(PWScript* script);

    // ---- Filtering
    /// Which of a row's texts a filter reads, for the columns that the table shows.
    struct SearchPlan {
        /// Numbers of the searched columns of scene rows, and of other rows, in the order shown.
        std::vector<int> sceneColumns;
        std::vector<int> paragraphColumns;
        /// Every shown title, where a cast member's column may be among them.
        std::vector<std::string> titles;
        /// Reused from row to row.
        mutable std::u16string joined;
    };
    [[nodiscard]] static SearchPlan MakeSearchPlan(const PWDynamicTable& table);
    /// The texts a filter searches in a scene row, or in the row of another paragraph.
    [[nodiscard]] static SearchTexts MakeSceneSearchTexts(const PWSceneDynamicSceneHeading& parts,
                                                          const std::string& summary, const std::string& number,
                                                          const std::string& page, const std::string& length,
                                                          const std::string& title, const PWCastList& cast);
    [[nodiscard]] static SearchTexts MakeParagraphSearchTexts(const std::string& summary, const std::string& script,
                                                              const std::string& page);
    /// Whether a scene row whose texts are those passes; `scene` serves kinds that search more of it.
    [[nodiscard]] virtual bool SceneRowPassesFilters(const PWTableFilter& filter, PWScript& script,
                                                     const PWScene& scene, const SearchTexts& searched,
                                                     const SearchPlan& plan) const;
    [[nodiscard]] static bool ParagraphRowPassesFilters(const PWTableFilter& filter, const SearchTexts& searched,
                                                        const SearchPlan& plan);
    /// Whether the title of the item that an outline row stands for holds every filter.
    [[nodiscard]] static bool ItemRowPassesFilters(const PWTableFilter& filter, std::u16string_view title);

    // ---- Cells
    [[nodiscard]] std::string GetCellText(const PWDynamicTable& table, const Cell& cell) const override;
    [[nodiscard]] std::vector<PWAttributedString> GetCellChoices(PWScript* script,
                                                                 const std::string& columnTitle) override;
    bool CommitCellEdit(PWDynamicTable& table, PWScript* script, const Cell& cell) override;
    [[nodiscard]] int GetCellUppercase(PWDynamicTable& table, int row, int column) override;

    // ---- Input
    void RowClicked(PWDynamicTable& table, const Row& row, const Column& column) override;
    void RowDoubleClicked(PWDynamicTable& table, const Row& row, const Column& column) override;
    [[nodiscard]] int GetRowToSelect(PWDynamicTable& table, const PWNotification& notification,
                                     PWScriptPaneInterface* pane) override;
    int MoveRows(PWDynamicTable& table, int source, int destination, bool wholeElement) override;

private:
    /// What CompareRows reads of a row under a sort column.
    struct SortKey {
        int order = -1;
        const std::string* text = nullptr;
        double pages = 0.0;
    };
    /// A row's sort key as SortPlaces keeps it: its text is a stretch of one buffer of folded texts.
    struct FlatSortKey {
        int order = -1;
        double pages = 0.0;
        std::uint32_t start = 0;
        std::uint32_t length = 0;
    };
    /// How the rows are compared under a sort column.
    enum class SortKind { ByOrder, ByLength, ByText };
    /// Appends the text case-folded in UTF-16.
    static void AppendFoldedText(std::string_view text, std::u16string& folded);
    [[nodiscard]] std::pair<const std::string&, SortKind> GetSortKind(const std::string& sortColumn) const;
    [[nodiscard]] static SortKey MakeSortKey(const Row& row, const std::string& column, SortKind kind);
    /// Whether the first belongs after the second.
    [[nodiscard]] static bool IsAfter(const SortKey& first, const SortKey& second, SortKind kind);

    [[nodiscard]] PWSceneRows& RowsFor(PWScript& script);
    [[nodiscard]] const PWSceneRows::Entry* EntryOfDisplayRow(const PWDynamicTable& table, int row) const;
    /// The entry that a row of the table stands for, by its "Order".
    [[nodiscard]] const PWSceneRows::Entry* EntryOfRow(const Row& row) const;
    /// The entry's values, made when it has none yet (then null when the filters hide it).
    [[nodiscard]] std::shared_ptr<const Row> ShareRow(int index, PWScript& script, PWDynamicTable& table);
    /// Puts the entry's values into the table, or takes its row out when it has none.
    void ShowEntry(PWDynamicTable& table, PWScript& script, int index);
    /// The entry's values numbered anew, kept and answered.
    std::shared_ptr<const Row> Renumber(int index);
    void Click(PWDynamicTable& table, const Row& row, const Column& column, bool twice);
    [[nodiscard]] bool CommitSceneCell(PWScript& script, PWScene scene, const Cell& cell);
    [[nodiscard]] bool CommitParagraphCell(PWScript& script, const PWSceneRows::Entry& entry, const Cell& cell);
    /// The planning item, a Story Map beat, that the outline paragraph at the offset stands for; null when none.
    [[nodiscard]] static std::shared_ptr<PWListItem> FindLinkedItem(const PWScript& script, int offset);
    /// The page of a linked item as its row shows it: one more than the whole pages before it, none when it has none.
    [[nodiscard]] static std::string GetItemPageText(const PWListItem& item);
    /// Gives the row's item the colour, as the boards do, in one undo step. False when nothing changed.
    [[nodiscard]] static bool CommitItemColor(PWScript& script, const PWListItem& item, const PWColor& color);
    /// Makes again the rows of the outline paragraphs that stand for the item.
    void ShowItemRows(PWDynamicTable& table, PWScript& script, const std::string& itemId);
    [[nodiscard]] PWAttributedString RebuildHeading(PWScript& script, const PWScene& scene, const Cell& cell) const;
    [[nodiscard]] std::string AskForCharacter(const std::string& title, const std::vector<std::string>& taken,
                                              std::string_view suffix);
    /// Brings the rows in step with the script's edits, and the table's rows with them. False when they had to be
    /// built whole, and the table must reload.
    bool CatchUp(PWDynamicTable& table, PWScript& script);
    /// Beyond this many, rows that only move along in script order go to the table all at once.
    static constexpr int kMostRowsMovedOneByOne = 16;
    void RenumberRows(PWDynamicTable& table, PWScript& script, const PWSceneRows::Changes& changes);
    /// Page and length are re-read after pagination, once the writer pauses: reading them costs a walk over every
    /// line of the script, and pages are laid out again several times a second while the writer types. Rows whose
    /// values differ are shown again.
    void RereadPages(PWDynamicTable& table, PWScript& script);
    class PageRereader : public PWTimeHandler {
    public:
        explicit PageRereader(PWSceneDynamicTableDelegate& owner) : mOwner(owner) {}
        PageRereader(const PageRereader&) = delete;
        PageRereader& operator=(const PageRereader&) = delete;
        ~PageRereader() override { Unschedule(this); }
        void HandleTime() override;
        PWDynamicTable* table = nullptr;

    private:
        PWSceneDynamicTableDelegate& mOwner;
    };

    std::shared_ptr<PWSceneDynamicExporter> mExporter;
    std::vector<std::string> mCharacterColumns;
    std::vector<std::string> mArcColumns;
    std::unique_ptr<PWSceneRows> mRows;
    PageRereader mPageRereader{*this};
};
