#pragma once

#include "navigator/controllers/PWNavScriptNoteController.h"

#include <functional>

/// The script-notes panel's pane controller, which has no window of its own: the notes are edited in the table's
/// cells. It follows the current note and carries out insert and delete; as it has no fields, its save steps write
/// nothing, and the window's Insert and Delete buttons show its button states.
class PXNavScriptNoteController final : public PWNavScriptNoteController {
public:
    using ButtonState = std::function<void(bool)>;

    PXNavScriptNoteController(ButtonState insertState, ButtonState deleteState);
    ~PXNavScriptNoteController() override;

    void SaveChanges() override {}
    void EditLostFocus() override {}

    void SetTitle(const std::string&) override {}
    [[nodiscard]] std::string GetTitle() const override { return {}; }
    void SetSelectedColorIndex(int) override {}
    [[nodiscard]] int GetSelectedColorIndex() const override { return -1; }
    void SetBody(PWStyledText*) override {}
    [[nodiscard]] std::shared_ptr<PWStyledText> GetBody() const override { return nullptr; }
    void SelectType(const std::string&) override {}
    [[nodiscard]] std::string GetSelectedType() const override { return {}; }
    void EnableTitle(bool) override {}
    void EnableColor(bool) override {}
    void EnableBody(bool) override {}
    void EnableType(bool) override {}
    void FocusBody() override {}
    void SetInsertScriptNoteButtonState(bool enabled) override;
    void SetDeleteScriptNoteButtonState(bool enabled) override;

private:
    ButtonState mInsertState;
    ButtonState mDeleteState;
};
