#include "printing/scenes/PWIndexCard.h"

#include "core/strings/PWStringUtils.h"
#include "platform/graphics/PWFillSpec.h"
#include "platform/graphics/PWPenSpec.h"
#include "script/PWScript.h"

namespace {

constexpr PWColor kHeadingRule{60395, 25186, 31611};
/// Paragraphs are set apart by half a line of the default twelve-point font.
constexpr int kReferenceSize = 12;

} // namespace

PWIndexCard::PWIndexCard(int sceneIndex, const PWRect& bounds, PWScript* script, const PWGraphics& graphics,
                         const PWFontSpec& font, const Options& options, bool showsScriptText)
    : PWSceneItemImp(font, graphics, script, sceneIndex, options), mBounds(bounds), mShowsScriptText(showsScriptText) {}

PWRect PWIndexCard::GetSummaryRect() const {
    return GetContentRect().Inflated(-kBodyInset, -kBodyInset);
}

void PWIndexCard::DrawContent() {
    const PWRect content = GetContentRect();
    if (content.height < GetLineHeight(GetFont()))
        return;
    if (const PWRect body = content.Inflated(-kBodyInset, -kBodyInset); body.height > 0) {
        if (mShowsScriptText)
            DrawScriptText(body);
        else
            DrawSummary();
    }
    GetGraphics().FrameAndFillRect(content, PWPenSpec(GetFrameColor()), PWFillSpec::None());
}

void PWIndexCard::DrawOverlay() {
    const PWRect line = GetHeadingLineRect();
    GetGraphics().DrawLine({line.x, line.GetBottom()}, {line.GetRight(), line.GetBottom()}, PWPenSpec(kHeadingRule));
}

void PWIndexCard::DrawScriptText(const PWRect& body) {
    const PWScene scene = GetScene();
    if (!scene.IsValid())
        return;
    const int gap = GetTextHeight(PWFontSpec(PWFontSpec::GetDefaultFontName(), kReferenceSize)) / 2;
    PWGraphics& graphics = GetGraphics();
    int y = body.y;
    for (auto at = scene.GetHeadingParagraph(); at != scene.GetEndParagraph() && y < body.GetBottom(); at.Next()) {
        if (at->GetElementType() == ElementType::SceneHeading)
            continue;
        std::string text = at->GetText();
        if (at->GetElement().GetFontSpec().HasStyle(PWStyleBits::AllCaps))
            PWStringUtils::ToShownUpper(text);
        const PWRect rest(body.x, y, body.GetRight(), body.GetBottom());
        graphics.DrawString(text, rest, PWTextAlign::Left, OnCard(GetFont()));
        y += graphics.MeasureTextInRect(text, GetFont(), rest).y + gap;
    }
}
