#pragma once

#include "core/commands/CommandId.h"
#include "spelling/PWSpellCheckedTextPane.h"
#include "spelling/PWThesaurusTextPane.h"
#include "text/TextTypes.h"

#include <QTextEdit>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class PWAutoSpellChecker;
class PWStyledText;
class PWUndoMgr;
class QMenu;

/// The box in which a note's body is typed. It shows its content at 70 percent, converts it to and from a styled
/// text (each paragraph keeping its style sheet, carried invisibly in the block), opens the web and mail addresses
/// in it on a click, and takes only plain text from the clipboard. When its own undo is used up, Ctrl+Z and Ctrl+Y
/// go on to the script's undo manager.
///
/// Its words are kept, in step with every change, in a plain text of their own, which a spell-as-you-type checker
/// marks as the script's is marked: the box underlines what is marked there, and its context menu offers the
/// word's remedies and synonyms.
class PXCRichEditCtrl : public QTextEdit, public PWSpellCheckedTextPane, public PWThesaurusTextPane {
public:
    /// How the box's sizes compare with the text's.
    static constexpr double kZoom = 0.7;
    /// The default look of what is typed, in points before the zoom.
    static constexpr int kDefaultPointSize = 12;

    explicit PXCRichEditCtrl(QWidget* parent = nullptr);
    ~PXCRichEditCtrl() override;

    /// Told when the box gains and loses the focus.
    void SetFocusHandlers(std::function<void()> gained, std::function<void()> lost);
    /// Makes the styled texts that the box gives, so that they carry the script's elements.
    void SetTextMaker(std::function<std::shared_ptr<PWStyledText>()> maker) { mMakeText = std::move(maker); }
    void SetUndoMgr(PWUndoMgr* undoMgr) { mUndoMgr = undoMgr; }
    void SetPlaceholder(const std::string& text);
    [[nodiscard]] bool IsShowingPlaceholder() const;

    /// All of it, without line feeds, for (whole) and otherwise the UTF-16 offsets between the two.
    [[nodiscard]] std::string GetText(int start = kWhole, int end = 0) const;
    [[nodiscard]] std::shared_ptr<PWStyledText> CreateStyledText() const;
    /// Null leaves the box empty.
    void SetEngineText(const PWStyledText* text);
    void ResetTypingFormat();

    // ---- Spelling

    /// The box's words, paragraph for paragraph, at the same offsets.
    [[nodiscard]] const std::shared_ptr<PWStyledText>& GetSpellText() const { return mSpellText; }
    /// Has the checker mark the words while the box has the keys; an empty one leaves them unchecked.
    void StartSpelling(std::shared_ptr<PWAutoSpellChecker> checker);
    /// The marks stay as they are.
    void StopSpelling();
    /// What carries the spelling mark, in order.
    [[nodiscard]] const std::vector<PWRange>& GetMisspeltRanges() const { return mMisspelt; }

    /// Whatever was done: the box's own step, or the script's.
    bool Undo();
    bool Redo();

    static constexpr int kWhole = 0x7FFFFFFF;
    /// The block property that holds a paragraph's style sheet.
    static constexpr int kStyleSheetProperty = 0x100001;

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    [[nodiscard]] QMimeData* createMimeDataFromSelection() const override;
    [[nodiscard]] bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    /// The address under the point, if link detection finds one there.
    [[nodiscard]] std::string FindLinkAt(const QPoint& point) const;

    void FollowChange(int position, int removed, int added);
    [[nodiscard]] QString GetSpellingWords(int start, int end) const;
    void FollowSelection();
    /// The marks are shown once the events of the moment are over, and only when they have changed.
    void ScheduleMarks();
    void ShowMarks();
    void AddWordItems(QMenu& menu);
    void RunWordCommand(CommandId id);
    /// Puts into the box what a word's command changed in the words, as one step of the box's own undo.
    void TakeChangeFromSpellText();

    std::shared_ptr<PWStyledText> mSpellText;
    std::shared_ptr<PWAutoSpellChecker> mSpellChecker;
    std::vector<PWRange> mMisspelt;
    bool mMarksScheduled = false;
    std::function<void()> mGained;
    std::function<void()> mLost;
    std::function<std::shared_ptr<PWStyledText>()> mMakeText;
    PWUndoMgr* mUndoMgr = nullptr;
};
