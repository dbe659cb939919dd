#pragma once

#include "boards/qt/PXItemFacePainter.h"

#include "core/color/PWColor.h"
#include "core/commands/CommandId.h"
#include "core/geometry/PWGenericRect.h"
#include "core/values/PWUUID.h"
#include "text/TextTypes.h"
#include "views/fields/PXItemControlHost.h"

#include <QWidget>

#include <map>
#include <memory>
#include <optional>
#include <string>

class PWCommandUIObject;
class PWDisplayBoard;
class PWGraphics;
class PWItem;
class PWListItem;
class PWScript;
class PWSPScrapText;
class PXItemBoxView;
struct PWAttributeControlSpec;

/// The window of one live board item: it shows the item, lays an edit control over each field that has one, and
/// writes what was typed back to the list item through the board's operations. The board view keeps one, for the
/// item being edited; the preview popover one for each item it previews. Editing is a state of the item, not of
/// the box: the item's edit control id names the field being edited, -1 for none.
class PXItemBox : public QWidget, public PXItemControlHost {
public:
    /// `view` is the board view whose zoom and board apply; null inside a popover of another window.
    PXItemBox(const PWUUID& listItemId, std::weak_ptr<PWListItem> listItem, std::weak_ptr<PWItem> item,
              PXItemBoxView* view, QWidget* parent);
    ~PXItemBox() override;

    /// The box's colour where the item leaves its window unpainted.
    [[nodiscard]] static const PWColor& GetBackgroundColor();

    /// Moves the box to `bounds`, in its parent's pixels, and makes a control for each field. `board` stands in
    /// for the view's, inside a popover.
    virtual void SetUp(const PWGenericRect<int>& bounds, std::weak_ptr<PWDisplayBoard> board = {});
    virtual void OnChildMouseDown(const QPoint& point, Qt::KeyboardModifiers modifiers, bool rightButton);
    virtual void OnChildMouseUp(const QPoint& point, Qt::KeyboardModifiers modifiers, bool rightButton);
    virtual void BeginEditing(PXDisplayItemControl& control);
    /// Commits the control's value to the list item, then ends the editing.
    virtual void EndEditing(PXDisplayItemControl& control);
    /// Returns the item's edit control id, -1 when the item is gone.
    virtual int SetEditControlId(int id);
    [[nodiscard]] virtual int GetEditControlId() const;
    [[nodiscard]] virtual bool IsEditing() const;
    /// Lays the item out again and moves each control to its field.
    virtual void RelayoutControls();
    /// Whether a control of that field was there to select in.
    virtual bool SelectAll(int id);
    [[nodiscard]] virtual PXDisplayItemControl* GetFocusedControl() const;
    virtual bool OnControlCommand(CommandId id);
    virtual bool OnControlUpdateUI(PWCommandUIObject& ui);
    virtual void UpdateVisibility();
    virtual void Refresh() override;

    [[nodiscard]] std::shared_ptr<PWDisplayBoard> GetDisplayBoard() const override;
    [[nodiscard]] double GetZoom() const;
    [[nodiscard]] PWGenericRect<int> ZoomRect(const PWGenericRect<int>& rect) const;
    [[nodiscard]] PWGenericRect<int> UnzoomSize(const PWGenericRect<int>& rect) const;
    /// The zoomed rectangle of the field; all zero when the item is gone.
    [[nodiscard]] PWGenericRect<int> GetFieldRect(int id) const;
    [[nodiscard]] PWGenericRect<int> GetRectInParent() const;
    [[nodiscard]] std::weak_ptr<PWItem> GetItem() const { return mItem; }
    [[nodiscard]] std::weak_ptr<PWListItem> GetListItem() const { return mListItem; }
    [[nodiscard]] const PWUUID& GetListItemId() const { return mListItemId; }
    [[nodiscard]] PWScript* GetScript() const;
    [[nodiscard]] PXDisplayItemControl* FindControlById(int id) const;
    /// Byte for byte.
    [[nodiscard]] PXDisplayItemControl* FindControlByKey(std::string_view name) const;
    [[nodiscard]] bool IsSetUp() const { return !mBoardId.IsNil(); }

    /// Focuses the control of the field being edited and puts the caret under `point` (in the box), unless the
    /// item keeps a selection, which is restored. A null point places nothing.
    void FocusEditControl(const QPoint& point = {});
    /// Selects the range in the field being edited, and stores it in the item, as find and replace does.
    void SetEditSelection(const PWRange& range);
    void InvalidateAll();

    // ---- What the field controls ask

    void ControlGainedFocus(PXDisplayItemControl& control) override { BeginEditing(control); }
    void ControlLostFocus(PXDisplayItemControl& control) override { EndEditing(control); }
    bool FocusNextField() override;
    void NoteEditedField(PXDisplayItemControl& control) override;
    void ControlRightClicked(const QPoint& boxPoint) override;
    [[nodiscard]] QWidget* GetHostWidget() override { return this; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    /// A beat's body written in the box counts as writing in the usage statistics, by its length alone.
    static void PostBeatWritten(const PWUUID& item, const PWSPScrapText& written, const PWDisplayBoard& board);
    void CreateControl(const std::string& name, const PWAttributeControlSpec& field, PWItem& item,
                       PWListItem& listItem, double zoom);
    void PlaceControls(bool refit);
    void ApplyWindowRegion();
    /// Until a field is being edited the pointer goes through the box to the view beneath, which chooses, drags
    /// and resizes the card as it does any other; only then does the field take it, for the caret and selecting.
    void FollowEditing();
    [[nodiscard]] QPoint ToView(const QPoint& point) const;

    PWUUID mListItemId;
    PWUUID mBoardId;
    std::weak_ptr<PWDisplayBoard> mBoard;
    std::weak_ptr<PWListItem> mListItem;
    std::weak_ptr<PWItem> mItem;
    PXItemBoxView* mView;
    QPoint mLastMousePoint{-1, -1};
    /// The zoom at which the controls were made.
    double mSetUpZoom = 0;
    /// The card's colour that the fields were last painted on.
    std::optional<PWColor> mFieldsColour;
    /// By field id; the box owns them as their parent.
    std::map<int, PXDisplayItemControl*> mControls;
};

