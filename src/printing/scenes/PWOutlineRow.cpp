#include "printing/scenes/PWOutlineRow.h"

#include "core/strings/PWStringUtils.h"
#include "printing/scenes/SceneFieldFonts.h"
#include "script/PWScript.h"

PWOutlineRow::PWOutlineRow(int sceneIndex, int width, PWScript* script, const PWGraphics& graphics,
                           const PWFontSpec& font, const Options& options, const Lines& lines, int top, int left)
    : PWSceneItemImp(font, graphics, script, sceneIndex, options), mLines(lines), mWidth(width), mTop(top),
      mLeft(left) {}

int PWOutlineRow::GetActionHeight() const {
    return mLines.action ? GetLineHeight(GetFont()) : 0;
}

int PWOutlineRow::GetTitleHeight() const {
    return mLines.title ? GetLineHeight(scenefonts::TitleFont(GetFont())) : 0;
}

int PWOutlineRow::GetSummaryHeight() const {
    return mLines.summary ? GetLineHeight(GetFont()) : 0;
}

int PWOutlineRow::GetRowHeight() const {
    return GetHeadingLineHeight() + GetActionHeight() + GetTitleHeight() + GetSummaryHeight() + kExtraHeight;
}

PWRect PWOutlineRow::GetBounds() const {
    return PWRect::FromSize(mLeft, mTop, mWidth, GetRowHeight());
}

PWRect PWOutlineRow::LineBelow(const PWRect& above, int height) const {
    return PWRect::FromSize(above.x, above.GetBottom(), above.width, height);
}

PWRect PWOutlineRow::GetActionRect() const {
    const PWRect heading = GetHeadingLineRect();
    return mLines.action ? LineBelow(heading, GetActionHeight()) : heading;
}

PWRect PWOutlineRow::GetTitleRect() const {
    const PWRect above = mLines.action ? GetActionRect() : GetHeadingLineRect();
    return LineBelow(above, GetTitleHeight());
}

PWRect PWOutlineRow::GetSummaryRect() const {
    return LineBelow(GetTitleRect(), GetSummaryHeight());
}

std::string PWOutlineRow::GetActionText() const {
    const PWScene scene = GetScene();
    if (!scene.IsValid())
        return {};
    for (auto at = scene.GetHeadingParagraph(); at != scene.GetEndParagraph(); at.Next()) {
        if (at->GetElementType() != ElementType::Action)
            continue;
        std::string text = at->GetText();
        if (at->GetElement().GetFontSpec().HasStyle(PWStyleBits::AllCaps))
            PWStringUtils::ToShownUpper(text);
        return text;
    }
    return {};
}

void PWOutlineRow::DrawContent() {
    PWGraphics& graphics = GetGraphics();
    if (mLines.title) {
        const PWRect rect = GetTitleRect();
        const PWFontSpec font = OnCard(scenefonts::TitleFont(GetFont()));
        const std::string title = graphics.GetTruncatedString(GetScene().GetTitle(), rect.width, font);
        if (GetOptions().showsPlaceholders && title.empty())
            graphics.DrawString(kTitlePlaceholder, rect, PWTextAlign::Left,
                                PlaceholderOnCard(scenefonts::TitlePlaceholderFont(GetFont())));
        else
            graphics.DrawString(title, rect, PWTextAlign::Left, font);
    }
    if (mLines.summary)
        DrawSummary();
    if (mLines.action)
        graphics.DrawString(GetActionText(), GetActionRect(), PWTextAlign::Left, OnCard(GetFont()));
}
