#include "navigator/qt/PXInclusivityPane.h"

#include "core/messaging/PWNotification.h"
#include "core/messaging/PWNotificationCenter.h"
#include "core/strings/PWStringUtils.h"
#include "navigator/NavigatorNotifications.h"
#include "platform/qt/PXConversions.h"
#include "views/controls/PXPopover.h"

#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QShortcut>
#include <QToolTip>
#include <QVBoxLayout>

#include <charconv>
#include <climits>
#include <cmath>
#include <numbers>

namespace {

constexpr double kSmallestLabelled = 0.05;
constexpr double kNoDataScale = 20.0 / 15.0;
/// What a trait list shows of its name at the least; the rest of a long one is in its drop-down.
constexpr int kTraitLettersShown = 4;
constexpr char kNoData[] = "No Data";
constexpr std::array<const char*, 3> kChartTitles{"Characters", "Dialogue", "Scenes"};

/// Degrees counter-clockwise from three o'clock, as QPainter takes them, of a point on the ring.
QPointF PointAt(const QPointF& centre, double radius, double degrees) {
    const double radians = degrees * std::numbers::pi / 180.0;
    return {centre.x() + radius * std::cos(radians), centre.y() - radius * std::sin(radians)};
}

bool IsNoData(const PXPFPieChartSlice& slice) {
    return slice.label == kNoData && slice.colour == PWNavCharactersController::GetGrey();
}

/// The title's band above a chart.
constexpr int kTitleHeight = 22;

/// Holds the three charts in one row where the pane is wide, or in two or three rows where it is narrow or tall,
/// whichever lets each chart be largest: they never overlap or run past the pane, however the dock is sized.
class ChartGrid final : public QWidget {
public:
    explicit ChartGrid(std::vector<QWidget*> charts) : mCharts(std::move(charts)) {
        for (QWidget* chart : mCharts)
            chart->setParent(this);
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Expanding);
    }

    [[nodiscard]] QSize sizeHint() const override { return {240, 160}; }
    [[nodiscard]] QSize minimumSizeHint() const override { return {60, 80}; }

protected:
    void resizeEvent(QResizeEvent*) override {
        const int count = static_cast<int>(mCharts.size());
        int bestColumns = count;
        double bestSide = -1;
        for (int columns = count; columns >= 1; --columns) {
            const int rows = (count + columns - 1) / columns;
            const double side = std::min(double(width()) / columns, double(height()) / rows - kTitleHeight);
            if (side > bestSide) {
                bestSide = side;
                bestColumns = columns;
            }
        }
        const int rows = (count + bestColumns - 1) / bestColumns;
        const int cellWidth = width() / bestColumns;
        const int cellHeight = height() / rows;
        for (int index = 0; index < count; ++index) {
            const int row = index / bestColumns;
            const int inRow = std::min(bestColumns, count - row * bestColumns);
            // A short last row is centred under the others.
            const int left = (width() - inRow * cellWidth) / 2 + (index % bestColumns) * cellWidth;
            mCharts[static_cast<std::size_t>(index)]->setGeometry(left, row * cellHeight, cellWidth, cellHeight);
        }
    }

private:
    std::vector<QWidget*> mCharts;
};

} // namespace

// ---- One chart

PXInclusivityChart::PXInclusivityChart(const QString& title, QWidget* parent) : QWidget(parent), mTitle(title) {
    setAccessibleName(title);
}

std::vector<PXPFPieChartSlice> PXInclusivityChart::MakeSlices(const std::vector<PXPFPieChartSlice>& series) {
    double total = 0;
    for (const PXPFPieChartSlice& entry : series)
        total += entry.value;
    std::vector<PXPFPieChartSlice> slices;
    for (const PXPFPieChartSlice& entry : series) {
        if (entry.value != 0 && total > 0)
            slices.push_back({static_cast<float>(entry.value / total), entry.colour, entry.label});
    }
    return slices;
}

