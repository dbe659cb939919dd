#pragma once

#include "core/commands/CommandId.h"
#include "core/commands/ContextMenuLists.h"
#include "core/commands/PWCommand.h"
#include "core/commands/PWContextMenuItem.h"

#include <functional>
#include <initializer_list>
#include <vector>

/// The commands that one window, document or dialog answers. Its owner fills it once:
///
///     mCommands.On(CommandId::LockPages, [this] { LockPages(); }, [this](auto& ui) { ui.Enable(CanLock()); });
///     mCommands.Bind({CommandId::Cut, CommandId::Copy}, [this](CommandId id) { return CreateCommand(id); });
///
/// A later entry for an id hides an earlier one, so a subclass overrides by adding its own.
class PXCommandMap {
public:
    /// Is given an item that is enabled and unchecked.
    using Updater = std::function<void(PWCommandUIObject&)>;
    /// As an updater, but false leaves the item to the maps after this one on the route, as if it had none.
    using Decider = std::function<bool(PWCommandUIObject&)>;
    using Handler = std::function<void(CommandId)>;
    using Lister = std::function<PWContextMenuItems()>;
    using Ids = std::initializer_list<CommandId>;

    void On(CommandId id, std::function<void()> handler, const Updater& updater = {});
    void OnEach(Ids ids, const Handler& handler, const Updater& updater = {});
    /// For the entries of a list; the handler is given the entry's index.
    void OnRange(CommandRange range, std::function<void(int index)> handler, const Updater& updater = {});
    /// Decides the state of commands that are carried out further along the route, or of a status pane.
    void OnUpdate(Ids ids, const Updater& updater);
    /// The same for a decider, which may leave a command's state to those after it.
    void OnUpdateOrPass(Ids ids, const Decider& decider);
    /// Hands both execution and update to a command made for the occasion.
    void Bind(Ids ids, const std::function<PWCommand(CommandId)>& makeCommand);
    /// Supplies the entries of a list such as CommandId::ElementList, whenever it is about to be shown.
    void OnList(CommandId id, Lister lister);

    /// Each is empty if this map has none. They are copies: running one may destroy the map.
    [[nodiscard]] Handler FindHandler(CommandId id) const { return Find(mHandlers, id); }
    [[nodiscard]] Updater FindUpdater(CommandId id) const;
    [[nodiscard]] Decider FindDecider(CommandId id) const { return Find(mUpdaters, id); }
    [[nodiscard]] Lister FindLister(CommandId id) const { return Find(mListers, id); }

private:
    template <typename Function>
    struct Entry {
        CommandRange ids;
        Function function;
    };

    template <typename Function>
    static Function Find(const std::vector<Entry<Function>>& entries, CommandId id) {
        for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry) {
            if (entry->ids.IndexOf(id))
                return entry->function;
        }
        return {};
    }

    void Add(CommandRange ids, Handler handler, const Updater& updater);

    std::vector<Entry<Handler>> mHandlers;
    std::vector<Entry<Decider>> mUpdaters;
    std::vector<Entry<Lister>> mListers;
};

/// The maps that are asked about a command, in order.
using PXCommandRoute = std::vector<const PXCommandMap*>;

/// A name as a menu must be given it, so that an ampersand in it shows.
[[nodiscard]] std::string EscapeMnemonics(std::string_view name);
