#pragma once

#include "core/PWAbstractSingleton.h"
#include "core/PWScopedHandler.h"
#include "core/color/PWColor.h"
#include "views/commands/PXCommandMap.h"
#include "views/commands/PXCommandUIObject.h"

#include <functional>
#include <map>

/// Takes a command from a menu, the ribbon or a shortcut to whoever answers it. The route runs from any forwardee
/// through the active pane, its view, document and frame to the main window and the application.
/// The first map with a handler carries the command out, and the first with an updater that does not pass decides
/// its state.
class PXCommandRouter : public PWAbstractSingleton<PXCommandRouter> {
public:
    [[nodiscard]] static PXCommandRouter& Get() { return *GetInstance(); }

    /// The main window says where commands go at any moment, and hears when one has run.
    void SetRouteSource(std::function<PXCommandRoute()> source) { mRouteSource = std::move(source); }
    void SetCommandListener(std::function<void()> listener) { mCommandListener = std::move(listener); }
    /// Something that commands depend on changed by itself, as when a table read ends: the listener hears it too.
    void CommandStatesChanged() const {
        if (mCommandListener)
            mCommandListener();
    }
    /// Puts a map, such as that of a modeless dialog with a text of its own, first until the result dies.
    PWScopedHandler AddForwardee(const PXCommandMap& map);

    /// Runs the command if it is enabled. A failure is reported to the user and goes no further.
    bool Execute(CommandId id);
    /// Disabled if nothing on the route knows the command.
    [[nodiscard]] PXCommandState GetState(CommandId id) const;
    [[nodiscard]] PWContextMenuItems GetList(CommandId id) const;
    /// Whether the command has a handler or a list on the route, enabled or not.
    [[nodiscard]] bool IsRouted(CommandId id) const;

    /// The colour that CommandId::TextColor or CommandId::Highlighter applies: the one last picked for it.
    [[nodiscard]] PWColor GetColor(CommandId id) const;
    void SetColor(CommandId id, const PWColor& color) { mColors[id] = color; }

private:
    template <typename Function>
    Function FindOnRoute(Function (PXCommandMap::*find)(CommandId) const, CommandId id) const;

    std::function<PXCommandRoute()> mRouteSource;
    std::function<void()> mCommandListener;
    PXCommandRoute mForwardees;
    std::map<CommandId, PWColor> mColors;
};