PXInclusivityChart::Rings PXInclusivityChart::MakeRings(const PWNavCharactersController::Charts& series) {
    return {MakeSlices(series[1]), MakeSlices(series[0])};
}

QString PXInclusivityChart::LabelOf(const PXPFPieChartSlice& slice) {
    if (IsNoData(slice))
        return QString::fromLatin1(kNoData);
    const QString percent = QStringLiteral("%1%").arg(std::lround(slice.value * 100));
    const QString label = slice.label.empty() ? QStringLiteral("*") : QString::fromStdString(slice.label);
    return label + (slice.value < kSmallestLabelled ? QStringLiteral(": ") : QStringLiteral("\n")) + percent;
}

QPainterPath PXInclusivityChart::SlicePath(const QRectF& box, double startDegrees, double sweepDegrees) {
    QPainterPath path;
    // A whole ring is one circle: from the centre it would carry a seam up through its label.
    if (sweepDegrees >= 360) {
        path.addEllipse(box);
        return path;
    }
    path.moveTo(box.center());
    path.arcTo(box, startDegrees, -sweepDegrees);
    path.closeSubpath();
    return path;
}

QFont PXInclusivityChart::LabelFont(const QFont& base, const PXPFPieChartSlice& slice, int ring) {
    QFont font = base;
    if (IsNoData(slice)) {
        // Larger and semi-bold, in the proportion of 20 to the first ring's 15.
        font.setPointSizeF(base.pointSizeF() * kNoDataScale);
        font.setWeight(QFont::DemiBold);
        return font;
    }
    font.setPointSizeF(std::max(6.5, base.pointSizeF() - 1.5 * ring));
    return font;
}

void PXInclusivityChart::SetRings(Rings rings) {
    mRings = std::move(rings);
    if (mRings[0].empty() && mRings[1].empty())
        mRings[0] = {{1.0, PWNavCharactersController::GetGrey(), kNoData}};
    QStringList described;
    for (const auto& ring : mRings)
        for (const PXPFPieChartSlice& slice : ring)
            described << LabelOf(slice).replace('\n', ' ');
    setAccessibleDescription(described.join(QStringLiteral(", ")));
    update();
}

QRectF PXInclusivityChart::ChartArea() const {
    const QRectF area = QRectF(rect()).adjusted(6, kTitleHeight, -6, -6);
    const double side = std::min(area.width(), area.height());
    return {area.center().x() - side / 2, area.center().y() - side / 2, side, side};
}

void PXInclusivityChart::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(QRectF(0, 0, width(), 20), Qt::AlignCenter, mTitle);
    const QRectF area = ChartArea();
    const QPointF centre = area.center();
    const double outer = area.width() / 2;
    const std::array<double, 2> radii{outer, outer / 2};
    const int shownRings = static_cast<int>(!mRings[0].empty()) + static_cast<int>(!mRings[1].empty());
    int ring = 0;
    for (const auto& slices : mRings) {
        if (slices.empty())
            continue;
        const double radius = radii[static_cast<std::size_t>(ring)];
        const QRectF box(centre.x() - radius, centre.y() - radius, radius * 2, radius * 2);
        double angle = 90; // Twelve o'clock, going clockwise.
        for (const PXPFPieChartSlice& slice : slices) {
            const double sweep = slice.value * 360;
            painter.setPen(QPen(QColor(0, 0, 0, 140), 1));
            painter.setBrush(ToQColor(slice.colour));
            painter.drawPath(SlicePath(box, angle, sweep));
            angle -= sweep;
        }
        ++ring;
    }
    // Labels over both rings, each in the middle of its slice's band.
    ring = 0;
    for (const auto& slices : mRings) {
        if (slices.empty())
            continue;
        const double labelRadius = ring == 0 ? (shownRings > 1 ? outer * 0.75 : outer * 0.6) : outer * 0.25;
        // A label keeps within its ring's width and within the chart.
        const double labelWidth = ring == 0 ? outer : outer * 0.9;
        painter.setPen(Qt::black);
        double angle = 90;
        for (const PXPFPieChartSlice& slice : slices) {
            const double sweep = slice.value * 360;
            if (slice.value >= kSmallestLabelled) {
                painter.setFont(LabelFont(font(), slice, ring));
                const bool whole = slice.value >= 1;
                const bool centred = whole && (ring == 1 || shownRings == 1);
                const QPointF at = centred ? centre
                                   : whole ? PointAt(centre, labelRadius, 90)
                                           : PointAt(centre, labelRadius, angle - sweep / 2);
                // A label in the middle of a whole circle has most of its width.
                const double room = centred ? radii[static_cast<std::size_t>(ring)] * 1.8 : labelWidth;
                QStringList lines = LabelOf(slice).split('\n');
                for (QString& line : lines)
                    line = painter.fontMetrics().elidedText(line, Qt::ElideRight, static_cast<int>(room));
                const double left = std::clamp(at.x() - room / 2, 0.0, std::max(0.0, width() - room));
                const double height = painter.fontMetrics().height() * lines.size() + 2;
                painter.drawText(QRectF(left, at.y() - height / 2, room, height), Qt::AlignCenter, lines.join('\n'));
            }
            angle -= sweep;
        }
        ++ring;
    }
}

