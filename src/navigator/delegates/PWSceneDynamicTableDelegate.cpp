#include "navigator/delegates/PWSceneDynamicTableDelegate.h"

#include "core/attributes/PWAttributeKey.h"
#include "core/attributes/PWAttributeValue.h"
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
#include "platform/prefs/DeveloperSettings.h"
#include "script/PWScript.h"
#include "script/PWScriptUtils.h"
#include "script/ScriptNotifications.h"
#include "script/cast/PWCastList.h"
#include "script/lists/PWListItem.h"
#include "script/pagination/PWSceneNumberMgr.h"
#include "script/scenes/PWScene.h"
#include "script/tags/TagTypes.h"
#include "script/text/PWSPParagraphRun.h"
#include "script/text/PWSPText.h"
#include "text/paragraphs/PWAbstractParagraphDataMgr.h"

#include <unicode/uchar.h>

#include <array>
#include <charconv>
#include <cmath>
#include <fmt/format.h>
#include <map>
#include <span>
#include <unordered_set>

namespace {

using Kind = PWNavigatorParagraph::Kind;
using Cell = PWTableTypes::Cell;
using Row = PWTableTypes::Row;

constexpr char kOrder[] = "Order";
/// Ends each column's text in a row's searchable text, so that no filter matches across two columns.
constexpr char kColumnEnd = '\x1B';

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

/// The columns whose texts a filter searches in a scene row, in the order in which the row keeps them.
constexpr std::array<std::string_view, 9> kSceneSearched{"Summary", "Script", "Scene #",  "Page", "Length",
                                                         "Title",   "Intro",  "Location", "Time"};
constexpr int kScenePageText = 3;
constexpr int kSceneLengthText = 4;
/// The same for the rows of other paragraphs.
constexpr std::array<std::string_view, 3> kParagraphSearched{"Summary", "Script", "Page"};
constexpr int kParagraphPageText = 2;

int SearchedIndex(std::span<const std::string_view> searched, std::string_view title) {
    const auto found = std::ranges::find(searched, title);
    return found == searched.end() ? -1 : static_cast<int>(found - searched.begin());
}

void AppendSearched(std::u16string& joined, std::u16string_view text) {
    joined += text;
    joined += kColumnEnd;
}

/// How a paragraph that stands in no outline level is indented in the "Script" column: as the deepest level, by the
/// level of the planning item it stands for, or by its own level.
constexpr std::string_view kOutlineBodyIndentKey = "navigator.outlineBody.indent";
constexpr std::string_view kIndentAsDeepest = "16313552517493051730";
constexpr std::string_view kIndentByItemLevel = "9275060603306511894";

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
    static const Names names{notifications::kBufferedSelectionChanged, notifications::kBufferedSelectedSceneChanged,
                             notifications::kSceneNumbersChanged,      notifications::kNavigatorSelectedScene,
                             notifications::kScenePropertiesChanged,   notifications::kSceneColorChanged,
                             notifications::kTagManagerDataChanged,    notifications::kBufferedDocumentWasPaginated,
                             notifications::kDidUpdateListItem,        notifications::kBeatStatusChanged};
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
    if (!forExport) {
        const std::shared_ptr<const Row> shared = ShareRow(index, *script, table);
        return shared ? *shared : Row();
    }
    SearchTexts searched;
    Row row = BuildRowData(mRows->At(index), *script, table, forExport, searched);
    if (!row.GetCells().empty()) {
        row.SetIdentifier(mRows->At(index).record.identifier);
        row.SetCell(Cell(kOrder, std::to_string(index + 1), Cell::kNoValue));
    }
    return row;
}

PWTableRowSet::SharedRow PWSceneDynamicTableDelegate::MakeSharedRow(int index, PWScript* script,
                                                                    PWDynamicTable& table) {
    if (!script || !mRows || &mRows->GetScript() != script || index < 0 || index >= mRows->GetCount())
        return nullptr;
    return ShareRow(index, *script, table);
}

