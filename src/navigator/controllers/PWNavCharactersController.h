#pragma once

#include "core/PWNoncopyable.h"
#include "core/color/PWColor.h"
#include "navigator/controllers/PWNavBottomPaneController.h"
#include "navigator/controllers/PWNavBottomPaneObserver.h"
#include "script/cast/PWTraitManager.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

class PWFilterSet;
class PWFilterSetManagerBase;
struct PWCastDataRecord;

/// One slice of a pie chart.
struct PXPFPieChartSlice {
    double value = 0;
    PWColor colour;
    std::string label;

    friend bool operator==(const PXPFPieChartSlice&, const PXPFPieChartSlice&) = default;
};

/// Drives the characters pane, the inclusivity charts: for up to two character traits, an attribute value of each
/// and a minimum, three pairs of rings: characters per value, dialogue per value, and the scenes in which enough
/// characters with the chosen values appear, and speak. The choices are kept with the script as filter sets, so
/// that choosing a trait again brings back what was chosen with it.
class PWNavCharactersController : pw::noncopyable, public PWNavBottomPaneController, public PWNavBottomPaneObserver {
public:
    /// Element 0 is the outer ring, 1 the inner.
    using Charts = std::array<std::vector<PXPFPieChartSlice>, 2>;

    PWNavCharactersController();
    ~PWNavCharactersController() override;

    void Refresh() override;
    void SaveChanges() override;
    void EditLostFocus() override {}
    void SaveChangesToScript(PWScriptPaneInterface* /*pane*/) override {}
    void StartObserving() override;
    void StopObserving() override;
    /// Takes the choices stored last with the active script.
    void SetScriptPane(PWScriptPaneInterface* pane) override;
    void Notify(const PWNotification& notification) override;

    /// The platform half enables or disables its controls.
    virtual void SetControlsEnabled(bool /*enabled*/) {}

    [[nodiscard]] const std::string& GetTrait(unsigned index) const;
    [[nodiscard]] const PWTraitAttribute& GetTraitAttribute(unsigned index) const;
    [[nodiscard]] unsigned GetTraitAttributeMinCount() const { return mMinCount; }
    [[nodiscard]] const Charts& GetCharacterCharts() const { return mCharacterCharts; }
    [[nodiscard]] const Charts& GetDialogueCharts() const { return mDialogueCharts; }
    [[nodiscard]] const Charts& GetSceneCharts() const { return mSceneCharts; }
    [[nodiscard]] const std::string& GetSelectedCharacter() const { return mSelectedCharacter; }
    /// The active script's traits; none without one.
    [[nodiscard]] std::vector<std::string> GetTraits() const;
    /// The values that characters of the active script hold of the trait.
    [[nodiscard]] std::vector<PWTraitAttribute> GetTraitAttributes(const std::string& traitName) const;

    /// Index 0 or 1; others change nothing.
    virtual void SetTrait(unsigned index, const std::string& traitName);
    void SetTraitAttribute(unsigned index, const PWTraitAttribute& attribute);
    void SetTraitAttributeMinCount(unsigned count);

    /// The colours of the rings.
    [[nodiscard]] static const std::array<PWColor, 9>& GetPalette();
    [[nodiscard]] static const PWColor& GetGrey();

private:
    [[nodiscard]] PWScript* GetActiveScript() const;
    [[nodiscard]] PWFilterSetManagerBase* GetFilterSetManager() const;
    [[nodiscard]] PWFilterSet BuildCurrentFilterSet() const;
    void SaveFilterSet();
    /// The manager's current set; without a manager, the defaults, shown at once.
    void LoadCurrentFilterSet();
    void LoadFilterSet(const PWFilterSet* set);
    void GatherCastData(PWScript& script);
    void BuildCharacterCharts(const PWScript& script);
    void BuildSceneCharts(const PWScript& script);

    std::string mSelectedCharacter;
    std::array<std::string, 2> mTraitName;
    std::array<PWTraitAttribute, 2> mAttribute;
    std::uint32_t mMinCount = 1;
    Charts mCharacterCharts;
    Charts mDialogueCharts;
    Charts mSceneCharts;
    /// The counts of the cast, gathered when the script says they changed.
    std::shared_ptr<std::vector<PWCastDataRecord>> mCastData;
    const PWScript* mCastDataScript = nullptr;
};
