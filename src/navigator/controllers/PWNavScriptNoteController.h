#pragma once

#include "core/PWNoncopyable.h"
#include "core/color/PWColor.h"
#include "core/messaging/PWObserver.h"
#include "navigator/controllers/PWNavBottomPaneController.h"

#include <atomic>
#include <memory>
#include <string>

class PWScriptNote;
class PWScriptNoteMgr;
class PWSPText;
class PWStyledText;

/// Drives the script-notes pane: one note of the active script is current, and the pane shows and edits its title,
/// colour, type and body, each saved as the note's own undo step. It inserts and deletes notes, and moves the
/// script to a note when the notes table asks. The platform half supplies the controls.
class PWNavScriptNoteController : pw::noncopyable, public PWNavBottomPaneController, public PWObserver {
public:
    static constexpr char kNoType[] = "None";

    /// Binds to the active pane.
    PWNavScriptNoteController();
    ~PWNavScriptNoteController() override;

    void Refresh() override;
    /// Writes title, type, colour and body into the current note, when saving is enabled.
    void SaveChanges() override;
    /// Writes the body alone.
    void EditLostFocus() override;
    void SaveChangesToScript(PWScriptPaneInterface* /*pane*/) override { SaveChanges(); }
    void StartObserving() override;
    void StopObserving() override;
    /// The current note's id, or -1.
    [[nodiscard]] int GetCurrentItem(PWScriptPaneInterface* pane) override;
    /// Takes the pane's current note; with no pane, the active one's.
    void SetScriptPane(PWScriptPaneInterface* pane) override;
    void DeleteSelectedItem(bool backwards) override;
    void Notify(const PWNotification& notification) override;

    // ---- The controls, which the platform half supplies
    virtual void SetTitle(const std::string& title) = 0;
    [[nodiscard]] virtual std::string GetTitle() const = 0;
    /// -1 selects nothing; the entry after the default colours is the custom one.
    virtual void SetSelectedColorIndex(int index) = 0;
    [[nodiscard]] virtual int GetSelectedColorIndex() const = 0;
    virtual void SetBody(PWStyledText* body) = 0;
    /// May be null.
    [[nodiscard]] virtual std::shared_ptr<PWStyledText> GetBody() const = 0;
    virtual void SelectType(const std::string& type) = 0;
    [[nodiscard]] virtual std::string GetSelectedType() const = 0;
    virtual void EnableTitle(bool enabled) = 0;
    virtual void EnableColor(bool enabled) = 0;
    virtual void EnableBody(bool enabled) = 0;
    virtual void EnableType(bool enabled) = 0;
    virtual void FocusBody() = 0;
    virtual void SetInsertScriptNoteButtonState(bool /*enabled*/) {}
    virtual void SetAddGeneralScriptNoteButtonState(bool /*enabled*/) {}
    virtual void SetDeleteScriptNoteButtonState(bool /*enabled*/) {}
    virtual void FillTypeList() {}

    /// Selects the colour's entry, or the custom one, which then stands for it.
    void SetColor(const PWColor& color);
    /// The invalid colour when nothing is selected.
    [[nodiscard]] PWColor GetColor() const;
    /// A note at the selection, or with `anchored` false a general one, as one undo step; it becomes current.
    void InsertScriptNote(bool anchored);
    void DeleteScriptNote(bool backwards);
    void UpdateButtonStates();
    void ReloadBody();

    [[nodiscard]] const std::shared_ptr<PWScriptNoteMgr>& GetNoteMgr() const { return mNoteMgr; }

private:
    void SetCurrentNote(std::shared_ptr<PWScriptNote> note, std::shared_ptr<PWScriptNoteMgr> manager);
    void SelectNote(int id);
    void NavigateToNote(int id, bool scroll);
    /// The note whose card is open becomes the current one, so that the pane and the card show the same note.
    void FollowNoteDialog();
    void SaveTitle();
    void SaveType();
    void SaveColor();
    void SaveBody();
    /// The text of the current note's own script, while saving is enabled and the note is still that script's.
    [[nodiscard]] PWSPText* GetTextToSave() const;

    std::shared_ptr<PWScriptNoteMgr> mNoteMgr;
    std::shared_ptr<PWScriptNote> mNote;
    PWColor mCustomColor = PWColor::kUnset;
    std::atomic<int> mSaving = 0;
};
