#include "reports/PWScriptNoteReport.h"

#include "core/strings/PWStringUtils.h"
#include "core/styles/PWTabStop.h"
#include "reports/ReportPreferences.h"
#include "script/notes/PWScriptNote.h"
#include "script/notes/PWScriptNoteMgr.h"
#include "script/text/PWSPText.h"
#include "tables/keys/ReportStrings.h"

#include <algorithm>
#include <functional>

namespace {

using Note = std::shared_ptr<PWScriptNote>;
using Less = std::function<bool(const Note&, const Note&)>;

constexpr char kNoType[] = "None";

std::string Lower(std::string text) {
    PWStringUtils::ToLower(text);
    return text;
}

/// By the number that a page or scene label starts with, then by the label.
bool LabelLess(const std::string& first, const std::string& second) {
    const std::string a = Lower(first);
    const std::string b = Lower(second);
    const int left = PWStringUtils::GetIntFromString(a);
    const int right = PWStringUtils::GetIntFromString(b);
    return left != right ? left < right : a < b;
}

Less ComparatorFor(const std::string& sort) {
    if (sort == "Title")
        return [](const Note& a, const Note& b) { return Lower(a->GetName()) < Lower(b->GetName()); };
    if (sort == "Type")
        return [](const Note& a, const Note& b) { return Lower(a->GetType()) < Lower(b->GetType()); };
    if (sort == "Page")
        return [](const Note& a, const Note& b) { return LabelLess(a->GetPageLabel(), b->GetPageLabel()); };
    if (sort == "Scene #")
        return [](const Note& a, const Note& b) { return LabelLess(a->GetSceneLabel(), b->GetSceneLabel()); };
    if (sort == "Date Created")
        return [](const Note& a, const Note& b) { return a->GetCreationDate() < b->GetCreationDate(); };
    if (sort == "Date Modified")
        return [](const Note& a, const Note& b) { return a->GetModificationDate() < b->GetModificationDate(); };
    return nullptr;
}

PWReportElementFormat WithIndents(PWReportElementFormat format, int first, int left, int right) {
    format.element.MergeParagraphDesc(PWParagraphDesc::Indents(first, left, right));
    return format;
}

} // namespace

PWScriptNoteReport::PWScriptNoteReport(const std::string& documentTitle, PWSPText& scriptText,
                                       PWStyledText* outputText, PWReportPrefs& prefs)
    : PWReportImp(documentTitle, scriptText, outputText, prefs),
      mPrefs(dynamic_cast<PWScriptNoteReportPrefs&>(prefs)) {
    ExpandDualDialogue();
}

PWScriptNoteReport::~PWScriptNoteReport() {
    CollapseDualDialogue();
}

int PWScriptNoteReport::GetStepCount() {
    const auto& notes = GetScriptText().GetScriptNoteMgr();
    return notes ? notes->GetNoteCount() : 0;
}

std::string PWScriptNoteReport::GetReportName() const {
    return strings::kNoteReport.GetString();
}

std::string PWScriptNoteReport::GetProgressMessage() const {
    return strings::kNoteReportProgress.GetString();
}

std::string PWScriptNoteReport::GetTitleSuffix() const {
    return strings::kNoteReportTitleSuffix.GetString();
}

bool PWScriptNoteReport::DoStep(int& position) {
    if (!std::exchange(mStarted, true)) {
        SetUpHeaderAndFooter(HeaderTitle::Attributed, false);
        WriteTitle();
        GatherNotes();
    }
    if (position < static_cast<int>(mNotes.size())) {
        WriteNote(*mNotes[static_cast<std::size_t>(position)]);
        ++position;
    }
    return position != static_cast<int>(mNotes.size());
}

void PWScriptNoteReport::GatherNotes() {
    const auto& manager = GetScriptText().GetScriptNoteMgr();
    if (!manager)
        return;
    mNotes = manager->GetAllNotes();
    if (const Less less = ComparatorFor(mPrefs.GetSortText())) {
        std::ranges::stable_sort(mNotes, less);
        return;
    }
    // Script order: the notes without a place first, as they were made, then the others by their places.
    std::ranges::stable_sort(mNotes, [](const Note& a, const Note& b) {
        const auto key = [](const Note& note) { return note->HasNumber() ? note->GetNumber() : -1; };
        return key(a) < key(b);
    });
}

bool PWScriptNoteReport::IsShown(const std::string& option) const {
    const auto& hidden = mPrefs.GetHiddenDisplayOptions();
    return std::ranges::find(hidden, option) == hidden.end();
}

void PWScriptNoteReport::WriteNote(const PWScriptNote& note) {
    const std::string type = note.GetType().empty() ? kNoType : note.GetType();
    const auto& hiddenTypes = mPrefs.GetHiddenNoteTypes();
    if (std::ranges::find(hiddenTypes, type) != hiddenTypes.end())
        return;
    const bool title = IsShown("Title");
    const bool typeShown = IsShown("Type");
    const bool scene = IsShown("Scene #");
    const bool page = IsShown("Page");
    const bool created = IsShown("Date Created");
    const bool modified = IsShown("Date Modified");
    const bool body = IsShown("Body");
    const bool writer = IsShown("Writer");

    const PWReportElementFormat header = GetElementFormat(3);
    const PWReportElementFormat plain = GetElementFormat(7);
    const PWReportElementFormat detail = WithIndents(plain, -18, 72, 540);
    const PWReportElementFormat bodyFormat = WithIndents(plain, 0, 90, 504);
    const auto line = [this](bool shown, const PWReportElementFormat& format, const std::string& text) {
        if (!shown)
            return;
        ApplyElementFormat(format);
        AppendPlainText(text);
    };

    line(true, header, "\r");
    line(title, header,
         note.GetName().empty() ? "" : note.GetName() + (typeShown && !note.GetType().empty() ? " - " : ""));
    line(typeShown, header, note.GetType());
    AddTabStop(*GetOutputText(), plain.GetRightIndent() - 1, static_cast<int>(PWTabType::Right));
    line(scene, plain, "\t" + (note.GetSceneLabel().empty() ? "" : "Scene " + note.GetSceneLabel()));
    line(page, plain, note.GetPageLabel().empty() ? "" : " Pg " + note.GetPageLabel());
    if (writer) {
        ApplyElementFormat(plain);
        AppendPlainText("\r");
    }
    line(writer, detail, "\rWriter:   " + note.GetWriter().GetName());
    // The line before the dates is closed, whichever of the lines above was written last.
    line((title || typeShown || scene || page || writer) && (created || modified), header, "\r");
    line(created, detail, std::string(writer ? "" : "\r") + "Created:  " +
                              PWStringUtils::GetDisplayDateTime(note.GetCreationDate(), true));
    line(modified, detail, std::string(created || !writer ? "\r" : "") + "Modified: " +
                               PWStringUtils::GetDisplayDateTime(note.GetModificationDate(), true));
    if (body) {
        ApplyElementFormat(plain);
        AppendPlainText("\r\r");
        ApplyElementFormat(bodyFormat);
        if (const PWStyledText* text = note.GetText())
            AppendText(text->GetText(PWRangeSpec(0, text->GetLength())));
        AppendPlainText("\r");
    }
}
