#pragma once

#include <QTextEdit>

#include <functional>
#include <memory>
#include <string>

class PWStyledText;
class PWUndoMgr;

/// The box in which a note's body is typed. It shows its content at 70 percent, converts it to and from a styled
/// text (each paragraph keeping its style sheet, carried invisibly in the block), opens the web and mail addresses
/// in it on a click, and takes only plain text from the clipboard. When its own undo is used up, Ctrl+Z and Ctrl+Y
/// go on to the script's undo manager.
class PXCRichEditCtrl : public QTextEdit {
public:
    /// How the box's sizes compare with the text's.
    static constexpr double kZoom = 0.7;
    /// The default look of what is typed, in points before the zoom.
    static constexpr int kDefaultPointSize = 12;

    explicit PXCRichEditCtrl(QWidget* parent = nullptr);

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

    std::function<void()> mGained;
    std::function<void()> mLost;
    std::function<std::shared_ptr<PWStyledText>()> mMakeText;
    PWUndoMgr* mUndoMgr = nullptr;
};
