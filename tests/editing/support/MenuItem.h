#pragma once

#include "core/commands/CommandId.h"
#include "core/commands/PWCommandUIObject.h"

/// Remembers what a command has made of its menu item.
struct MenuItem : PWCommandUIObjectImp {
    /// After `update` has been given the item.
    template <typename Update>
    static MenuItem After(CommandId id, Update update) {
        const auto item = std::make_shared<MenuItem>();
        item->id = id;
        PWCommandUIObject ui(item);
        update(ui);
        return *item;
    }

    void SetText(const std::string& value) override { text = value; }
    std::string GetText() const override { return text; }
    void Enable(bool value) override { enabled = value; }
    void SetCheck(bool value) override { checked = value; }
    void SetRadio(bool value) override { checked = value; }
    CommandId GetCommandId() const override { return id; }

    CommandId id{};
    std::string text;
    bool enabled = true;
    bool checked = false;
};
