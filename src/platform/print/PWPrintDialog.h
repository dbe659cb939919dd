#pragma once

#include <memory>

class PWPrintSpecImp;

/// The question before every print job.
class PWPrintDialog {
public:
    virtual ~PWPrintDialog() = default;

    /// True when the user confirmed; the choices are then in the specification and the print settings.
    virtual bool DoModalWithPageCount(const std::shared_ptr<PWPrintSpecImp>& spec, int pageCount) = 0;
    /// For a job whose number of pages is not known.
    virtual bool DoModal(const std::shared_ptr<PWPrintSpecImp>& spec) { return DoModalWithPageCount(spec, 0); }

    /// Offers the choice of printing only the selection.
    virtual void EnableSelection() = 0;
    [[nodiscard]] virtual bool IsSelection() const = 0;
    virtual void SetSelection(bool selection) = 0;
    /// Whether the dialog offers to keep the colours.
    [[nodiscard]] virtual bool KeepsColors() const = 0;
};
