#include "views/commands/PXCommandMap.h"

#include <tuple>

namespace {

constexpr CommandRange Only(CommandId id) {
    return {static_cast<int>(id), 1};
}

} // namespace

void PXCommandMap::On(CommandId id, std::function<void()> handler, const Updater& updater) {
    Add(
        Only(id), [handler = std::move(handler)](CommandId) { handler(); }, updater);
}

void PXCommandMap::OnEach(Ids ids, const Handler& handler, const Updater& updater) {
    for (const CommandId id : ids)
        Add(Only(id), handler, updater);
}

void PXCommandMap::OnRange(CommandRange range, std::function<void(int)> handler, const Updater& updater) {
    Add(
        range, [range, handler = std::move(handler)](CommandId id) { handler(*range.IndexOf(id)); }, updater);
}

void PXCommandMap::OnUpdate(Ids ids, const Updater& updater) {
    OnEach(ids, {}, updater);
}

void PXCommandMap::OnUpdateOrPass(Ids ids, const Decider& decider) {
    for (const CommandId id : ids)
        mUpdaters.push_back({Only(id), decider});
}

PXCommandMap::Updater PXCommandMap::FindUpdater(CommandId id) const {
    if (Decider decider = Find(mUpdaters, id))
        return [decider = std::move(decider)](PWCommandUIObject& ui) { std::ignore = decider(ui); };
    return {};
}

void PXCommandMap::Bind(Ids ids, const std::function<PWCommand(CommandId)>& makeCommand) {
    const auto execute = [makeCommand](CommandId id) { makeCommand(id).Execute(); };
    const auto update = [makeCommand](PWCommandUIObject& ui) {
        const PWCommand command = makeCommand(ui.GetCommandId());
        ui.Enable(command.Enabled());
        if (command)
            command.Update(ui);
    };
    OnEach(ids, execute, update);
}

void PXCommandMap::OnList(CommandId id, Lister lister) {
    mListers.push_back({Only(id), std::move(lister)});
}

void PXCommandMap::Add(CommandRange ids, Handler handler, const Updater& updater) {
    if (handler)
        mHandlers.push_back({ids, std::move(handler)});
    if (updater) {
        mUpdaters.push_back({ids, [updater](PWCommandUIObject& ui) {
                                 updater(ui);
                                 return true;
                             }});
    }
}

std::string EscapeMnemonics(std::string_view name) {
    std::string escaped;
    for (const char character : name)
        escaped.append(character == '&' ? 2 : 1, character);
    return escaped;
}
