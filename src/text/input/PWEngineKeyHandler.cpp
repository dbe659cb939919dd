#include "text/input/PWEngineKeyHandler.h"

#include "core/strings/PWStringUtils.h"
#include "text/PWStyledText.h"
#include "text/engine/PWParagraphRunWalk.h"
#include "textengine/edit/Insert.h"
#include "textengine/selection/Keys.h"

#include <array>
#include <utility>

namespace {

namespace chars = textengine::chars;

constexpr auto kEngineKeys = std::to_array<std::pair<KeyCode, char16_t>>({
    {KeyCode::UpArrow, chars::kUpArrow},
    {KeyCode::DownArrow, chars::kDownArrow},
    {KeyCode::LeftArrow, chars::kLeftArrow},
    {KeyCode::RightArrow, chars::kRightArrow},
    {KeyCode::Enter, chars::kParagraphBreak},
    {KeyCode::Backspace, chars::kBackspace},
    {KeyCode::ForwardDelete, chars::kForwardDelete},
    {KeyCode::Tab, chars::kTab},
});

} // namespace

std::u16string PWKeyToEngineCharacters(const PWKey& key) {
    for (const auto& [code, character] : kEngineKeys) {
        if (code == key.GetCode())
            return {character};
    }
    if (!key.IsCharacterKey())
        return {};
    // A control character in typed text would act as a key that undo has not been told of.
    std::u16string typed = PWStringUtils::GetWStringFromUTF8(key.GetText());
    const bool hasKeys = typed.find(u'\0') != typed.npos || textengine::ContainsControlKey(typed);
    return hasKeys ? std::u16string() : typed;
}

PWEngineKeyHandler::PWEngineKeyHandler(PWTextInterface* text, const PWKeyEvent& event)
    : mText(dynamic_cast<PWStyledText*>(text)), mEvent(event) {}

bool PWEngineKeyHandler::HandleKey() {
    if (!mText)
        return true;
    textengine::InsertText(mText->EngineRef(), PWKeyToEngineCharacters(mEvent.GetKey()), textengine::kAtSelection,
                           textengine::InsertMode::Keys, mEvent.IsShiftDown(), mText->GetEffectiveDrawMode());
    PWMoveCaretBeforeMarkedRuns(*mText);
    mText->FollowCaret();
    mText->RedrawHilite();
    return true;
}
