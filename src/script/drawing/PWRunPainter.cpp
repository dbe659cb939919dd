#include "script/drawing/PWRunPainter.h"

#include "core/color/PWColorUtils.h"
#include "platform/prefs/PWPrintSettings.h"
#include "script/PWScript.h"
#include "script/drawing/PWSessionWriterColors.h"
#include "script/pagination/ScriptPageBreaks.h"
#include "script/revisions/RevisionLevels.h"
#include "script/tags/PWTagManager.h"
#include "script/text/PWSPText.h"
#include "script/text/PWSPTextData.h"
#include "text/display/WavyMark.h"
#include "text/engine/PWEngineConversions.h"
#include "text/writers/PWChangeTracker.h"
#include "text/writers/PWWriterManager.h"
#include "textengine/drawing/DrawingInfo.h"

using textengine::StyleAttribute;

namespace {

constexpr std::int16_t kAttributeOn = -1;

bool IsSet(const PWColor& color) {
    return color.IsValid() && color != PWColor::kUnset;
}

/// A dark colour of the writer's own, such as a compared draft's blue, would be lost on a night page: on the
/// screen it is lightened, keeping its hue, until it reads as body text must. Print and PDF keep the colour as it is.
PWColor ReadableOn(const PWColor& page, const PWColor& color) {
    return page.IsDark() ? PWColorUtils::GetReadableColor(color, page) : color;
}

} // namespace

PWShownColors PWShownColors::Of(const PWSPText& script) {
    const bool isOutput = script.IsDrawingToForeignDevice() || script.IsRenderingOutput();
    if (!isOutput)
        return {.isOutput = false};
    const PWPrintSettings& settings = PWPrintSettings::GetPrintSettings();
    const bool keepsColors = script.IsOutputToPDF() && script.GetExportOption();
    return {.isOutput = true,
            .text = keepsColors || settings.coloredText,
            .background = keepsColors || settings.coloredBackground,
            .revisions = settings.coloredRevisions,
            .textRevisions = settings.coloredTextRevisions};
}

PWColor PWMarkerColor(const PWSPText& script) {
    const PWShownColors shown = PWShownColors::Of(script);
    if (!shown.isOutput || (shown.background && !shown.revisions))
        return script.GetTextColor();
    return shown.revisions || shown.text ? script.GetTextColorValue() : PWColor::kBlack;
}

PWRunPainter::PWRunPainter(const PWSPText& script, PWStyledText& drawn, textengine::RunDrawing& run,
                           std::optional<int> blockOffset)
    : mScript(script), mDrawn(drawn), mRun(run), mStyle(run.style),
      mScriptOffset(blockOffset.value_or(run.record.begin)), mShown(PWShownColors::Of(script)) {}

void PWRunPainter::Draw() {
    ApplyRevision();
    ApplyTag();
    ApplyTrackedChange();
    if (mShown.background)
        ApplyHighlight();
    else
        mStyle.backColor = textengine::kWhite;
    mStyle.textColor = PWColorToEngineColor(ChooseTextColor());
    textengine::DrawTextRun(mDrawn.EngineRef(), mRun);
    if (!mShown.isOutput)
        DrawWavyMark(mRun);
}

void PWRunPainter::AddStyleBits(std::int64_t bits) {
    bits &= PWStyleBits::All;
    for (int attribute = 0; attribute < textengine::kStyleAttributeCount; ++attribute) {
        if (bits >> attribute & 1)
            mStyle.attributes.at(attribute) = kAttributeOn;
    }
}

void PWRunPainter::ApplyRevision() {
    const int id = mStyle[StyleAttribute::CustomStyle];
    if (id == PWRevisionObject::kNotRevised || !PWIsRevisionShown(mScript, id, mScriptOffset))
        return;
    const PWRevisionObject& set = *mScript.GetRevisionMgr().FindRevision(id);
    if (IsSet(set.GetColor()))
        mMarkColor = mRevisionColor = set.GetColor();
    AddStyleBits(set.GetStyle());
}

