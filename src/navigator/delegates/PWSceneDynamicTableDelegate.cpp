#include "navigator/delegates/PWSceneDynamicTableDelegate.h"

#include "core/color/PWColorUtils.h"
#include "core/color/PWNamedColor.h"
#include "core/messaging/PWNotification.h"
#include "core/messaging/PWNotificationNames.h"
#include "core/strings/Ascii.h"
#include "core/strings/IcuStrings.h"
#include "core/strings/PWStringUtils.h"
#include "navigator/NavigatorNotifications.h"
#include "navigator/delegates/PWSceneDynamicSceneHeading.h"
#include "navigator/tables/PWDynamicTable.h"
#include "navigator/tables/PWDynamicTableDelegatePrefs.h"
#include "navigator/tables/PWDynamicTableExporter.h"
#include "panes/script/PWScriptPaneInterface.h"
#include "script/PWScript.h"
#include "script/PWScriptUtils.h"
#include "script/ScriptNotifications.h"
#include "script/cast/PWCastList.h"
#include "script/pagination/PWSceneNumberMgr.h"
#include "script/scenes/PWScene.h"
#include "script/tags/TagTypes.h"
#include "script/text/PWSPParagraphRun.h"
#include "script/text/PWSPText.h"
#include "text/paragraphs/PWAbstractParagraphDataMgr.h"

#include <unicode/uchar.h>

#include <charconv>
#include <cmath>
#include <fmt/format.h>
#include <map>
#include <unordered_set>

namespace {

using Kind = PWNavigatorParagraph::Kind;
using Cell = PWTableTypes::Cell;
using Row = PWTableTypes::Row;

constexpr char kOrder[] = "Order";
/// Ends each column's text in a row's searchable text, so that no filter matches across two columns.
constexpr char kColumnEnd = '\x1B';
constexpr char kTagManagerDataChanged[] = "Tag Manager Data Changed";

const std::string& OrderColumn() {
    static const std::string column = kOrder;
    return column;
}

int OrderOf(const Row& row) {
    const std::string& text = row.GetColumnDataByColumnTitle(OrderColumn()).GetText();
    int order = -1;
    std::from_chars(text.data(), text.data() + text.size(), order);
    return order;
}

int ToInt(std::string_view text, int fallback = -1) {
    int value = fallback;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() ? value : fallback;
}

std::string ColorText(const PWColor& color) {
    return PWColorUtils::GetHEXStringFromColor(color);
}

const PWSPParagraphRun* RunAt(const PWSPText& text, int offset) {
    const auto& manager = text.GetParagraphDataMgr();
    return manager ? dynamic_cast<const PWSPParagraphRun*>(manager->FindData(PWTextPosition(offset))) : nullptr;
}

std::string RunColorText(const PWSPText& text, int offset) {
    const PWSPParagraphRun* run = RunAt(text, offset);
    return ColorText(run ? run->GetColor() : PWColor::kUnset);
}

/// The texts that a scene row is searched in, by column.
using SceneText = std::string (*)(const PWScene&, const PWSceneDynamicSceneHeading&);
const std::map<std::string, SceneText, std::less<>>& SceneTexts() {
    static const std::map<std::string, SceneText, std::less<>> texts{
        {"Summary", [](const PWScene& scene, const PWSceneDynamicSceneHeading&) { return scene.GetSummaryText(); }},
        {"Script", [](const PWScene& scene, const PWSceneDynamicSceneHeading&) { return scene.GetHeadingText(); }},
        {"Scene #", [](const PWScene& scene, const PWSceneDynamicSceneHeading&) { return scene.GetSceneNumber(); }},
        {"Page", [](const PWScene& scene, const PWSceneDynamicSceneHeading&) { return scene.GetPageNumberText(); }},
        {"Length",
         [](const PWScene& scene, const PWSceneDynamicSceneHeading&) { return scene.GetLengthInEighthsText(); }},
        {"Title", [](const PWScene& scene, const PWSceneDynamicSceneHeading&) { return scene.GetTitle(); }},
        {"Intro", [](const PWScene&, const PWSceneDynamicSceneHeading& parts) { return parts.GetIntro(); }},
        {"Location", [](const PWScene&, const PWSceneDynamicSceneHeading& parts) { return parts.GetLocation(); }},
        {"Time", [](const PWScene&, const PWSceneDynamicSceneHeading& parts) { return parts.GetTime(); }},
    };
    return texts;
}

/// The same for the rows of other paragraphs.
using ParagraphText = std::string (*)(const PWScript&, const PWSPText&, const PWGenericRange<int>&);
const std::map<std::string, ParagraphText, std::less<>>& ParagraphTexts() {
    static const std::map<std::string, ParagraphText, std::less<>> texts{
        {"Summary",
         [](const PWScript& script, const PWSPText&, const PWGenericRange<int>& range) {
             return PWScriptUtils::GetSummaryFromOutline(script, range.start).GetText();
         }},
        {"Script", [](const PWScript&, const PWSPText& text,
                      const PWGenericRange<int>& range) { return text.GetText(PWRangeSpec(range.start, range.end)); }},
        {"Page", [](const PWScript&, const PWSPText& text,
                    const PWGenericRange<int>& range) { return text.GetLineLabel(PWTextPosition(range.start)); }},
    };
    return texts;
}

/// The character of an arc column's title.
std::string ArcCharacter(std::string_view title) {
    const std::size_t suffix = title.rfind(PWSceneDynamicTableDelegate::kArcSuffix);
    return std::string(title.substr(0, suffix));
}

} // namespace