const PXPFPieChartSlice* PXInclusivityChart::SliceAt(const QPoint& point) const {
    const QRectF area = ChartArea();
    const QPointF offset = QPointF(point) - area.center();
    const double distance = std::hypot(offset.x(), offset.y());
    const double outer = area.width() / 2;
    if (distance > outer)
        return nullptr;
    const bool inner = distance <= outer / 2 && !mRings[1].empty() && !mRings[0].empty();
    const auto& slices = inner ? mRings[1] : (mRings[0].empty() ? mRings[1] : mRings[0]);
    // Clockwise from twelve o'clock, as the slices are laid.
    double degrees = 90 - std::atan2(-offset.y(), offset.x()) * 180 / std::numbers::pi;
    degrees = std::fmod(degrees + 360, 360);
    double start = 0;
    for (const PXPFPieChartSlice& slice : slices) {
        start += slice.value * 360;
        if (degrees <= start)
            return &slice;
    }
    return nullptr;
}

bool PXInclusivityChart::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        if (const PXPFPieChartSlice* slice = SliceAt(help->pos()); slice && !IsNoData(*slice))
            QToolTip::showText(help->globalPos(), LabelOf(*slice).replace('\n', QStringLiteral(": ")), this);
        else
            QToolTip::hideText();
        return true;
    }
    return QWidget::event(event);
}

// ---- The pane

PXInclusivityPane::PXInclusivityPane(QWidget* parent) : QWidget(parent) {
    setAccessibleName(QStringLiteral("Inclusivity"));
    // The dock keeps its width; the pane fits itself in rather than widening it.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    auto* layout = new QVBoxLayout(this);
    auto* choices = new QHBoxLayout;
    for (unsigned index = 0; index < 2; ++index) {
        auto* combo = new QComboBox;
        combo->setAccessibleName(QStringLiteral("Trait %1").arg(index + 1));
        // In a narrow dock a long trait's name is cut short in its list rather than the button's words.
        combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        combo->setMinimumContentsLength(kTraitLettersShown);
        connect(combo, &QComboBox::currentTextChanged, this, [this, index](const QString& text) {
            if (!mFilling)
                SetTrait(index, text.toStdString());
        });
        mTraits[index] = combo;
        choices->addWidget(combo, 1);
    }
    mAttributesButton = new QPushButton(QStringLiteral("Scene Attributes..."));
    mAttributesButton->setAccessibleName(QStringLiteral("Scene Attributes"));
    mAttributesButton->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    connect(mAttributesButton, &QPushButton::clicked, this, [this] { ShowSceneAttributes(); });
    choices->addWidget(mAttributesButton);
    layout->addLayout(choices);
    std::vector<QWidget*> charts;
    for (std::size_t index = 0; index < mCharts.size(); ++index) {
        mCharts[index] = new PXInclusivityChart(QString::fromLatin1(kChartTitles[index]));
        charts.push_back(mCharts[index]);
    }
    layout->addWidget(new ChartGrid(std::move(charts)), 1);
    StartObserving();
    UpdateTraitCombos();
    PWNavCharactersController::Refresh();
    DrawCharts();
}

