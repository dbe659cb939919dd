#include "navigator/shell/PWNavigatorPanel.h"

#include "core/PWImmortal.h"
#include "tables/NavigatorTables.h"

#include <map>

namespace pw::navigator::v2 {

namespace {

/// The labels as strings that callers may keep references to.
struct Labels {
    Labels() {
        for (const auto& kind : pw::tables::NavigatorTableKinds())
            byType.emplace(std::string(kind.panelType), std::string(kind.defaultLabel));
    }
    std::map<std::string, std::string, std::less<>> byType;
};

} // namespace

const std::string& GetDefaultLabel(const std::string& type) {
    const Labels& labels = pw::Immortal<Labels>();
    const auto found = labels.byType.find(type);
    return found == labels.byType.end() ? type : found->second;
}

int GetPanelKind(const std::string& type) {
    const auto kinds = pw::tables::NavigatorTableKinds();
    for (std::size_t index = 0; index < kinds.size(); ++index)
        if (kinds[index].panelType == type)
            return static_cast<int>(index) + 1;
    return 1;
}

} // namespace pw::navigator::v2
