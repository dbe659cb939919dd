#pragma once

#include "navigator/controllers/PWNavCharactersController.h"
#include "views/controls/PXPopoverDelegate.h"

#include <QFont>
#include <QPainterPath>
#include <QWidget>

#include <array>
#include <string>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

/// One chart of the inclusivity pane: an outer and an inner ring of slices, each a share of its ring, with a label
/// on every slice that is wide enough for one and a tooltip on those that are not.
class PXInclusivityChart : public QWidget {
public:
    using Rings = std::array<std::vector<PXPFPieChartSlice>, 2>;

    PXInclusivityChart(const QString& title, QWidget* parent = nullptr);

    void SetRings(Rings rings);
    [[nodiscard]] const Rings& GetRings() const { return mRings; }
    /// Where a slice's label goes: "*" for a slice without one, then its share; below 5 % it is only a tooltip.
    [[nodiscard]] static QString LabelOf(const PXPFPieChartSlice& slice);
    /// A ring's slices from a series: each value's share of the total, empty values left out.
    [[nodiscard]] static std::vector<PXPFPieChartSlice> MakeSlices(const std::vector<PXPFPieChartSlice>& series);
    /// The chart's rings from the controller's pair of series: the outer ring from the second.
    [[nodiscard]] static Rings MakeRings(const PWNavCharactersController::Charts& series);
    /// The outline of a slice clockwise from its start, in QPainter's degrees; a whole turn is a plain circle.
    [[nodiscard]] static QPainterPath SlicePath(const QRectF& box, double startDegrees, double sweepDegrees);
    /// A label's font in a ring (0 the outer): smaller inside, and "No Data" larger and semi-bold.
    [[nodiscard]] static QFont LabelFont(const QFont& base, const PXPFPieChartSlice& slice, int ring);

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

private:
    /// The slice under a point, or null.
    [[nodiscard]] const PXPFPieChartSlice* SliceAt(const QPoint& point) const;
    [[nodiscard]] QRectF ChartArea() const;

    QString mTitle;
    Rings mRings;
};

/// The characters table's pane of inclusivity charts: two traits to break the characters down by, and three charts
/// of how characters, dialogue and scenes divide among their values. The scene chart counts the scenes with at
/// least a number of characters holding chosen values, which a popover beside the pane sets.
class PXInclusivityPane : public QWidget, public PWNavCharactersController, public PXPopoverDelegate {
public:
    explicit PXInclusivityPane(QWidget* parent = nullptr);
    ~PXInclusivityPane() override;

    /// Small, so that showing the pane never widens the dock.
    [[nodiscard]] QSize sizeHint() const override { return {240, 220}; }

    void Refresh() override;
    void StartObserving() override;
    void SetTrait(unsigned index, const std::string& traitName) override;
    void Notify(const PWNotification& notification) override;

    /// Fills the trait lists from the script, keeping what each shows where it can.
    void UpdateTraitCombos();
    void ShowSceneAttributes();
    /// What the popover's count field applies: digits only, within range; anything else keeps the count.
    void ApplyMinCount(const QString& text);

    [[nodiscard]] QComboBox* GetTraitCombo(unsigned index) const { return mTraits[index]; }
    [[nodiscard]] PXInclusivityChart* GetChart(unsigned index) const { return mCharts[index]; }
    [[nodiscard]] const std::vector<std::string>& GetAttributeChoices(unsigned index) const {
        return mChoices[index];
    }

private:
    void UpdateAttributeChoices(unsigned index);
    void DrawCharts();

    std::array<QComboBox*, 2> mTraits{};
    std::array<PXInclusivityChart*, 3> mCharts{};
    QPushButton* mAttributesButton = nullptr;
    std::array<std::vector<std::string>, 2> mChoices;
    bool mFilling = false;
};
