#pragma once

#include "core/messaging/PWObserver.h"
#include "core/styles/PWFontSpec.h"
#include "views/fields/PXDisplayItemControl.h"

#include <QLineEdit>

#include <optional>

class PWGraphics;
class PXPreviousFocus;
class QMenu;

/// The control of a one-line, unstyled field of a board item: a title, a page number. Unfocused, a field that asks
/// for it shows its text shortened with an ellipsis; focused, the whole text, which is what it commits.
class PXTextEditControl : public QLineEdit, public PXDisplayItemControl, public PWObserver {
public:
    PXTextEditControl(std::string fieldName, std::weak_ptr<PWValueBase> value, std::weak_ptr<PWItem> item);
    ~PXTextEditControl() override;

    /// Places the control in the box over the rectangle, and shows the value. A field that cannot be edited is
    /// read-only and right-aligned.
    virtual void CreateInItemBox(PXItemControlHost* host, QWidget& box, int x, int y, int width, int height);
    virtual void SetFieldFont(const PWFontSpec& font);
    /// Draws the text that many pixels high, as the card's picture draws the field at the view's zoom, rather than
    /// at the field font's whole points; 0 goes back to the points.
    void SetTextPixelSize(double pixels);
    /// Puts the line's baseline `pixels` below the control's top, where a card's picture draws it at the view's
    /// zoom, rather than centring the line in the control's height.
    void SetTextBaseline(double pixels);
    /// A hook on the text shown; unchanged here.
    [[nodiscard]] virtual std::string FormatText(const std::string& text) { return text; }
    virtual void LoadValue();
    virtual void CommitValue();
    [[nodiscard]] virtual bool IsNotFocused() const { return mNotFocused; }
    virtual void SelectAll();

    void SelectEnd() override;
    void SelectRange(const PWRange& range) override;
    [[nodiscard]] bool IsEditable() const override;
    bool UpdateCommand(PWCommandUIObject& ui) override;
    bool DoCommand(CommandId id) override;
    [[nodiscard]] QWidget& GetWidget() override { return *this; }
    void Notify(const PWNotification& notification) override;

    [[nodiscard]] const PWFontSpec& GetFieldFont() const { return mFont; }
    /// Copy, Cut and Paste, greyed where they cannot run. The caller owns the menu.
    [[nodiscard]] QMenu* CreateContextMenu();

    /// What a field shows of its value: formatted, and shortened to `width` when the field asks for it.
    [[nodiscard]] static std::string GetShownText(const PWAttributeControlSpec* format,
                                                  const std::shared_ptr<PWValueBase>& value, const PWFontSpec& font,
                                                  int width, bool shorten);
    /// The font in which a card's picture draws the field, in the card's units.
    [[nodiscard]] static PWFontSpec PictureFont(const PWAttributeControlSpec& format);

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

private:
    void ApplyColors();
    void CancelTextInset();
    [[nodiscard]] bool IsReadOnlyField() const;

    PWFontSpec mFont;
    double mTextPixelSize = 0;
    std::optional<double> mTextBaseline;
    PXPreviousFocus* mPreviousFocus;
    bool mNotFocused = true;
    /// The window shows the value whole, as it is after focus came in; only then may it be committed.
    bool mShowsFullText = false;
};
