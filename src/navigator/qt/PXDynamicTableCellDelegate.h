#pragma once

#include <QStyledItemDelegate>

class PWDynamicTable;

/// The cell editors of a Navigator table, one kind for each of its columns' data types: styled text in one line or
/// several, a list of choices (open to typing where the column takes any value), the colour list with "Custom...",
/// and the speaking glyph of a character column, which a click switches between in and out of the scene. Check
/// boxes are the model's; read-only cells get no editor. An edit reaches the table only when it changed the cell,
/// and while an editor is open the table's updates wait.
class PXDynamicTableCellDelegate : public QStyledItemDelegate {
public:
    static constexpr char kCustomColor[] = "Custom...";

    PXDynamicTableCellDelegate(PWDynamicTable& table, QObject* parent);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void destroyEditor(QWidget* editor, const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;
    bool eventFilter(QObject* object, QEvent* event) override;

    /// What a click on a character glyph makes of its value: in the scene without speaking, or out of it. None for
    /// a character who speaks there.
    [[nodiscard]] static std::optional<float> ToggledPresence(float value);

private:
    PWDynamicTable& mTable;
    mutable int mOpenEditors = 0;
    mutable bool mDeferredBefore = false;
};
