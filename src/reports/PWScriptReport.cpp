#include "reports/PWScriptReport.h"

#include "core/ranges/RangeSpecs.h"
#include "core/strings/PWStringUtils.h"
#include "reports/ReportPreferences.h"
#include "script/PWScript.h"
#include "script/alternates/PWAltManager.h"
#include "script/elements/PWElement.h"
#include "script/pagination/PWSceneNumberMgr.h"
#include "script/text/PWSPParagraphDataMgr.h"
#include "script/text/PWSPParagraphRun.h"
#include "script/text/PWSPText.h"
#include "tables/keys/ReportStrings.h"

namespace {

constexpr int kParagraphsPerStep = 101;
constexpr char kUnknownSpeaker[] = "CHARACTER";
constexpr char kEmptyAlternate[] = "This ALT is empty";

} // namespace

PWScriptReport::PWScriptReport(const std::string& documentTitle, PWSPText& scriptText, PWStyledText* outputText,
                               PWReportPrefs& prefs)
    : PWReportImp(documentTitle, scriptText, outputText, prefs),
      mPrefs(dynamic_cast<PWScriptReportPrefs&>(prefs)),
      mScriptOutput(mPrefs.GetOutputKind() == PWScriptReportPrefs::TextDocument ? nullptr
                                                                                 : dynamic_cast<PWSPText*>(outputText)),
      mNumbered(scriptText.GetSceneNumberMgr().HasAnyParagraphData(ParDataKind::SceneNumber)) {
    ExpandDualDialogue();
}

PWScriptReport::~PWScriptReport() {
    CollapseDualDialogue();
}

int PWScriptReport::GetStepCount() {
    return GetScriptText().GetLength();
}

std::string PWScriptReport::GetReportName() const {
    return strings::kScriptReport.GetString();
}

std::string PWScriptReport::GetProgressMessage() const {
    return strings::kScriptReportProgress.GetString();
}

std::string PWScriptReport::GetTitleSuffix() const {
    return strings::kScriptReportTitleSuffix.GetString();
}

bool PWScriptReport::DoStep(int& position) {
    PWSPText& text = GetScriptText();
    if (position == 0) {
        if (mScriptOutput) {
            StartScriptDocument();
        } else {
            SetUpHeaderAndFooter(HeaderTitle::Attributed, false);
            WriteTitle();
        }
    }
    if (!mScriptOutput)
        ApplyElementFormat(GetElementFormat(7));
    for (int handled = 0; handled < kParagraphsPerStep && position < text.GetLength(); ++handled) {
        const PWRange paragraph = text.ResolveRange(PWParagraphRangeSpec(PWRangeSpec(position)));
        const PWElement element = text.GetElement(PWTextPosition(position));
        if (!mPrefs.IsExcluded(element.GetName())) {
            if (mScriptOutput)
                CopyParagraph(paragraph, element);
            else
                WriteTextParagraph(paragraph);
        }
        position = std::max(paragraph.end, position + 1);
    }
    position = std::min(position, text.GetLength());
    return position != text.GetLength();
}

void PWScriptReport::StartScriptDocument() {
    PWElementList elements = *GetScriptText().GetElementList();
    mScriptOutput->ReplaceElementDefinitions(elements, true);
    WriteTitle();
    SetUpHeaderAndFooter(HeaderTitle::Attributed, false);
}

void PWScriptReport::CopyParagraph(const PWRange& paragraph, const PWElement& element) {
    PWSPText& text = GetScriptText();
    const std::string number =
        mNumbered ? text.GetSceneNumberMgr().GetSceneNumberString(ParDataKind::SceneNumber, PWTextPosition(paragraph.start))
                  : std::string();
    const int insertion = GetOutputLength();
    // The words and their look come along; tags, notes and alternate sets stay with the script.
    const PWRange inserted =
        mScriptOutput->InsertAttributedText(text.GetAttributedTextOfRange(PWRangeSpec(paragraph)), PWRangeSpec(insertion));
    mScriptOutput->SetFontDesc(PWFontDesc::TagNumber(0), PWRangeSpec(inserted), false, false);
    if (const PWElement* own = mScriptOutput->GetElementList()->FindElementByName(element.GetName()))
        mScriptOutput->ApplyElement(*own, PWRangeSpec(insertion));
    if (mPrefs.GetAlternateDialogue() && element.GetElementType() == ElementType::Dialogue)
        WriteAlternates(paragraph);
    if (!number.empty())
        mScriptOutput->GetSceneNumberMgr().SetParData(ParDataKind::SceneNumber, number, PWTextPosition(insertion));
}

void PWScriptReport::WriteAlternates(const PWRange& paragraph) {
    PWSPText& text = GetScriptText();
    const PWSPParagraphRun* run = text.GetParagraphRuns().FindRun(PWTextPosition(paragraph.start));
    if (!run || run->GetAltIds().empty())
        return;
    const std::string speaker = FindSpeaker(paragraph.start);
    // The script's last paragraph has no mark of its own to end it.
    if (GetOutputLength() > 0 && mScriptOutput->GetCharacterAt(GetOutputLength() - 1) != u'\r')
        AppendPlainText("\r");
    const PWElementList& elements = *mScriptOutput->GetElementList();
    const PWElement* character = elements.GetCharacterElement();
    const PWElement* dialogue = elements.GetDialogueElement();
    int number = 2;
    for (const int id : run->GetAltIds()) {
        const PWStyledText* alternate = text.GetAltManager().FindAltText(id);
        if (!alternate)
            continue;
        const PWRangeSpec end(GetOutputLength());
        if (character)
            mScriptOutput->ApplyElement(*character, end);
        const std::int64_t style = character ? character->GetFontSpec().GetStyle() : PWStyleBits::Plain;
        mScriptOutput->SetSelection(PWRangeSpec(GetOutputLength()), false);
        mScriptOutput->SetFontDesc(PWFontDesc::StyleExactly(style | PWStyleBits::Italic), PWSelectionRangeSpec(),
                                   false, false);
        AppendText(speaker + " ALT " + std::to_string(number) + "\r");
        if (dialogue)
            mScriptOutput->ApplyElement(*dialogue, PWRangeSpec(GetOutputLength()));
        std::string words = alternate->GetText(PWRangeSpec(0, alternate->GetLength()));
        PWStringUtils::TrimRight(words, "\r");
        AppendText((words.empty() ? std::string(kEmptyAlternate) : words) + "\r");
        ++number;
    }
}

std::string PWScriptReport::FindSpeaker(int dialogueStart) const {
    PWSPText& text = GetScriptText();
    if (dialogueStart == 0)
        return {};
    int offset = text.ResolveRange(PWParagraphRangeSpec(PWRangeSpec(dialogueStart - 1))).start;
    while (offset > 0 && text.GetElementType(offset) == ElementType::Parenthetical)
        offset = text.ResolveRange(PWParagraphRangeSpec(PWRangeSpec(offset - 1))).start;
    if (text.GetElementType(offset) != ElementType::Character)
        return kUnknownSpeaker;
    std::string name =
        text.GetText(PWRangeSpec(text.ResolveRange(PWParagraphRangeSpec(ParagraphMode::WithoutMark, PWRangeSpec(offset)))));
    PWStringUtils::TrimRight(name, "\r");
    return name;
}

void PWScriptReport::WriteTextParagraph(const PWRange& paragraph) {
    PWSPText& text = GetScriptText();
    for (int line = text.GetSpaceBeforeLines(PWRangeSpec(paragraph.start)); line > 0; --line)
        AppendPlainText("\r");
    AppendText(text.GetText(PWRangeSpec(paragraph)));
}
