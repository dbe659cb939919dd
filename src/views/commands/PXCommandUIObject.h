#pragma once

#include "core/commands/PWCommandUIObject.h"

#include <optional>
#include <string>

/// How a command is to be shown just now.
struct PXCommandState {
    bool enabled = false;
    /// Empty for a command that has no check mark.
    std::optional<bool> checked;
    /// Empty to keep the command's usual text. It may hold a mnemonic, but never a shortcut.
    std::optional<std::string> text;
    /// Empty to show the command's own picture; else the command whose picture it shows.
    std::optional<CommandId> pictureOf;
};

/// Collects what an update says about a command.
class PXCommandUIObject : public PWCommandUIObjectImp {
public:
    explicit PXCommandUIObject(CommandId id) : mId(id) {}

    [[nodiscard]] const PXCommandState& GetState() const { return mState; }

    /// Shortcuts come from the command table, so one that follows a tab in the text is dropped.
    void SetText(const std::string& text) override { mState.text = text.substr(0, text.find('\t')); }
    [[nodiscard]] std::string GetText() const override { return mState.text.value_or(""); }
    void Enable(bool enabled) override { mState.enabled = enabled; }
    void SetCheck(bool checked) override { mState.checked = checked; }
    void SetRadio(bool chosen) override { mState.checked = chosen; }
    [[nodiscard]] CommandId GetCommandId() const override { return mId; }
    void SetPictureOf(CommandId other) override { mState.pictureOf = other; }

private:
    CommandId mId;
    PXCommandState mState{.enabled = true};
};
