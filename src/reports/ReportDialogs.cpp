#include "reports/ReportDialogs.h"

#include "core/strings/PWStringUtils.h"
#include "document/PWSPDocument.h"
#include "script/PWScript.h"
#include "script/cast/PWCastList.h"
#include "script/notes/PWScriptNoteMgr.h"
#include "script/scenes/PWSceneCharacterUtils.h"
#include "script/text/PWSPText.h"
#include "tables/keys/ReportStrings.h"

#include <algorithm>

namespace {

std::vector<std::string> TextsOf(std::initializer_list<PWStringID> keys) {
    std::vector<std::string> texts;
    for (const PWStringID& key : keys)
        texts.push_back(key.GetString());
    return texts;
}

} // namespace

// ---- Scene

PWSceneReportDialog::PWSceneReportDialog(int commandId, PWSPDocument& document) : PWReportDialog(commandId, document) {}

std::vector<std::string> PWSceneReportDialog::GetSortTexts() {
    using namespace strings;
    return TextsOf({kSceneSortScriptOrder, kSceneSortHeading, kSceneSortShortest, kSceneSortLongest, kSceneSortIntro});
}

void PWSceneReportDialog::LoadChoices() {
    FillFontList(mPrefs->GetFontName());
    FillSortList(GetSortTexts(), mPrefs->GetSortText());
    SetIncludeTags(mPrefs->GetIncludeTags());
}

void PWSceneReportDialog::SaveChoices() {
    mPrefs->SetSortText(GetSelectedSortText());
    mPrefs->SetFontName(GetSelectedFontName());
    mPrefs->SetIncludeTags(GetIncludeTags());
}

// ---- Location

PWLocationReportDialog::PWLocationReportDialog(int commandId, PWSPDocument& document)
    : PWReportDialog(commandId, document) {}

std::vector<std::string> PWLocationReportDialog::GetSortTexts() {
    using namespace strings;
    return TextsOf({kLocationSortScriptOrder, kLocationSortAlphabetical, kLocationSortMostScenes,
                    kLocationSortFewestScenes, kLocationSortIntro, kLocationSortTimeOfDay});
}

void PWLocationReportDialog::LoadChoices() {
    FillFontList(mPrefs->GetFontName());
    FillSortList(GetSortTexts(), mPrefs->GetSortText());
}

void PWLocationReportDialog::SaveChoices() {
    mPrefs->SetSortText(GetSelectedSortText());
    mPrefs->SetFontName(GetSelectedFontName());
}

// ---- Cast

PWCastReportDialog::PWCastReportDialog(int commandId, PWSPDocument& document) : PWReportDialog(commandId, document) {}

std::vector<std::string> PWCastReportDialog::GetSortTexts() {
    using namespace strings;
    return TextsOf({kCastSortDialogueFrequency, kCastSortName, kCastSortMostScenes, kCastSortFewestScenes,
                    kCastSortMostSpeaking, kCastSortFewestSpeaking});
}

void PWCastReportDialog::LoadChoices() {
    SetSpeakingScenes(mPrefs->GetSpeakingScenes());
    SetNonSpeakingScenes(mPrefs->GetNonSpeakingScenes());
    SetTotalAppearances(mPrefs->GetTotalAppearances());
    SetTotalDialogues(mPrefs->GetTotalDialogues());
    FillSortList(GetSortTexts(), mPrefs->GetSortText());
    FillFontList(mPrefs->GetFontName());
}

void PWCastReportDialog::SaveChoices() {
    mPrefs->SetSpeakingScenes(GetSpeakingScenes());
    mPrefs->SetNonSpeakingScenes(GetNonSpeakingScenes());
    mPrefs->SetTotalAppearances(GetTotalAppearances());
    mPrefs->SetTotalDialogues(GetTotalDialogues());
    mPrefs->SetSortText(GetSelectedSortText());
    mPrefs->SetFontName(GetSelectedFontName());
}

// ---- Character