PWSceneDynamicTableDelegate::PWSceneDynamicTableDelegate() : mExporter(std::make_shared<PWSceneDynamicExporter>()) {
    SetPrefs(std::make_unique<PWDynamicTableDelegateXMLPrefs>(kTableName));
    SetExporter(mExporter);
}

PWSceneDynamicTableDelegate::~PWSceneDynamicTableDelegate() = default;

const PWDynamicTableDelegate::Names& PWSceneDynamicTableDelegate::GetObservedNotifications() const {
    static const Names names{notifications::kBufferedSelectionChanged,
                             notifications::kBufferedSelectedSceneChanged,
                             notifications::kSceneNumbersChanged,
                             notifications::kNavigatorSelectedScene,
                             notifications::kScenePropertiesChanged,
                             notifications::kSceneColorChanged,
                             kTagManagerDataChanged,
                             notifications::kBufferedDocumentWasPaginated};
    return names;
}

// ---- Rows

PWSceneRows& PWSceneDynamicTableDelegate::RowsFor(PWScript& script) {
    if (!mRows || &mRows->GetScript() != &script || !mRows->IsAttached())
        mRows = std::make_unique<PWSceneRows>(script);
    return *mRows;
}

PWSceneRows* PWSceneDynamicTableDelegate::GetSceneRows(PWScript* script) {
    if (!script)
        return nullptr;
    PWSceneRows& rows = RowsFor(*script);
    rows.Update();
    return &rows;
}

int PWSceneDynamicTableDelegate::GetRowCount(PWScript* script) {
    const PWSceneRows* rows = GetSceneRows(script);
    return rows ? rows->GetCount() : 0;
}

void PWSceneDynamicTableDelegate::PrepareRows(PWDynamicTable& /*table*/, PWScript* script) {
    (void)GetSceneRows(script);
}

void PWSceneDynamicTableDelegate::InvalidateRowCache() {
    if (mRows)
        mRows->ForgetAllValues();
}

bool PWSceneDynamicTableDelegate::IsRowCacheCurrent(PWScript* script) {
    return script && mRows && &mRows->GetScript() == script && mRows->IsAttached() && mRows->GetCount() > 0 &&
           mRows->AreAllValuesMade();
}

Row PWSceneDynamicTableDelegate::MakeRow(int index, PWScript* script, PWDynamicTable& table, bool forExport) {
    if (!script || !mRows || &mRows->GetScript() != script || index < 0 || index >= mRows->GetCount())
        return {};
    const PWSceneRows::Entry& entry = mRows->At(index);
    if (entry.values && !forExport)
        return *entry.values;
    Row row = BuildRowData(entry, *script, table, forExport);
    if (row.GetCells().empty())
        return row;
    row.SetIdentifier(entry.record.identifier);
    row.SetCell(Cell(kOrder, std::to_string(index + 1), Cell::kNoValue));
    if (!forExport)
        mRows->SetValues(index, row);
    return row;
}