void PWRunPainter::ApplyTag() {
    const auto tag = static_cast<std::uint16_t>(mStyle[StyleAttribute::Tag]);
    if (!PWTagManager::InTagMode() || !PWTagManager::IsValidElementId(tag) || !mScript.GetScript())
        return;
    const PWFontDesc* look = mScript.GetScript()->AccessTagManager().GetElementFontDesc(tag);
    if (!look)
        return;
    mTagged = true;
    if (look->IsTextColorValid() && IsSet(look->GetTextColor()))
        mMarkColor = look->GetTextColor();
    if (look->IsBackColorValid() && IsSet(look->GetBackColor())) {
        mStyle.backColor = PWColorToEngineColor(look->GetBackColor());
        mTagGround = true;
    }
    AddStyleBits(look->GetStyle());
}

void PWRunPainter::ApplyTrackedChange() {
    const WriterNumber deleter = mStyle[StyleAttribute::TrackedDeletion];
    const WriterNumber writer = deleter != kNoWriter ? deleter : mStyle[StyleAttribute::TrackedAddition];
    const PWChangeTracker* tracker = mScript.GetChangeTracker();
    if (writer == kNoWriter || !tracker || tracker->GetTrackingState() == TrackingState::Off)
        return;
    // Even without colours, deleted text must not pass for part of the script.
    if (deleter != kNoWriter)
        mStyle[StyleAttribute::Strikeout] = kAttributeOn;
    const PWWriter& record = tracker->GetWriterManager().GetWriter(writer);
    // A shared script shows each writer in the colour that the session gave them.
    const PWSessionWriterColors* session = PWSessionWriterColors::GetInstance();
    if (const PWColor color = session ? session->GetWriterColor(*tracker, record.GetID()) : PWColor::kUnset;
        IsSet(color))
        mMarkColor = color;
    else if (IsSet(record.GetColor()))
        mMarkColor = record.GetColor();
}

void PWRunPainter::ApplyHighlight() {
    const PWCharacterHighlightList& highlights = mScript.GetData().highlights;
    if (mTagGround || !mScript.GetElementList() || std::ranges::none_of(highlights, &PWCharacterHighlight::highlighted))
        return;
    const std::string speaker = PWSpeakingCharacterName(*mScript.GetElementList(), mDrawn, mRun.record.begin);
    const PWCharacterHighlight* highlight = speaker.empty() ? nullptr : highlights.Find(speaker);
    if (highlight && highlight->highlighted && IsSet(highlight->color))
        mStyle.backColor = PWColorToEngineColor(highlight->color);
}

PWColor PWRunPainter::ChooseTextColor() const {
    const bool revisionWins = mRevisionColor && mShown.isOutput && mShown.textRevisions;
    if (!mShown.text) {
        const bool onBlack = mShown.background && !mShown.revisions && mScript.GetPageColor().IsDark();
        return revisionWins ? *mRevisionColor : onBlack ? PWColor::kWhite : PWColor::kBlack;
    }
    const bool isPlain = PWEngineColorsEqual(mStyle.textColor, textengine::kBlack) ||
                         PWEngineColorsEqual(mStyle.textColor, PWColorToEngineColor(mScript.GetTextColorValue()));
    if (!isPlain && !(mTagged && mMarkColor)) {
        const PWColor own = PWEngineColorToColor(mStyle.textColor);
        return mShown.isOutput ? own : ReadableOn(mScript.GetPageColor(), own);
    }
    if (revisionWins && !mTagged)
        return *mRevisionColor;
    if (mMarkColor && *mMarkColor != mScript.GetPageColor())
        return *mMarkColor;
    // A dark theme's light text would be lost on a highlight.
    if (!PWEngineColorsEqual(mStyle.backColor, textengine::kWhite) && mScript.GetPageColor().IsDark())
        return PWColorUtils::GetContrastingTextColor(PWEngineColorToColor(mStyle.backColor));
    return PWMarkerColor(mScript);
}
