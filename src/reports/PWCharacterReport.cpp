#include "reports/PWCharacterReport.h"

#include "core/ranges/RangeSpecs.h"
#include "core/strings/PWStringUtils.h"
#include "core/styles/PWTabStop.h"
#include "platform/graphics/PWGraphics.h"
#include "reports/ReportPreferences.h"
#include "script/PWScript.h"
#include "script/pagination/PWSceneNumberMgr.h"
#include "script/scenes/PWScene.h"
#include "script/scenes/PWSceneCharacterUtils.h"
#include "script/text/PWSPText.h"
#include "tables/keys/ReportStrings.h"

namespace {

constexpr int kLevel = 18;

PWReportElementFormat Shifted(PWReportElementFormat format, int left, int right = 0) {
    format.AddLeftIndent(left);
    format.AddRightIndent(right);
    return format;
}

} // namespace

PWCharacterReport::PWCharacterReport(const std::string& documentTitle, PWSPText& scriptText,
                                     PWStyledText* outputText, PWReportPrefs& prefs)
    : PWReportImp(documentTitle, scriptText, outputText, prefs),
      mPrefs(dynamic_cast<PWCharacterReportPrefs&>(prefs)), mGetter(scriptText) {
    ExpandDualDialogue();
    mCharacter = mPrefs.GetCharacterName();
}

PWCharacterReport::~PWCharacterReport() {
    CollapseDualDialogue();
}

int PWCharacterReport::GetStepCount() {
    return GetScriptText().GetLength();
}

std::string PWCharacterReport::GetReportName() const {
    return strings::kCharacterReport.GetString() + " " + mCharacter;
}

std::string PWCharacterReport::GetProgressMessage() const {
    return strings::kCharacterReportProgress.GetString();
}

std::string PWCharacterReport::GetTitleSuffix() const {
    return strings::kCharacterReportTitleSuffix.GetString() + "\"" + mCharacter + "\"";
}

PWRunResult PWCharacterReport::Run() {
    PWIncrementalActionRunner runner(GetReportName(), GetProgressMessage(), {&mGetter, this}, true);
    return runner.Run();
}

bool PWCharacterReport::DoStep(int& position) {
    switch (mSection) {
    case Section::Title:
        WriteTitle();
        mSection = Section::Headers;
        break;
    case Section::Headers:
        SetUpHeaderAndFooter(HeaderTitle::Attributed, false);
        mSection = Section::Summary;
        break;
    case Section::Summary:
        WriteSummary();
        mSection = Section::Appearances;
        break;
    case Section::Appearances:
        WriteAppearances(position);
        break;
    }
    return position != GetScriptText().GetLength();
}

PWRange PWCharacterReport::ParagraphAt(int offset) const {
    return GetScriptText().ResolveRange(PWParagraphRangeSpec(PWRangeSpec(offset)));
}

PWScene PWCharacterReport::SceneOfHeading(int headingOffset) const {
    return GetScript().GetScene(GetScript().GetSceneIndexAt(headingOffset));
}

