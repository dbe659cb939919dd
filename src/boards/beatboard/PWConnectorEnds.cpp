#include "boards/beatboard/PWConnectorEnds.h"

#include "core/attributes/PWValueBase.h"

#include <algorithm>

bool PWConnectorEnds::IsCurrent() const {
    return mBuilt && mLinkWriteCount == PWValueBase::GetLinkWriteCount();
}

void PWConnectorEnds::StartBuilding(std::size_t connectors) {
    mConnectorsByEnd.clear();
    mPlaces.clear();
    mUnresolved.clear();
    // At most two ends to a connector.
    mConnectorsByEnd.reserve(connectors * 2);
    mPlaces.reserve(connectors);
    mFrontPlace = 0;
    mBackPlace = -1;
    mBuilt = false;
}

void PWConnectorEnds::AddInOrder(const PWUUID& connector, const Ends* ends) {
    Add(connector, ++mBackPlace, ends);
}

void PWConnectorEnds::FinishBuilding() {
    mLinkWriteCount = PWValueBase::GetLinkWriteCount();
    mBuilt = true;
}

void PWConnectorEnds::NoteEntered(const PWUUID& connector, bool atFront, const Ends* ends) {
    if (!IsCurrent())
        return;
    // Its entries under the ends it had before are out of reach: the index is built again, from a clean start.
    if (!ends) {
        mBuilt = false;
        return;
    }
    Add(connector, atFront ? --mFrontPlace : ++mBackPlace, ends);
}

void PWConnectorEnds::Add(const PWUUID& connector, std::int64_t place, const Ends* ends) {
    mPlaces[connector] = place;
    if (!ends) {
        mUnresolved.insert(connector);
        return;
    }
    mUnresolved.erase(connector);
    for (const PWUUID& end : *ends) {
        std::vector<Placed>& connectors = mConnectorsByEnd[end];
        // A connector that leaves the order and joins it again, as one brought to the front does, is named once,
        // at its new place; its ends are those it had, or a write would have put the index out of date.
        const auto told = std::ranges::find(connectors, connector, &Placed::second);
        if (told == connectors.end())
            connectors.emplace_back(place, connector);
        else
            told->first = place;
    }
}

void PWConnectorEnds::AddNamed(const PWUUID& connector, std::vector<Placed>& found) const {
    if (const auto place = mPlaces.find(connector); place != mPlaces.end())
        found.emplace_back(place->second, connector);
}

std::vector<PWUUID> PWConnectorEnds::Find(const std::set<PWUUID>& ids) const {
    std::vector<Placed> found;
    for (const PWUUID& id : ids) {
        AddNamed(id, found);
        if (const auto connectors = mConnectorsByEnd.find(id); connectors != mConnectorsByEnd.end())
            found.insert(found.end(), connectors->second.begin(), connectors->second.end());
    }
    for (const PWUUID& connector : mUnresolved)
        AddNamed(connector, found);
    std::ranges::sort(found);
    const auto [last, end] = std::ranges::unique(found);
    found.erase(last, end);
    std::vector<PWUUID> connectors;
    connectors.reserve(found.size());
    for (auto& [place, connector] : found)
        connectors.push_back(std::move(connector));
    return connectors;
}
