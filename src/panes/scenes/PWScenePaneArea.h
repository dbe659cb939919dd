#pragma once

#include "core/scheduling/PWPeriodicAction.h"
#include "core/styles/PWAttributedString.h"
#include "core/styles/PWFontSpec.h"
#include "panes/scenes/SceneFieldKind.h"
#include "platform/graphics/GraphicsTypes.h"

#include <memory>
#include <string>

class PWScenePane;

/// One field of one scene that a scene pane edits in place: it knows where the field lies, fills the pane's editor
/// with the field's text, and stores what was typed. The pane holds one at all times; it never outlives the pane.
class PWScenePaneArea {
public:
    PWScenePaneArea(PWScenePane* pane, int index) : mPane(pane), mIndex(index) {}
    virtual ~PWScenePaneArea() = default;

    /// Opens the editor over the field.
    virtual void BeginEditing() {}
    /// Opens it a double-click time after a click, if the pane still has the focus then.
    virtual void Activate() {}
    /// `None` while the editor is closed.
    [[nodiscard]] virtual SceneFieldKind GetKind() const { return SceneFieldKind::None; }
    /// Moves the open editor to where the field now is.
    virtual void Reposition() {}
    /// Stores a changed text and closes the editor.
    virtual void EndEditing() {}
    virtual void Commit() {}
    /// In the pane's coordinates.
    [[nodiscard]] virtual PWRect GetBounds() const { return {}; }
    /// In the editing font.
    [[nodiscard]] virtual PWAttributedString GetDisplayText() const { return {}; }
    [[nodiscard]] virtual std::string GetPlainText() const { return {}; }
    virtual void ApplyText(const PWAttributedString& /*text*/) {}
    virtual void StoreText(const std::string& /*text*/) {}
    virtual void AdjustEditorBounds(PWRect& /*rect*/) const {}
    [[nodiscard]] virtual bool IsMultiLine() const { return false; }
    /// The kind of field while it is edited.
    [[nodiscard]] virtual SceneFieldKind GetFieldKind() const { return SceneFieldKind::None; }
    [[nodiscard]] virtual PWAttributedString GetEditedText() const { return {}; }
    [[nodiscard]] virtual std::string GetEditedPlainText() const { return {}; }

    /// Null for the inactive area.
    [[nodiscard]] PWScenePane* GetPane() const { return mPane; }
    /// -1 for the inactive area.
    [[nodiscard]] int GetIndex() const { return mIndex; }

private:
    PWScenePane* mPane;
    int mIndex;
};

/// What the pane holds while nothing is edited: it does nothing.
class PWInactiveEditableArea : public PWScenePaneArea {
public:
    PWInactiveEditableArea() : PWScenePaneArea(nullptr, -1) {}
};

/// A field that is edited in the pane's editor.
class PWScenePaneEditableArea : public PWScenePaneArea, public PWPeriodicAction {
public:
    /// The point is where the user clicked, in the pane's coordinates; the caret goes there. {0, 0} from the keyboard.
    PWScenePaneEditableArea(PWScenePane* pane, const PWFontSpec& font, int index, const PWPoint& clickPoint);

    void BeginEditing() override;
    void Activate() override;
    [[nodiscard]] SceneFieldKind GetKind() const override;
    void Reposition() override;
    void EndEditing() override;
    /// Stores the editor's text when it differs from the field's.
    void Commit() override;
    [[nodiscard]] PWAttributedString GetEditedText() const override;
    [[nodiscard]] std::string GetEditedPlainText() const override;

    /// The timer of `Activate`.
    void PerformAction() override;
    [[nodiscard]] bool WantsIdleTime() const override { return false; }

    [[nodiscard]] const PWFontSpec& GetFont() const { return mFont; }

protected:
    /// The text, in one run of the editing font.
    [[nodiscard]] PWAttributedString MakeDisplayText(const std::string& text) const;
    /// What an empty field types in: the font that its empty text carries, or else the field's.
    [[nodiscard]] PWFontSpec GetTypingFont(const PWAttributedString& empty) const;
    /// The font with its colour made to read on the editor's ground, which a night theme darkens.
    [[nodiscard]] PWFontSpec OnEditor(const PWFontSpec& font) const;
    [[nodiscard]] bool IsEditorOpen() const;

private:
    std::unique_ptr<PWPeriodicActionInvoker> mActivation;
    PWPoint mClickPoint;
    PWFontSpec mFont;
};

/// The scene heading. It is always stored in capitals.
class PWSceneHeadingEditableArea : public PWScenePaneEditableArea {
public:
    PWSceneHeadingEditableArea(PWScenePane* pane, int index, const PWPoint& clickPoint);

    [[nodiscard]] SceneFieldKind GetFieldKind() const override { return SceneFieldKind::Heading; }
    [[nodiscard]] bool IsMultiLine() const override { return false; }
    [[nodiscard]] PWRect GetBounds() const override;
    [[nodiscard]] PWAttributedString GetDisplayText() const override;
    [[nodiscard]] std::string GetPlainText() const override;
    void Commit() override;
    void StoreText(const std::string& text) override;
    void AdjustEditorBounds(PWRect& rect) const override;
    /// Upper-cased, in the fonts of its writing systems.
    [[nodiscard]] PWAttributedString GetEditedText() const override;
    [[nodiscard]] std::string GetEditedPlainText() const override;
};

/// The scene title of an outline row.
class PWSceneTitleEditableArea : public PWScenePaneEditableArea {
public:
    PWSceneTitleEditableArea(PWScenePane* pane, int index, const PWPoint& clickPoint);

    [[nodiscard]] SceneFieldKind GetFieldKind() const override { return SceneFieldKind::Title; }
    [[nodiscard]] bool IsMultiLine() const override { return false; }
    [[nodiscard]] PWRect GetBounds() const override;
    [[nodiscard]] PWAttributedString GetDisplayText() const override;
    [[nodiscard]] std::string GetPlainText() const override;
    void ApplyText(const PWAttributedString& text) override { StoreText(text.GetText()); }
    void StoreText(const std::string& text) override;
    void AdjustEditorBounds(PWRect& rect) const override;
};
