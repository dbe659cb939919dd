#pragma once

#include <QAbstractTableModel>
#include <QIcon>
#include <QTableView>

#include <map>
#include <optional>
#include <string>
#include <vector>

class PWFontDesc;
class PXTagItemTable;

/// A cell as a tag list's delegate gives it: text, or with `icon` 0 in a link column the link ring.
struct PXTagCell {
    std::string text;
    int icon = -1;
};

/// What fills a tag list. The list keeps no rows: it asks for the count, each cell and each row's look.
class PXTagListDelegate {
public:
    virtual ~PXTagListDelegate() = default;

    [[nodiscard]] virtual int GetRowCount(const PXTagItemTable& list) const = 0;
    /// `column` is the name of the column: the list's title, or " " for the link column.
    [[nodiscard]] virtual PXTagCell GetCell(const PXTagItemTable& list, int row, const std::string& column) const = 0;
    /// Null for the list's own look.
    [[nodiscard]] virtual const PWFontDesc* GetRowFormat(const PXTagItemTable& list, int row,
                                                         const std::string& column) const = 0;
    virtual void OnSelectionChanged(PXTagItemTable& /*list*/, int /*row*/) {}
    virtual void OnCellClick(PXTagItemTable& /*list*/, int /*row*/, int /*column*/) {}
    virtual void OnCellDoubleClick(PXTagItemTable& /*list*/, int /*row*/) {}
    /// A click on the header of the column at that index.
    virtual void OnHeaderClicked(PXTagItemTable& /*list*/, int /*column*/) {}
};

/// A one-column list of tag categories or tags under a title, filled by its delegate; each row in the format of its
/// category. Columns are fixed, and there are no tool tips.
class PXTagItemTable : public QTableView {
public:
    /// Without `columns` the title names the one column.
    PXTagItemTable(PXTagListDelegate& delegate, std::string title, std::vector<std::string> columns = {},
                   QWidget* parent = nullptr);

    [[nodiscard]] const std::string& GetTitle() const { return mTitle; }
    void SetTitle(const std::string& title);
    [[nodiscard]] bool IsTitleColumn(const std::string& name) const { return name == mTitle; }
    /// Takes the delegate's count afresh, keeping a selection that is still a row.
    void SetItemCountLocked(int count);
    /// -1 clears the selection. The delegate hears of it.
    void SelectItem(int row);
    /// -1 for none.
    [[nodiscard]] int GetSelectedRow() const;
    [[nodiscard]] int GetRowCount() const;
    /// Rows that cannot be chosen, as in a list of what is on the selection.
    void SetSelectionDisabled(bool disabled);
    virtual void FitColumns();
    /// A picture at the right of the column's title, telling what a click on it does; a null icon takes it away.
    void SetHeaderIcon(int column, const QIcon& icon);
    [[nodiscard]] QIcon GetHeaderIcon(int column) const;
    /// The column's title as its header shows it: cut short with an ellipsis where the column is too narrow for it.
    [[nodiscard]] QString GetShownTitle(int column) const;
    /// What a screen reader hears of the column's header where its name would not do, as with a name that is only
    /// the list's own key; empty gives the name back.
    void SetHeardTitle(int column, const QString& title);
    [[nodiscard]] QString GetHeardTitle(int column) const;
    /// The names of the columns, in order.
    [[nodiscard]] const std::vector<std::string>& GetColumnNames() const { return mColumns; }
    [[nodiscard]] PXTagListDelegate& GetDelegate() const { return mDelegate; }

protected:
    /// Space does to the current cell what a click on it does, such as the Remove of a tag.
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool viewportEvent(QEvent* event) override;

private:
    class Model;

    PXTagListDelegate& mDelegate;
    std::string mTitle;
    std::vector<std::string> mColumns;
    Model* mModel;
    std::map<int, QIcon> mHeaderIcons;
    std::map<int, QString> mHeardTitles;
    bool mSelectionDisabled = false;
};

/// A list of tags, with a column before the label that shows a ring for a tag that has links.
class PXTagDefTable : public PXTagItemTable {
public:
    static constexpr char kLinkColumn[] = " ";

    PXTagDefTable(PXTagListDelegate& delegate, std::string title, QWidget* parent = nullptr);

    [[nodiscard]] static bool IsLinkColumn(const std::string& name) { return name == kLinkColumn; }
    void FitColumns() override;
};
