#include "script/pagination/PWSceneNumberMgr.h"

#include "core/fonts/FontNames.h"
#include "core/fonts/PWFontTable.h"
#include "core/streams/PWIStream.h"
#include "core/streams/PWOStream.h"
#include "platform/fonts/PWFontMappingMgr.h"
#include "script/PWScript.h"
#include "script/scenes/PWSceneRangeSpec.h"
#include "script/text/PWSPParagraphDataMgr.h"
#include "script/text/PWSPText.h"

#include <set>

namespace {

std::string GetValue(const PWSPParagraphRun& run, ParDataKind kind) {
    switch (kind) {
    case ParDataKind::SceneNumber:
        return run.GetNumber();
    case ParDataKind::Label:
        return run.GetLabel();
    case ParDataKind::Bookmark:
        return run.GetBookmark();
    case ParDataKind::Title:
        return run.GetTitleText();
    }
    return {};
}

void SetValue(PWSPParagraphRun& run, ParDataKind kind, const std::string& value) {
    switch (kind) {
    case ParDataKind::SceneNumber:
        return run.SetNumber(value);
    case ParDataKind::Label:
        return run.SetLabel(value);
    case ParDataKind::Bookmark:
        return run.SetBookmark(value);
    case ParDataKind::Title:
        return run.SetTitle(value);
    }
}

/// "12.3" gives "12".
std::string_view WithoutLastPart(std::string_view value) {
    const std::size_t dot = value.rfind('.');
    return dot == 0 ? value : value.substr(0, dot);
}

/// The paragraphs of one element from an offset on, in stretches that each paragraph of the restart element opens.
std::vector<std::vector<int>> CollectStretches(const PWSPText& text, int from, const PWElement& element,
                                               const PWElement* restartElement) {
    std::vector<std::vector<int>> stretches(1);
    for (int start = from; start != PWStyledText::kNotFound;) {
        const PWStyleSheetID& sheet = text.GetElement(start).GetStyleSheetID();
        if (restartElement && sheet == restartElement->GetStyleSheetID())
            stretches.emplace_back();
        if (sheet == element.GetStyleSheetID())
            stretches.back().push_back(start);
        const int end = text.GetParagraphRange(start).end;
        start = end > start && text.GetParagraphRange(end).start == end ? end : PWStyledText::kNotFound;
    }
    return stretches;
}

} // namespace

std::unique_ptr<PWSceneNumberMgr> PWSceneNumberMgr::Create(SceneNumberScheme scheme, PWSPText* text) {
    auto manager = std::make_unique<PWSceneNumberMgr>(text);
    manager->SetNumberingScheme(scheme);
    return manager;
}

void PWSceneNumberMgr::SetFontSpec(const PWFontSpec& font) {
    mFont = font;
    if (!PWFontTable::GetInstance().HasFont(font.GetName()))
        mFont.SetName(fontnames::kCourier);
}

void PWSceneNumberMgr::Read(PWIStream& stream) {
    stream >> mFont >> mShowOnLeft >> mShowOnRight >> mLeftLocation >> mRightLocation;
    mFont.SetName(PWFontMappingMgr::GetInstance()->GetMappedFontName(mFont.GetName()));
}

void PWSceneNumberMgr::Write(PWOStream& stream) const {
    stream << mFont << mShowOnLeft << mShowOnRight << mLeftLocation << mRightLocation;
}

// ---- The paragraphs' values

bool PWSceneNumberMgr::IsOfElement(int offset, const PWElement* element) const {
    return !element || mText->GetElement(offset).GetStyleSheetID() == element->GetStyleSheetID();
}

std::string PWSceneNumberMgr::GetSceneNumberString(ParDataKind kind, const PWTextPosition& position) const {
    const PWSPParagraphRun* run = mText->GetParagraphRuns().FindRun(position);
    return run ? GetValue(*run, kind) : std::string();
}

void PWSceneNumberMgr::SetParData(ParDataKind kind, const std::string& value, const PWTextPosition& position) {
    if (value != GetSceneNumberString(kind, position))
        SetValue(mText->GetParagraphRuns().CreateRun(position), kind, value);
}

void PWSceneNumberMgr::ClearParData(ParDataKind kind, const PWElement* element) {
    for (const PWParDataInfo& found : CollectParData(kind)) {
        if (IsOfElement(found.offset, element))
            SetParData(kind, {}, PWTextPosition(found.offset));
    }
}

PWParDataInfo PWSceneNumberMgr::GetParDataInfo(ParDataKind kind, const PWTextPosition& position, bool forward,
                                               const PWElement* element) const {
    const PWSPParagraphDataMgr& runs = mText->GetParagraphRuns();
    for (int index = runs.FindRunIndex(position, forward); const PWSPParagraphRun* run = runs.GetRunAt(index);
         index += forward ? 1 : -1) {
        PWParDataInfo found{run->GetRange().start, GetValue(*run, kind)};
        if (!found.value.empty() && IsOfElement(found.offset, element))
            return found;
    }
    return {};
}

bool PWSceneNumberMgr::HasAnyParagraphData(ParDataKind kind) const {
    return GetParDataInfo(kind, PWTextPosition(mText->GetLength()), false).IsFound();
}

