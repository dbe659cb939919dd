#include "dialogs/spelling/PXThesaurusDlg.h"

#include "core/errors/PWErrors.h"
#include "core/ranges/RangeSpecs.h"
#include "core/strings/PWStringUtils.h"
#include "core/styles/PWAttributedString.h"
#include "core/styles/PWFontSpec.h"
#include "core/styles/PWParagraphDesc.h"
#include "dialogs/controls/PXForm.h"
#include "dialogs/find/FindControls.h"
#include "platform/spelling/PWSpellCheckEngine.h"
#include "tables/keys/NumberedStrings.h"
#include "text/PWStyledText.h"
#include "text/undo/PWUndoRecorder.h"

#include <unicode/uchar.h>

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr std::size_t kHistoryLength = 10;
constexpr int kViewWidth = 420;
constexpr int kViewHeight = 260;
/// Hanging indents in points: a meaning's lines under its first word, a set's under its words.
constexpr int kMeaningIndent = 15;
constexpr int kSetIndent = 40;
constexpr int kSetFirstIndent = -25;

PWFontDesc Styled(std::int64_t bits, std::optional<PWColor> color = std::nullopt) {
    PWFontDesc format = PWFontDesc::StyleExactly(bits);
    if (color) {
        format.SetTextColor(*color);
        format.SetTextColorValid(true);
    }
    return format;
}

const PWFontDesc kPlain = PWFontDesc::StyleExactly(0);

/// The sets under their headings, in the order in which they show.
std::vector<std::pair<std::string, const std::set<std::string>*>> SetsOf(const PWThesaurusEntry& entry) {
    return {{strings::kThesaurusSynonyms.GetString(), &entry.synonyms},
            {strings::kThesaurusCompareTo.GetString(), &entry.compareTo},
            {strings::kThesaurusRelated.GetString(), &entry.related},
            {strings::kThesaurusContrasting.GetString(), &entry.contrasting},
            {strings::kThesaurusAntonyms.GetString(), &entry.antonyms}};
}

std::string Joined(const std::set<std::string>& words) {
    std::string joined;
    for (const std::string& word : words)
        joined += (joined.empty() ? "" : ", ") + word;
    return joined;
}

bool IsAsciiLetterOrDigit(char16_t c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9');
}

} // namespace

// ---- The view

PXThesaurusEntryView::PXThesaurusEntryView(QWidget* parent) : PXStyledTextEdit(false, parent) {
    setObjectName("ThesaurusEntries");
    setAccessibleName("Meanings");
    setMinimumSize(kViewWidth, kViewHeight);
    GetEngineText().SetSuspended(true);
    Setup(PWRect::FromSize(0, 0, kViewWidth, kViewHeight), std::string(), true, false);
}

void PXThesaurusEntryView::resizeEvent(QResizeEvent* event) {
    PXStyledTextEdit::resizeEvent(event);
    Resize(PWRect::FromSize(0, 0, width(), height()));
}

std::string PXThesaurusEntryView::GetPlainText() const {
    return GetEngineText().GetText(PWDocumentRangeSpec());
}

