#pragma once

#include "spelling/PWSpellCheckDialog.h"
#include "tables/strings/PWStringID.h"

#include <QElapsedTimer>
#include <QWidget>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTimer;

/// The page of the spelling window that shows each fault in turn, with suggestions for it and the answers to give.
class PXSpellCheckPage final : public QWidget, public PWSpellCheckDialog {
public:
    explicit PXSpellCheckPage(QWidget* parent = nullptr);

    /// Enables the controls and, when the text or its selection has changed, prepares a new check.
    void ResetForNewCheck(bool showNext);
    /// Prepares and shows the first fault, when there is a text to check.
    void StartCheck();

    void FindNextAndShow() override;
    [[nodiscard]] std::string GetCurrentWord() const override;
    void EnableAllButtons(bool enable) override;
    void Refresh() override;
    void ShowProblem(SpellFinding kind, const std::string& word) override;
    void EnableStart(bool enable) override;
    void EnableLearn(bool enable) override;
    void EnableChangeButtons(bool enable) override;
    void EnableChangeTo(bool enable) override;
    void EnableSuggestions(bool enable) override;
    void ClearSuggestions() override;
    void SetWordText(const std::string& word) override;
    void SetChangeToText(const std::string& text) override;
    [[nodiscard]] bool IsShown() const override { return isVisible(); }
    bool AskToContinue() override;

private:
    void FillSuggestions(bool capitalize);
    void UseSelectedSuggestion();
    void SetChangeTo(const std::string& text);
    void SetReplaceLabel(const PWStringID& label);
    /// Looks the typed word up a second after typing stops.
    void OnTick();
    void OnReplace();
    void OnStart();
    /// Ends the check: the caret goes to the top and the window closes.
    void Finish();
    /// Moves the window off the line of the selected fault, which it would otherwise hide.
    void KeepClearOfFinding();

    QLabel* mStatus;
    QLabel* mWord;
    QLineEdit* mChangeTo;
    QListWidget* mSuggestions;
    QPushButton* mIgnore;
    QPushButton* mIgnoreAll;
    QPushButton* mReplace;
    QPushButton* mReplaceAll;
    QPushButton* mLearn;
    QPushButton* mStart;
    QTimer* mTimer;
    QElapsedTimer mLastFill;
    bool mChangeToEdited = false;
    /// A fault is on show, which Done ends the check on.
    bool mFindingShown = false;
    bool mPlaced = false; ///< The window has been placed clear of the line for this check.
    std::string mLookedUpWord;
};