std::vector<PWParDataInfo> PWSceneNumberMgr::CollectParData(ParDataKind kind) const {
    std::vector<PWParDataInfo> values;
    for (int index = 0; const PWSPParagraphRun* run = mText->GetParagraphRuns().GetRunAt(index); ++index) {
        if (std::string value = GetValue(*run, kind); !value.empty())
            values.push_back({run->GetRange().start, std::move(value)});
    }
    return values;
}

int PWSceneNumberMgr::FindParagraphByValue(ParDataKind kind, std::string_view value) const {
    for (const PWParDataInfo& found : CollectParData(kind)) {
        if (WithoutLastPart(found.value) == WithoutLastPart(value))
            return found.offset;
    }
    return kNotFound;
}

// ---- Scenes

int PWSceneNumberMgr::FindSceneHeadingBefore(const PWTextPosition& position) const {
    const PWRange scene = mText->ResolveRange(PWSceneRangeSpec(position));
    return scene.IsNull() ? kNotFound : scene.start;
}

std::string PWSceneNumberMgr::GetSceneNumberAt(const PWTextPosition& position) const {
    const int heading = FindSceneHeadingBefore(position);
    return heading == kNotFound ? "" : GetSceneNumberString(ParDataKind::SceneNumber, PWTextPosition(heading));
}

void PWSceneNumberMgr::SetSceneNumberAt(const std::string& number, const PWTextPosition& position) {
    if (const int heading = FindSceneHeadingBefore(position); heading != kNotFound)
        SetParData(ParDataKind::SceneNumber, number, PWTextPosition(heading));
}

bool PWSceneNumberMgr::IsLastSceneAt(int& nextEnd, const PWTextPosition& position) const {
    const PWElementList* elements = mText->GetElementList();
    const PWElement* heading = elements ? elements->GetSceneHeadingElement() : nullptr;
    const int next =
        heading ? mText->FindParagraphWithStyleSheet(heading->GetStyleSheetID(), position, true) : kNotFound;
    const bool isLast = next == kNotFound || next == mText->GetLength();
    nextEnd = isLast ? kNotFound : mText->GetParagraphRange(next).end;
    return isLast;
}

// ---- Numbering

std::string PWSceneNumberMgr::GetNumberBefore(int offset, const PWElement& element) const {
    return GetParDataInfo(ParDataKind::SceneNumber, PWTextPosition(offset - 1), false, &element).value;
}

std::string PWSceneNumberMgr::MakeNextNumber(const PWTextPosition& current, const PWElement& element) const {
    const int offset = mText->ResolvePosition(current);
    return offset == 0 ? "" : scenenumbers::MakeNextNumber(GetNumberBefore(offset, element));
}

std::string PWSceneNumberMgr::MakeNumberBetween(const PWTextPosition& lastNumbered, const PWTextPosition& current,
                                                const PWElement& element) const {
    const int offset = mText->ResolvePosition(current);
    if (offset == 0 || offset >= mText->ResolvePosition(lastNumbered))
        return MakeNextNumber(current, element);
    const std::string previous = GetNumberBefore(offset, element);
    const std::string next = GetParDataInfo(ParDataKind::SceneNumber, current, true, &element).value;
    return mScheme == SceneNumberScheme::LettersBefore ? scenenumbers::MakePrefixedNumberBetween(previous, next)
                                                       : scenenumbers::MakeSuffixedNumberBetween(previous, next);
}

int PWSceneNumberMgr::FindStartOfPass(const PWTextPosition& from) const {
    const int offset = mText->ResolvePosition(from);
    if (offset == mText->GetSelectionOffsets().start)
        return std::max(FindSceneHeadingBefore(from), 0);
    return mText->GetParagraphRange(offset).start;
}

void PWSceneNumberMgr::NumberScenes(const PWElement& element, bool keepExisting, const std::string& start,
                                    const PWTextPosition& from, const PWElement* restartElement) {
    // Numbers after the last one that was there are simply the next ones, in every stretch alike. A new scene may
    // end up with a number that a kept one has too, as when the first scene takes the start text.
    const PWParDataInfo last =
        GetParDataInfo(ParDataKind::SceneNumber, PWTextPosition(mText->GetLength()), false, &element);
    const PWTextPosition lastNumbered(last.IsFound() ? last.offset : 0);
    for (const std::vector<int>& stretch : CollectStretches(*mText, FindStartOfPass(from), element, restartElement)) {
        for (const int offset : stretch) {
            const PWTextPosition current(offset);
            if (keepExisting && !GetSceneNumberString(ParDataKind::SceneNumber, current).empty())
                continue;
            std::string number = start;
            if (offset != stretch.front())
                number =
                    keepExisting ? MakeNumberBetween(lastNumbered, current, element) : MakeNextNumber(current, element);
            SetParData(ParDataKind::SceneNumber, number, current);
        }
    }
    mText->Post(notifications::kSceneNumbersChanged);
}

void PWSceneNumberMgr::RemoveSceneNumbers(const PWElement& element) {
    ClearParData(ParDataKind::SceneNumber, &element);
    mText->Post(notifications::kSceneNumbersChanged);
}
