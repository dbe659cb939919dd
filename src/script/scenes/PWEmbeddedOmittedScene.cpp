#include "script/scenes/PWEmbeddedOmittedScene.h"

#include "core/color/PWColorUtils.h"
#include "core/fonts/FontNames.h"
#include "core/streams/PWIStream.h"
#include "core/streams/PWOStream.h"
#include "platform/graphics/PWGraphics.h"
#include "script/text/PWSPParagraphDataMgr.h"
#include "text/PWStyledText.h"

namespace {

// The mark is a tiny page of text, no higher than a capital.
constexpr int kGap = 6;
constexpr int kMarkWidth = 8;
constexpr int kMarkHeight = 8;
constexpr int kRuleSpacing = 3;

std::shared_ptr<PWStyledText> MakeHeldText() {
    auto text = std::make_shared<PWStyledText>();
    text->SetFontSpec(PWFontSpec(fontnames::kTimes), PWDocumentRangeSpec(), false);
    auto runs = std::make_shared<PWSPParagraphDataMgr>();
    runs->SetNotifies(false);
    text->SetParagraphDataMgr(std::move(runs));
    return text;
}

} // namespace

PWEmbeddedOmittedScene::PWEmbeddedOmittedScene() : PWEmbeddedTextRef(EmbedKind::OmittedScene, 0, 0, MakeHeldText()) {}

PWEmbeddedOmittedScene::PWEmbeddedOmittedScene(const textengine::EmbedRef& record, const PWStyledText* host)
    : PWEmbeddedTextRef(record, MakeHeldText()), mHost(host) {
    if (!TryReadFromRecord(EmbedKind::OmittedScene)) {
        ForgetText(MakeHeldText());
        mNoteAnchors.clear();
    }
}

PWSPParagraphDataMgr& PWEmbeddedOmittedScene::GetParagraphRuns() const {
    return static_cast<PWSPParagraphDataMgr&>(*GetText()->GetParagraphDataMgr());
}

PWPoint PWEmbeddedOmittedScene::GetSize() const {
    return {kGap + kMarkWidth, kMarkHeight};
}

void PWEmbeddedOmittedScene::Draw(PWGraphics& graphics, const PWRect& box) const {
    if (graphics.IsPrinting() || (mHost && mHost->IsDrawingToForeignDevice()))
        return;
    for (int top = box.y + 1; top < box.y + kMarkHeight; top += kRuleSpacing)
        graphics.FillRect(PWRect::FromSize(box.x + kGap, top, kMarkWidth, 1), palette::kMidGray);
}

void PWEmbeddedOmittedScene::ReadFields(PWIStream& stream) {
    PWEmbeddedTextRef::ReadFields(stream);
    stream >> GetParagraphRuns();
    for (int count = stream.ReadCount(); count > 0; --count) {
        int noteId = 0;
        stream >> noteId;
        stream >> mNoteAnchors[noteId];
    }
}

void PWEmbeddedOmittedScene::WriteFields(PWOStream& stream) const {
    PWEmbeddedTextRef::WriteFields(stream);
    stream << GetParagraphRuns();
    stream.WriteCount(mNoteAnchors.size());
    for (const auto& [noteId, anchor] : mNoteAnchors)
        stream << noteId << anchor;
}
