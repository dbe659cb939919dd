#include "dialogs/spelling/PXSpellCheckPage.h"

#include "core/errors/PWErrors.h"
#include "core/messaging/PWNotificationCenter.h"
#include "core/ranges/RangeSpecs.h"
#include "core/strings/PWStringUtils.h"
#include "dialogs/controls/PXForm.h"
#include "dialogs/find/FindControls.h"
#include "platform/qt/ui/PXApp.h"
#include "platform/spelling/PWSpellCheckEngine.h"
#include "platform/spelling/SpellingNotifications.h"
#include "spelling/PWSPTextSpellMgr.h"
#include "tables/keys/SpellingStrings.h"
#include "tables/strings/PWStringResourceMgr.h"
#include "text/PWStyledText.h"
#include "views/text/PXTextWindow.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

namespace {

constexpr int kRefillDelay = 1000;
constexpr int kTickInterval = 250;
/// The window keeps this many pixels of the fault's line in sight above and below it.
constexpr int kLineClearance = 8;

QString Text(const PWStringID& key) {
    return QString::fromStdString(PWStringResourceMgr::GetString(key));
}

const PWStringID& StatusOf(SpellFinding kind) {
    switch (kind) {
    case SpellFinding::Misspelled:
        return strings::kMisspelledWord;
    case SpellFinding::RepeatedWord:
        return strings::kRepeatedWord;
    case SpellFinding::Uncapitalized:
        return strings::kCapitalizationProblem;
    default:
        return strings::kNoSpellingProblems;
    }
}

} // namespace

PXSpellCheckPage::PXSpellCheckPage(QWidget* parent)
    : QWidget(parent), mStatus(new QLabel), mWord(new QLabel), mChangeTo(new QLineEdit), mSuggestions(new QListWidget),
      mTimer(new QTimer(this)) {
    setObjectName("SpellCheckPage");
    auto* columns = new QHBoxLayout(this);
    auto* form = new PXForm;
    columns->addLayout(form, 1);
    form->Add(mStatus);
    form->Add(mWord);
    // The finding labels the word, so a screen reader reads both as they show: "Not in the dictionary: HARKER".
    mStatus->setBuddy(mWord);
    mWord->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
    QFont bold = mWord->font();
    bold.setBold(true);
    mWord->setFont(bold);
    form->Add("&Change to:", mChangeTo);
    form->Add("S&uggestions:", mSuggestions);

    mIgnore = MakeButton("&Ignore", [this] {
        IgnoreWord();
        FindNextAndShow();
    });
    mIgnoreAll = MakeButton("Ignore &All", [this] {
        IgnoreAllWords();
        FindNextAndShow();
    });
    mReplace = MakeButton(Text(strings::kSpellingReplaceButton), [this] { OnReplace(); });
    mReplaceAll = MakeButton("R&eplace All", [this] {
        ChangeAll(mChangeTo->text().toStdString());
        FindNextAndShow();
    });
    mLearn = MakeButton("&Learn", [this] {
        LearnWord();
        FindNextAndShow();
        if (GetSpellManager())
            GetSpellManager()->InvalidateRange(PWVisibleRangeSpec(), true);
    });
    mStart = MakeButton(Text(strings::kSpellingStartButton), [this] { OnStart(); });
    columns->addLayout(MakeButtonColumn({mIgnore, mIgnoreAll, mReplace, mReplaceAll, mLearn, mStart}));

    connect(mSuggestions, &QListWidget::currentTextChanged, this, [this](const QString& text) {
        if (!text.isEmpty())
            mChangeTo->setText(text);
    });
    connect(mChangeTo, &QLineEdit::textEdited, this, [this] {
        SetReplaceLabel(strings::kSpellingReplaceButton);
        mChangeToEdited = true;
        // The tick has work only while a typed word waits for its suggestions, so it runs only then.
        if (!mTimer->isActive())
            mTimer->start();
    });
    mTimer->setInterval(kTickInterval);
    connect(mTimer, &QTimer::timeout, this, [this] { pw::RunGuarded([this] { OnTick(); }); });
    mLastFill.start();
    ShowProblem(SpellFinding::None, {});
    mStatus->clear();
    EnableAllButtons(false);
}

