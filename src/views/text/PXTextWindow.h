#pragma once

#include "core/PWScopedHandler.h"
#include "panes/text/PWTextDisplay.h"
#include "platform/qt/graphics/PXStrokeCache.h"
#include "views/commands/PXCommandMap.h"

#include "views/documents/PXDisplay.h"

#include <QAbstractScrollArea>

#include <memory>

class PWFontSpec;
class PWGraphics;
class PWKey;
class PXTextSurface;

/// What every widget that edits a styled text has: a surface for the text to show on, scroll bars, the wheel and
/// input methods. Points and rectangles are the viewport's. No exception leaves its event handlers.
///
/// A text shows on one surface at a time. A window whose text another has taken over keeps its scroll position in its
/// own surface, and borrows the text to paint or to scroll.
class PXTextWindow : public QAbstractScrollArea, public PWTextDisplay, public PXDisplay {
public:
    ~PXTextWindow() override;

    [[nodiscard]] const PXCommandMap& GetCommands() const { return mCommands; }

    [[nodiscard]] PWRect GetViewBounds() const override;
    [[nodiscard]] PWPaintSurface CreatePaintSurface() override;
    void Invalidate() override;
    [[nodiscard]] bool IsFocused() const override { return hasFocus(); }
    void SetFocus() override { setFocus(); }

    /// Whether the text is on this window's surface just now.
    [[nodiscard]] bool HoldsText() const;
    /// Puts the text on this window's surface, unseen, for as long as the result lives.
    PWScopedHandler BorrowText() const;

    /// Whether the viewport shows the text's drawing and nothing over it, such as what an input method composes.
    [[nodiscard]] virtual bool ShowsOnlyTheText() const { return mPreedit.isEmpty(); }

    void UpdateScrollBars() override;
    [[nodiscard]] PWPoint GetScrollPosition() const;
    void SetScrollPosition(const PWPoint& position) override;
    /// By one of the wheel's lines.
    void ScrollLine(ScrollDirection direction) override;

    [[nodiscard]] QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

protected:
    /// The text keeps `margin` pixels clear of the viewport's edges.
    explicit PXTextWindow(QWidget* parent, int margin, double pixelsToPoint);

    /// Types one character, from the keyboard or from an input method.
    virtual void TypeCharacter(const PWKeyEvent& event) = 0;
    /// Paints the area of the viewport that a paint event asks for.
    virtual void PaintText(PWGraphics& graphics, const QRegion& area) = 0;
    /// The text has asked for a part of this window to be painted again.
    virtual void OnTextInvalidated(const PWRect& rect);
    /// Tells a screen reader that listens where the selection went from `previous`.
    void NotifyAutomation(const PWRange& previous) override;

    /// The margin that the text keeps from the window's edges, in place of the one it was made with.
    void SetTextMargin(int margin);
    /// Types each character of a keystroke's or an input method's text.
    void TypeCharacters(const QString& characters, bool shift = false);
    /// Switches the typing font to the language's own where needed: the keyboard's language decides while the
    /// selection's font has the key's glyph, and the key's script decides when it has not. For an element, Latin
    /// text returns to the element's font (or the screenplay font without one); elsewhere to the plain font.
    void ChooseFontForKey(const PWKey& key, bool forElement, const PWFontSpec* elementFont);
    /// Pops the items up, and has the chosen command carried out.
    static void ShowContextMenu(const PWContextMenuItems& items, const QPoint& screenPoint);
    /// An item as the command table words it.
    [[nodiscard]] static std::shared_ptr<PWContextMenuItem> MakeMenuItem(CommandId id, const char* title = nullptr);
    [[nodiscard]] static PWContextMenuItems MakeClipboardItems();
    [[nodiscard]] QRect GetCaretRect() const;

    [[nodiscard]] const QWidget& GetClientWidget() const override { return *viewport(); }

    bool event(QEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    /// Tab stays in the text.
    bool focusNextPrevChild(bool /*next*/) override { return false; }

    PXCommandMap mCommands;

private:
    void PaintPreedit(QPainter& painter) const;

    std::shared_ptr<PXTextSurface> mSurface;
    /// The waves under marked words, which each paint of their lines draws again.
    PXStrokeCache mStrokes;
    /// What an input method is composing. It is painted over the page, and never enters the text.
    QString mPreedit;
    bool mSettingScrollBars = false;
};
