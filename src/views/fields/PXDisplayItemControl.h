#pragma once

#include "core/commands/CommandId.h"
#include "text/TextTypes.h"

#include <memory>
#include <string>

class PWCommandUIObject;
class PWItem;
class PWValueBase;
class PXItemControlHost;
class QWidget;
struct PWAttributeControlSpec;

/// The common face of the controls that edit one field of a board item: the field's name, the attribute value that
/// the field shows and the item, all of which the control holds without owning them.
class PXDisplayItemControl {
public:
    PXDisplayItemControl(std::string fieldName, std::weak_ptr<PWValueBase> value, std::weak_ptr<PWItem> item);
    virtual ~PXDisplayItemControl();
    PXDisplayItemControl(const PXDisplayItemControl&) = delete;
    PXDisplayItemControl& operator=(const PXDisplayItemControl&) = delete;

    /// The field's number within its item; 0 without a format.
    [[nodiscard]] virtual int GetControlId() const;
    [[nodiscard]] virtual const std::string& GetFieldName() const { return mFieldName; }
    /// Empty when the item is gone.
    [[nodiscard]] virtual std::shared_ptr<PWItem> GetItem() const { return mItem.lock(); }
    /// Whether the field shortens its text to fit; false without a format.
    [[nodiscard]] virtual bool GetFormatFlag() const;
    virtual void Activate() {}
    virtual void SelectEnd() = 0;
    virtual void SelectRange(const PWRange& range) = 0;
    [[nodiscard]] virtual bool IsEditable() const { return true; }
    /// Both are false for a command that the control does not know.
    virtual bool UpdateCommand(PWCommandUIObject& /*ui*/) { return false; }
    virtual bool DoCommand(CommandId /*id*/) { return false; }
    /// The item's format of this field; null when the item is gone or has none.
    [[nodiscard]] virtual const PWAttributeControlSpec* GetFieldFormat() const;
    /// Empty when the value is gone.
    [[nodiscard]] virtual std::shared_ptr<PWValueBase> GetValue() const { return mValue.lock(); }

    [[nodiscard]] virtual QWidget& GetWidget() = 0;
    [[nodiscard]] PXItemControlHost* GetHost() const { return mHost; }
    void SetHost(PXItemControlHost* host) { mHost = host; }
    /// Whether the item lives and lets its fields be edited.
    [[nodiscard]] bool ItemPermitsEditing() const;
    /// Makes the item the board's selection, as a click on it does.
    void SelectItemOnBoard() const;

private:
    std::string mFieldName;
    std::weak_ptr<PWValueBase> mValue;
    std::weak_ptr<PWItem> mItem;
    PXItemControlHost* mHost = nullptr;
};
