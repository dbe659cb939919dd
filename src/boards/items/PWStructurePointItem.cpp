#include "boards/items/PWStructurePointItem.h"

namespace {

constexpr int kThinFrame = 3;
constexpr int kThickFrame = 5;

} // namespace

PWStructurePointItem::PWStructurePointItem() {
    SetType(kItemTypeStructurePoint);
    PWStructurePointItem::SetUpControlSpecs();
}

int PWStructurePointItem::GetMaxFrameWidth() const {
    return kThickFrame;
}

int PWStructurePointItem::GetFrameWidth() const {
    return IsSelected() ? kThickFrame : kThinFrame;
}

std::string PWStructurePointItem::GetTitlePlaceholder() const {
    return "Structure Point Title";
}
