#pragma once

#include <QLayout>

#include <vector>

/// Lays its widgets out in a row and carries on in the next row what no longer fits, so that a narrow window
/// keeps every control in reach instead of cutting off those at the end. It asks for no more width than the least
/// that its widest widget takes, and as much height as its rows take at the width it is given.
class PXFlowLayout final : public QLayout {
public:
    explicit PXFlowLayout(QWidget* parent = nullptr, int spacing = 4);
    ~PXFlowLayout() override;
    PXFlowLayout(const PXFlowLayout&) = delete;
    PXFlowLayout& operator=(const PXFlowLayout&) = delete;

    void addItem(QLayoutItem* item) override;
    [[nodiscard]] int count() const override { return static_cast<int>(mItems.size()); }
    [[nodiscard]] QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;

    [[nodiscard]] Qt::Orientations expandingDirections() const override { return {}; }
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override { return Arrange(QRect(0, 0, width, 0), false); }
    [[nodiscard]] QSize minimumSize() const override;
    [[nodiscard]] QSize sizeHint() const override { return minimumSize(); }
    void setGeometry(const QRect& rect) override;

private:
    /// Places the items in rows within the rectangle's width, or only measures; answers the height taken.
    int Arrange(const QRect& rect, bool place) const;

    std::vector<QLayoutItem*> mItems;
};
