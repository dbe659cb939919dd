#include "panes/cards/IndexCardCommands.h"

#include "core/commands/CommandId.h"
#include "core/strings/PWStringUtils.h"
#include "panes/cards/PWIndexCardPane.h"
#include "script/PWScript.h"
#include "script/text/PWSPText.h"
#include "text/undo/PWUndoRecorder.h"

#include <algorithm>
#include <ranges>

namespace {

/// The summary's lines, without the empty ones.
std::vector<std::u16string> SplitIntoLines(const std::string& summary) {
    std::u16string text = PWStringUtils::GetWStringFromStdString(summary);
    std::ranges::replace(text, u'\n', u'\r');
    std::vector<std::u16string> lines;
    for (std::size_t start = 0; start <= text.size();) {
        const std::size_t end = std::min(text.find(u'\r', start), text.size());
        if (end > start)
            lines.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

/// Each line becomes an Action paragraph after the scene's last one.
void SendSummary(PWScript& script, const PWScene& scene) {
    PWSPText& text = *script.GetText();
    int position = scene.GetRange().end;
    for (const std::u16string& line : SplitIntoLines(scene.GetSummaryText())) {
        int paragraph = position;
        if (position < text.GetLength()) {
            text.SetWideText(line + u'\r', PWRangeSpec(position));
        } else {
            text.SetWideText(u'\r' + line, PWRangeSpec(position));
            paragraph = position + 1;
        }
        script.ApplyElementToRange(script.GetElementList().GetActionElement(), PWRangeSpec(paragraph));
        position += static_cast<int>(line.size()) + 1;
    }
}

} // namespace

PWCommand PWIndexCardPaneCommandFactory::MakeCommand(CommandId id, PWScenePane& pane) const {
    if (id == CommandId::SendSummaryToScript)
        return PWCommand::Make<PWSendSummaryToSceneCommand>(dynamic_cast<PWIndexCardPane*>(&pane));
    return PWScenePaneCommandFactory::MakeCommand(id, pane);
}

bool PWSendSummaryToSceneCommand::Enabled() {
    if (!mPane || !mPane->GetScript() || !mPane->ShowsSummary())
        return false;
    return std::ranges::any_of(mPane->GetSelectedScenes(),
                               [](const PWScene& scene) { return !scene.GetSummaryText().empty(); });
}

bool PWSendSummaryToSceneCommand::Update(PWCommandUIObject& ui) {
    ui.Enable(Enabled());
    return true;
}

bool PWSendSummaryToSceneCommand::Execute() {
    if (!mPane || !mPane->GetScript())
        return false;
    PWScript& script = *mPane->GetScript();
    std::vector<PWScene> scenes = mPane->GetSelectedScenes();
    std::sort(scenes.begin(), scenes.end());
    {
        const PWUndoRecorder step(*script.GetText(), UndoKind::TextChange);
        // From the last scene up, so that no insertion moves a scene still to come.
        for (const PWScene& scene : scenes | std::views::reverse)
            SendSummary(script, scene);
    }
    script.UpdateSceneList();
    return true;
}
