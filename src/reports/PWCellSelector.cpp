#include "reports/PWCellSelector.h"

#include <algorithm>

void PWCellSelector::Add(int index) {
    if (!Contains(index))
        mIndices.push_back(index);
}

void PWCellSelector::Remove(int index) {
    std::erase(mIndices, index);
}

void PWCellSelector::SelectOnly(int index) {
    mIndices.assign(1, index);
}

void PWCellSelector::SelectRange(int from, int to, int anchor) {
    mIndices.clear();
    if (to < from)
        return;
    if (anchor == from) {
        for (int index = from; index <= to; ++index)
            mIndices.push_back(index);
    } else {
        for (int index = to; index >= from; --index)
            mIndices.push_back(index);
    }
}

void PWCellSelector::ExtendTo(int index) {
    if (mIndices.empty())
        return SelectOnly(index);
    const int anchor = mIndices.front();
    SelectRange(std::min(anchor, index), std::max(anchor, index), anchor);
}

bool PWCellSelector::Contains(int index) const {
    return std::ranges::find(mIndices, index) != mIndices.end();
}