PWCharacterReportDialog::PWCharacterReportDialog(int commandId, PWSPDocument& document)
    : PWReportDialog(commandId, document) {}

std::vector<std::string> PWCharacterReportDialog::GetCharacterNames() const {
    std::vector<std::string> names =
        PWSceneCharacterUtils::GetNames(PWSceneCharacterUtils(*GetDocument().GetScript()).GetAllCharacters());
    std::ranges::sort(names);
    return names;
}

int PWCharacterReportDialog::FindCharacterToSelect(const std::vector<std::string>& names, const std::string& stored) {
    if (stored.empty() || names.empty())
        return -1;
    const auto exact = std::ranges::find_if(names, [&](const std::string& name) {
        return PWStringUtils::EqualsNoCase(name, stored);
    });
    if (exact != names.end())
        return static_cast<int>(exact - names.begin());
    const int count = static_cast<int>(names.size());
    for (int step = 1; step <= count; ++step) {
        const int index = step % count;
        const std::string& name = names[static_cast<std::size_t>(index)];
        if (name.size() >= stored.size() && PWStringUtils::EqualsNoCase(name.substr(0, stored.size()), stored))
            return index;
    }
    return -1;
}

void PWCharacterReportDialog::LoadChoices() {
    FillFontList(mPrefs->GetFontName());
    const std::vector<std::string> names = GetCharacterNames();
    if (!names.empty()) {
        SetCharacterList(names);
        SelectCharacterAt(0);
    }
    if (const int stored = FindCharacterToSelect(names, mPrefs->GetCharacterName()); stored >= 0)
        SelectCharacterAt(stored);
    SetSceneHeadings(mPrefs->GetSceneHeadings());
    SetDialogue(mPrefs->GetDialogue());
    SetArcBeats(mPrefs->GetArcBeats());
}

void PWCharacterReportDialog::SaveChoices() {
    mPrefs->SetFontName(GetSelectedFontName());
    mPrefs->SetCharacterName(GetSelectedCharacter());
    mPrefs->SetSceneHeadings(GetSceneHeadings());
    mPrefs->SetDialogue(GetDialogue());
    mPrefs->SetArcBeats(GetArcBeats());
}

// ---- Script notes

PWScriptNoteReportDialog::PWScriptNoteReportDialog(int commandId, PWSPDocument& document)
    : PWReportDialog(commandId, document) {}

const std::vector<std::string>& PWScriptNoteReportDialog::GetDisplayOptionNames() {
    static const std::vector<std::string> names{"Title",        "Type",          "Scene #", "Page",
                                                "Date Created", "Date Modified", "Body",    "Writer"};
    return names;
}

const std::vector<std::string>& PWScriptNoteReportDialog::GetSortNames() {
    static const std::vector<std::string> names{PWScriptNoteReportPrefs::kScriptOrder,
                                                "Title",
                                                "Type",
                                                "Scene #",
                                                "Page",
                                                "Date Created",
                                                "Date Modified"};
    return names;
}

void PWScriptNoteReportDialog::LoadChoices() {
    if (!std::exchange(mFontsListed, true))
        FillFontList(mPrefs->GetFontName());

    const std::vector<std::string>& hidden = mPrefs->GetHiddenNoteTypes();
    std::vector<PWReportCheckEntry> types;
    if (const auto& notes = GetDocument().GetScriptText()->GetScriptNoteMgr()) {
        for (const std::string& type : notes->GetNoteTypes())
            types.push_back({type, std::ranges::find(hidden, type) == hidden.end()});
    }
    SetNoteTypeEntries(types);

    // The hidden options are stored in option order, so one pass over them matches each at most once.
    const std::vector<std::string>& hiddenOptions = mPrefs->GetHiddenDisplayOptions();
    auto next = hiddenOptions.begin();
    std::vector<PWReportCheckEntry> options;
    for (const std::string& name : GetDisplayOptionNames()) {
        const bool hide = next != hiddenOptions.end() && *next == name;
        if (hide)
            ++next;
        options.push_back({name, !hide});
    }
    SetDisplayOptionEntries(options);
    SelectSortName(mPrefs->GetSortText());
}

