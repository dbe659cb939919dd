#pragma once

#include "platform/qt/ui/PXKeptInterfaces.h"

#include <QAccessibleWidget>
#include "core/values/PWUUID.h"

#include <QPointer>
#include <utility>
#include <vector>

class PXBoardView;
class PWItem;

/// What a screen reader hears of a board view: a list of its cards in board order, each a list item named by its
/// title, described by its text, and selected, focused and placed as it is on the board.
class PXBoardViewAccessible final : public QAccessibleWidget {
public:
    explicit PXBoardViewAccessible(PXBoardView* view);

    /// Makes the interface for board views; for anything else, null.
    static QAccessibleInterface* Create(const QString& className, QObject* object);

    /// A board that only shows its cards reads as read-only.
    [[nodiscard]] QAccessible::State state() const override;
    [[nodiscard]] int childCount() const override;
    [[nodiscard]] QAccessibleInterface* child(int index) const override;
    [[nodiscard]] int indexOfChild(const QAccessibleInterface* child) const override;
    [[nodiscard]] QAccessibleInterface* childAt(int x, int y) const override;

    [[nodiscard]] PXBoardView* GetView() const;

    /// The words that a box of the Story Map's script lane stands for, which its width may cut to a word or none:
    /// the scene's heading, or the outline paragraph's text. Empty for every other card.
    [[nodiscard]] static QString GetScriptLaneText(PWItem& item);

    /// Tells a screen reader that listens that the card took the focus, or another event of one card.
    static void NotifyCard(PXBoardView& view, const PWUUID& id, QAccessible::Event event);
    /// Tells a screen reader that listens which cards were selected (true) or left (false), card by card; more than
    /// `many` changes at once are told as one change of the selection within the list.
    static void NotifySelection(PXBoardView& view, const std::vector<std::pair<PWUUID, bool>>& changes,
                                std::size_t many);
    /// The events, each with the card's place in the list or -1 for the list, that `NotifySelection` sends.
    [[nodiscard]] static std::vector<std::pair<QAccessible::Event, int>> SelectionEvents(
        const PXBoardView& view, const std::vector<std::pair<PWUUID, bool>>& changes, std::size_t many);

private:
    /// The interface of each card asked for, kept by the registry.
    mutable PXKeptInterfaces<PWUUID> mCards;
};