Row PWSceneDynamicTableDelegate::BuildRowData(const PWSceneRows::Entry& entry, PWScript& script, PWDynamicTable& table,
                                              bool forExport) {
    const PWSPText* text = script.GetText();
    if (!text || !mRows)
        return {};
    const PWNavigatorParagraph& record = entry.record;
    const PWTableFilter& filter = table.GetFilter();
    Row row;
    const auto add = [&row](const std::string& column, PWAttributedString value) {
        row.SetCell(Cell(column, std::move(value), Cell::kNoValue));
    };
    const auto addText = [&row](const std::string& column, std::string value) {
        row.SetCell(Cell(column, std::move(value), Cell::kNoValue));
    };
    const auto addScript = [&] {
        // Indented by how far its outline level lies above the deepest; paragraphs outside outlines are not.
        const int deepest = mRows->GetDeepestOutlineLevel();
        const int end = record.range.end > record.range.start &&
                                text->GetText(PWRangeSpec(record.range.end - 1, record.range.end)) == "\r"
                            ? record.range.end - 1
                            : record.range.end;
        Cell cell("Script", text->GetAttributedTextOfRange(PWRangeSpec(record.range.start, end)), Cell::kNoValue);
        cell.indent = deepest - (entry.outlineLevel < 1 ? deepest : entry.outlineLevel);
        row.SetCell(cell);
    };

    if (record.kind == Kind::Scene) {
        const PWScene scene = script.GetScene(record.index);
        if (!scene.IsValid() || !SceneRowPassesFilters(filter, script, scene, table))
            return {};
        const PWSceneDynamicSceneHeading parts(scene, script);
        addScript();
        add("Title", scene.GetAttributedTitle());
        add("Intro", parts.GetIntroText());
        add("Location", parts.GetLocationText());
        add("Time", parts.GetTimeText());
        addText("Color", ColorText(scene.GetColor().GetColor()));
        addText("Scene #", scene.GetSceneNumber());
        addText("Page", scene.GetPageNumberText());
        add("Summary", scene.GetSummary());
        if (forExport)
            addText("Length", fmt::format("{:0.3f}", std::ceil(scene.GetLengthInPages() * 8) / 8));
        else
            addText("Length", scene.GetLengthInEighthsText());
        const PWCastList cast = scene.GetCastList();
        for (const std::string& name : mCharacterColumns) {
            const PWCastMember* member = cast.Find(name);
            if (forExport)
                addText(name, member ? (member->IsSpeaking() ? "Speaking" : "Non-Speaking") : "");
            else
                row.SetCell(
                    Cell(name, std::string(), member ? (member->IsSpeaking() ? kSpeaking : kNotSpeaking) : kAbsent));
        }
        for (const std::string& title : mArcColumns) {
            const PWCastMember* member = cast.Find(ArcCharacter(title));
            addText(title, member ? member->GetAttributedName().GetText() : std::string());
        }
        return row;
    }

    if (!ParagraphRowPassesFilters(filter, script, record.range, table))
        return {};
    addScript();
    addText("Color", RunColorText(*text, record.range.start));
    if (record.kind == Kind::Outline) {
        addText("Page", text->GetLineLabel(PWTextPosition(record.range.start)));
        add("Summary", PWScriptUtils::GetSummaryFromOutline(script, record.range.start));
    } else {
        addText("Page", text->GetLineLabel(PWTextPosition(record.range.start)));
        addText("Scene #", text->GetSceneNumberMgr().GetSceneNumberString(ParDataKind::SceneNumber,
                                                                          PWTextPosition(record.range.start)));
        addText("Length", PWScriptUtils::GetLengthInEighthsText({record.range.start, record.range.end}, *text));
    }
    return row;
}

std::pair<const std::string&, PWSceneDynamicTableDelegate::SortKind>
PWSceneDynamicTableDelegate::GetSortKind(const std::string& sortColumn) const {
    static const std::string kColorColumn = "Color";
    // A character's column sorts by the scene's colour.
    if (std::ranges::find(mCharacterColumns, sortColumn) != mCharacterColumns.end())
        return {kColorColumn, SortKind::ByText};
    if (sortColumn.empty() || sortColumn == kOrder || sortColumn == "Page" || sortColumn == "Scene #")
        return {OrderColumn(), SortKind::ByOrder};
    return {sortColumn, sortColumn == "Length" ? SortKind::ByLength : SortKind::ByText};
}

