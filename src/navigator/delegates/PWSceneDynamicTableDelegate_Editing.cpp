#include "navigator/delegates/PWSceneDynamicTableDelegate.h"

#include "core/messaging/PWNotificationNames.h"
#include "script/elements/ElementType.h"

#include "core/attributes/PWAttributeKey.h"
#include "core/attributes/PWAttributeValue.h"
#include "core/color/PWColorUtils.h"
#include "core/color/PWNamedColor.h"
#include "core/messaging/PWNotificationCenter.h"
#include "core/messaging/messages/PWNavigatorMessages.h"
#include "core/ranges/RangeSpecs.h"
#include "navigator/delegates/PWSceneDynamicSceneHeading.h"
#include "navigator/tables/PWDynamicTable.h"
#include "script/PWScript.h"
#include "script/PWScriptUtils.h"
#include "script/boards/PWScriptBoard.h"
#include "script/cast/PWCastList.h"
#include "script/elements/PWElement.h"
#include "script/lists/PWListItem.h"
#include "script/scenes/PWScene.h"
#include "script/scenes/PWSceneCharacterUtils.h"
#include "script/text/PWSPParagraphRun.h"
#include "script/text/PWSPText.h"
#include "script/text/PWSPTextData.h"
#include "script/typewise/PWTypewiseLists.h"
#include "script/typewise/PWTypewiseMgr.h"
#include "script/undo/ScriptUndoKinds.h"
#include "text/paragraphs/PWAbstractParagraphDataMgr.h"
#include "text/undo/PWUndoRecorder.h"

#include <array>
#include <charconv>

namespace {

using Kind = PWNavigatorParagraph::Kind;
using Cell = PWTableTypes::Cell;

/// Clicked in these, a scene row selects no character's arc.
constexpr std::array<std::string_view, 9> kPlainColumns{"Title",  "Intro",   "Location", "Time",   "Length",
                                                        "Page",   "Scene #", "Script",   "Summary"};

struct HeadingPart {
    std::string_view column;
    TypewiseKind list;
};
constexpr std::array kHeadingParts{HeadingPart{"Intro", TypewiseKind::SceneIntros},
                                   HeadingPart{"Location", TypewiseKind::Locations},
                                   HeadingPart{"Time", TypewiseKind::TimesOfDay}};

std::optional<PWFontDesc> FirstFont(const PWAttributedString& text) {
    if (text.Empty() || text.GetAttr().empty())
        return std::nullopt;
    return text.GetAttr().front().second;
}

/// A part of a heading being put together: its text as it was, in the part's font unless its runs were kept.
void AppendPart(PWAttributedString& heading, const PWAttributedString& part, const PWAttributedString& old,
                const PWFontDesc& font) {
    if (part.GetText() == old.GetText() && !(part == old))
        heading.Append(part);
    else
        heading.AppendText(part.GetText(), font);
}

} // namespace

bool PWSceneDynamicTableDelegate::CommitCellEdit(PWDynamicTable& /*table*/, PWScript* script, const Cell& cell) {
    if (!script || !mRows || &mRows->GetScript() != script)
        return false;
    const int index = mRows->FindByKey(GetCellRowKey(cell));
    if (index < 0)
        return false;
    const PWSceneRows::Entry& entry = mRows->At(index);
    if (entry.record.kind == Kind::Scene) {
        const std::vector<PWScene> scenes =
            script->GetScenesFromRange(PWRangeSpec(entry.record.range.start, entry.record.range.start));
        return scenes.size() == 1 && CommitSceneCell(*script, scenes.front(), cell);
    }
    return script->GetText() && CommitParagraphCell(*script, entry, cell);
}