std::shared_ptr<const PWTableTypes::Row> PWSceneDynamicTableDelegate::ShareRow(int index, PWScript& script,
                                                                               PWDynamicTable& table) {
    const PWSceneRows::Entry& entry = mRows->At(index);
    if (entry.values)
        return entry.values;
    SearchTexts searched;
    Row row = BuildRowData(entry, script, table, false, searched);
    if (row.GetCells().empty())
        return nullptr;
    row.SetIdentifier(entry.record.identifier);
    row.SetCell(Cell(kOrder, std::to_string(index + 1), Cell::kNoValue));
    mRows->SetValues(index, std::move(row), std::move(searched));
    return mRows->At(index).values;
}

std::shared_ptr<const PWTableTypes::Row> PWSceneDynamicTableDelegate::Renumber(int index) {
    Row renumbered = *mRows->At(index).values;
    renumbered.SetCell(Cell(kOrder, std::to_string(index + 1), Cell::kNoValue));
    mRows->SetValues(index, std::move(renumbered));
    return mRows->At(index).values;
}

std::shared_ptr<PWListItem> PWSceneDynamicTableDelegate::FindLinkedItem(const PWScript& script, int offset) {
    const PWSPText* text = script.GetText();
    const PWSPParagraphRun* run = text ? RunAt(*text, offset) : nullptr;
    if (!run || run->GetLinks().empty())
        return nullptr;
    return script.FindListItemById(run->GetLinks().front());
}

std::string PWSceneDynamicTableDelegate::GetItemPageText(const PWListItem& item) {
    // A beat that lies nowhere in the script has a negative page, which shows as none rather than as page 0.
    const auto* page = item.FindValue(attributes::kPage);
    if (!page || !(page->Get() >= 0))
        return {};
    return std::to_string(static_cast<long long>(std::floor(page->Get())) + 1);
}

