#pragma once

#include "core/values/PWUUID.h"

#include <cstdint>
#include <list>
#include <set>
#include <unordered_map>
#include <unordered_set>
#include <vector>

/// Which connectors of a board end at which items, and where each stands among the connectors of the drawing
/// order, so that the connectors of a few cards are found without reading every connector of the board.
///
/// It may name more connectors than the truth, never fewer: a connector taken off the board, or given other ends,
/// is still named under its old ends until the index is built again, so whoever asks tests each one as it stands.
/// Whatever gives a connector an end that it did not have writes a value that names items (its ends, or its
/// principal), and that write leaves the index out of date (`IsCurrent`); the board then builds it again from its
/// connectors before asking. A connector that joins the order meanwhile is added as it stands.
class PWConnectorEnds {
public:
    using Ends = std::list<PWUUID>;

    /// Built, and no value that names items written since.
    [[nodiscard]] bool IsCurrent() const;
    /// Forgets everything, to be told every connector of the drawing order again, front first: that many.
    void StartBuilding(std::size_t connectors);
    /// Behind those told so far, while building. One without its ends (null) is among the answers to every question.
    void AddInOrder(const PWUUID& connector, const Ends* ends);
    /// Done building: current as of now.
    void FinishBuilding();
    /// A connector that has just joined the order at the front of the connectors or at their back, with its ends as
    /// they stand. Ignored while the index is out of date: building it again will find the connector. Without its
    /// ends (it has no list item yet) it puts the index out of date.
    void NoteEntered(const PWUUID& connector, bool atFront, const Ends* ends);

    /// The connectors that may end at one of the ids or be one of them, each once, in the drawing order.
    [[nodiscard]] std::vector<PWUUID> Find(const std::set<PWUUID>& ids) const;

private:
    /// A connector and its place among the connectors: the drawing order goes from the lowest place to the highest.
    using Placed = std::pair<std::int64_t, PWUUID>;

    void Add(const PWUUID& connector, std::int64_t place, const Ends* ends);
    void AddNamed(const PWUUID& connector, std::vector<Placed>& found) const;

    /// Under each end, the connectors told with it, with their places as last told.
    std::unordered_map<PWUUID, std::vector<Placed>> mConnectorsByEnd;
    std::unordered_map<PWUUID, std::int64_t> mPlaces;
    /// Connectors whose ends could not be read when the index was built.
    std::unordered_set<PWUUID> mUnresolved;
    std::int64_t mFrontPlace = 0;
    std::int64_t mBackPlace = -1;
    std::uint64_t mLinkWriteCount = 0;
    bool mBuilt = false;
};