bool PWSceneDynamicTableDelegate::CommitSceneCell(PWScript& script, PWScene scene, const Cell& cell) {
    const std::string& column = cell.columnID;
    if (column == "Title") {
        if (cell.text == scene.GetAttributedTitle())
            return false;
        const PWUndoRecorder step(script, undokinds::kSceneTitle);
        scene.SetAttributedTitle(cell.text);
        return true;
    }
    if (column == "Summary") {
        scene.SetSummary(cell.text);
        return true;
    }
    if (column == "Color") {
        const PWColor color = PWColorUtils::GetColorFromHEXString(cell.text.GetText());
        if (color == scene.GetColor().GetColor())
            return false;
        const PWUndoRecorder step(script, undokinds::kSceneColor);
        scene.SetColor(color);
        return true;
    }
    if (column == "Scene #") {
        if (cell.text.GetText() == scene.GetSceneNumber())
            return false;
        scene.SetSceneNumber(cell.text.GetText());
        return true;
    }
    if (column == "Script") {
        if (cell.text == scene.GetAttributedHeading())
            return false;
        const PWUndoRecorder step(script, UndoKind::TextChange);
        scene.SetHeadingText(cell.text);
        return true;
    }
    if (const auto* part = std::ranges::find(kHeadingParts, std::string_view(column), &HeadingPart::column);
        part != kHeadingParts.end()) {
        const PWAttributedString heading = RebuildHeading(script, scene, cell);
        if (heading == scene.GetAttributedHeading())
            return false;
        {
            const PWUndoRecorder step(script, UndoKind::TextChange);
            scene.SetHeadingText(heading);
        }
        if (PWSPText* text = script.GetText(); text && PWTypewiseMgr::GetInstance())
            AddTypewiseNameIfAbsent(cell.text.GetText(), *text->GetData().GetAdapter(part->list));
        return true;
    }
    if (std::ranges::find(mArcColumns, column) != mArcColumns.end()) {
        const std::string name = column.substr(0, column.rfind(kArcSuffix));
        if (cell.text == scene.GetCastMemberAttributedName(name))
            return false;
        const PWUndoRecorder step(script, undokinds::kArcBeat);
        scene.SetCastMemberAttributedName(name, cell.text);
        return true;
    }
    PWSceneCharacterUtils characters(script);
    if (characters.GetAllCharacters().Contains(column)) {
        if (cell.value == kNotSpeaking)
            characters.AddNonSpeakingCharacter(column, scene);
        else if (cell.value == 0.0F)
            characters.RemoveNonSpeakingCharacter(column, scene);
        return true;
    }
    return false;
}

bool PWSceneDynamicTableDelegate::CommitParagraphCell(PWScript& script, const PWSceneRows::Entry& entry,
                                                      const Cell& cell) {
    const int start = entry.record.range.start;
    if (cell.columnID == "Summary")
        return !PWScriptUtils::WriteSummary(script, start, cell.text).IsNull();
    if (cell.columnID == "Script") {
        const PWUndoRecorder step(script, UndoKind::TextChange);
        return !PWScriptUtils::SetParagraphText(script, PWTextPosition(start), cell.text).IsNull();
    }
    if (cell.columnID == "Color") {
        const PWColor color = PWColorUtils::GetColorFromHEXString(cell.text.GetText());
        // The row of a paragraph that stands for a beat shows the beat's colour, so that is what the writer changes.
        if (entry.record.kind == Kind::Outline) {
            if (const auto item = FindLinkedItem(script, start))
                return CommitItemColor(script, *item, color);
        }
        PWSPText& text = *script.GetText();
        const auto* run = dynamic_cast<const PWSPParagraphRun*>(
            text.GetParagraphDataMgr() ? text.GetParagraphDataMgr()->FindData(PWTextPosition(start)) : nullptr);
        if (run && run->GetColor() == color)
            return false;
        const PWUndoRecorder step(script, undokinds::kElementColor);
        text.SetParagraphColor(color, PWRangeSpec(start, start));
        return true;
    }
    return false;
}

bool PWSceneDynamicTableDelegate::CommitItemColor(PWScript& script, const PWListItem& item, const PWColor& color) {
    const auto* current = item.FindValue(attributes::kColor);
    if (!current || current->Get() == color)
        return false;
    // A board sets it, so that its undo step restores it there and writers who share the script see it.
    PWScriptBoard* board = nullptr;
    script.VisitDisplayBoards([&](PWScriptBoard& shown) {
        if (!shown.ContainsItem(item.GetUUID()))
            return PWVisitorStatus::Continue;
        board = &shown;
        return PWVisitorStatus::Stop;
    });
    if (!board)
        return false;
    board->SetListItemColor(item.GetUUID(), color, 1);
    return current->Get() == color;
}