PXInclusivityPane::~PXInclusivityPane() {
    StopObserving();
    pw::Notifications().RemoveObserver(static_cast<PWNavBottomPaneObserver*>(this));
}

void PXInclusivityPane::Refresh() {
    PWNavCharactersController::Refresh();
    DrawCharts();
}

void PXInclusivityPane::StartObserving() {
    PWNavCharactersController::StartObserving();
    auto* self = static_cast<PWNavBottomPaneObserver*>(this);
    for (const std::string_view name : {notifications::kTableColumnAdded, notifications::kCharacterTraitDeleted,
                                        notifications::kCharacterTraitRenamed, notifications::kCharacterTraitAdded,
                                        notifications::kPaneActivated, notifications::kDocumentClosed})
        pw::Notifications().AddObserver(self, name);
}

void PXInclusivityPane::Notify(const PWNotification& notification) {
    PWNavCharactersController::Notify(notification);
    const std::string_view name = notification.GetMessageName();
    if (name == notifications::kTableCellUpdated || name == notifications::kTableColumnAdded ||
        name == notifications::kCharacterTraitDeleted || name == notifications::kCharacterTraitRenamed ||
        name == notifications::kCharacterTraitAdded || name == notifications::kPaneActivated ||
        name == notifications::kCastReportDataGathered || name == notifications::kDocumentClosed)
        UpdateTraitCombos();
}

void PXInclusivityPane::SetTrait(unsigned index, const std::string& traitName) {
    PWNavCharactersController::SetTrait(index, traitName);
    UpdateAttributeChoices(index);
    DrawCharts();
}

void PXInclusivityPane::UpdateTraitCombos() {
    const std::vector<std::string> traits = GetTraits();
    for (unsigned index = 0; index < 2; ++index) {
        std::vector<std::string> names;
        if (index == 1 || traits.empty())
            names.emplace_back();
        names.insert(names.end(), traits.begin(), traits.end());
        const std::string current = mTraits[index]->currentText().toStdString();
        const std::string wanted = current.empty() ? GetTrait(index) : current;
        int chosen = 0;
        for (std::size_t at = 0; at < names.size(); ++at)
            if (names[at] == wanted)
                chosen = static_cast<int>(at);
        {
            mFilling = true;
            mTraits[index]->clear();
            for (const std::string& name : names)
                mTraits[index]->addItem(QString::fromStdString(name));
            mTraits[index]->setCurrentIndex(chosen);
            mFilling = false;
        }
        SetTrait(index, names[static_cast<std::size_t>(chosen)]);
    }
}

void PXInclusivityPane::UpdateAttributeChoices(unsigned index) {
    if (index > 1)
        return;
    const std::string& trait = GetTrait(index);
    const PWTraitAttribute current = GetTraitAttribute(index);
    std::vector<std::string>& choices = mChoices[index];
    choices.clear();
    if (trait.empty()) {
        SetTraitAttribute(index, {});
        return;
    }
    if (index == 1) {
        if (GetTrait(0) == trait)
            return;
        choices.emplace_back();
    }
    bool found = false;
    for (const PWTraitAttribute& value : GetTraitAttributes(trait)) {
        choices.push_back(value.GetText());
        found = found || value == current;
    }
    if (found)
        return;
    const bool first = index == 0 && !choices.empty();
    SetTraitAttribute(index, first ? PWTraitAttribute(choices.front()) : PWTraitAttribute());
}

