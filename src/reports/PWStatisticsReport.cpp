#include "reports/PWStatisticsReport.h"

#include "core/PWCoreUtils.h"
#include "core/strings/PWStringUtils.h"
#include "core/styles/PWTabStop.h"
#include "reports/ReportPreferences.h"
#include "script/PWScript.h"
#include "script/text/PWSPText.h"
#include "tables/keys/PageStrings.h"
#include "tables/keys/ReportStrings.h"

namespace {

constexpr int kLevel = 18;
constexpr int kFirstColumn = 252;
constexpr int kSecondColumn = 324;
constexpr int kNoteSize = 9;

PWReportElementFormat Indented(PWReportElementFormat format, int levels) {
    format.AddLeftIndent(levels * kLevel);
    return format;
}

std::string WithCommas(int value) {
    return PWCoreUtils::FormatWithThousands(value);
}

} // namespace

PWStatisticsReport::PWStatisticsReport(const std::string& documentTitle, PWSPText& scriptText,
                                       PWStyledText* outputText, PWReportPrefs& prefs)
    : PWReportImp(documentTitle, scriptText, outputText, prefs),
      mPrefs(dynamic_cast<PWStatisticsReportPrefs&>(prefs)), mGetter(scriptText) {
    ExpandDualDialogue();
}

PWStatisticsReport::~PWStatisticsReport() {
    CollapseDualDialogue();
}

std::string PWStatisticsReport::GetReportName() const {
    return strings::kStatisticsReport.GetString();
}

std::string PWStatisticsReport::GetProgressMessage() const {
    return strings::kStatisticsReportProgress.GetString();
}

std::string PWStatisticsReport::GetTitleSuffix() const {
    return strings::kStatisticsReportTitleSuffix.GetString();
}

PWRunResult PWStatisticsReport::Run() {
    PWIncrementalActionRunner runner(GetReportName(), GetProgressMessage(), {&mGetter, this}, true);
    return runner.Run();
}

bool PWStatisticsReport::DoStep(int& step) {
    switch (step++) {
    case 0:
        WriteTitle();
        break;
    case 1:
        // The body may take several calls; the step is done with its last part.
        if (!WriteBodyPart())
            --step;
        break;
    case 2:
        SetUpHeaderAndFooter(HeaderTitle::Attributed, false);
        break;
    default:
        return false;
    }
    return step <= 2;
}

std::string PWStatisticsReport::PageLabel(int page) const {
    return GetScriptText().FormatNumberLabel(page);
}

std::string PWStatisticsReport::PageLabels(const auto& pages) const {
    std::string labels;
    for (const int page : pages)
        labels += (labels.empty() ? "" : ", ") + PageLabel(page);
    return labels;
}

bool PWStatisticsReport::WriteBodyPart() {
    const GatheredLines together(*this);
    if (!mStatistics) {
        mStatistics = mGetter.GetStatistics();
        WriteBodyStart(*mStatistics);
        mNextScene = mStatistics->scenes.size();
        if (mPrefs.GetSceneStatistics()) {
            WriteScenesHeading();
            mNextScene = 0;
        }
        return false;
    }
    if (mNextScene < mStatistics->scenes.size()) {
        WriteSomeScenes(*mStatistics);
        return false;
    }
    if (mPrefs.GetProfanityStatistics() && !mStatistics->profanity.empty())
        WriteProfanity(*mStatistics);
    mStatistics.reset();
    return true;
}

void PWStatisticsReport::WriteBodyStart(const PWScriptStatistics& statistics) {
    using namespace strings;
    mA = GetElementFormat(2);
    mB = Indented(GetElementFormat(3), 1);
    mC = Indented(GetElementFormat(7), 1);
    mD = Indented(GetElementFormat(7), 2);
    mE = Indented(GetElementFormat(5), 2);
    mF = Indented(GetElementFormat(7), 2);
    mF.AddStyle(PWStyleBits::Italic);
    mG = Indented(GetElementFormat(7), 3);
    mH = Indented(GetElementFormat(5), 3);

    ApplyElementFormat(mA);
    AppendPlainText("\r" + kStatisticsOverviewHeading.GetString() + "\r\r");
    ApplyElementFormat(mC);
    AppendPlainText(kStatisticsWordTotal.GetString() + " " + WithCommas(statistics.words) + "\r");
    AppendPlainText(kStatisticsParagraphTotal.GetString() + " " + WithCommas(statistics.paragraphs) + "\r\r");

    ApplyElementFormat(mA);
    AppendPlainText("\r" + kStatisticsElementsHeading.GetString() + "\r\r");
    AddTabStop(*GetOutputText(), kFirstColumn, static_cast<int>(PWTabType::Left));
    AddTabStop(*GetOutputText(), kSecondColumn, static_cast<int>(PWTabType::Left));
    ApplyElementFormat(mB);
    AppendPlainText(kStatisticsElementColumn.GetString() + "\t" + kStatisticsCountColumn.GetString() + "\r\r");
    ApplyElementFormat(mC);
    std::size_t index = 0;
    for (const PWElement& element : GetScript().GetElementList()) {
        const int count = index < statistics.elementCounts.size() ? statistics.elementCounts[index] : 0;
        const int share = index < statistics.elementWordShares.size() ? statistics.elementWordShares[index] : 0;
        AppendPlainText(PWStringUtils::Format("%s\t%d\t%d%%\r", element.GetDisplayName(), count, share));
        ++index;
    }
    AppendPlainText("\r");

    if (mPrefs.GetCharacterStatistics())
        WriteCharacters(statistics);
}

