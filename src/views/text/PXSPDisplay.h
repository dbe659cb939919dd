#pragma once

#include "panes/script/PWScriptDisplay.h"
#include "views/text/PXEngineWindow.h"
#include "views/text/PXRestLayout.h"
#include "views/text/PXTextColorManager.h"

#include <cstdint>
#include <optional>

class PWElement;
class PWSPDocument;
class PXTrackChangesPopoverController;

/// The window in which a script is typed. It adds the elements' keys and commands, Typewise, and what the status bar
/// says about the caret's place.
class PXSPDisplay : public PXEngineWindow, public PXTextColorManager, public PWScriptDisplay {
public:
    explicit PXSPDisplay(PWSPDocument& document, QWidget* parent = nullptr);
    ~PXSPDisplay() override;

    [[nodiscard]] PWSPText* GetSPText() const override;
    [[nodiscard]] PWRange GetSelection() const override { return PWTextDisplay::GetSelection(); }
    [[nodiscard]] int GetLayoutMode() const override { return PWScriptDisplay::GetLayoutMode(); }
    void SetLayoutMode(int mode) override;

    /// Blinks the caret, and keeps the status bar's hint in step with the keys that are held and the caret's
    /// paragraph. A blink that finds them as they were leaves the status bar alone.
    void PerformAction() override;
    void Deactivate() override;

    /// The text window's menu with the colour of an outline paragraph, "Change Element To", the word's spelling
    /// entries and synonyms, and a cue's extensions.
    [[nodiscard]] PWContextMenuItems GetContextMenuItems() override;
    /// Has Typewise follow the caret, after something other than a key has moved it.
    void RefreshTypewise();

    [[nodiscard]] PWColor GetPageColor() const override;
    void SetPageColor(const PWColor& color) override;
    [[nodiscard]] PWColor GetTextColor() const override;
    void SetTextColor(const PWColor& color) override;
    [[nodiscard]] PWColor GetTypewiseColor() const override;
    void SetTypewiseColor(const PWColor& color) override;
    [[nodiscard]] PWColor GetInvisiblesColor() const override;
    void SetInvisiblesColor(const PWColor& color) override;

    [[nodiscard]] PXTrackChangesPopoverController& GetTrackChangesPopover() const;

    /// Excuses a lower-case start inside a parenthetical.
    [[nodiscard]] std::unique_ptr<PWIgnoreUncapPolicy> CreateWordPolicy() const override;

protected:
    void Initialize() override;
    [[nodiscard]] const PWFontSpec* GetElementFont() const override;
    void AddParagraphItems(PWContextMenuItems& items) override;
    void AddElementItems(PWContextMenuItems& items) override;
    void EndTransientEditing() override;
    bool HoverAt(const std::optional<PWPoint>& point) override;
    void RefreshAfterKey() override;
    /// A move of the caret shows in what the text asks to paint, and the marker that adds an alternate goes with it.
    void OnTextInvalidated(const PWRect& rect) override;
    /// Notes where the caret stands as the window paints, and the marker with it.
    void PaintText(PWGraphics& graphics, const QRegion& area) override;
    /// Escape leaves focus mode, unless it closed the Typewise list.
    bool AfterKeyDown(const PWKeyEvent& event) override;

    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    /// The user works a scroll bar.
    void OnVerticalScroll();
    void OnHorizontalScroll();
    void InstallScriptKeys();
    /// Has the Typewise list made over this window's own, unless one is ready to open there.
    void PrepareTypewiseList();
    void ChangeColor(void (PWStyledText::*set)(const PWColor&), const PWColor& color);
    void AddScriptCommands();
    /// Shares the script's spell-as-you-type checker.
    void StartSpelling();
    void AddElementCommands();
    void AddTypewriterCommands();
    void AddStatusPanes();
    /// That of the paragraph in which the selection starts; may be null.
    [[nodiscard]] const PWElement* GetCurrentElement() const;
    [[nodiscard]] PWContextMenuItems BuildChangeElementMenu() const;
    void AddCharacterExtensionItems(PWContextMenuItems& items) const;
    void AddOutlineColorItems(PWContextMenuItems& items) const;
    void ChooseOutlineColor(CommandId id);
    [[nodiscard]] static Qt::KeyboardModifiers GetHeldModifiers();
    /// Those held once the key of the event has gone down or up.
    [[nodiscard]] static Qt::KeyboardModifiers GetModifiersAfter(const QKeyEvent& event);
    /// The marker that adds an alternate stands beside the first line of the dialogue that holds the caret, where a
    /// moving caret paints only itself: when the caret has left that paragraph, this paints the first lines of the
    /// one it left and the one it entered.
    void RepaintMovedMarker();
    void ShowStatusHint() const;
    /// Which hint shows depends on the modifier keys that are held.
    void ShowStatusHint(Qt::KeyboardModifiers held) const;
    [[nodiscard]] std::string GetStatusHint(Qt::KeyboardModifiers held) const;

    /// All that the hint is made from: the keys held, and the selection and the text of the script.
    struct HintSource {
        Qt::KeyboardModifiers held;
        PWRange selection;
        std::int32_t changes = 0;
        bool tagging = false;
        bool operator==(const HintSource&) const = default;
    };
    [[nodiscard]] std::optional<HintSource> GetHintSource(Qt::KeyboardModifiers held) const;

    std::weak_ptr<PWSPDocument> mDocument;
    std::unique_ptr<PXTrackChangesPopoverController> mChangesPopover;
    /// While a key goes down: whether Typewise was offering before it.
    bool mTypewiseWasOffering = false;
    /// What the hint on show was made from; empty while it shows none of this window's.
    mutable std::optional<HintSource> mHintShownFor;
    /// The start of the dialogue that held the caret when it was last looked for; empty for any other element.
    std::optional<int> mMarkedParagraph;
    /// What the status bar's page count leaves to lay out in the background.
    PXRestLayout mRestLayout;
};