PWSceneDynamicTableDelegate::SortKey PWSceneDynamicTableDelegate::MakeSortKey(const Row& row, const std::string& column,
                                                                              SortKind kind) {
    SortKey key{OrderOf(row), &row.GetColumnDataByColumnTitle(column).GetText()};
    if (kind == SortKind::ByLength)
        key.pages = PWScriptUtils::GetPagesFromLengthText(*key.text);
    return key;
}

bool PWSceneDynamicTableDelegate::IsAfter(const SortKey& first, const SortKey& second, SortKind kind) {
    const bool byOrder = first.order > second.order;
    if (kind == SortKind::ByOrder || *first.text == *second.text)
        return byOrder;
    if (kind == SortKind::ByLength) {
        // Rows of the same length keep script order, so that the table keeps them both.
        return first.pages == second.pages ? byOrder : first.pages > second.pages;
    }
    const int compared = PWStringUtils::CompareNoCase(*first.text, *second.text);
    return compared == 0 ? byOrder : compared > 0;
}

bool PWSceneDynamicTableDelegate::CompareRows(const Row& first, const Row& second,
                                              const std::string& sortColumn) const {
    const auto [column, kind] = GetSortKind(sortColumn);
    return IsAfter(MakeSortKey(first, column, kind), MakeSortKey(second, column, kind), kind);
}

bool PWSceneDynamicTableDelegate::SortPlaces(const PWTableRowSet& rows, const std::string& sortColumn,
                                             std::vector<int>& places) const {
    // The keys are read once from the set's own copies of the texts, which lie side by side, into keys that do too,
    // and the comparisons read nothing else: the order of CompareRows, which asks the rows' cells each time.
    const auto [column, kind] = GetSortKind(sortColumn);
    const std::vector<std::string_view> orders = rows.GetColumnTexts(OrderColumn());
    const std::vector<std::string_view> texts =
        kind == SortKind::ByOrder ? std::vector<std::string_view>(orders.size()) : rows.GetColumnTexts(column);
    std::vector<FlatSortKey> keys;
    keys.reserve(orders.size());
    std::u16string folded;
    for (std::size_t place = 0; place < orders.size(); ++place) {
        FlatSortKey key{ToInt(orders[place]), 0.0, static_cast<std::uint32_t>(folded.size()), 0};
        if (kind != SortKind::ByOrder) {
            const std::string_view text = texts[place];
            if (kind == SortKind::ByLength) {
                key.pages = PWScriptUtils::GetPagesFromLengthText(text);
            } else {
                AppendFoldedText(text, folded);
                key.length = static_cast<std::uint32_t>(folded.size()) - key.start;
            }
        }
        keys.push_back(key);
    }
    const std::u16string_view foldedTexts(folded);
    const auto precedes = [&](int a, int b) {
        const FlatSortKey& first = keys[static_cast<std::size_t>(a)];
        const FlatSortKey& second = keys[static_cast<std::size_t>(b)];
        if (kind == SortKind::ByLength && first.pages != second.pages)
            return first.pages < second.pages;
        if (kind == SortKind::ByText) {
            const int compared =
                foldedTexts.substr(first.start, first.length).compare(foldedTexts.substr(second.start, second.length));
            if (compared != 0)
                return compared < 0;
        }
        return first.order < second.order;
    };
    std::ranges::stable_sort(places, precedes);
    // Of rows that compare equal the first stays.
    const auto equal = std::ranges::unique(places, [&](int kept, int next) { return !precedes(kept, next); });
    places.erase(equal.begin(), equal.end());
    return true;
}

void PWSceneDynamicTableDelegate::AppendFoldedText(std::string_view text, std::u16string& folded) {
    // Folded as CompareNoCase folds, so that comparing code units of two folded texts compares them without case.
    if (std::ranges::all_of(text, [](char byte) { return U8_IS_SINGLE(byte); })) {
        for (const char byte : text)
            folded.push_back(static_cast<char16_t>(ascii::ToLower(byte)));
        return;
    }
    icu::UnicodeString unicode = PWStringUtils::GetUnicodeStringFromStdString(text);
    unicode.foldCase(U_FOLD_CASE_DEFAULT);
    folded.append(unicode.getBuffer(), static_cast<std::size_t>(unicode.length()));
}

