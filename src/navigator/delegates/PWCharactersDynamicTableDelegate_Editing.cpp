#include "navigator/delegates/PWCharactersDynamicTableDelegate.h"

#include "core/color/PWColorUtils.h"
#include "core/commands/CommandId.h"
#include "core/strings/PWStringUtils.h"
#include "editing/cast/PWReplaceCharacterDlg.h"
#include "navigator/tables/PWDynamicTable.h"
#include "navigator/tables/PWDynamicTableHost.h"
#include "panes/windows/PWDisplayMgr.h"
#include "platform/dialogs/PWDialogFactory.h"
#include "script/PWScript.h"
#include "script/cast/PWActor.h"
#include "script/cast/PWCastList.h"
#include "script/cast/PWCharacter.h"
#include "script/cast/PWCharacterHighlightList.h"
#include "script/cast/PWTraitManager.h"
#include "script/scenes/PWSceneCharacterUtils.h"
#include "script/text/PWSPText.h"
#include "script/text/PWSPTextData.h"

#include <algorithm>

namespace {

using Cell = PWTableTypes::Cell;
using Delegate = PWCharactersDynamicTableDelegate;

constexpr char kNameTakenWarning[] = "A character with that name already exists in your script. Continuing with "
                                     "the rename may result in loss of data.";

int CountIn(const PWDynamicTable& table, int row, const std::string& column) {
    return PWStringUtils::GetIntFromString(table.GetCell(row, column).text.GetText());
}

} // namespace

bool PWCharactersDynamicTableDelegate::CommitCellEdit(PWDynamicTable& table, PWScript* script, const Cell& cell) {
    if (!script)
        return false;
    if (cell.columnID == kCharacter)
        return CommitName(table, script, cell);
    const std::string name = table.GetCell(cell.index, kCharacter).text.GetText();
    if (cell.columnID == kVoice)
        return CommitVoice(*script, name, cell, table);
    if (cell.columnID == kHighlightColor || cell.columnID == kHighlightDialogues)
        return CommitHighlight(*script, name, cell);
    script->GetTraitManager().SetTraitValue(PWTraitAttribute(cell.text.GetText()),
                                            NormalizeColumnTitle(cell.columnID), name);
    return true;
}

bool PWCharactersDynamicTableDelegate::CommitVoice(PWScript& script, const std::string& name, const Cell& cell,
                                                   PWDynamicTable& table) {
    if (!script.GetText())
        return false;
    const std::string& actor = cell.text.GetText();
    if (actor == kConfigureVoices) {
        // The last entry opens the voice assignment; it is no actor's name.
        ColumnMenuCommand(table, kVoice);
        return false;
    }
    std::vector<PWCharacter>& characters = script.GetCharacterList();
    // The cell shows the first character of the name, so the edit goes to that one.
    auto found = std::ranges::find_if(characters, [&name](const PWCharacter& character) {
        return PWStringUtils::EqualsNoCase(character.GetName(), name);
    });
    if (found == characters.end())
        found = characters.insert(characters.end(), PWCharacter(name));
    found->SetActor(actor == kNoVoice ? std::string() : actor);
    return true;
}

void PWCharactersDynamicTableDelegate::ColumnMenuCommand(PWDynamicTable& table, const std::string& columnTitle) {
    // The voice sheet belongs to the speech commands, which the window layer routes to the script in front.
    if (columnTitle == kVoice)
        if (PWDynamicTableHost* host = table.GetHost())
            host->RunCommand(CommandId::AssignVoices);
}

bool PWCharactersDynamicTableDelegate::CommitHighlight(PWScript& script, const std::string& name, const Cell& cell) {
    PWSPText* text = script.GetText();
    if (!text || !text->GetData().highlights.Find(name))
        return false;
    PWCharacterHighlight* highlight = &text->GetData().highlights.FindOrAdd(name);
    if (cell.columnID == kHighlightColor) {
        const std::string& color = cell.text.GetText();
        highlight->color = color.empty() ? PWColor::kUnset : PWColorUtils::GetColorFromHEXString(color);
    } else {
        highlight->highlighted = cell.value > 0;
    }
    text->InvalidateAll();
    return true;
}

