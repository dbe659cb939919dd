#pragma once

#include "core/color/PWColor.h"
#include "spelling/PWSpellCheckedTextPane.h"
#include "spelling/PWThesaurusTextPane.h"
#include "views/fields/PXDisplayItemControl.h"
#include "views/text/PXSceneSummaryEdit.h"

class PWAutoSpellChecker;
class PWStyledText;
class PXPreviousFocus;

/// The in-place editor of a board item's styled text, a beat's body. It edits the item's own text, records its
/// steps in the board's history, and writes the value and the selection back to the item when the focus leaves.
/// While it has the keys, the board's spell-as-you-type checker marks the text, and its context menu offers a
/// word's remedies and synonyms.
class PXStyledTextEditControl : public PXSceneSummaryEdit,
                                public PWSpellCheckedTextPane,
                                public PWThesaurusTextPane,
                                public PXDisplayItemControl {
public:
    PXStyledTextEditControl(std::string fieldName, std::weak_ptr<PWValueBase> value, std::weak_ptr<PWItem> item);
    ~PXStyledTextEditControl() override;

    /// Binds the control to the value's text and shows it over the rectangle of the box. Throws
    /// `std::runtime_error` "Unhandled text value." for a value that holds no styled text.
    virtual void CreateInItemBox(PXItemControlHost* host, QWidget& box, const PWRect& rect);
    virtual void SelectAll();
    /// Puts the caret under the point unless the point lies in the selection.
    virtual void PlaceCaretForContextMenu(const QPoint& point);

    void SelectEnd() override;
    /// The item box's form. The text window's own, which also says whether to redraw, stays in reach beside it.
    void SelectRange(const PWRange& range) override;
    using PXSceneSummaryEdit::SelectRange;
    bool UpdateCommand(PWCommandUIObject& ui) override { return UpdateCommandUI(ui); }
    bool DoCommand(CommandId id) override;
    bool UpdateCommandUI(PWCommandUIObject& ui) override;
    [[nodiscard]] QWidget& GetWidget() override { return *this; }
    void Activate() override;
    using PXSceneSummaryEdit::Deactivate;

    [[nodiscard]] int GetZoomPercent() const override { return mZoomPercent; }
    void SetZoomPercent(int percent) override { mZoomPercent = percent; }
    /// Pixels to a point of the text, board zoom and field scale together; applied as the text is bound.
    void SetTextScale(double scale) { mTextScale = scale; }
    /// The text of a value that holds one; null for any other.
    [[nodiscard]] static std::shared_ptr<PWStyledText> GetValueText(const std::shared_ptr<PWValueBase>& value);

protected:
    [[nodiscard]] std::unique_ptr<PXEngineCmdTarget> CreateCommandTarget(PWStyledText& text) override;
    void OnTextEdited() override;
    [[nodiscard]] PWContextMenuItems GetContextMenuItems() override;
    void PaintText(PWGraphics& graphics, const QRegion& area) override;

    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void Commit();
    /// Has the board's checker, if it has one, check this text while the control has the keys.
    void StartSpelling();
    void ChooseFont();
    void ApplyColors();

    int mZoomPercent = 100;
    /// The board's checker while this control last had the keys; may be empty.
    std::shared_ptr<PWAutoSpellChecker> mAutoSpellChecker;
    double mTextScale = 1.0;
    bool mMouseDown = false;
    PXPreviousFocus* mPreviousFocus;
};