PWAttributedString PWSceneDynamicTableDelegate::RebuildHeading(PWScript& script, const PWScene& scene,
                                                               const Cell& cell) const {
    const PWSceneDynamicSceneHeading parts(scene, script);
    const std::array<PWAttributedString, 3> old{parts.GetIntroText(), parts.GetLocationText(), parts.GetTimeText()};
    std::array<PWAttributedString, 3> edited = old;
    for (std::size_t part = 0; part < kHeadingParts.size(); ++part) {
        if (kHeadingParts[part].column == cell.columnID)
            edited[part] = cell.text;
    }

    // Each part keeps the font that it had, or takes that of a neighbour, or of the element.
    std::array<std::optional<PWFontDesc>, 3> fonts{FirstFont(old[0]), FirstFont(old[1]), FirstFont(old[2])};
    const PWElement* element = script.GetElementList().FindElementByType(ElementType::SceneHeading);
    const PWFontDesc elementFont = element ? PWFontDesc(element->GetFontSpec()) : PWFontDesc();
    if (!fonts[0] && !fonts[1])
        fonts[0] = fonts[1] = fonts[2] ? *fonts[2] : elementFont;
    if (!fonts[0])
        fonts[0] = fonts[1];
    if (!fonts[1])
        fonts[1] = fonts[0];
    if (!fonts[2])
        fonts[2] = fonts[1] ? fonts[1] : (fonts[0] ? fonts[0] : elementFont);

    PWAttributedString heading(std::string{});
    heading.SetAttr({});
    if (!edited[0].Empty()) {
        AppendPart(heading, edited[0], old[0], *fonts[0]);
        heading.AppendText(".", *fonts[0]);
    }
    if (!edited[1].Empty()) {
        if (!heading.Empty())
            heading.AppendText(" ", *fonts[1]);
        AppendPart(heading, edited[1], old[1], *fonts[1]);
    }
    if (!edited[2].Empty()) {
        heading.AppendText(heading.Empty() ? "- " : " - ", *fonts[2]);
        AppendPart(heading, edited[2], old[2], *fonts[2]);
    }
    return heading;
}

// ---- Clicks and moves

void PWSceneDynamicTableDelegate::RowClicked(PWDynamicTable& table, const Row& row, const Column& column) {
    Click(table, row, column, false);
}

void PWSceneDynamicTableDelegate::RowDoubleClicked(PWDynamicTable& table, const Row& row, const Column& column) {
    Click(table, row, column, true);
}

void PWSceneDynamicTableDelegate::Click(PWDynamicTable& table, const Row& row, const Column& column, bool twice) {
    const PWSceneRows::Entry* entry = EntryOfRow(row);
    if (!entry || entry->record.kind == Kind::NotNavigable)
        return;
    const PWNavigatorParagraph record = entry->record;
    PWNotificationCenter& center = pw::Notifications();
    if (twice) {
        center.PostNotification(PWNavigateParagraphMessage(record));
        return;
    }
    PWScript* script = table.GetScript();
    PWSPText* text = script ? script->GetText() : nullptr;
    if (!text)
        return;
    if (table.IsEditingCell())
        text->SetSelection(PWRangeSpec(record.range.start, record.range.start));
    switch (record.kind) {
    case Kind::Scene: {
        center.PostNotification(PWSelectParagraphMessage(record));
        const bool plain = std::ranges::find(kPlainColumns, std::string_view(column.title)) != kPlainColumns.end();
        const std::size_t arc = column.title.find(kArcSuffix);
        center.PostNotification(PWSelectCharacterArcMessage(plain ? std::string() : column.title.substr(0, arc)));
        break;
    }
    case Kind::NewAct:
    case Kind::EndOfAct:
        center.PostNotification(PWSelectActElementMessage());
        break;
    default:
        center.PostNotification(PWSelectParagraphMessage(record));
        break;
    }
}

