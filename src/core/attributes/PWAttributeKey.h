#pragma once

#include "core/color/PWColor.h"
#include "core/values/PWUUID.h"

#include <list>
#include <memory>
#include <string>
#include <string_view>

class PWItem;
class PWListItem;
class PWSPScrapText;
class PWSPText;
class PWStyledText;

/// Names an attribute of board and list items. A key is known by its address: two may share a name.
class PWKeyBase {
public:
    constexpr explicit PWKeyBase(std::string_view name) : mName(name) {}
    PWKeyBase(const PWKeyBase&) = delete;
    PWKeyBase& operator=(const PWKeyBase&) = delete;

    [[nodiscard]] constexpr std::string_view GetName() const { return mName; }

private:
    std::string_view mName;
};

/// A key whose value is a PWAttributeValue<T>.
template <typename T>
class PWAttributeKey : public PWKeyBase {
public:
    using ValueType = T;
    using PWKeyBase::PWKeyBase;
};

namespace attributes {

inline constexpr PWAttributeKey<PWColor> kColor("Color");
inline constexpr PWAttributeKey<std::shared_ptr<PWSPScrapText>> kContent("Content");
inline constexpr PWAttributeKey<int> kDragTickCount("DragTickCount");
inline constexpr PWAttributeKey<std::string> kEndCap("EndCap");
inline constexpr PWAttributeKey<std::string> kFrontCap("FrontCap");
inline constexpr PWAttributeKey<double> kGoalLength("GoalLength");
inline constexpr PWAttributeKey<bool> kIsSelected("IsSelected");
inline constexpr PWAttributeKey<PWUUID> kLaneID("LaneID");
inline constexpr PWAttributeKey<int> kLevel("Level");
inline constexpr PWAttributeKey<std::weak_ptr<PWSPText>> kLinkedContent("LinkedContent");
inline constexpr PWAttributeKey<double> kPage("Page");
inline constexpr PWAttributeKey<double> kPageEnd("PageEnd");
inline constexpr PWAttributeKey<double> kPageGoal("PageGoal");
inline constexpr PWAttributeKey<std::string> kPageString("PageString");
inline constexpr PWAttributeKey<std::list<PWUUID>> kParagraphs("Paragraphs");
inline constexpr PWAttributeKey<std::list<PWUUID>> kPeerLinks("PeerLinks");
inline constexpr PWAttributeKey<int> kSceneIndex("SceneIndex");
inline constexpr PWAttributeKey<int> kStyleID("StyleID");
inline constexpr PWAttributeKey<std::shared_ptr<PWStyledText>> kSummary("Summary");
inline constexpr PWAttributeKey<std::string> kTitle("Title");
/// The item that another stands for, and that answers for its other attributes.
inline constexpr PWAttributeKey<std::shared_ptr<PWItem>> kItemPrincipal("Principal");
inline constexpr PWAttributeKey<std::shared_ptr<PWListItem>> kListItemPrincipal("Principal");

} // namespace attributes