// ---- Filtering

bool PWSceneDynamicTableDelegate::SceneRowPassesFilters(const PWTableFilter& filter, PWScript& script,
                                                        const PWScene& scene, const PWDynamicTable& table) const {
    if (filter.GetTexts().empty() || !script.GetText())
        return true;
    const PWSceneDynamicSceneHeading parts(scene.GetHeadingText(), script.GetText());
    const PWDynamicTable::Columns columns = table.GetColumns(true);
    std::string searched;
    for (const PWTableTypes::Column& column : columns) {
        const auto found = SceneTexts().find(column.title);
        if (found == SceneTexts().end())
            continue;
        searched += found->second(scene, parts);
        searched += kColumnEnd;
    }
    const auto shown = [&](const std::string& title) {
        return std::ranges::any_of(columns, [&](const PWTableTypes::Column& column) { return column.title == title; });
    };
    for (const PWCastMember& member : scene.GetCastList()) {
        if (shown(member.GetName()))
            searched += member.GetName() + kColumnEnd;
        if (shown(member.GetName() + kArcSuffix))
            searched += member.GetAttributedName().GetText() + kColumnEnd;
    }
    return filter.Matches(searched);
}

bool PWSceneDynamicTableDelegate::ParagraphRowPassesFilters(const PWTableFilter& filter, PWScript& script,
                                                            const PWGenericRange<int>& range,
                                                            const PWDynamicTable& table) const {
    const PWSPText* text = script.GetText();
    if (filter.GetTexts().empty() || !text)
        return true;
    std::string searched;
    for (const PWTableTypes::Column& column : table.GetColumns(true)) {
        const auto found = ParagraphTexts().find(column.title);
        if (found == ParagraphTexts().end())
            continue;
        searched += found->second(script, *text, range);
        searched += kColumnEnd;
    }
    return filter.Matches(searched);
}

PWTableRowSet PWSceneDynamicTableDelegate::BuildFilteredRows(PWDynamicTable& table, PWScript* script) {
    // The entries come in script order: collected in that order, each row is appended, and the table sorts the
    // set whole by its own column afterwards.
    PWTableRowSet rows(this, OrderColumn());
    if (!script || !mRows || &mRows->GetScript() != script)
        return rows;
    const PWTableFilter& filter = table.GetFilter();
    for (int index = 0; index < mRows->GetCount(); ++index) {
        const PWSceneRows::Entry& entry = mRows->At(index);
        if (!entry.values)
            continue;
        const bool passes = entry.record.kind == Kind::Scene
                                ? SceneRowPassesFilters(filter, *script, script->GetScene(entry.record.index), table)
                                : ParagraphRowPassesFilters(filter, *script, entry.record.range, table);
        if (passes)
            AddRow(rows, *entry.values);
    }
    return rows;
}

// ---- Following the script

void PWSceneDynamicTableDelegate::ShowEntry(PWDynamicTable& table, PWScript& script, int index) {
    Row row = MakeRow(index, &script, table, false);
    if (row.GetCells().empty())
        table.RemoveRow(mRows->At(index).record.identifier);
    else
        table.ReplaceRow(std::move(row));
}

int PWSceneDynamicTableDelegate::HandleNotification(std::string_view name, PWDynamicTable& table,
                                                    const std::string& payload, PWScript* script) {
    if (!script || !script->GetText() || !table.IsVisible())
        return kNotHandled;
    if (name == notifications::kSceneNumbersChanged || name == notifications::kCastListChanged ||
        name == kTagManagerDataChanged) {
        InvalidateRowCache();
        return kReloadAll;
    }
    if (!CatchUp(table, *script))
        return kReloadAll;
    PWSceneRows& rows = *mRows;
    if (name == notifications::kScenePropertiesChanged || name == notifications::kSceneColorChanged) {
        if (const int index = rows.FindAtOrBefore(ToInt(payload)); index >= 0) {
            rows.ForgetValues(index);
            ShowEntry(table, *script, index);
        }
    } else if (name == notifications::kBufferedDocumentWasPaginated) {
        return RereadPages(table, *script);
    }
    return kRedrawFromSelection;
}