void PXSpellCheckPage::StartCheck() {
    mPlaced = false;
    ResetForNewCheck(false);
    if (const PWStyledText* text = GetEngineText(); text && text->GetLength() > 0) {
        PrepareCheck();
        FindNextAndShow();
    }
}

void PXSpellCheckPage::ResetForNewCheck(bool showNext) {
    EnableStart(true);
    EnableChangeTo(true);
    EnableSuggestions(true);
    if (!TextChangedSinceCheck(GetEngineText()))
        return;
    ShowProblem(SpellFinding::None, {});
    // Nothing has been looked for yet: "No problems found." waits for a check that has found none, and so follows
    // the question whether to go on from the top.
    mStatus->clear();
    ClearSuggestions();
    PrepareCheck();
    SetChangeTo({});
    SetReplaceLabel(strings::kSpellingReplaceButton);
    if (showNext)
        FindNextAndShow();
}

void PXSpellCheckPage::Refresh() {
    if (isVisible())
        ResetForNewCheck(false);
}

void PXSpellCheckPage::FindNextAndShow() {
    const auto walking = KeepWalking();
    const PWSpellResult found = FindNextProblem();
    if (found.findingKind == SpellFinding::None) {
        ShowProblem(SpellFinding::None, {});
        SetChangeTo({});
        mSuggestions->clear();
        mStart->setText(Text(strings::kSpellingStartButton));
    } else {
        const PWStyledText* text = GetEngineText();
        const PWRange range = found.findingRange;
        const std::string word = text ? text->GetText(PWRangeSpec(range.start, range.end), kAsDisplayed) : "";
        SetChangeTo(word);
        ShowProblem(found.findingKind, word);
        SelectProblem(range);
        KeepClearOfFinding();
        switch (found.findingKind) {
        case SpellFinding::Misspelled:
            FillSuggestions(false);
            UseSelectedSuggestion();
            SetReplaceLabel(strings::kSpellingReplaceButton);
            break;
        case SpellFinding::RepeatedWord:
            mSuggestions->clear();
            SetChangeTo({});
            // Replace with nothing deletes the word.
            SetReplaceLabel(strings::kSpellingDeleteButton);
            break;
        default:
            FillSuggestions(true);
            UseSelectedSuggestion();
            SetReplaceLabel(strings::kSpellingReplaceButton);
            break;
        }
        mIgnore->setDefault(true);
        mStart->setText(Text(strings::kSpellingDoneButton));
        mChangeTo->setFocus();
        mChangeTo->selectAll();
        if (text)
            pw::Notifications().PostGenericNotification(notifications::kMisspelledWordChanged, text);
    }
    if (IsFinished())
        Finish();
}

void PXSpellCheckPage::Finish() {
    QWidget* dialog = window();
    if (!dialog || dialog == this)
        return;
    dialog->close();
    // The check ends on a key in the dialog, most often the answer to the message that says it is complete, which
    // gave the keyboard back to the dialog as it went: with no window manager, nothing passed it on to the window
    // beneath once the dialog closed as well, and the script's shortcuts waited for a click.
    QWidget* beneath = dialog->parentWidget() ? dialog->parentWidget()->window() : PXApp::GetMainWnd();
    if (beneath && beneath->isVisible())
        beneath->activateWindow();
}