void PXInclusivityPane::ApplyMinCount(const QString& text) {
    const std::string digits = text.trimmed().toStdString();
    unsigned count = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), count);
    // Digits only and within an int; anything else keeps the count.
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size() || count > INT_MAX)
        return;
    SetTraitAttributeMinCount(count);
    DrawCharts();
}

void PXInclusivityPane::ShowSceneAttributes() {
    QWidget* window = this->window();
    PXPopover& popover = CreatePopover(*window, PXPopover::kDefaultMargin);
    auto* form = new QFormLayout(&popover);
    for (unsigned index = 0; index < 2; ++index) {
        auto* combo = new QComboBox(&popover);
        // Named apart from the placeholder that it shows when the trait offers nothing to choose.
        combo->setAccessibleName(QStringLiteral("Trait %1 attribute").arg(index + 1));
        const std::string current = GetTraitAttribute(index).GetText();
        if (mChoices[index].empty() && current.empty()) {
            combo->addItem(QStringLiteral("Attribute of Trait %1").arg(index + 1));
            combo->setEnabled(false);
        } else {
            for (const std::string& choice : mChoices[index])
                combo->addItem(QString::fromStdString(choice));
            combo->setCurrentText(QString::fromStdString(current));
        }
        connect(combo, &QComboBox::currentTextChanged, this, [this, index](const QString& text) {
            const bool none = index == 1 && (GetTrait(1).empty() || GetTrait(1) == GetTrait(0));
            SetTraitAttribute(index, none ? PWTraitAttribute() : PWTraitAttribute(text.toStdString()));
            DrawCharts();
        });
        form->addRow(QStringLiteral("Trait %1:").arg(index + 1), combo);
    }
    auto* count = new QLineEdit(QString::number(GetTraitAttributeMinCount()), &popover);
    count->setAccessibleName(QStringLiteral("Minimum characters in a scene"));
    connect(count, &QLineEdit::editingFinished, this, [this, count] { ApplyMinCount(count->text()); });
    form->addRow(QStringLiteral("At least:"), count);
    // Escape puts the card away, as it would a menu, and the keys go back to the button that opened it; the card also
    // goes once the keys move on to anything else in the window. A list's drop-down is a window of its own.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), &popover);
    escape->setContext(Qt::WidgetWithChildrenShortcut);
    connect(escape, &QShortcut::activated, this, [this] { mAttributesButton->setFocus(Qt::ShortcutFocusReason); });
    connect(qApp, &QApplication::focusChanged, &popover, [card = &popover](QWidget*, QWidget* now) {
        if (now && now->window() == card->window() && !card->isAncestorOf(now) && card->IsShown())
            card->FadeOut();
    });
    // A card not yet shown has no width of its own: as wide as its labels and lists ask.
    popover.adjustSize();
    const QRect anchor(mAttributesButton->mapTo(window, QPoint(0, 0)), mAttributesButton->size());
    popover.Show(anchor, *window, PXPopoverPreferredEdge::Left, true, 0);
    count->setFocus();
    count->selectAll();
}

void PXInclusivityPane::DrawCharts() {
    const std::array<const Charts*, 3> series{&GetCharacterCharts(), &GetDialogueCharts(), &GetSceneCharts()};
    for (std::size_t index = 0; index < mCharts.size(); ++index)
        if (mCharts[index])
            mCharts[index]->SetRings(PXInclusivityChart::MakeRings(*series[index]));
    // The button reads what the scene chart counts; an attribute not chosen is left out rather than read as a gap.
    QStringList attributes;
    for (unsigned index = 0; index < 2; ++index)
        if (const std::string& text = GetTraitAttribute(index).GetText(); !text.empty())
            attributes << QString::fromStdString(text);
    QString summary = QStringLiteral("At least %1").arg(GetTraitAttributeMinCount());
    if (!attributes.isEmpty())
        summary += QStringLiteral(" with ") + attributes.join(QLatin1Char(' '));
    mAttributesButton->setToolTip(summary);
}