void PWStatisticsReport::WriteCharacters(const PWScriptStatistics& statistics) {
    using namespace strings;
    ApplyElementFormat(mA);
    AppendPlainText("\r" + kStatisticsCharactersHeading.GetString() + "\r");
    for (const PWCharacterStatistics& character : statistics.characters) {
        ApplyElementFormat(mB);
        AppendPlainText("\r");
        AppendText(character.name);
        AppendPlainText("\r");
        ApplyElementFormat(mD);
        AppendPlainText(PWStringUtils::Format(kStatisticsSpeechesFormat.GetString(), WithCommas(character.speeches),
                                              character.speechShare, WithCommas(character.dialogueWords),
                                              character.dialogueShare) +
                        "\r");
        AppendPlainText(kStatisticsSpeaksMostWith.GetString());
        ApplyElementFormat(mE);
        AppendText(character.partner);
        ApplyElementFormat(mD);
        AppendPlainText("\r");
        if (!character.longSpeechPages.empty()) {
            AppendPlainText(kStatisticsLongSpeeches.GetString() + "\r");
            ApplyElementFormat(mG);
            AppendPlainText(PageLabels(character.longSpeechPages) + "\r");
        }
        ApplyElementFormat(mD);
        AppendPlainText(kStatisticsCharacterScenes.GetString() + "\r");
        ApplyElementFormat(mG);
        for (const PWCharacterSceneEntry& scene : character.scenes) {
            AppendText(scene.heading);
            const PWStringID& format = scene.count == 1 ? kStatisticsOneSpeechInSceneFormat
                                                        : kStatisticsSpeechesInSceneFormat;
            AppendPlainText(PWStringUtils::Format(format.GetString(), "", PageLabel(scene.page), scene.count));
        }
    }
    AppendPlainText("\r");
}

void PWStatisticsReport::WriteScenesHeading() {
    ApplyElementFormat(mA);
    AppendPlainText("\r" + strings::kStatisticsScenesHeading.GetString() + "\r");
}

void PWStatisticsReport::WriteSomeScenes(const PWScriptStatistics& statistics) {
    using namespace strings;
    // The word is kept with the space that other texts put after it, before a label in quotation marks.
    std::string pageWord = kPageWord.GetString();
    PWStringUtils::TrimRight(pageWord, " ");
    // Each scene names the others at its place, so a scene's part of the report can be long: a part ends after so
    // many characters rather than so many scenes.
    for (std::size_t written = 0; mNextScene < statistics.scenes.size() && written < kCharactersPerPart;) {
        const PWSceneStatistics& scene = statistics.scenes[mNextScene++];
        ApplyElementFormat(mB);
        AppendPlainText("\r");
        AppendText(scene.heading);
        AppendPlainText("\r");
        ApplyElementFormat(mD);
        const int share = statistics.words > 0 ? static_cast<int>(100.0 * scene.words / statistics.words) : 0;
        AppendPlainText(pageWord + " #" + PageLabel(scene.page) + "   " +
                        std::to_string(scene.words) + kStatisticsWordsBeforeShare.GetString() + std::to_string(share) +
                        "%)\r");
        if (!scene.characters.empty()) {
            ApplyElementFormat(mF);
            AppendPlainText(kStatisticsSceneCharacters.GetString() + "\r");
            ApplyElementFormat(mH);
            std::string names;
            for (const std::string& name : scene.characters)
                names += (names.empty() ? "" : ", ") + name;
            AppendText(names);
            AppendPlainText("\r");
        }
        if (!scene.sameLocation.empty()) {
            ApplyElementFormat(mF);
            AppendPlainText(kStatisticsSameLocation.GetString() + "\r");
            ApplyElementFormat(mG);
            for (const std::string& line : scene.sameLocation) {
                AppendText(line);
                AppendPlainText("\r");
                written += line.size() + 1;
            }
        }
        written += scene.heading.size();
    }
}

void PWStatisticsReport::WriteProfanity(const PWScriptStatistics& statistics) {
    using namespace strings;
    ApplyElementFormat(mA);
    AppendPlainText("\r" + kStatisticsProfanityHeading.GetString() + "\r");
    const PWSelectionRangeSpec end;
    GetOutputText()->SetFontDesc(PWFontDesc::StyleExactly(PWStyleBits::Italic), end, false, false);
    GetOutputText()->SetFontDesc(PWFontDesc::Size(kNoteSize), end, false, false);
    GetOutputText()->SetParagraphSpec(PWParagraphDesc::Alignment(PWAlignment::Full), end);
    AppendPlainText(kStatisticsProfanityNote1.GetString() + kStatisticsProfanityNote2.GetString() +
                    kStatisticsProfanityNote3.GetString() + "\r\r");
    for (const PWProfanityStatistics& word : statistics.profanity) {
        ApplyElementFormat(mB);
        AppendPlainText("\"" + word.word + "\" ");
        AppendPlainText(PWStringUtils::Format(kStatisticsWordUsesFormat.GetString(), word.uses));
        ApplyElementFormat(mD);
        AppendPlainText(kStatisticsWordPages.GetString() + "\r");
        ApplyElementFormat(mG);
        AppendPlainText(PageLabels(word.pages) + "\r");
        if (!word.speakers.empty()) {
            ApplyElementFormat(mD);
            AppendPlainText(kStatisticsWordSpeakers.GetString() + "\r");
            ApplyElementFormat(mH);
            bool first = true;
            for (const std::string& speaker : word.speakers) {
                if (!std::exchange(first, false))
                    AppendPlainText(", ");
                AppendText(speaker);
            }
            AppendPlainText("\r\r");
        }
    }
}
