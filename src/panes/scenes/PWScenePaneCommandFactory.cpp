#include "panes/scenes/PWScenePaneCommandFactory.h"

#include "core/commands/CommandId.h"
#include "panes/scenes/PWScenePane.h"
#include "panes/scenes/PWScenePaneCommands.h"
#include "script/text/PWSPText.h"

#include <algorithm>
#include <array>

namespace {

/// Commands of the script's text that no scene pane takes, and that have no name of their own yet.
enum class TextOnlyCommand : int {
    ScriptNoteStyles = 32878,
    SpeechControl = 32789,
    EditActors = 32835,
    Zoom = 405,
};

constexpr CommandId Id(TextOnlyCommand command) {
    return static_cast<CommandId>(command);
}

/// The commands of a script's text that make no sense for whole scenes. A scene pane disables them, so that they
/// do not go on to the document or the frame.
constexpr std::array kTextOnlyCommands{
    CommandId::Find, CommandId::GoTo, CommandId::FindSelection, CommandId::SelectScene, CommandId::Zoom75,
    CommandId::Zoom90, CommandId::Zoom100, CommandId::Zoom125, CommandId::Zoom150, CommandId::Zoom175,
    CommandId::Zoom200, CommandId::Zoom250, CommandId::Zoom300, CommandId::ShowInvisibles,
    CommandId::ShowScriptNotes, CommandId::Ruler, CommandId::ShowAlts, CommandId::ElementSettings,
    CommandId::AlignLeft, CommandId::AlignCenter, CommandId::AlignRight, CommandId::AlignJustified,
    CommandId::SpacingSingle, CommandId::SpacingOneAndAHalf, CommandId::SpacingDouble, CommandId::LeadingVeryTight,
    CommandId::LeadingTight, CommandId::LeadingRegular, CommandId::LeadingLoose, CommandId::SpaceBefore0,
    CommandId::SpaceBefore1, CommandId::SpaceBefore2, CommandId::SpaceBefore3, CommandId::SpaceBeforeOther,
    CommandId::PageBreak, CommandId::PageLayout, CommandId::HeaderAndFooter, CommandId::MoresAndContinueds,
    CommandId::Watermark, CommandId::TitlePage, CommandId::Typewise, CommandId::Macros, CommandId::EditBookmarks,
    Id(TextOnlyCommand::ScriptNoteStyles), CommandId::NewBookmark, CommandId::NewScriptNote, CommandId::HeaderLabel,
    CommandId::AddAlt, CommandId::RemoveAlt, CommandId::Spelling, CommandId::Thesaurus,
    Id(TextOnlyCommand::SpeechControl), Id(TextOnlyCommand::EditActors), CommandId::NamesDatabase,
    CommandId::Reformat, CommandId::FormatAssistant, CommandId::ScriptCompare, CommandId::CombineFiles,
    CommandId::SceneReport, CommandId::LocationReport, CommandId::CharacterReport, CommandId::CastReport,
    CommandId::ScriptReport, CommandId::ScriptNoteReport, CommandId::StatisticsReport, CommandId::TagsReport,
    CommandId::SceneNumbers, CommandId::EditSceneNumber, CommandId::OmitScene, CommandId::Revisions,
    CommandId::RevisionMode, CommandId::MarkRevised, CommandId::ClearRevised, CommandId::LockPages,
    CommandId::UnlockAPages, CommandId::UnlockAllPages, CommandId::RelockPages, CommandId::AdjustLockedPage,
    CommandId::EditLockedPageNumber, CommandId::LockNewPage, CommandId::UnlockPage, CommandId::Bold,
    CommandId::Italic, CommandId::Underline, CommandId::Strikeout, CommandId::ToggleCase, CommandId::RevertParagraph,
    CommandId::SceneHeading, CommandId::Action, CommandId::Character, CommandId::Parenthetical, CommandId::Dialogue,
    CommandId::Transition, CommandId::ElementList, CommandId::FindNext, CommandId::NextBookmark,
    CommandId::PreviousBookmark, CommandId::NextRevision, Id(TextOnlyCommand::Zoom), CommandId::RenameCharacter,
    CommandId::InsertImage, CommandId::TagsMode,
};

} // namespace

bool PWScenePaneCommandFactory::IsDisabledInScenePanes(CommandId id) {
    return std::ranges::find(kTextOnlyCommands, id) != kTextOnlyCommands.end();
}

std::span<const CommandId> PWScenePaneCommandFactory::GetDisabledCommands() {
    return kTextOnlyCommands;
}

PWCommand PWScenePaneCommandFactory::MakeCommand(CommandId id, PWScenePane& pane) const {
    if (IsDisabledInScenePanes(id))
        return PWCommand::Make<PWDisabledCommand>();
    // Nothing changes a suspended script from here; the Delete keys run their command themselves.
    if (const PWSPText* text = pane.GetText(); text && text->IsSuspended())
        return PWCommand::Make<PWDisabledCommand>();
    switch (id) {
    case CommandId::Cut:
        return PWCommand::Make<PWScenePaneCutCommand>(pane);
    case CommandId::Copy:
        return PWCommand::Make<PWScenePaneCopyCommand>(pane);
    case CommandId::Clear:
        return PWCommand::Make<PWScenePaneClearCommand>(pane);
    case CommandId::Paste:
        return PWCommand::Make<PWScenePanePasteCommand>(pane);
    case CommandId::Font:
        return PWCommand::Make<PWScenePaneFontCommand>(pane);
    case CommandId::NewScene:
        return PWCommand::Make<PWScenePaneInsertNewSceneCommand>(pane);
    case CommandId::SelectAll:
        return PWCommand::Make<PWScenePaneSelectAllCommand>(pane);
    case CommandId::NonSpeakingCharacter:
        return PWCommand::Make<PWInsertScenePaneNonSpeakingCharacterCommand>(pane);
    default:
        break;
    }
    if (kColorCommands.IndexOf(id))
        return PWCommand::Make<PWSceneColorCommand>(pane, id);
    return {};
}