void PWScriptNoteReportDialog::SaveChoices() {
    std::vector<std::string> hiddenTypes;
    const auto& notes = GetDocument().GetScriptText()->GetScriptNoteMgr();
    for (const PWReportCheckEntry& entry : GetNoteTypeEntries()) {
        if (!entry.checked && notes && notes->GetNoteTypes().contains(entry.name))
            hiddenTypes.push_back(entry.name);
    }
    std::vector<std::string> hiddenOptions;
    for (const PWReportCheckEntry& entry : GetDisplayOptionEntries()) {
        if (!entry.checked)
            hiddenOptions.push_back(entry.name);
    }
    mPrefs->SetFontName(GetSelectedFontName());
    mPrefs->SetHiddenNoteTypes(std::move(hiddenTypes));
    mPrefs->SetHiddenDisplayOptions(std::move(hiddenOptions));
    mPrefs->SetSortText(GetSortName());
}

// ---- Script

PWScriptReportDialog::PWScriptReportDialog(int commandId, PWSPDocument& document)
    : PWReportDialog(commandId, document) {}

void PWScriptReportDialog::LoadChoices() {
    FillFontList(mPrefs->GetFontName());
    std::vector<PWReportCheckEntry> items;
    for (const PWElement& element : GetDocument().GetScript()->GetElementList())
        items.push_back({element.GetName(), !mPrefs->IsExcluded(element.GetName())});
    FillElementList(items);
    SetOutputKind(mPrefs->GetOutputKind() == PWScriptReportPrefs::TextDocument ? 1 : 0);
    SetAlternatesChecked(mPrefs->GetAlternateDialogue());
}

void PWScriptReportDialog::SaveChoices() {
    mPrefs->SetFontName(GetSelectedFontName());
    const PWElementList& elements = GetDocument().GetScript()->GetElementList();
    std::vector<std::string> kept;
    for (const std::string& name : GetCheckedElementNames()) {
        if (const PWElement* element = elements.FindElementByName(name))
            kept.push_back(element->GetDisplayName());
    }
    std::vector<PWElement> excluded;
    for (const PWElement& element : elements) {
        if (std::ranges::find(kept, element.GetDisplayName()) == kept.end())
            excluded.push_back(element);
    }
    mPrefs->SetExcludedElements(std::move(excluded));
    mPrefs->SetOutputKind(IsScriptDocumentChosen() ? PWScriptReportPrefs::ScriptDocument
                                                   : PWScriptReportPrefs::TextDocument);
    mPrefs->SetAlternateDialogue(IsAlternatesChecked());
}

// ---- Statistics

PWStatReportSheet::PWStatReportSheet(int commandId, PWSPDocument& document) : PWReportDialog(commandId, document) {}

void PWStatReportSheet::LoadChoices() {
    FillFontList(mPrefs->GetFontName());
    SetCharacterStatistics(mPrefs->GetCharacterStatistics());
    SetSceneStatistics(mPrefs->GetSceneStatistics());
    SetProfanityStatistics(mPrefs->GetProfanityStatistics());
}

void PWStatReportSheet::SaveChoices() {
    mPrefs->SetFontName(GetSelectedFontName());
    mPrefs->SetCharacterStatistics(GetCharacterStatistics());
    mPrefs->SetSceneStatistics(GetSceneStatistics());
    mPrefs->SetProfanityStatistics(GetProfanityStatistics());
}

// ---- Tags

PWTagsReportDialog::PWTagsReportDialog(int commandId, PWSPDocument& document) : PWReportDialog(commandId, document) {}

void PWTagsReportDialog::LoadChoices() {
    SetReportKind(mPrefs->GetReportKind());
    SetIncludeChoice(mPrefs->GetSceneHeadings());
}

void PWTagsReportDialog::SaveChoices() {
    mPrefs->SetReportKind(GetReportKind());
    mPrefs->SetSceneHeadings(GetIncludeChoice());
}