void PWCharacterReport::WriteSummary() {
    using namespace strings;
    const PWReportElementFormat heading = GetElementFormat(2);
    const PWReportElementFormat name = Shifted(GetElementFormat(5), kLevel);
    const PWReportElementFormat line = Shifted(GetElementFormat(7), kLevel, -kLevel);
    ApplyElementFormat(heading);
    AppendPlainText("\r" + kCharacterSummaryHeading.GetString() + "\r");
    const PWScriptStatistics statistics = mGetter.GetStatistics();
    for (const PWCharacterStatistics& entry : statistics.characters) {
        if (!PWStringUtils::EqualsNoCase(entry.name, mCharacter))
            continue;
        AppendPlainText("\r");
        ApplyElementFormat(name);
        AppendText(entry.name);
        ApplyElementFormat(line);
        AppendPlainText(PWStringUtils::Format(kCharacterSpeechesFormat.GetString(), entry.speeches,
                                              entry.speechShare, entry.dialogueWords, entry.dialogueShare) +
                        "\r\r");
        ApplyElementFormat(name);
        AppendText(entry.name);
        ApplyElementFormat(line);
        AppendPlainText(PWStringUtils::Format(kCharacterNonSpeakingFormat.GetString(), entry.nonSpeakingScenes) +
                        "\r");
        if (!entry.partner.empty()) {
            ApplyElementFormat(name);
            AppendPlainText("\r");
            AppendText(mCharacter);
            ApplyElementFormat(line);
            AppendPlainText(kCharacterSpeaksMostWith.GetString());
            ApplyElementFormat(name);
            AppendText(entry.partner);
            AppendPlainText(".\r");
        }
        if (!entry.longSpeechPages.empty()) {
            ApplyElementFormat(name);
            AppendPlainText("\r" + mCharacter);
            ApplyElementFormat(line);
            std::string pages;
            for (const int page : entry.longSpeechPages)
                pages += (pages.empty() ? "" : ", ") + GetScriptText().FormatNumberLabel(page);
            AppendPlainText(kCharacterLongSpeeches.GetString() + "\t" + pages + "\r");
        }
    }
}

void PWCharacterReport::WriteAppearances(int& position) {
    constexpr int kParagraphsPerStep = 100;
    if (position == 0) {
        ApplyElementFormat(GetElementFormat(2));
        AppendPlainText("\r\r" + strings::kCharacterAppearancesHeading.GetString() + "\r");
    }
    PWSPText& text = GetScriptText();
    for (int read = 0; read < kParagraphsPerStep && position < text.GetLength(); ++read) {
        const PWRange paragraph = ParagraphAt(position);
        int next = std::max(paragraph.end, position + 1);
        const ElementType type = text.GetElementType(position);
        if (type == ElementType::SceneHeading) {
            const int heading = text.GetSceneNumberMgr().FindSceneHeadingBefore(PWTextPosition(position));
            if (PWSceneCharacterUtils::IsNonSpeakingInScene(mCharacter, SceneOfHeading(heading)))
                WriteNonSpeakingAppearance(heading);
        } else if (type == ElementType::Character) {
            const PWRange cue = text.ResolveRange(PWParagraphRangeSpec(ParagraphMode::WithoutMark, PWRangeSpec(position)));
            const std::string name = PWStringUtils::GetTextBeforeParenthesis(text.GetText(PWRangeSpec(cue)));
            if (PWStringUtils::EqualsNoCase(name, mCharacter)) {
                WriteCue(text.GetSceneNumberMgr().FindSceneHeadingBefore(PWTextPosition(position)));
                if (mPrefs.GetDialogue()) {
                    ApplyElementFormat(Shifted(GetElementFormat(5), 2 * kLevel));
                    AppendText(mCharacter + ": ");
                    ApplyElementFormat(Shifted(GetElementFormat(7), 2 * kLevel, -kLevel));
                    next = WriteSpeech(paragraph.end);
                    AppendPlainText("\r");
                }
            }
        }
        position = std::min(next, text.GetLength());
    }
    mArcBeatGap = false;
}

void PWCharacterReport::WriteNonSpeakingAppearance(int headingOffset) {
    const bool headings = mPrefs.GetSceneHeadings();
    const bool dialogue = mPrefs.GetDialogue();
    if (headings)
        WriteSceneLine(headingOffset);
    if (mPrefs.GetArcBeats()) {
        ApplyElementFormat(Shifted(GetElementFormat(7), 2 * kLevel, -kLevel));
        const PWScene scene = SceneOfHeading(headingOffset);
        // The first reading settles the gap; only a beat that has words, or a report with more, is written.
        const std::string tested = MakeArcBeatLine(scene);
        if (headings || dialogue || !tested.empty()) {
            AppendText(MakeArcBeatLine(scene) + "\r");
        } else {
            mArcBeatGap = true;
        }
    } else if (headings) {
        AppendPlainText("\r");
    }
    if (dialogue)
        AppendText(PWStringUtils::Format(strings::kCharacterNonSpeaking.GetString()) + (headings ? "\r" : ""));
}

