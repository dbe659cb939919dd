#include "editing/script/PWChangeCurrentElementCommand.h"

#include "core/commands/CommandId.h"
#include "editing/script/MarkIfRevising.h"
#include "script/PWScript.h"
#include "script/undo/ScriptUndoKinds.h"
#include "text/processors/PWTextProcessorList.h"
#include "text/undo/PWUndoRecorder.h"

#include <utility>

using namespace pw::textinterface::range;

namespace {

constexpr std::pair<CommandId, const char*> kNamedElements[] = {
    {CommandId::SceneHeading, kSceneHeadingElementName}, {CommandId::Action, kActionElementName},
    {CommandId::Character, kCharacterElementName},       {CommandId::Parenthetical, kParentheticalElementName},
    {CommandId::Dialogue, kDialogueElementName},         {CommandId::Transition, kTransitionElementName},
};

} // namespace

PWChangeCurrentElementCommand::PWChangeCurrentElementCommand(PWScript& script, std::string_view name)
    : mScript(script), mIndex(script.GetElementList().IndexOfElement(script.GetElementList().FindElementByName(name))) {
}

PWCommand PWChangeCurrentElementCommand::Create(PWScript& script, CommandId id) {
    if (const std::optional<int> index = kElementCommands.IndexOf(id))
        return PWCommand::Make<PWChangeCurrentElementCommand>(script, *index);
    for (const auto& [command, name] : kNamedElements) {
        if (command == id)
            return PWCommand::Make<PWChangeCurrentElementCommand>(script, std::string_view(name));
    }
    return {};
}

bool PWChangeCurrentElementCommand::Enabled() {
    return mIndex >= 0 && mIndex < mScript.GetElementList().GetCount() && !mScript.GetText()->IsSuspended();
}

bool PWChangeCurrentElementCommand::Execute() {
    if (!Enabled())
        return false;
    PWSPText& text = *mScript.GetText();
    const PWUndoRecorder step(text, undokinds::kElement);
    if (!text.ApplyElement(mScript.GetElementList().GetElementAt(mIndex), SELECTION))
        return true;
    MarkIfRevising(text, PARAGRAPH);
    PWTextProcessorList::GetInstance().TextEdited(text, text.GetSelectionOffsets().start, 0);
    text.OfferTypewiseList();
    return true;
}

bool PWChangeCurrentElementCommand::Update(PWCommandUIObject& ui) {
    ui.Enable(Enabled());
    ui.SetCheck(Enabled() && mScript.FindElementAt(SELECTION_START) == &mScript.GetElementList().GetElementAt(mIndex));
    return true;
}