void PXThesaurusEntryView::ShowEntries(const std::string& word) {
    // The meanings in blue capitals and their definitions in red, lightened where the ground is dark.
    const bool dark = palette().color(QPalette::Base).lightness() < 128;
    const PWColor meaningColor = dark ? PWColor(40000, 48000, 65535) : PWColor(0, 0, 40000);
    const PWColor definitionColor = dark ? PWColor(65535, 36000, 36000) : PWColor(40000, 0, 0);
    PWAttributedString entries(std::string(), {});
    // Each paragraph hangs: a numbered meaning from its number, the sets under it from their headings.
    struct Hanging {
        int start;
        int left;
        int first;
    };
    std::vector<Hanging> indents;
    const auto startParagraph = [&](int left, int first) { indents.push_back({entries.GetLength(), left, first}); };
    const std::string separator = strings::kThesaurusSeparator.GetString();
    const auto meanings = word.empty() ? PWSpellCheckEngineImp::Meanings() : PWSpellCheckEngine::LookUpMeanings(word);
    int number = 1;
    for (const PWThesaurusEntry& entry : meanings) {
        startParagraph(kMeaningIndent, -kMeaningIndent);
        entries.AppendText(std::to_string(number++) + ") ", Styled(PWStyleBits::Bold));
        if (!entry.label.empty())
            entries.AppendText(entry.label + ": ", Styled(PWStyleBits::Bold | PWStyleBits::AllCaps, meaningColor));
        if (!entry.qualifier.empty())
            entries.AppendText("(" + entry.qualifier + ") ", kPlain);
        if (!entry.meaning.empty())
            entries.AppendText(entry.meaning, Styled(PWStyleBits::Underline, definitionColor));
        entries.AppendText("\r", kPlain);
        for (const auto& [heading, words] : SetsOf(entry)) {
            if (words->empty())
                continue;
            startParagraph(kSetIndent, kSetFirstIndent);
            entries.AppendText(heading + separator, Styled(PWStyleBits::Bold));
            entries.AppendText(Joined(*words) + "\r", kPlain);
        }
        startParagraph(kSetIndent, kSetFirstIndent);
        entries.AppendText("\r", kPlain);
    }
    if (meanings.empty() && !word.empty()) {
        startParagraph(kSetIndent, kSetFirstIndent);
        entries.AppendText(strings::kThesaurusNotFound.GetString() + "\r", Styled(PWStyleBits::Underline));
        const std::set<std::string> related = PWSpellCheckEngine::LookUpRelatedWords(word);
        entries.AppendText(strings::kThesaurusSuggestions.GetString() + separator, kPlain);
        entries.AppendText(related.empty() ? strings::kThesaurusNothingFound.GetString() : Joined(related), kPlain);
    }
    GetEngineText().SetSuspended(false);
    SetAttributedText(entries);
    for (std::size_t index = 0; index < indents.size(); ++index) {
        const int end = index + 1 < indents.size() ? indents[index + 1].start : entries.GetLength();
        PWParagraphDesc hanging = PWParagraphDesc::LeftIndent(indents[index].left);
        hanging.SetFirstIndent(indents[index].first);
        GetEngineText().SetParagraphSpec(hanging,
                                         PWRangeSpec(indents[index].start, std::max(end, indents[index].start)));
    }
    GetEngineText().SetSuspended(true);
    GetEngineText().SetSelection(PWRangeSpec(0));
}

// Letters are judged as Unicode has them, so that an accented synonym keeps its last letters.
std::string PXThesaurusEntryView::TermAtSelection() {
    const std::u16string text = PWStringUtils::GetWStringFromUTF8(GetPlainText());
    if (text.empty())
        return {};
    int p = std::clamp(GetEngineText().GetSelectionOffsets().start, 0, static_cast<int>(text.size()));
    if (p == static_cast<int>(text.size()) || text[static_cast<std::size_t>(p)] == u',')
        p = std::max(p - 1, 0);
    const auto isBound = [](char16_t c) { return c == u'\r' || c == u',' || c == u':'; };
    const auto isWordChar = [](char16_t c) { return IsAsciiLetterOrDigit(c) || u_isalpha(c); };
    int start = p;
    while (start > 0 && !isBound(text[static_cast<std::size_t>(start - 1)]))
        --start;
    int end = p;
    while (end < static_cast<int>(text.size()) && !isBound(text[static_cast<std::size_t>(end)]))
        ++end;
    while (start < end && !isWordChar(text[static_cast<std::size_t>(start)]))
        ++start;
    while (end > start && !isWordChar(text[static_cast<std::size_t>(end - 1)]))
        --end;
    GetEngineText().SetSelection(PWRangeSpec(start, end));
    return PWStringUtils::GetUTF8FromWideChars(text.substr(static_cast<std::size_t>(start), end - start));
}

void PXThesaurusEntryView::mouseReleaseEvent(QMouseEvent* event) {
    PXStyledTextEdit::mouseReleaseEvent(event);
    pw::RunGuarded([&] {
        const std::string term = TermAtSelection();
        if (mOwner && !term.empty())
            mOwner->OnWordChosen(term, std::exchange(mDoubleClicked, false) ? 2 : 1);
    });
}

void PXThesaurusEntryView::mouseDoubleClickEvent(QMouseEvent* event) {
    mDoubleClicked = true;
    PXStyledTextEdit::mouseDoubleClickEvent(event);
}

// ---- The dialog

std::vector<std::string>& PXThesaurusDlg::History() {
    static std::vector<std::string> history;
    return history;
}