void PXSpellCheckPage::KeepClearOfFinding() {
    QWidget* dialog = window();
    const PWStyledText* text = GetEngineText();
    QWidget* mainWindow = PXApp::GetMainWnd();
    if (!dialog || dialog == this || !text || !mainWindow)
        return;
    // A text window has no meta-object of its own to find it by.
    const PXTextWindow* shown = nullptr;
    for (QAbstractScrollArea* area : mainWindow->findChildren<QAbstractScrollArea*>()) {
        const auto* window = dynamic_cast<const PXTextWindow*>(area);
        if (window && window->isVisible() && window->GetStyledText() == text && window->HoldsText()) {
            shown = window;
            break;
        }
    }
    if (!shown)
        return;
    const QRect caret = shown->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    const QRect line(shown->mapToGlobal(caret.topLeft()), caret.size());
    const QRect frame = dialog->frameGeometry();
    const int top = line.top() - kLineClearance;
    const int bottom = line.bottom() + kLineClearance;
    const QRect screen = (dialog->screen() ? dialog->screen() : mainWindow->screen())->availableGeometry();
    const QRect room = mainWindow->frameGeometry() & screen;
    // The word ends at the caret, and may start anywhere in the line before it.
    const int shownLeft = shown->mapToGlobal(QPoint(0, 0)).x();
    const QRect word(QPoint(std::min(shownLeft, line.left()), top), QPoint(line.right() + kLineClearance, bottom));
    // Once placed, the window stays where it is for as long as it leaves the word in sight and the main window holds
    // it: the writer's eye need not chase it from word to word.
    if (mPlaced && !frame.intersects(word) && room.contains(frame))
        return;
    mPlaced = true;
    // At the main window's right, over as little of the script as may be: at the main window's foot, else at the top
    // of the script's window; failing both, on the screen below or above the line, or wherever hides the least.
    const int x = std::max(room.left(), room.right() + 1 - frame.width());
    const int foot = std::max(room.top(), room.bottom() + 1 - frame.height());
    const int head = std::clamp(shown->mapToGlobal(QPoint(0, 0)).y(), room.top(), foot);
    for (const int y : {foot, head}) {
        if (const QRect placed(QPoint(x, y), frame.size()); room.contains(placed) && !placed.intersects(word)) {
            dialog->move(x, y);
            return;
        }
    }
    int y = 0;
    if (const int below = bottom + 1; below + frame.height() - 1 <= screen.bottom())
        y = below;
    else if (const int above = top - frame.height(); above >= screen.top())
        y = above;
    else
        y = std::max(screen.top(), screen.bottom() - frame.height() + 1);
    dialog->move(x, y);
}

bool PXSpellCheckPage::AskToContinue() {
    // The question is this window's, asked too when the check starts, before the desktop has made it the active
    // window: it opens over it, and once answered the keys go back to it rather than to the script's window.
    const PXApp::OwnerScope owner(*this);
    return PWSpellCheckDialog::AskToContinue();
}

void PXSpellCheckPage::OnReplace() {
    const std::string replacement = mChangeTo->text().toStdString();
    if (!replacement.empty()) {
        Reset();
        ChangeWord(replacement);
    } else {
        DeleteWord(true);
    }
    ExtendCheckToTextEnd();
    if (CanContinueAfterReplace())
        FindNextAndShow();
    else
        EnableAllButtons(false);
}

void PXSpellCheckPage::OnStart() {
    if (mStart->text() == Text(strings::kSpellingDoneButton)) {
        if (PWStyledText* text = GetEngineText()) {
            SelectRange({0, 0});
            RevealSelection();
            (void)text;
        }
        mStart->setText(Text(strings::kSpellingStartButton));
        Finish();
        return;
    }
    ResetForNewCheck(false);
    if (const PWStyledText* text = GetEngineText(); text && text->GetLength() > 0) {
        PrepareCheck();
        FindNextAndShow();
    }
}

void PXSpellCheckPage::OnTick() {
    if (!mChangeToEdited) {
        mTimer->stop();
        return;
    }
    if (mLastFill.elapsed() <= kRefillDelay)
        return;
    mChangeToEdited = false;
    mTimer->stop();
    if (mChangeTo->text().toStdString() != mLookedUpWord)
        FillSuggestions(false);
}

