#include "collab/text/PWReplayedKey.h"

#include "core/input/PWKeyEvent.h"
#include "core/ranges/RangeSpecs.h"
#include "core/streams/PWIStream.h"
#include "core/strings/PWStringUtils.h"
#include "panes/text/PWTextDisplay.h"
#include "platform/graphics/PWGraphicsFactory.h"
#include "script/text/PWSPText.h"
#include "textengine/TextRecord.h"
#include "textengine/model/RecordSet.h"

#include <algorithm>

namespace {

/// A face that the text names already, or one installed here.
bool IsKnownFont(const std::string& name, PWStyledText& text) {
    const std::u16string face = PWStringUtils::GetWStringFromUTF8(name);
    if (face.empty() || face.size() > textengine::FontRecord::kMaxNameLength)
        return false;
    const auto& fonts = text.GetEngineRef().records->fonts;
    return std::ranges::any_of(fonts,
                               [&](const auto& font) { return font.name == face || font.alternateName == face; }) ||
           PWGraphicsFactory::Get().HasFontFamily(name);
}

bool IsColor(const PWColor& color) {
    return PWColor::IsValidChannel(color.GetRed()) && PWColor::IsValidChannel(color.GetGreen()) &&
           PWColor::IsValidChannel(color.GetBlue()) && color.GetAlpha() >= 0 && color.GetAlpha() <= 1;
}

} // namespace

PWReplayedKey::PWReplayedKey(PWIStream& stream) {
    stream >> mControl >> mAlt >> mShift >> mKey;
    stream >> static_cast<PWStreamObject&>(mFont);
    stream >> mWriter;
}

bool PWReplayedKey::IsSharedKey() const {
    const PWKey key(mKey);
    const bool command = mControl && !mAlt;
    return (key.IsCharacterKey() && !command) || key.GetCode() == KeyCode::Backspace ||
           key.GetCode() == KeyCode::ForwardDelete || key.GetCode() == KeyCode::Enter;
}

PWFontDesc PWReplayedKey::CheckFont(const PWFontDesc& sent, PWStyledText& text) {
    PWFontDesc checked;
    if (sent.IsFontValid() && IsKnownFont(sent.GetName(), text))
        checked.SetName(sent.GetName());
    if (sent.IsSizeValid() && sent.GetSize() >= 1 && sent.GetSize() <= kLargestSize)
        checked.SetSize(sent.GetSize());
    if (const std::int64_t valid = sent.GetValidStyles() & PWStyleBits::All; valid != 0) {
        checked.PWFontSpec::SetStyle(sent.GetStyle() & valid);
        checked.SetValidStyles(valid);
    }
    if (sent.IsTextColorValid() && IsColor(sent.GetTextColor()))
        checked.SetTextColor(sent.GetTextColor());
    if (sent.IsBackColorValid() && IsColor(sent.GetBackColor()))
        checked.SetBackColor(sent.GetBackColor());
    return checked;
}

void PWReplayedKey::KeepOnlyTheFace() {
    PWFontDesc face;
    if (mFont.IsFontValid())
        face.SetName(mFont.GetName());
    mFont = face;
}

void PWReplayedKey::TypeInto(PWSPText& text, PWTextDisplay* display) const {
    // As the window sets a language's font before a key: on the text itself, as no edit of its own, and so within the
    // key's step.
    if (const PWFontDesc font = CheckFont(mFont, text); font.IsAnyValid())
        text.PWMultiPageText::SetFontSpec(font, pw::textinterface::range::SELECTION, false);
    const PWKeyEvent event(mControl, mAlt, mShift, PWEvent::GetCurrentTicks(), PWKey(mKey), mWriter);
    if (display != nullptr) {
        display->HandleKeyEvent(event);
    } else {
        PWKeyEvent typed = event;
        text.HandleKeyEvent(typed);
    }
}
