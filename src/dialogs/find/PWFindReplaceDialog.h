#pragma once

#include "boards/beatboard/PWBeatBoardFindReplace.h"
#include "core/messaging/PWObserver.h"
#include "panes/find/PWDocFindReplace.h"

#include <string>
#include <vector>

/// The rules of the Find/Replace page. It works on whichever text is in front, from its selection, or on the beats
/// of the Beat Board when that is in front instead.
class PWFindReplaceDialog : public PWObserver {
public:
    struct Fields {
        FindQuery query;
        std::string replacement;
        WalkDirection direction = WalkDirection::Forward;
    };
    struct SearchedElement {
        std::string displayName;
        bool searched;
    };

    PWFindReplaceDialog();

    void FindNext();
    /// Goes on to the next match.
    void Replace();
    void ReplaceAll();
    /// Looks for the selected words.
    void FindSelection();

    [[nodiscard]] bool CanFind() const;
    [[nodiscard]] bool CanReplace() const;
    /// Whether no text is in front, but the Beat Board's pane is.
    [[nodiscard]] static bool IsBeatBoardInFront();
    /// Whether the buttons search the Beat Board: it is in front, and has a board.
    [[nodiscard]] bool SearchesBeatBoard() const;

    /// In the order of the script's elements; empty for other texts.
    [[nodiscard]] std::vector<SearchedElement> GetSearchedElements() const;
    void SetElementSearched(int index, bool searched);
    /// Elements that can be hidden are searched exactly while they show.
    void SyncSearchInFlags();

    /// The oldest first.
    [[nodiscard]] const std::vector<std::string>& GetFindHistory() const { return mFindHistory; }
    [[nodiscard]] const std::vector<std::string>& GetReplaceHistory() const { return mReplaceHistory; }

    void Notify(const PWNotification& notification) override;

protected:
    /// Shows `mFields` and the histories.
    virtual void ShowFields() = 0;
    virtual void RefreshElementList() = 0;
    virtual void EnableForActivePane() = 0;
    virtual void SetStatusText(const std::string& text) = 0;

    /// The controls keep these up to date.
    Fields mFields;

private:
    void RememberFindText();
    void RememberReplaceText();
    /// The Beat Board's search when it is in front, else the text's.
    [[nodiscard]] PWFindReplace& ChooseEngine();

    PWDocFindReplace mEngine;
    PWBeatBoardFindReplace mBoardEngine;
    std::vector<std::string> mFindHistory;
    std::vector<std::string> mReplaceHistory;
};
