#include "views/commands/PXCommandRouter.h"

#include "core/color/PWColorUtils.h"
#include "core/errors/PWErrors.h"

PWScopedHandler PXCommandRouter::AddForwardee(const PXCommandMap& map) {
    mForwardees.insert(mForwardees.begin(), &map);
    return PWScopedHandler([this, &map] { std::erase(mForwardees, &map); });
}

template <typename Function>
Function PXCommandRouter::FindOnRoute(Function (PXCommandMap::*find)(CommandId) const, CommandId id) const {
    for (const PXCommandRoute& route : {mForwardees, mRouteSource ? mRouteSource() : PXCommandRoute()}) {
        for (const PXCommandMap* map : route) {
            if (Function function = (map->*find)(id))
                return function;
        }
    }
    return {};
}

bool PXCommandRouter::Execute(CommandId id) {
    bool executed = false;
    pw::RunGuarded([&] {
        const auto handler = FindOnRoute(&PXCommandMap::FindHandler, id);
        if (handler && GetState(id).enabled) {
            handler(id);
            executed = true;
        }
    });
    if (mCommandListener)
        mCommandListener();
    return executed;
}

PXCommandState PXCommandRouter::GetState(CommandId id) const {
    for (const PXCommandRoute& route : {mForwardees, mRouteSource ? mRouteSource() : PXCommandRoute()}) {
        for (const PXCommandMap* map : route) {
            const auto decider = map->FindDecider(id);
            if (!decider)
                continue;
            // Each map is given a fresh item, so that one that passes leaves nothing on it.
            const auto item = std::make_shared<PXCommandUIObject>(id);
            PWCommandUIObject ui(item);
            if (decider(ui))
                return item->GetState();
        }
    }
    return {.enabled = IsRouted(id)};
}

PWContextMenuItems PXCommandRouter::GetList(CommandId id) const {
    const auto lister = FindOnRoute(&PXCommandMap::FindLister, id);
    return lister ? lister() : PWContextMenuItems();
}

bool PXCommandRouter::IsRouted(CommandId id) const {
    return FindOnRoute(&PXCommandMap::FindHandler, id) || FindOnRoute(&PXCommandMap::FindLister, id);
}

PWColor PXCommandRouter::GetColor(CommandId id) const {
    if (const auto picked = mColors.find(id); picked != mColors.end())
        return picked->second;
    return id == CommandId::Highlighter ? palette::kBrightYellow : PWColor::kBlack;
}
