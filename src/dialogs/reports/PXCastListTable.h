#pragma once

#include "script/cast/PWCastList.h"

#include <QListWidget>
#include <functional>

/// A cast list shown as its names, each with a glyph for whether the character speaks; the script's cast-list dialog
/// and the Navigator's cast of a scene both show theirs in one. With a move handler, rows are rearranged by dragging
/// them or with Ctrl+Up and Ctrl+Down, and each such move goes to the owner, which moves the members; without one
/// the rows stay where the list put them.
class PXCastListTable : public QListWidget {
public:
    using MoveHandler = std::function<void(int from, int to)>;

    explicit PXCastListTable(MoveHandler onMove = {});

    /// Shows the list afresh, keeping the current row while there is one. The tooltips say whether each speaks.
    void ShowList(const PWCastList& list, const QString& speaksTip = QStringLiteral("Speaks"),
                  const QString& silentTip = QStringLiteral("Does not speak"));

    /// A person, filled for a member who speaks and outlined for one who does not, in the list's text colour.
    [[nodiscard]] QIcon MemberGlyph(bool speaking) const;

protected:
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    /// Whether the member of an item speaks, which its glyph shows.
    static constexpr int kSpeaksRole = Qt::UserRole + 1;

    MoveHandler mOnMove;
};