Row PWSceneDynamicTableDelegate::BuildRowData(const PWSceneRows::Entry& entry, PWScript& script, PWDynamicTable& table,
                                              bool forExport, SearchTexts& searched) {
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
        int end = record.range.end > record.range.start &&
                          text->GetText(PWRangeSpec(record.range.end - 1, record.range.end)) == "\r"
                      ? record.range.end - 1
                      : record.range.end;
        // An omitted scene's heading holds the hidden scene, which is no part of what it reads.
        if (PWRange hidden(record.range.start, end);
            end > record.range.start &&
            text->FindEmbeddedRefInRange(WalkDirection::Forward, hidden, EmbedKind::OmittedScene).IsValid())
            end = hidden.start;
        Cell cell("Script", text->GetAttributedTextOfRange(PWRangeSpec(record.range.start, end)), Cell::kNoValue);
        int level = entry.outlineLevel;
        if (level < 1) {
            const std::string indent = PWExperimentalSettings::GetDefaultString(kOutlineBodyIndentKey, kIndentAsDeepest);
            if (indent == kIndentAsDeepest) {
                level = deepest;
            } else if (indent == kIndentByItemLevel) {
                const std::shared_ptr<PWListItem> item = FindLinkedItem(script, record.range.start);
                const auto* itemLevel = item ? item->FindValue(attributes::kLevel) : nullptr;
                if (itemLevel)
                    level = itemLevel->Get() - 1;
            }
        }
        cell.indent = deepest - level;
        row.SetCell(std::move(cell));
    };

    if (record.kind == Kind::Scene) {
        const PWScene scene = script.GetScene(record.index);
        if (!scene.IsValid())
            return {};
        const PWSceneDynamicSceneHeading parts(scene, script);
        PWAttributedString sceneTitle = scene.GetAttributedTitle();
        PWAttributedString summary = scene.GetSummary();
        std::string number = scene.GetSceneNumber();
        std::string page = scene.GetPageNumberText();
        std::string length = scene.GetLengthInEighthsText();
        const PWCastList cast = scene.GetCastList();
        searched = MakeSceneSearchTexts(parts, summary.GetText(), number, page, length, sceneTitle.GetText(), cast);
        if (!filter.IsEmpty() && !SceneRowPassesFilters(filter, script, scene, searched, MakeSearchPlan(table)))
            return {};
        addScript();
        add("Title", std::move(sceneTitle));
        add("Intro", parts.GetIntroText());
        add("Location", parts.GetLocationText());
        add("Time", parts.GetTimeText());
        addText("Color", ColorText(scene.GetColor().GetColor()));
        addText("Scene #", std::move(number));
        addText("Page", std::move(page));
        add("Summary", std::move(summary));
        if (forExport)
            addText("Length", fmt::format("{:0.3f}", std::ceil(scene.GetLengthInPages() * 8) / 8));
        else
            addText("Length", std::move(length));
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

    // An outline paragraph that stands for a beat shows the beat's colour and page, and filters read its title too.
    const std::shared_ptr<PWListItem> item =
        record.kind == Kind::Outline ? FindLinkedItem(script, record.range.start) : nullptr;
    std::string page = item ? GetItemPageText(*item) : text->GetLineLabel(PWTextPosition(record.range.start));
    PWAttributedString summary = PWScriptUtils::GetSummaryFromOutline(script, record.range.start);
    searched = MakeParagraphSearchTexts(summary.GetText(),
                                        text->GetText(PWRangeSpec(record.range.start, record.range.end)), page);
    if (item) {
        const auto* title = item->FindValue(attributes::kTitle);
        searched.itemTitle = PWStringUtils::GetWStringFromUTF8(title ? title->Get() : std::string());
    }
    if (!filter.IsEmpty() && (!ParagraphRowPassesFilters(filter, searched, MakeSearchPlan(table)) ||
                              (searched.itemTitle && !ItemRowPassesFilters(filter, *searched.itemTitle))))
        return {};
    addScript();
    if (item) {
        const auto* color = item->FindValue(attributes::kColor);
        addText("Color", ColorText(color ? color->Get() : PWColor::kUnset));
        addText("Page", GetItemPageText(*item));
    } else if (record.kind == Kind::Outline) {
        addText("Color", RunColorText(*text, record.range.start));
        addText("Page", std::move(page));
        add("Summary", std::move(summary));
    } else {
        addText("Color", RunColorText(*text, record.range.start));
        addText("Page", std::move(page));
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

PWSceneDynamicTableDelegate::SearchPlan PWSceneDynamicTableDelegate::MakeSearchPlan(const PWDynamicTable& table) {
    SearchPlan plan;
    for (const PWTableTypes::Column& column : table.GetColumns(true)) {
        if (const int scene = SearchedIndex(kSceneSearched, column.title); scene >= 0)
            plan.sceneColumns.push_back(scene);
        if (const int paragraph = SearchedIndex(kParagraphSearched, column.title); paragraph >= 0)
            plan.paragraphColumns.push_back(paragraph);
        plan.titles.push_back(column.title);
    }
    return plan;
}

PWSceneRows::SearchTexts PWSceneDynamicTableDelegate::MakeSceneSearchTexts(
    const PWSceneDynamicSceneHeading& parts, const std::string& summary, const std::string& number,
    const std::string& page, const std::string& length, const std::string& title, const PWCastList& cast) {
    // In the order of kSceneSearched.
    SearchTexts searched;
    for (const std::string* text : {&summary, &parts.GetHeading(), &number, &page, &length, &title, &parts.GetIntro(),
                                    &parts.GetLocation(), &parts.GetTime()})
        searched.columns.push_back(PWStringUtils::GetWStringFromUTF8(*text));
    for (const PWCastMember& member : cast)
        searched.cast.emplace_back(member.GetName(), member.GetAttributedName().GetText());
    return searched;
}

PWSceneRows::SearchTexts PWSceneDynamicTableDelegate::MakeParagraphSearchTexts(const std::string& summary,
                                                                               const std::string& script,
                                                                               const std::string& page) {
    SearchTexts searched;
    for (const std::string* text : {&summary, &script, &page})
        searched.columns.push_back(PWStringUtils::GetWStringFromUTF8(*text));
    return searched;
}

bool PWSceneDynamicTableDelegate::SceneRowPassesFilters(const PWTableFilter& filter, PWScript& script,
                                                        const PWScene& /*scene*/, const SearchTexts& searched,
                                                        const SearchPlan& plan) const {
    if (filter.GetTexts().empty() || !script.GetText())
        return true;
    std::u16string& joined = plan.joined;
    joined.clear();
    for (const int column : plan.sceneColumns)
        AppendSearched(joined, searched.columns[static_cast<std::size_t>(column)]);
    // A character's column makes their name searchable, and an arc's column the arc, in the scenes they are in.
    const auto shown = [&](std::string_view name, std::string_view suffix) {
        return std::ranges::any_of(plan.titles, [&](const std::string& title) {
            return title.size() == name.size() + suffix.size() && title.starts_with(name) && title.ends_with(suffix);
        });
    };
    for (const auto& [name, arc] : searched.cast) {
        if (shown(name, {}))
            AppendSearched(joined, PWStringUtils::GetWStringFromUTF8(name));
        if (shown(name, kArcSuffix))
            AppendSearched(joined, PWStringUtils::GetWStringFromUTF8(arc));
    }
    return filter.Matches(std::u16string_view(joined));
}

bool PWSceneDynamicTableDelegate::ItemRowPassesFilters(const PWTableFilter& filter, std::u16string_view title) {
    if (filter.GetTexts().empty())
        return true;
    std::u16string text(title);
    text += kColumnEnd;
    return filter.Matches(std::u16string_view(text));
}

bool PWSceneDynamicTableDelegate::ParagraphRowPassesFilters(const PWTableFilter& filter, const SearchTexts& searched,
                                                            const SearchPlan& plan) {
    if (filter.GetTexts().empty())
        return true;
    std::u16string& joined = plan.joined;
    joined.clear();
    for (const int column : plan.paragraphColumns)
        AppendSearched(joined, searched.columns[static_cast<std::size_t>(column)]);
    return filter.Matches(std::u16string_view(joined));
}

PWTableRowSet PWSceneDynamicTableDelegate::BuildFilteredRows(PWDynamicTable& table, PWScript* script) {
    // The entries come in script order: collected in that order, each row is appended, and the table sorts the
    // set whole by its own column afterwards. The set shares the kept rows, and the filters read their kept texts.
    PWTableRowSet rows(this, OrderColumn());
    if (!script || !mRows || &mRows->GetScript() != script || !script->GetText())
        return rows;
    const PWTableFilter& filter = table.GetFilter();
    const SearchPlan plan = MakeSearchPlan(table);
    for (int index = 0; index < mRows->GetCount(); ++index) {
        const PWSceneRows::Entry& entry = mRows->At(index);
        if (!entry.values)
            continue;
        const bool passes =
            entry.record.kind == Kind::Scene
                ? SceneRowPassesFilters(filter, *script, script->GetScene(entry.record.index), entry.searched, plan)
                : ParagraphRowPassesFilters(filter, entry.searched, plan) &&
                      (!entry.searched.itemTitle || ItemRowPassesFilters(filter, *entry.searched.itemTitle));
        if (passes)
            rows.Insert(entry.values);
    }
    return rows;
}

// ---- Following the script

void PWSceneDynamicTableDelegate::ShowEntry(PWDynamicTable& table, PWScript& script, int index) {
    if (std::shared_ptr<const Row> row = ShareRow(index, script, table))
        table.ReplaceRow(std::move(row));
    else
        table.RemoveRow(mRows->At(index).record.identifier);
}

int PWSceneDynamicTableDelegate::HandleNotification(std::string_view name, PWDynamicTable& table,
                                                    const std::string& payload, PWScript* script) {
    if (!script || !script->GetText() || !table.IsVisible())
        return kNotHandled;
    if (name == notifications::kSceneNumbersChanged || name == notifications::kCastListChanged ||
        name == notifications::kTagManagerDataChanged) {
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
    } else if (name == notifications::kDidUpdateListItem) {
        ShowItemRows(table, *script, payload);
    } else if (name == notifications::kBufferedDocumentWasPaginated) {
        // The rows remade above show their pages already; the others wait for the writer to pause.
        mPageRereader.table = &table;
        PWTimeHandler::SetEntry(&mPageRereader, PWClock::Now(), 0, kPagesRereadAfterIdle);
    }
    // Each row that changed was put into the table, which told its host of it.
    return kRowsTold;
}

void PWSceneDynamicTableDelegate::ShowItemRows(PWDynamicTable& table, PWScript& script, const std::string& itemId) {
    const PWUUID id(itemId);
    const PWSPText& text = *script.GetText();
    for (int index = 0; index < mRows->GetCount(); ++index) {
        const PWSceneRows::Entry& entry = mRows->At(index);
        if (entry.record.kind != Kind::Outline)
            continue;
        const PWSPParagraphRun* run = RunAt(text, entry.record.range.start);
        if (!run || run->GetLinks().empty())
            continue;
        // The paragraph may name a stand-in whose principal changed, or an item that is gone.
        const PWUUID& linked = run->GetLinks().front();
        const auto item = script.FindListItemById(linked);
        const auto principal = item ? item->GetPrincipal() : nullptr;
        if (linked != id && !(principal && principal->GetUUID() == id))
            continue;
        // Most of an item's updates change nothing that its row shows: where it is drawn, whether it is selected.
        if (entry.values && item) {
            const auto* title = item->FindValue(attributes::kTitle);
            const auto* color = item->FindValue(attributes::kColor);
            const Row& shown = *entry.values;
            if (entry.searched.itemTitle &&
                *entry.searched.itemTitle == PWStringUtils::GetWStringFromUTF8(title ? title->Get() : std::string()) &&
                shown.GetColumnDataByColumnTitle("Color").GetText() ==
                    ColorText(color ? color->Get() : PWColor::kUnset) &&
                shown.GetColumnDataByColumnTitle("Page").GetText() == GetItemPageText(*item))
                continue;
        }
        mRows->ForgetValues(index);
        ShowEntry(table, script, index);
    }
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
    // When no row takes a number that another still shows, each remade row replaces its old self where it stands.
    const auto keepsItsNumber = [&](int index) {
        const int shownAt = table.FindRowByKey(rows.At(index).record.identifier);
        return shownAt < 0 || OrderOf(table.GetRow(shownAt)) == index + 1;
    };
    if (changes.renumberedFrom >= rows.GetCount() && std::ranges::all_of(changes.remade, keepsItsNumber)) {
        for (const int index : changes.remade)
            ShowEntry(table, script, index);
        return true;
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
            (void)Renumber(index);
        }
    }
    for (const int index : again) {
        if (rows.At(index).values)
            table.ReplaceRow(Renumber(index));
        else
            ShowEntry(table, script, index);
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
        if (entry.values && index >= changes.renumberedFrom)
            (void)Renumber(index);
        if (remade || (!entry.values && wasShown))
            shown.Insert(ShareRow(index, script, table));
        else if (entry.values && wasShown)
            shown.Insert(entry.values);
    }
    table.SetRows(std::move(shown));
}

void PWSceneDynamicTableDelegate::PageRereader::HandleTime() {
    PWDynamicTable* shown = std::exchange(table, nullptr);
    PWScript* script = shown ? shown->GetScript() : nullptr;
    if (!script || !script->GetText() || !shown->IsVisible() || !mOwner.mRows || &mOwner.mRows->GetScript() != script ||
        !mOwner.mRows->IsAttached())
        return;
    const PWDynamicTable::RowChanges gathered(*shown);
    // Edits since the pagination are taken in first, so that every row stands where the script now has it.
    if (mOwner.CatchUp(*shown, *script))
        mOwner.RereadPages(*shown, *script);
    else
        shown->ReloadRows();
}

void PWSceneDynamicTableDelegate::RereadPages(PWDynamicTable& table, PWScript& script) {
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
        } else if (const auto item = entry.record.kind == Kind::Outline ? FindLinkedItem(script, start) : nullptr) {
            // The beat's page holds; it follows the pages through the beat's own updates.
            page = GetItemPageText(*item);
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
        // What filters search follows the cells.
        SearchTexts searched = entry.searched;
        const bool scene = entry.record.kind == Kind::Scene;
        if (const std::size_t at = scene ? kScenePageText : kParagraphPageText; at < searched.columns.size())
            searched.columns[at] = PWStringUtils::GetWStringFromUTF8(page);
        if (scene && kSceneLengthText < searched.columns.size())
            searched.columns[kSceneLengthText] = PWStringUtils::GetWStringFromUTF8(length);
        mRows->SetValues(index, std::move(updated), std::move(searched));
        if (const std::shared_ptr<const Row>& kept = mRows->At(index).values; inTable.contains(kept->GetIdentifier()))
            table.ReplaceRow(kept);
    }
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
