#pragma once

#include "script/cast/PWCastList.h"

#include <QListWidget>
#include <functional>

/// A cast list shown as its names, each with a glyph for whether the character speaks. Rows are rearranged by
/// dragging them or with Ctrl+Up and Ctrl+Down, and each such move goes to the owner, which moves the members.
class PXCastListTable : public QListWidget {
public:
    using MoveHandler = std::function<void(int from, int to)>;

    explicit PXCastListTable(MoveHandler onMove);

    /// Shows the list afresh, keeping the current row.
    void ShowList(const PWCastList& list);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    MoveHandler mOnMove;
};
