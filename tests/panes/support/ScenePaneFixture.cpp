#include "tests/panes/support/ScenePaneFixture.h"

#include "core/messaging/PWMessage.h"
#include "core/messaging/PWNotificationNames.h"

#include <algorithm>
#include <fmt/format.h>

void TestSceneEditor::TypeText(const std::string& text) {
    SetText(GetText() + text);
    DispatchMessage(PWGenericMessage(notifications::kEditModified));
}

void TestSceneList::Add(int index) {
    if (std::ranges::find(selection, index) == selection.end())
        selection.push_back(index);
}

void TestSceneList::ExtendTo(int index) {
    if (selection.empty()) {
        selection = {index};
        return;
    }
    const int anchor = selection.front();
    selection = {anchor};
    const int step = index < anchor ? -1 : 1;
    for (int at = anchor + step; at != index + step; at += step)
        selection.push_back(at);
}

void ScenePaneTest::LoadScenes(int count) {
    Paragraphs paragraphs;
    for (int index = 0; index < count; ++index) {
        paragraphs.emplace_back("Scene Heading", fmt::format("INT. SCENE {}", index));
        paragraphs.emplace_back("Action", fmt::format("Action {}", index));
    }
    Load(paragraphs);
}

std::vector<std::string> ScenePaneTest::Headings() {
    std::vector<std::string> headings;
    for (const PWScene& scene : Script().GetScenes())
        headings.push_back(scene.GetHeadingText());
    return headings;
}

PWKeyEvent ScenePaneTest::KeyEvent(KeyCode code, KeyModifiers modifiers) {
    return PWKeyEvent(modifiers.control, modifiers.alt, modifiers.shift, 0, PWKey(code));
}