void PWCharacterReport::WriteCue(int headingOffset) {
    if (headingOffset == mLastSceneLine)
        return;
    const bool headings = mPrefs.GetSceneHeadings();
    if (headings)
        WriteSceneLine(headingOffset);
    if (mPrefs.GetArcBeats() && mLastArcBeat < headingOffset) {
        ApplyElementFormat(Shifted(GetElementFormat(7), 2 * kLevel, -kLevel));
        const std::string beat = MakeArcBeatLine(SceneOfHeading(headingOffset));
        if (headings)
            AppendText(beat + "\r");
        else if (mPrefs.GetDialogue())
            AppendPlainText(beat.empty() ? "" : "\r" + beat + "\r");
        else
            AppendText(beat);
        mLastArcBeat = headingOffset;
    } else if (headings) {
        AppendPlainText("\r");
    }
}

void PWCharacterReport::WriteSceneLine(int headingOffset) {
    mLastSceneLine = headingOffset;
    if (headingOffset < 0)
        return;
    const PWReportElementFormat label = Shifted(GetElementFormat(3), kLevel);
    const PWReportElementFormat pages = Shifted(GetElementFormat(7), kLevel);
    PWSPText& text = GetScriptText();
    const PWScene scene = SceneOfHeading(headingOffset);
    const PWRange range = scene.GetRange();
    const std::string start = text.GetLineLabel(PWTextPosition(range.start));
    const std::string end = text.GetLineLabel(PWTextPosition(std::max(range.start, range.end - 1)));
    const std::string number = text.GetSceneNumberMgr().GetSceneNumberAt(PWTextPosition(headingOffset));

    std::string line = "\r" + strings::kCharacterScenePrefix.GetString() +
                       (PWStringUtils::GetIntFromString(number) >= 0 ? " " : "") + number + ": " +
                       scene.GetHeadingText();
    PWStringUtils::TrimRight(line, "\t\r ");
    const std::string pageText = "P." + start + (start != end ? "-" + end : "");
    const PWGraphics graphics = GetOutputText()->GetGraphics();
    const int room = label.GetRightIndent() - graphics.GetTextExtent(pageText, label.GetFont()).x -
                     label.GetLeftIndent() - kLevel;

    ApplyElementFormat(label);
    AppendText(graphics.GetTruncatedString(line, room, label.GetFont()));
    ApplyElementFormat(pages);
    AddTabStop(*GetOutputText(), pages.GetRightIndent() - 1, static_cast<int>(PWTabType::Right));
    AppendPlainText("\t" + pageText + "\r");
}

std::string PWCharacterReport::MakeArcBeatLine(const PWScene& scene) {
    const bool headings = mPrefs.GetSceneHeadings();
    const std::string beat = scene.GetCastMemberAttributedName(mCharacter).GetText();
    if (beat.empty())
        return headings ? "\r" : "";
    if (headings || mPrefs.GetDialogue())
        return beat + "\r";
    if (std::exchange(mArcBeatGap, false))
        return beat + "\r";
    return "\r" + beat + "\r";
}

int PWCharacterReport::WriteSpeech(int offset) {
    PWSPText& text = GetScriptText();
    for (int passed = 0; offset < text.GetLength(); ++passed) {
        const PWRange paragraph = ParagraphAt(offset);
        const ElementType type = text.GetElementType(offset);
        if (type == ElementType::SceneHeading || type == ElementType::Character)
            return offset;
        if (type == ElementType::Parenthetical || type == ElementType::Dialogue) {
            if (passed == 1)
                GetOutputText()->SetParagraphSpec(PWParagraphDesc::FirstIndent(0), PWSelectionRangeSpec());
            AppendText(text.GetText(PWRangeSpec(paragraph)));
        }
        if (paragraph.end <= offset)
            return offset;
        offset = paragraph.end;
    }
    return offset;
}
