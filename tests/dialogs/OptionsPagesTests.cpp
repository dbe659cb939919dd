#include "dialogs/controls/PXMeasurementCtrl.h"
#include "dialogs/options/DocumentPages.h"
#include "tests/script/support/ScriptFixture.h"
#include "tests/core/support/Descendants.h"

#include <QAccessible>
#include <gmock/gmock.h>

namespace {

using testing::UnorderedElementsAre;

class OptionsPages : public ScriptTest {};

TEST_F(OptionsPages, TheTwoSceneNumberLocationsReadAsTheSideEachPlaces) {
    Load({{"Scene Heading", "INT. HALL - DAY"}});
    PXNumbersOptionsPage page(Text());
    std::vector<std::string> names;
    for (PXMeasurementCtrl* field : Descendants<PXMeasurementCtrl>(page))
        names.push_back(QAccessible::queryAccessibleInterface(field)->text(QAccessible::Name).toStdString());
    EXPECT_THAT(names, UnorderedElementsAre("Left location", "Right location"));
}

} // namespace
