#include "script/commands/PWShowHideImagesCommand.h"

#include "core/messaging/PWNotificationCenter.h"
#include "core/ranges/RangeSpecs.h"
#include "script/alternates/PWAltManager.h"
#include "script/dual/PWEmbeddedDualDialogue.h"
#include "script/elements/PWElement.h"
#include "script/text/EmbeddedLooks.h"
#include "script/text/PWSPText.h"
#include "text/PWStyledText.h"
#include "text/PWTextUpdateBlocker.h"
#include "textengine/TextRecord.h"
#include "textengine/format/CharacterFormat.h"
#include "textengine/objects/Embeds.h"

#include <optional>
#include <vector>

namespace {

constexpr std::string_view kImageHidingChanged = "Image Hiding Changed";

bool IsLineBreak(char16_t unit) {
    return unit == u'\n' || unit == u'\r';
}

std::optional<char16_t> CharAt(const PWStyledText& text, int offset) {
    if (offset < 0 || offset >= text.GetLength())
        return std::nullopt;
    return text.GetCharAt(offset);
}

bool HasImage(const PWStyledText& text) {
    int offset = 0;
    return text.FindEmbeddedRef(WalkDirection::Forward, offset, EmbedKind::Image).GetEngineRecord() != nullptr;
}

} // namespace

bool PWShowHideImagesCommand::Update(PWCommandUIObject& ui) {
    if (!mText) {
        ui.Enable(false);
        return false;
    }
    ui.Enable(true);
    ui.SetText(mText->GetShowImages() ? "Hide Ima&ges" : "Show Ima&ges");
    return true;
}

bool PWShowHideImagesCommand::Execute() {
    if (!mText)
        return false;
    const bool shown = !mText->GetShowImages();
    mText->SetShowImages(shown);
    {
        const PWTextUpdateBlocker blocker(*mText);
        ApplyImageVisibility(*mText, shown);
        mText->UpdateScrollPosition();
    }
    mText->PostTextChanged();
    pw::Notifications().PostGenericNotification(kImageHidingChanged, shown ? "false" : "true", mText);
    return true;
}

void PWShowHideImagesCommand::ReapplyImageVisibility(bool shown) {
    if (!mText)
        return;
    ApplyImageVisibility(*mText, shown);
    mText->UpdateScrollPosition();
}

PWRange PWShowHideImagesCommand::GetHiddenRange(const PWStyledText& text, int offset, bool& inDialogue) {
    if (const auto* script = dynamic_cast<const PWSPText*>(&text);
        script && script->GetElement(offset).GetElementType() == ElementType::Dialogue)
        inDialogue = true;
    PWRange range(offset, offset + PWEmbeddedRef::kLength);
    const std::optional<char16_t> before = CharAt(text, offset - 1);
    const std::optional<char16_t> after = CharAt(text, range.end);
    const auto takesWhatFollows = [&] { range.end += 1; };
    const auto takesWhatPrecedes = [&] { range.start -= 1; };
    if (before && *before != u'[') {
        const bool blankBefore = *before == u' ';
        if (!after || *after == u']') {
            if (blankBefore || IsLineBreak(*before))
                takesWhatPrecedes();
        } else if (blankBefore && IsLineBreak(*after)) {
            takesWhatPrecedes();
        } else if (*after == u' ' || (IsLineBreak(*before) && IsLineBreak(*after) && !inDialogue)) {
            takesWhatFollows();
        }
    } else if (after && (IsLineBreak(*after) || *after == u' ')) {
        takesWhatFollows();
    }
    return range;
}

// Whatever was marked before goes first, so that a mark that a paste or an undo brought along hides nothing.
void PWShowHideImagesCommand::ApplyImageVisibility(PWStyledText& text, bool shown) {
    textengine::TextRecord& engine = text.EngineRef();
    const textengine::DrawMode draw = text.GetEffectiveDrawMode();
    textengine::SetHiddenWithPictures(engine, {0, engine.size}, false, draw);

    std::vector<PWRange> hidden;
    std::vector<int> dualDialogues;
    bool inDialogue = false;
    text.ForEachEmbeddedRef(WalkDirection::Forward, PWDocumentRangeSpec(),
                            [&](const PWEmbeddedRef& object, int offset) {
                                if (object.GetKind() == EmbedKind::DualDialogue)
                                    dualDialogues.push_back(offset);
                                else if (object.GetKind() == EmbedKind::Image)
                                    hidden.push_back(GetHiddenRange(text, offset, inDialogue));
                            });
    if (!shown) {
        for (const PWRange& range : hidden)
            textengine::SetHiddenWithPictures(engine, {range.start, range.end}, true, draw);
    }
    for (const int offset : dualDialogues)
        ApplyToDualDialogue(text, offset, shown);
    ApplyToAlternates(text, shown);
}

/// The columns are kept inside the block's record, so a change to them is stored there again.
void PWShowHideImagesCommand::ApplyToDualDialogue(PWStyledText& text, int offset, bool shown) {
    const textengine::EmbedRef record = text.GetEmbedRefAt(offset);
    if (!record)
        return;
    // Most blocks hold no picture, and are only looked into.
    if (const auto stored = LookIntoDualDialogue(text, record);
        !HasImage(*stored->GetLeftText()) && !HasImage(*stored->GetRightText()))
        return;
    PWEmbeddedDualDialogue block(dynamic_cast<const PWSPText*>(&text), record);
    bool changed = false;
    for (PWStyledText* column : {block.GetLeftText(), block.GetRightText()}) {
        if (!HasImage(*column))
            continue;
        const bool wasShown = column->GetShowImages();
        const bool wasMarked = textengine::HasHiddenWithPictures(column->EngineRef());
        column->SetShowImages(shown);
        ApplyImageVisibility(*column, shown);
        // A block that already shows its pictures is left as it was stored, as it is when a script is read.
        changed |= wasShown != shown || wasMarked != textengine::HasHiddenWithPictures(column->EngineRef());
    }
    if (!changed)
        return;
    block.RecalculateSize();
    StoreAndKeepLook(text, block);
    const PWPoint size = block.GetSize();
    textengine::SetEmbedBounds(text.EngineRef(), *record, offset, textengine::Rect{.bottom = size.y, .right = size.x},
                               block.GetHeightUnits(), text.GetEffectiveDrawMode());
}

void PWShowHideImagesCommand::ApplyToAlternates(PWStyledText& text, bool shown) {
    const auto* script = dynamic_cast<const PWSPText*>(&text);
    if (!script)
        return;
    const PWAltManager& alternates = script->GetAltManager();
    for (const int id : alternates.GetAltIds()) {
        PWStyledText* alternate = alternates.FindAltText(id);
        if (!alternate || !HasImage(*alternate))
            continue;
        alternate->SetShowImages(shown);
        ApplyImageVisibility(*alternate, shown);
    }
}
