#pragma once

#include "dialogs/typing/PXTypewisePage.h"

/// A Typewise list that also has the separator that follows its entries in a scene heading. The dialog fills and
/// reads the separator; the page only shows it.
class PXSeparatedTypewisePage : public PXTypewisePage {
public:
    PXSeparatedTypewisePage(const QString& title, PWTypewiseDialog& core, TypewiseKind kind);

    void SetSeparator(const std::string& separator);
    [[nodiscard]] std::string GetSeparator() const;

private:
    QLineEdit* mSeparator;
};
