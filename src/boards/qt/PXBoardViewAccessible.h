#pragma once

#include <QAccessibleWidget>
#include "core/values/PWUUID.h"

#include <QPointer>
#include <unordered_map>

class PXBoardView;

/// What a screen reader hears of a board view: a list of its cards in board order, each a list item named by its
/// title, described by its text, and selected, focused and placed as it is on the board.
class PXBoardViewAccessible final : public QAccessibleWidget {
public:
    explicit PXBoardViewAccessible(PXBoardView* view);

    /// Makes the interface for board views; for anything else, null.
    static QAccessibleInterface* Create(const QString& className, QObject* object);

    [[nodiscard]] int childCount() const override;
    [[nodiscard]] QAccessibleInterface* child(int index) const override;
    [[nodiscard]] int indexOfChild(const QAccessibleInterface* child) const override;
    [[nodiscard]] QAccessibleInterface* childAt(int x, int y) const override;

    [[nodiscard]] PXBoardView* GetView() const;

    /// Tells a screen reader that listens that the card was selected, left or focused.
    static void NotifyCard(PXBoardView& view, const PWUUID& id, QAccessible::Event event);

private:
    /// The interface of each card asked for, kept by the registry.
    mutable std::unordered_map<PWUUID, QAccessible::Id> mCards;
};