PXThesaurusDlg::PXThesaurusDlg(PWStyledText& text, QWidget* parent)
    : QDialog(parent), mText(text), mWord(MakeTypedChoice()), mLanguage(new QComboBox),
      mView(new PXThesaurusEntryView) {
    setObjectName("ThesaurusDialog");
    setWindowTitle("Thesaurus");
    auto* layout = new QVBoxLayout(this);
    auto* form = new PXForm;
    layout->addLayout(form);
    form->Add("&Word:", mWord);
    // A plain row of the form, which can be hidden whole.
    auto* languageLabel = new QLabel("&Language:");
    languageLabel->setBuddy(mLanguage);
    mLanguage->setAccessibleName("Language");
    form->addRow(languageLabel, mLanguage);
    layout->addWidget(mView, 1);
    auto* buttons = new QDialogButtonBox;
    QPushButton* replace = buttons->addButton("&Replace", QDialogButtonBox::AcceptRole);
    buttons->addButton(QDialogButtonBox::Close);
    auto* lookUp = buttons->addButton("Look &Up", QDialogButtonBox::ActionRole);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(lookUp, &QPushButton::clicked, this, [this] { pw::RunGuarded([this] { LookUp(); }); });
    connect(mWord->lineEdit(), &QLineEdit::returnPressed, this, [this] { pw::RunGuarded([this] { LookUp(); }); });
    connect(mWord, &QComboBox::activated, this,
            [this](int index) { pw::RunGuarded([&] { mView->ShowEntries(mWord->itemText(index).toStdString()); }); });
    connect(mLanguage, &QComboBox::activated, this, [this](int index) {
        pw::RunGuarded([&] {
            PWSpellCheckEngine::SetThesaurusLanguage(mLanguage->itemText(index).toStdString());
            LookUp();
        });
    });
    replace->setAutoDefault(false);
    lookUp->setAutoDefault(false);
    mView->SetOwner(this);

    form->setRowVisible(mLanguage, false);
    if (!PWSpellCheckEngine::IsThesaurusAvailable())
        return;
    TakeSelectedWord();
    FillHistory();
    FillLanguages();
    // Shown only when there is a choice.
    form->setRowVisible(mLanguage, mLanguage->count() > 1);
}

void PXThesaurusDlg::TakeSelectedWord() {
    const std::string word = mText.GetText(PWWordRangeSpec(PWSelectionRangeSpec()), kAsDisplayed);
    const std::string trimmed = PWStringUtils::Trimmed(word, " \t\r.,;:!?\"'");
    if (trimmed.empty())
        return;
    mWord->setEditText(QString::fromStdString(trimmed));
    LookUp();
}

void PXThesaurusDlg::LookUp() {
    const std::string word = mWord->currentText().toStdString();
    AddToHistory(word);
    mView->ShowEntries(word);
    mWord->setFocus();
}

void PXThesaurusDlg::AddToHistory(const std::string& word) {
    if (word.empty())
        return;
    std::vector<std::string>& history = History();
    if (const auto found = std::ranges::find(history, word); found != history.end())
        history.erase(found);
    else if (history.size() >= kHistoryLength)
        history.pop_back();
    history.insert(history.begin(), word);
    FillHistory();
}

void PXThesaurusDlg::FillHistory() {
    const QString typed = mWord->currentText();
    RefillChoices(*mWord, History());
    mWord->setEditText(typed);
}

void PXThesaurusDlg::FillLanguages() {
    mLanguage->clear();
    for (const std::string& language : PWSpellCheckEngine::GetThesaurusLanguages())
        mLanguage->addItem(QString::fromStdString(language));
    mLanguage->setCurrentIndex(0);
    if (const int chosen = mLanguage->findText(QString::fromStdString(PWSpellCheckEngine::GetThesaurusLanguage()));
        chosen >= 0)
        mLanguage->setCurrentIndex(chosen);
}

void PXThesaurusDlg::OnWordChosen(const std::string& word, int clicks) {
    mWord->setEditText(QString::fromStdString(word));
    if (clicks == 2)
        LookUp();
    mWord->setFocus();
}

void PXThesaurusDlg::accept() {
    const std::string word = mWord->currentText().toStdString();
    if (word.empty())
        return;
    pw::RunGuarded([&] {
        const PWRange range = mText.ResolveRange(PWWordRangeSpec(PWSelectionRangeSpec()));
        // The word's own trailing stops and blanks stay.
        std::string old = mText.GetText(PWRangeSpec(range.start, range.end));
        const std::string kept = old.substr(PWStringUtils::Trimmed(old, " \t\r.,;:!?\"'").size() > 0
                                                ? old.find_last_not_of(" \t\r.,;:!?\"'") + 1
                                                : old.size());
        const int keptUnits = static_cast<int>(PWStringUtils::GetWStringFromUTF8(kept).size());
        const PWUndoRecorder step(mText, UndoKind::Replace);
        mText.SetText(word, PWRangeSpec(range.start, range.end - keptUnits), true);
        const int end = mText.GetSelectionOffsets().start;
        mText.SetSelection(PWRangeSpec(end - static_cast<int>(PWStringUtils::GetWStringFromUTF8(word).size()), end));
    });
    QDialog::accept();
}
