#include "document/PWSPDocument.h"

#include "core/messaging/PWNotificationCenter.h"
#include "core/strings/PWRomanNumerals.h"
#include "core/strings/PWStringUtils.h"
#include "document/PWReportRunner.h"
#include "document/PWThemedText.h"
#include "document/PWTitlePageUtils.h"
#include "platform/dialogs/PWDialogFactory.h"
#include "platform/files/PWFileType.h"
#include "script/PWScript.h"
#include "script/cast/PWCastList.h"
#include "script/scenes/PWSceneCharacterUtils.h"
#include "script/tags/PWTagManager.h"
#include "script/text/PWSPParagraphDataMgr.h"
#include "script/text/PWSPText.h"
#include "script/text/PWSPTextData.h"
#include "tables/ScriptWords.h"
#include "tables/keys/ReportStrings.h"
#include "tables/keys/WindowStrings.h"
#include "text/PWTextUpdateBlocker.h"

#include <fmt/format.h>

using namespace notifications;

namespace {

constexpr std::string_view kShiftPrefix = "Shift+";

void AddInBothCases(std::set<std::string>& words, std::string_view word) {
    words.insert(PWStringUtils::Uppercased(word));
    words.insert(PWStringUtils::Lowercased(word));
}

std::string FormatKeyHint(std::string_view key, std::string_view meaning) {
    return fmt::format("[{}] {}   ", key, meaning);
}

std::string ListShortcuts(const PWElementList& elements, bool withShift) {
    std::string hint;
    for (const PWElement& element : elements) {
        const std::string_view shortcut = element.GetWinShortcut();
        if (!shortcut.empty() && shortcut.starts_with(kShiftPrefix) == withShift)
            hint += FormatKeyHint(shortcut.substr(withShift ? kShiftPrefix.size() : 0), element.GetDisplayName());
    }
    return hint;
}

} // namespace

PWSPDocument::PWSPDocument(PWPlatformDocument* platform)
    : PWEngineDocument(platform), mScript(std::make_unique<PWScript>(this)),
      mTitlePage(std::make_shared<PWThemedText>(nullptr, this)) {
    mScript->InstallDefaultElements();
    mTitlePage->GetHeaderMgr().SetHeaderVisible(false);
    mTitlePage->GetHeaderMgr().SetFooterVisible(false);
    // Title pages number their pages i, ii, iii, apart from the script's 1, 2, 3.
    mTitlePage->SetPageLabelFunctions(PWRomanNumerals::FormatLower,
                                      [](const std::string& label) { return PWRomanNumerals::Parse(label); });
    // Cards of the boards paste into a title page as plain paragraphs, as into the script.
    mTitlePage->AddAcceptedDataType(datatypes::kBoardItems);

    RecordEditsOf(*GetScriptText(), this);
    AdoptText(*GetScriptText());
    AdoptText(*mTitlePage);
    ObserveChange(kSceneNumbersChanged, *GetScriptText());
    for (const std::string_view name : {kDocModified, kScriptChanged, kScenePropertiesChanged, kCastListChanged,
                                        kTargetScriptLengthChanged, kBeatBoardWasEdited})
        ObserveChange(name, *mScript);
}

PWSPDocument::~PWSPDocument() {
    MarkClosing();
    // The steps refer to the script.
    Clear();
    ReleaseText(*GetScriptText());
    mTitlePage->SetFileNameSource({});
    if (mTitlePage->GetTextListener() == this)
        mTitlePage->SetTextListener(nullptr);
}

PWSPText* PWSPDocument::GetScriptText() const {
    return mScript->GetText();
}

std::shared_ptr<PWMultiPageText> PWSPDocument::GetSharedText() const {
    return mScript->GetSharedText();
}

void PWSPDocument::PrepareToSave() {
    GetScriptText()->GetParagraphRuns().RemoveEmptyRuns();
}

bool PWSPDocument::ChangedByReading() const {
    return mScript->AccessTagManager().ImportedOnReading();
}

void PWSPDocument::FillNew() {
    PWSPTextData& data = GetScriptText()->GetData();
    static_cast<PWTypewiseLists&>(data) = PWTypewiseLists::MakeScreenplayDefaults();
    data.actors = PWActor::GenerateDefaultActors();
    CreateDefaultTitlePage();
    mScript->ApplyElementTypeToRange(ElementType::SceneHeading, PWRangeSpec(0), {.noSideEffects = true});
}

void PWSPDocument::RunReport(int commandId) {
    if (static_cast<CommandId>(commandId) == CommandId::CharacterReport &&
        PWSceneCharacterUtils(*mScript).GetAllCharacters().empty()) {
        PWDialogFactory::Message(strings::kNoCharactersToReport.GetString());
        return;
    }
    if (PWReportRunner* runner = PWReportRunner::GetInstance())
        runner->RunReport(commandId, *this);
}