bool PWSceneDynamicTableDelegate::CatchUp(PWDynamicTable& table, PWScript& script) {
    PWSceneRows& rows = RowsFor(script);
    const PWSceneRows::Changes changes = rows.Update();
    if (changes.rebuilt)
        return false;
    if (rows.GetCount() - changes.renumberedFrom > kMostRowsMovedOneByOne) {
        RenumberRows(table, script, changes);
        return true;
    }
    for (const std::string& key : changes.removed) {
        if (rows.FindByKey(key) < 0)
            table.RemoveRow(key);
    }
    // Every row to show again leaves the table first: a row keeps no number that another is about to take, and
    // none is refused for seeming the same as one that is yet to move.
    std::vector<int> shown = changes.remade;
    for (int index = changes.renumberedFrom; index < rows.GetCount(); ++index) {
        if (std::ranges::find(shown, index) == shown.end())
            shown.push_back(index);
    }
    std::vector<int> again;
    for (const int index : shown) {
        const PWSceneRows::Entry& entry = rows.At(index);
        const bool wasShown = table.RemoveRow(entry.record.identifier) >= 0;
        if (wasShown || !entry.values || index < changes.renumberedFrom) {
            again.push_back(index);
        } else {
            // Hidden by the filters: it keeps its values, numbered anew, for when they let it through.
            Row renumbered = *entry.values;
            renumbered.SetCell(Cell(kOrder, std::to_string(index + 1), Cell::kNoValue));
            rows.SetValues(index, std::move(renumbered));
        }
    }
    for (const int index : again) {
        const PWSceneRows::Entry& entry = rows.At(index);
        if (entry.values) {
            Row renumbered = *entry.values;
            renumbered.SetCell(Cell(kOrder, std::to_string(index + 1), Cell::kNoValue));
            rows.SetValues(index, renumbered);
            table.ReplaceRow(std::move(renumbered));
        } else {
            ShowEntry(table, script, index);
        }
    }
    return true;
}

void PWSceneDynamicTableDelegate::RenumberRows(PWDynamicTable& table, PWScript& script,
                                               const PWSceneRows::Changes& changes) {
    // Renumbering keeps the rows in their order whatever the sort, for ties fall back on "Order": the table gets
    // them again from their kept values, numbered anew, and only the remade ones are made.
    std::unordered_set<std::string> inTable;
    for (const Row& row : table.GetRows())
        inTable.insert(row.GetIdentifier());
    PWTableRowSet shown(this, table.GetSortColumn());
    for (int index = 0; index < mRows->GetCount(); ++index) {
        const PWSceneRows::Entry& entry = mRows->At(index);
        const bool remade = std::ranges::find(changes.remade, index) != changes.remade.end();
        const bool wasShown = inTable.contains(entry.record.identifier);
        if (entry.values && index >= changes.renumberedFrom) {
            Row renumbered = *entry.values;
            renumbered.SetCell(Cell(kOrder, std::to_string(index + 1), Cell::kNoValue));
            mRows->SetValues(index, std::move(renumbered));
        }
        if (remade || (!entry.values && wasShown))
            AddRow(shown, MakeRow(index, &script, table, false));
        else if (entry.values && wasShown)
            AddRow(shown, *entry.values);
    }
    table.SetRows(std::move(shown));
}

