#include "core/color/PWColorMenuMgr.h"

#include "core/color/PWColorUtils.h"
#include "core/commands/CommandId.h"

#include <algorithm>
#include <array>

namespace {

constexpr std::array kDefaultColors{PWColor::kUnset,  palette::kPink,   palette::kRed,    palette::kOrange,
                                    palette::kYellow, palette::kOlive,  palette::kGreen,  palette::kMint,
                                    palette::kBlue,   palette::kViolet, palette::kPurple, palette::kBrown,
                                    palette::kGray};
static_assert(kDefaultColors.size() + 1 == kColorCommands.count);

std::shared_ptr<PWContextMenuItem> MakeItem(std::string title, CommandId id, bool checked, std::string identifier) {
    return std::make_shared<PWContextMenuItem>(PWContextMenuItem{.title = PWAttributedString(std::move(title)),
                                                                 .commandId = id,
                                                                 .checked = checked,
                                                                 .kind = "color",
                                                                 .identifier = std::move(identifier)});
}

} // namespace

PWColorMenuMgr::Colors PWColorMenuMgr::GetDefaultColorList() {
    return kDefaultColors;
}

int PWColorMenuMgr::GetColorCount(Colors list) {
    return static_cast<int>(list.size());
}

int PWColorMenuMgr::FindColor(const PWColor& color, Colors list) {
    const auto found = std::ranges::find(list, color);
    return found == list.end() ? -1 : static_cast<int>(found - list.begin());
}

PWColor PWColorMenuMgr::GetColorAt(int index, Colors list) {
    return index >= 0 && index < GetColorCount(list) ? list[index] : PWColor::kInvalid;
}

PWColor PWColorMenuMgr::GetColorForCommand(CommandId id) {
    return GetColorAt(kColorCommands.IndexOf(id).value_or(-1));
}

CommandId PWColorMenuMgr::GetCustomColorCommand() {
    return kColorCommands.At(GetColorCount());
}

PWContextMenuItems PWColorMenuMgr::MakeColorMenuItems(const std::optional<PWColor>& current) {
    PWContextMenuItems items;
    for (const PWColor& color : kDefaultColors) {
        items.push_back(MakeItem(color == PWColor::kUnset ? "None" : PWColorUtils::GetColorName(color),
                                 kColorCommands.At(static_cast<int>(items.size())), current == color,
                                 PWColorUtils::GetHEXStringFromColor(color)));
    }
    items.push_back(MakeItem("Custom...", GetCustomColorCommand(), current && FindColor(*current) < 0, ""));
    return items;
}
