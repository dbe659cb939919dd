#pragma once

#include <QListWidget>

#include <functional>

/// A list whose rows the user puts in order, by dragging or with two buttons.
class PXOrderedList : public QListWidget {
public:
    /// Hears of every move. `to` is a place between the rows as they were, from 0 to their count.
    explicit PXOrderedList(std::function<void(int from, int to)> onMove = {});

    /// The caller places it. It is enabled while the current row can move that way: -1 is up, and 1 down.
    [[nodiscard]] QPushButton* MakeMoveButton(const QString& label, int step);
};