int PWSceneDynamicTableDelegate::RereadPages(PWDynamicTable& table, PWScript& script) {
    const PWSPText& text = *script.GetText();
    // Rows that the filters hide keep their values too, but stay out of the table.
    std::unordered_set<std::string> inTable;
    for (const Row& row : table.GetRows())
        inTable.insert(row.GetIdentifier());
    for (int index = 0; index < mRows->GetCount(); ++index) {
        const PWSceneRows::Entry& entry = mRows->At(index);
        if (!entry.values)
            continue;
        const int start = entry.record.range.start;
        std::string page;
        std::string length;
        if (entry.record.kind == Kind::Scene) {
            const PWScene scene = script.GetScene(entry.record.index);
            page = scene.GetPageNumberText();
            length = scene.GetLengthInEighthsText();
        } else {
            page = text.GetLineLabel(PWTextPosition(start));
            if (entry.record.kind != Kind::Outline)
                length = PWScriptUtils::GetLengthInEighthsText({start, entry.record.range.end}, text);
        }
        const Row& values = *entry.values;
        const bool hasLength = entry.record.kind != Kind::Outline;
        if (values.GetColumnDataByColumnTitle("Page").GetText() == page &&
            (!hasLength || values.GetColumnDataByColumnTitle("Length").GetText() == length))
            continue;
        Row updated = values;
        updated.SetCell(Cell("Page", page, Cell::kNoValue));
        if (hasLength)
            updated.SetCell(Cell("Length", length, Cell::kNoValue));
        mRows->SetValues(index, updated);
        if (inTable.contains(updated.GetIdentifier()))
            table.ReplaceRow(std::move(updated));
    }
    return kRedrawFromSelection;
}

// ---- Rows of the table and the script

const PWSceneRows::Entry* PWSceneDynamicTableDelegate::EntryOfRow(const Row& row) const {
    const int order = OrderOf(row);
    if (!mRows || order < 1 || order > mRows->GetCount())
        return nullptr;
    return &mRows->At(order - 1);
}

const PWSceneRows::Entry* PWSceneDynamicTableDelegate::EntryOfDisplayRow(const PWDynamicTable& table, int row) const {
    return row < 0 || row >= table.GetRowCount() ? nullptr : EntryOfRow(table.GetRow(row));
}

int PWSceneDynamicTableDelegate::GetRowKind(const PWDynamicTable& table, int row) const {
    const PWSceneRows::Entry* entry = EntryOfDisplayRow(table, row);
    return entry ? static_cast<int>(entry->record.kind) : kNotNavigable;
}

int PWSceneDynamicTableDelegate::GetRowParagraph(const PWDynamicTable& table, int row) const {
    const PWSceneRows::Entry* entry = EntryOfDisplayRow(table, row);
    return entry ? entry->record.range.start : -1;
}

int PWSceneDynamicTableDelegate::FindRowForOffset(const PWDynamicTable& table, int offset) const {
    if (!mRows || &mRows->GetScript() != table.GetScript())
        return -1;
    const int index = mRows->FindAtOrBefore(offset);
    return index < 0 ? -1 : table.FindRowByKey(mRows->At(index).record.identifier);
}

std::tuple<int, int, int> PWSceneDynamicTableDelegate::GetRowSpan(PWDynamicTable& table, int row) {
    const PWSceneRows::Entry* entry = EntryOfDisplayRow(table, row);
    if (!entry || !table.GetScript())
        return {-1, -1, 0};
    return {row, row, 0};
}

int PWSceneDynamicTableDelegate::GetRowToSelect(PWDynamicTable& table, const PWNotification& notification,
                                                PWScriptPaneInterface* pane) {
    PWScript* script = table.GetScript();
    if (!script)
        return kKeepSelection;
    const std::string_view name = notification.GetMessageName();
    if (name == notifications::kScenePropertiesChanged)
        return mRows ? FindRowForOffset(table, ToInt(notification.GetMessageData())) : kClearSelection;
    if (table.GetRowCount() == 0)
        return kClearSelection;
    if (name == notifications::kNavigatorSelectedScene) {
        const auto* message = notification.GetMessageAs<PWSelectSceneMessage>();
        if (!message || message->GetScene() < 0)
            return kClearSelection;
        const int start = script->GetSceneStart(message->GetScene());
        return start < 0 ? kClearSelection : FindRowForOffset(table, start);
    }
    if (name == notifications::kBufferedSelectedSceneChanged) {
        const std::vector<PWScene> scenes = pane ? pane->GetSelectedScenes() : std::vector<PWScene>();
        return scenes.empty() ? kClearSelection : FindRowForOffset(table, scenes.front().GetHeadingOffset());
    }
    const PWSPText* text = pane && pane->GetScript() ? pane->GetScript()->GetText() : nullptr;
    return text ? FindRowForOffset(table, text->GetSelectionOffsets().start) : kClearSelection;
}