void PXSpellCheckPage::FillSuggestions(bool capitalize) {
    // Only the writer's choice of a suggestion goes to the Change To field; a refill for a typed word keeps the
    // word as typed.
    const QSignalBlocker quiet(mSuggestions);
    mLastFill.restart();
    mSuggestions->clear();
    mLookedUpWord.clear();
    if (capitalize) {
        std::u16string word = mChangeTo->text().toStdU16String();
        if (!word.empty())
            PWStringUtils::ToUpperRange(word, 0, 1);
        mSuggestions->addItem(QString::fromStdU16String(word));
    } else {
        mLookedUpWord = mChangeTo->text().toStdString();
        for (const std::string& suggestion : PWSpellCheckEngine::GetSuggestions(mLookedUpWord))
            mSuggestions->addItem(QString::fromStdString(suggestion));
    }
    if (mSuggestions->count() > 0)
        mSuggestions->setCurrentRow(0);
}

void PXSpellCheckPage::UseSelectedSuggestion() {
    const QListWidgetItem* selected = mSuggestions->currentItem();
    SetChangeTo(selected ? selected->text().toStdString() : std::string());
}

void PXSpellCheckPage::SetChangeTo(const std::string& text) {
    const QString value = QString::fromStdString(text);
    if (mChangeTo->text() != value)
        mChangeTo->setText(value);
    if (!text.empty())
        SetReplaceLabel(strings::kSpellingReplaceButton);
}

void PXSpellCheckPage::SetReplaceLabel(const PWStringID& label) {
    if (const QString text = Text(label); mReplace->text() != text)
        mReplace->setText(text);
}

std::string PXSpellCheckPage::GetCurrentWord() const {
    return mWord->text().toStdString();
}

void PXSpellCheckPage::EnableAllButtons(bool enable) {
    EnableChangeButtons(enable);
    EnableStart(enable);
    EnableLearn(enable);
}

void PXSpellCheckPage::ShowProblem(SpellFinding kind, const std::string& word) {
    mWord->setText(QString::fromStdString(word));
    mStatus->setText(Text(StatusOf(kind)));
    const bool misspelled = kind == SpellFinding::Misspelled;
    const bool found = kind != SpellFinding::None && kind != SpellFinding::ContinueWalk;
    mLearn->setEnabled(misspelled);
    mIgnore->setEnabled(found);
    mReplace->setEnabled(found);
    mIgnoreAll->setEnabled(misspelled);
    mReplaceAll->setEnabled(misspelled);
    SetLearnEnabled(misspelled);
    mFindingShown = found;
    if (!found)
        mStart->setText(Text(strings::kSpellingStartButton));
}

void PXSpellCheckPage::EnableStart(bool enable) {
    mStart->setEnabled(enable);
    // The script taking the keyboard back enables the window again and leaves the check as it was: while its fault
    // is on show the button stays Done, which ends the check, where it read Start and a press began the check anew.
    if (enable && !mFindingShown)
        mStart->setText(Text(strings::kSpellingStartButton));
}

void PXSpellCheckPage::EnableLearn(bool enable) {
    mLearn->setEnabled(enable);
}

void PXSpellCheckPage::EnableChangeButtons(bool enable) {
    for (QPushButton* button : {mIgnore, mIgnoreAll, mReplace, mReplaceAll})
        button->setEnabled(enable);
}

void PXSpellCheckPage::EnableChangeTo(bool enable) {
    mChangeTo->setEnabled(enable);
}

void PXSpellCheckPage::EnableSuggestions(bool enable) {
    mSuggestions->setEnabled(enable);
}

void PXSpellCheckPage::ClearSuggestions() {
    mSuggestions->clear();
    mChangeTo->clear();
}

void PXSpellCheckPage::SetWordText(const std::string& word) {
    mWord->setText(QString::fromStdString(word));
    mFindingShown = mFindingShown && !word.empty();
}

void PXSpellCheckPage::SetChangeToText(const std::string& text) {
    mChangeTo->setText(QString::fromStdString(text));
}