int PWSceneDynamicTableDelegate::MoveRows(PWDynamicTable& table, int source, int destination, bool wholeElement) {
    PWScript* script = table.GetScript();
    PWSPText* text = script ? script->GetText() : nullptr;
    const PWSceneRows::Entry* moved = EntryOfDisplayRow(table, source);
    const int count = table.GetRowCount();
    if (!text || !moved || destination < 0 || destination > count)
        return -1;
    const PWSceneRows::Entry* target = EntryOfDisplayRow(table, destination);
    const int to = std::max(target ? target->record.range.start : text->GetLength(), 0);

    // A scene takes the paragraphs under it along, up to the next paragraph that stands in an outline.
    const int start = moved->record.range.start;
    int end = moved->record.range.end;
    // The whole element is the run of paragraphs of the row's element.
    const PWElement& element = text->GetElement(start);
    const PWParagraphIterator last = text->GetParagraphEndIterator();
    for (PWParagraphIterator paragraph = text->GetParagraphIteratorAt(PWTextPosition(end)); paragraph != last;
         ++paragraph) {
        if ((*paragraph).start >= text->GetLength())
            break;
        const PWElement& next = text->GetElement((*paragraph).start);
        // Script elements stand at the outline's script level; headings of the outline stand above it.
        if (wholeElement ? &next != &element : next.GetOutlineLevel() > OutlineLevel::Script)
            break;
        end = (*paragraph).end;
    }
    const PWRange placed = PWScriptUtils::MoveText(*text, PWRangeSpec(start, end), to);
    if (placed.IsNull())
        return -1;
    pw::Notifications().PostGenericNotification(notifications::kBufferedScriptChanged);
    text->SetEngineSelection(PWRangeSpec(placed.start, placed.start));
    if (!CatchUp(table, *script))
        table.ReloadRows();
    const PWSceneRows& rows = *mRows;
    const int index = rows.FindAtOrBefore(placed.start);
    if (index < 0)
        return -1;
    const int row = table.FindRowByKey(rows.At(index).record.identifier);
    table.SelectRow(row);
    pw::Notifications().PostNotification(PWNavigateParagraphMessage(rows.At(index).record));
    return row;
}

// ---- Cells

std::string PWSceneDynamicTableDelegate::GetCellText(const PWDynamicTable& table, const Cell& cell) const {
    if (IsEmptyCell(cell))
        return {};
    const Column::DataType type = GetColumnDataType(cell.columnID);
    if (type == Column::DataType::CharacterIcon) {
        if (cell.value == kAbsent)
            return "Include non-speaking character instance in cast list and reports";
        if (cell.value == kNotSpeaking)
            return "Exclude non-speaking character instance in cast list and reports";
        if (cell.value == kSpeaking)
            return "Speaking character";
        return cell.text.GetText();
    }
    return PWDynamicTableDelegate::GetCellText(table, cell);
}

std::vector<PWAttributedString> PWSceneDynamicTableDelegate::GetCellChoices(PWScript* script,
                                                                            const std::string& columnTitle) {
    const auto* part = std::ranges::find(kHeadingParts, std::string_view(columnTitle), &HeadingPart::column);
    if (part == kHeadingParts.end())
        return PWDynamicTableDelegate::GetCellChoices(script, columnTitle);
    std::vector<PWAttributedString> choices;
    if (PWSPText* text = script ? script->GetText() : nullptr) {
        for (const std::string& name : text->GetData().GetNames(part->list))
            choices.emplace_back(name);
    }
    return choices;
}

int PWSceneDynamicTableDelegate::GetCellUppercase(PWDynamicTable& table, int row, int column) {
    PWScript* script = table.GetScript();
    const PWSceneRows::Entry* entry = EntryOfDisplayRow(table, row);
    if (!script || !entry || column < 0 || table.GetColumnAt(column).title != "Script")
        return -1;
    const PWElement* element = script->FindElementAt(entry->record.range.start);
    return element ? static_cast<int>(element->GetFontSpec().GetStyle()) : -1;
}