bool PWCharactersDynamicTableDelegate::CommitName(PWDynamicTable& table, PWScript* script, const Cell& cell) {
    const std::string oldName = table.GetCell(cell.index, kCharacter).text.GetText();
    const std::string newName = cell.text.GetText();
    if (newName.empty() || PWStringUtils::EqualsNoCase(newName, oldName))
        return false;
    if (PWSceneCharacterUtils(*script).GetAllCharacters().Contains(PWStringUtils::Uppercased(newName)) &&
        PWDialogFactory::Message(kNameTakenWarning, {}, DialogChoices::OKCancel, kErrorDialogType) ==
            DialogResponse::Cancel)
        return false;
    return RenameCharacter(script, oldName, newName);
}

bool PWCharactersDynamicTableDelegate::RenameCharacter(PWScript* script, const std::string& oldName,
                                                       const std::string& newName) {
    const std::string detail = "Rename all instances of " + oldName + " with " + newName + "?";
    if (PWDialogFactory::Message("Rename Character", detail, DialogChoices::OKCancel, kInformationDialogType, nullptr,
                                 "Rename", "Cancel", kRenameSuppressionKey) == DialogResponse::Cancel)
        return false;
    if (!script || !script->GetText())
        return false;
    PWReplaceCharacterDlg::ReplaceCharacter(oldName, newName, *script);
    return true;
}

std::string PWCharactersDynamicTableDelegate::GetCellRowKey(const Cell& cell) const {
    return cell.columnID == kCharacter ? PWStringUtils::Uppercased(cell.text.GetText()) : cell.extraText;
}

bool PWCharactersDynamicTableDelegate::CellUpdateComplete(const Cell& cell) {
    return cell.columnID != kCharacter;
}

std::vector<PWAttributedString> PWCharactersDynamicTableDelegate::GetCellChoices(PWScript* script,
                                                                                 const std::string& columnTitle) {
    if (!script)
        return {};
    std::vector<PWAttributedString> choices;
    if (columnTitle == kVoice) {
        if (!script->GetText())
            return {};
        choices.emplace_back(std::string(kNoVoice));
        for (const PWActor& actor : script->GetActorList())
            choices.emplace_back(actor.GetName());
        choices.emplace_back(std::string(kConfigureVoices));
        return choices;
    }
    if (columnTitle == kHighlightColor)
        return PWDynamicTableDelegate::GetCellChoices(script, "Color");
    for (const PWTraitAttribute& value : script->GetTraitManager().GetTraitAttributes(NormalizeColumnTitle(columnTitle)))
        choices.emplace_back(value.GetText());
    return choices;
}

PWContextMenuItems PWCharactersDynamicTableDelegate::GetRowContextMenuItems(int, int row, PWDynamicTable& table) {
    if (row < 0)
        return {};
    const int nonSpeaking = CountIn(table, row, kNonSpeakingScenes);
    const int speaking = CountIn(table, row, kSpeakingScenes);
    auto item = std::make_shared<PWContextMenuItem>();
    item->title = PWAttributedString(std::string(kRemoveNonSpeakingTitle));
    item->commandId = static_cast<CommandId>(kRemoveNonSpeakingCommand);
    item->enabled = speaking == 0 && nonSpeaking > 0;
    return {item};
}

bool PWCharactersDynamicTableDelegate::HandleRowContextMenuCommand(const PWContextMenuItem& item,
                                                                   PWDynamicTable& table, int, int row) {
    const PWDisplayMgr* displays = PWDisplayMgr::GetInstance();
    PWScript* script = displays ? displays->GetActiveScript() : nullptr;
    if (item.commandId != static_cast<CommandId>(kRemoveNonSpeakingCommand) || row < 0 || !script)
        return false;
    if (table.IsEditingCell())
        table.ClearSelection();
    const std::string name = table.GetCell(row, kCharacter).text.GetText();
    PWSceneCharacterUtils(*script).RemoveNonSpeakingCharacterEverywhere(name);
    ClearRowCache();
    table.ReloadRows();
    return true;
}