void PWSPDocument::CreateDefaultTitlePage() {
    PWTitlePageUtils::ApplyTemplate(*mTitlePage);
}

void PWSPDocument::ReplaceElementDefinitions(const PWElementList& elements) {
    PWSPText& text = *GetScriptText();
    PWElementList replacement = elements;
    const PWTextUpdateBlocker blocker(text);
    const PWScopedHandler keepOpen = text.KeepDualDialogueOpen();
    const PWRange selection = text.GetSelectionOffsets();

    text.ExpandAllDualDialogue();
    const PWScopedHandler foldBack([&] {
        text.CollapseAllDualDialogue();
        text.SetSelection(selection, false);
    });
    text.ReplaceElementDefinitions(replacement, true);
    NoteChange();
}

void PWSPDocument::SetSecurity(bool secure) {
    PWEngineDocument::SetSecurity(secure);
    mTitlePage->SetSuspended(secure);
}

std::set<std::string> PWSPDocument::GetSpellCheckRanges() const {
    std::set<std::string> words = PWEngineDocument::GetSpellCheckRanges();
    for (const std::string& ignored : PWEngineDocument::GetSpellCheckRanges()) {
        for (const std::string& piece : PWStringUtils::Split(ignored, {" ", "\\", "-"}))
            AddInBothCases(words, piece);
    }
    for (const std::string_view word : kScriptAbbreviations)
        words.emplace(word);
    for (const std::string_view word : kBackgroundForegroundAbbreviations)
        AddInBothCases(words, word);
    for (const std::string_view word : kMixedCaseFeatureNames) {
        std::string titleCase(word);
        PWStringUtils::ToTitle(titleCase);
        words.insert({std::string(word), titleCase});
        AddInBothCases(words, word);
    }
    return words;
}

void PWSPDocument::Notify(const PWNotification& notification) {
    // The scene list is announced some time after the edits, which may have been saved meanwhile.
    if (notification.GetMessageName() != kScriptChanged || !mScript->IsAnnouncingScenes())
        PWEngineDocument::Notify(notification);
}

std::vector<PWSaveAsFormat> PWSPDocument::GetPDFFormats() const {
    std::vector<PWSaveAsFormat> formats = GetExportFormats();
    std::erase_if(formats, [](const PWSaveAsFormat& format) {
        return pw::filetype::GetTypeForExtension(format.GetExtension()) != PWFileType::PDF;
    });
    return formats;
}

std::string PWSPDocument::GetElementHint() const {
    using namespace pw::textinterface::range;
    // While tagging, a selection tags the text rather than typing over it: the bar says so instead of the elements.
    if (PWTagManager::InTagMode())
        return strings::kStatusTagging.GetString();
    const PWSPText& text = *GetScriptText();
    const PWElement& element = text.GetElement(SELECTION_START);
    // Inside a paragraph Enter may split it or do nothing at all, and Tab does nothing: the hint would mislead.
    const PWRange selection = text.GetSelectionOffsets();
    const PWRange paragraph = text.ResolveRange(PARAGRAPH_TEXT);
    const bool isBareParenthetical =
        element.GetElementClass() == ElementType::Parenthetical && paragraph.GetLength() == 2;
    if (!selection.IsEmpty() || (selection.start != paragraph.end && !isBareParenthetical))
        return strings::kStatusReady.GetString();
    const bool blank = text.IsParagraphBlank();
    const PWElement* next = text.GetReturnElement(element);
    const std::string onEnter = blank || !next ? strings::kEnterHintElementsMenu.GetString() : next->GetDisplayName();
    return strings::kTabHintLabel.GetString() + element.GetTabTargetName(false, blank) + "  " +
           strings::kEnterHintLabel.GetString() + onEnter + "   [Ctrl] hold for Elements";
}

std::string PWSPDocument::GetShortcutHint() const {
    return ListShortcuts(mScript->GetElementList(), false) + "[Shift] hold for more Elements";
}

std::string PWSPDocument::GetShiftShortcutHint() const {
    return PWStringUtils::Trimmed(ListShortcuts(mScript->GetElementList(), true));
}

std::string PWSPDocument::GetMacroHint(bool shift, bool control, bool alt) const {
    std::string hint;
    for (const PWMacroObject& macro : GetScriptText()->GetData().macros) {
        if (macro.MatchesModifiers(shift, control, alt))
            hint += FormatKeyHint(macro.GetShortcutKey(), macro.GetName());
    }
    return PWStringUtils::Trimmed(hint);
}
