#pragma once

#include <memory>
#include <string>
#include <utility>

/// Listed in CommandId.h, which only those who name a command need.
enum class CommandId : int;

/// The menu item or button of a command, as the window layer implements it.
class PWCommandUIObjectImp {
public:
    virtual ~PWCommandUIObjectImp() = default;

    virtual void SetText(const std::string& text) = 0;
    [[nodiscard]] virtual std::string GetText() const = 0;
    virtual void Enable(bool enabled) = 0;
    virtual void SetCheck(bool checked) = 0;
    virtual void SetRadio(bool chosen) = 0;
    [[nodiscard]] virtual CommandId GetCommandId() const = 0;
    /// Whether a toggle shows its state by a check mark rather than by its text.
    [[nodiscard]] virtual bool WantsCheck() const { return false; }
    /// Shows the picture of another command in place of the item's own, as Play does Pause's while a read goes on.
    virtual void SetPictureOf(CommandId) {}
};

/// The handle through which a command brings its menu item or button up to date.
class PWCommandUIObject {
public:
    explicit PWCommandUIObject(std::shared_ptr<PWCommandUIObjectImp> imp) : mImp(std::move(imp)) {}

    void SetText(const std::string& text) { mImp->SetText(text); }
    [[nodiscard]] std::string GetText() const { return mImp->GetText(); }
    void Enable(bool enabled) { mImp->Enable(enabled); }
    void SetCheck(bool checked) { mImp->SetCheck(checked); }
    void SetRadio(bool chosen) { mImp->SetRadio(chosen); }
    [[nodiscard]] CommandId GetCommandId() const { return mImp->GetCommandId(); }
    [[nodiscard]] bool WantsCheck() const { return mImp->WantsCheck(); }
    void SetPictureOf(CommandId other) { mImp->SetPictureOf(other); }

private:
    std::shared_ptr<PWCommandUIObjectImp> mImp;
};
