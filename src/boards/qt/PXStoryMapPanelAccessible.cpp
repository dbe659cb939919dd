#include "boards/qt/PXStoryMapPanelAccessible.h"

#include "boards/qt/PXStoryMapPanelView.h"
#include "boards/storymap/PWStoryMapDisplayBoard.h"
#include "boards/storymap/PWStoryMapPanel.h"
#include "panes/qt/PXListItemAccessible.h"

#include <QApplication>

namespace {

/// The board's lanes, outline lanes first; none without a board.
std::vector<PWStoryMapDisplayBoard::LaneInfo> LanesOf(const PXStoryMapPanelView* view) {
    const auto board = view ? view->GetBoard().lock() : nullptr;
    return board ? board->GetLaneInfos() : std::vector<PWStoryMapDisplayBoard::LaneInfo>();
}

/// One lane of the column, named by its identifier so that it outlives a move of the lane.
class PXStoryMapLaneAccessible final : public PXListItemAccessible<PXStoryMapPanelAccessible>,
                                       public QAccessibleActionInterface {
public:
    PXStoryMapLaneAccessible(PXStoryMapPanelAccessible* parent, PWUUID id)
        : PXListItemAccessible(parent), mId(std::move(id)) {}

    [[nodiscard]] bool isValid() const override { return Index() >= 0; }

    void* interface_cast(QAccessible::InterfaceType type) override {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
    }

    [[nodiscard]] QString text(QAccessible::Text kind) const override {
        const int index = Index();
        PXStoryMapPanelView* view = mParent->GetView();
        if (index < 0 || !view || !view->GetPanel())
            return {};
        const PWStoryMapPanel::DisplayInfo& shown = view->GetPanel()->GetDisplayInfo(index);
        if (kind == QAccessible::Name) {
            const std::string& label = shown.label.GetText();
            return QString::fromStdString(label.empty() ? LanesOf(view)[static_cast<std::size_t>(index)].label : label);
        }
        if (kind == QAccessible::Description)
            return QString::fromStdString(shown.toolTip);
        return {};
    }

    [[nodiscard]] QAccessible::State state() const override {
        QAccessible::State state;
        const int index = Index();
        PXStoryMapPanelView* view = mParent->GetView();
        if (index < 0 || !view) {
            state.invalid = true;
            return state;
        }
        state.focusable = IsOutlineLane(index);
        state.focused = state.focusable && view->hasFocus() && view->GetKeyLane() == index;
        state.hasPopup = state.focusable;
        return state;
    }

    [[nodiscard]] QRect rect() const override {
        PXStoryMapPanelView* view = mParent->GetView();
        const int index = Index();
        if (!view || index < 0)
            return {};
        const QRect lane = view->GetLaneRect(index);
        return {view->mapToGlobal(lane.topLeft()), lane.size()};
    }

    // ---- Actions: an outline lane's menu, as the menu key or the lane's button opens it.

    [[nodiscard]] QStringList actionNames() const override {
        return IsOutlineLane(Index()) ? QStringList{showMenuAction()} : QStringList();
    }
    void doAction(const QString& name) override {
        const int index = Index();
        if (name == showMenuAction() && IsOutlineLane(index))
            mParent->GetView()->ShowLaneMenuAt(index);
    }
    [[nodiscard]] QStringList keyBindingsForAction(const QString& name) const override {
        return name == showMenuAction() ? QStringList{QStringLiteral("Shift+F10")} : QStringList();
    }

private:
    /// Where the lane stands among the board's lanes, or -1 once it is gone.
    [[nodiscard]] int Index() const {
        const std::vector<PWStoryMapDisplayBoard::LaneInfo> lanes = LanesOf(mParent->GetView());
        for (std::size_t index = 0; index < lanes.size(); ++index)
            if (lanes[index].id == mId)
                return static_cast<int>(index);
        return -1;
    }
    [[nodiscard]] bool IsOutlineLane(int index) const {
        PXStoryMapPanelView* view = mParent->GetView();
        return view && view->GetPanel() && index >= 0 && index < view->GetPanel()->GetLaneCount();
    }

    PWUUID mId;
};

} // namespace

PXStoryMapPanelAccessible::PXStoryMapPanelAccessible(PXStoryMapPanelView* view)
    : QAccessibleWidget(view, QAccessible::List) {}

QAccessibleInterface* PXStoryMapPanelAccessible::Create(const QString& /*className*/, QObject* object) {
    auto* view = qobject_cast<QWidget*>(object) ? dynamic_cast<PXStoryMapPanelView*>(object) : nullptr;
    return view ? new PXStoryMapPanelAccessible(view) : nullptr;
}

PXStoryMapPanelView* PXStoryMapPanelAccessible::GetView() const {
    return dynamic_cast<PXStoryMapPanelView*>(widget());
}

int PXStoryMapPanelAccessible::ControlCount() const {
    return QAccessibleWidget::childCount();
}

int PXStoryMapPanelAccessible::childCount() const {
    return ControlCount() + static_cast<int>(LanesOf(GetView()).size());
}

int PXStoryMapPanelAccessible::ChildOfLane(int laneIndex) const {
    return laneIndex < 0 ? -1 : ControlCount() + laneIndex;
}

QAccessibleInterface* PXStoryMapPanelAccessible::child(int index) const {
    const int controls = ControlCount();
    if (index < controls)
        return QAccessibleWidget::child(index);
    const std::vector<PWStoryMapDisplayBoard::LaneInfo> lanes = LanesOf(GetView());
    const auto lane = static_cast<std::size_t>(index - controls);
    if (lane >= lanes.size())
        return nullptr;
    // One interface to a lane, found again by its identifier.
    const PWUUID& id = lanes[lane].id;
    return mLanes.Get(id, [&] { return new PXStoryMapLaneAccessible(const_cast<PXStoryMapPanelAccessible*>(this), id); });
}

int PXStoryMapPanelAccessible::indexOfChild(const QAccessibleInterface* child) const {
    if (const int control = QAccessibleWidget::indexOfChild(child); control >= 0)
        return control;
    for (int index = ControlCount(); index < childCount(); ++index) {
        if (this->child(index) == child)
            return index;
    }
    return -1;
}

QAccessibleInterface* PXStoryMapPanelAccessible::childAt(int x, int y) const {
    if (QAccessibleInterface* control = QAccessibleWidget::childAt(x, y))
        return control;
    for (int index = ControlCount(); index < childCount(); ++index) {
        if (QAccessibleInterface* lane = child(index); lane && lane->rect().contains(x, y))
            return lane;
    }
    return nullptr;
}

void PXStoryMapPanelAccessible::NotifyLaneFocused(PXStoryMapPanelView& view, int laneIndex) {
    if (!QAccessible::isActive())
        return;
    auto* column = dynamic_cast<PXStoryMapPanelAccessible*>(QAccessible::queryAccessibleInterface(&view));
    if (!column || laneIndex < 0)
        return;
    QAccessibleEvent notice(&view, QAccessible::Focus);
    notice.setChild(column->ChildOfLane(laneIndex));
    QAccessible::updateAccessibility(&notice);
}
