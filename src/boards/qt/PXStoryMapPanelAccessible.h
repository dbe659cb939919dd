#pragma once

#include "platform/qt/ui/PXKeptInterfaces.h"

#include "core/values/PWUUID.h"

#include <QAccessibleWidget>


class PXStoryMapPanelView;

/// What a screen reader hears of the Story Map's lane column: its controls, then a list of its lanes in board order,
/// each an item named by its label as the column draws it and described by the lane's tip. An outline lane offers
/// its menu as the item's action, and holds the focus while the keys are on it.
class PXStoryMapPanelAccessible final : public QAccessibleWidget {
public:
    explicit PXStoryMapPanelAccessible(PXStoryMapPanelView* view);

    /// Makes the interface for lane columns; for anything else, null.
    static QAccessibleInterface* Create(const QString& className, QObject* object);

    [[nodiscard]] int childCount() const override;
    [[nodiscard]] QAccessibleInterface* child(int index) const override;
    [[nodiscard]] int indexOfChild(const QAccessibleInterface* child) const override;
    [[nodiscard]] QAccessibleInterface* childAt(int x, int y) const override;

    [[nodiscard]] PXStoryMapPanelView* GetView() const;
    /// The place among this interface's children of the lane at that index of the board's lanes.
    [[nodiscard]] int ChildOfLane(int laneIndex) const;

    /// Tells a screen reader that listens that the lane took the focus of the keys.
    static void NotifyLaneFocused(PXStoryMapPanelView& view, int laneIndex);

private:
    [[nodiscard]] int ControlCount() const;

    /// The interface of each lane asked for, kept by the registry.
    mutable PXKeptInterfaces<PWUUID> mLanes;
};
