#pragma once

#include "core/PWTableTypes.h"
#include "core/values/PWUUID.h"

#include <cstdint>
#include <string>
#include <vector>

namespace pw::navigator::v2 {

/// The pane shown under a panel's table.
enum class AuxView : std::uint8_t { None = 0, Tags = 1, CastList = 2, Inclusivity = 3 };

/// One tab of the Navigator: a copy of one of the script's table settings records (`PWTableSettings`), less the
/// sort, which is the table's.
struct PWNavigatorPanel {
    PWNavigatorPanel(const PWUUID& panelID, const std::string& panelType, const std::string& panelLabel,
                     bool isSelected, AuxView pane, std::vector<PWTableTypes::ColumnInfo> panelColumns,
                     std::string filter)
        : id(panelID), type(panelType), label(panelLabel), selected(isSelected), auxView(pane),
          columns(std::move(panelColumns)), tabFilter(std::move(filter)) {}

    bool operator==(const PWNavigatorPanel&) const = default;

    PWUUID id;
    std::string type; ///< "NavDynScenes", "NavDynScriptNotes", "NavDynCharacters" or "NavDynTags".
    std::string label;
    bool selected = false; ///< The first panel so marked is the one in front.
    AuxView auxView = AuxView::None;
    std::vector<PWTableTypes::ColumnInfo> columns;
    std::string tabFilter;
};

/// The label of a new panel of that type; the type itself for one that is not known.
[[nodiscard]] const std::string& GetDefaultLabel(const std::string& type);
/// 1 scenes, 2 script notes, 3 characters, 4 tags; 1 for a type that is not known.
[[nodiscard]] int GetPanelKind(const std::string& type);

} // namespace pw::navigator::v2
