#pragma once

#include <vector>

/// The selected cells of a table or a list, as indices in the order they were chosen. The first is the anchor of a
/// range selection and the last the current cell. No index is held twice.
class PWCellSelector {
public:
    /// At the end, unless it is held already.
    void Add(int index);
    void Remove(int index);
    void Clear() { mIndices.clear(); }
    void SelectOnly(int index);
    /// Every index from `from` to `to`, counted away from the anchor, so that the anchor comes first; nothing when
    /// `to` is below `from`.
    void SelectRange(int from, int to, int anchor);
    /// The run from the anchor to the index; the index alone when nothing is selected.
    void ExtendTo(int index);

    /// -1 when nothing is selected.
    [[nodiscard]] int GetFirst() const { return mIndices.empty() ? -1 : mIndices.front(); }
    [[nodiscard]] int GetLast() const { return mIndices.empty() ? -1 : mIndices.back(); }
    [[nodiscard]] bool Contains(int index) const;
    [[nodiscard]] std::vector<int> GetIndices() const { return mIndices; }
    [[nodiscard]] bool IsEmpty() const { return mIndices.empty(); }

private:
    std::vector<int> mIndices;
};
