#include "script/typewise/PWTypewiseMgr.h"

#include "platform/prefs/PWPreference.h"
#include "script/elements/PWElement.h"
#include "script/text/PWTextKeyEvent.h"

namespace {

/// Shows the visitor each preference's key and its field.
template <typename Manager, typename Visitor>
void VisitPreferences(Manager& manager, Visitor visit) {
    visit("Typewise Character", manager.character);
    visit("Typewise Scene Heading", manager.sceneHeading);
    visit("Typewise Transition", manager.transition);
    visit("Typewise Use Typewise Window", manager.useWindow);
    visit("Typewise Guess Characters", manager.guessCharacters);
    visit("Typewise Color", manager.color);
    visit("Typewise Window Rect", manager.windowRect);
    visit("Typewise Auto Position Window", manager.autoPositionWindow);
    visit("Typewise Tab To Character Extension", manager.tabToCharacterExtension);
    visit("Typewise List Sort Order", manager.listSortOrder);
    visit("Typewise Sort Characters By Number of Dialogues", manager.sortCharactersByDialogues);
}

} // namespace

PWColor PWTypewiseMgr::GetDefaultColor() {
    constexpr int kLightGray = 0xC0C0;
    return PWColor::Gray(kLightGray);
}

void PWTypewiseMgr::LoadPreferences() {
    character = true;
    color = GetDefaultColor();
    const PWPreference preferences;
    VisitPreferences(*this, [&](std::string_view key, auto& field) { preferences.Load(key, field); });
}

void PWTypewiseMgr::SavePreferences() const {
    PWPreference preferences;
    VisitPreferences(*this, [&](std::string_view key, const auto& field) { preferences.Save(key, field); });
}

bool PWTypewiseMgr::IsEnabledFor(ElementType type) const {
    return (type == ElementType::Character && character) || (type == ElementType::SceneHeading && sceneHeading) ||
           (type == ElementType::Transition && transition);
}

bool PWTypewiseMgr::IsEnabledFor(const PWTextKeyEvent& event) const {
    return event.GetElement() && IsEnabledFor(event.GetElement()->GetElementType());
}

void PWTypewiseMgr::SetWindowPosition(int left, int top) {
    windowRect.x = left;
    windowRect.y = top;
}
