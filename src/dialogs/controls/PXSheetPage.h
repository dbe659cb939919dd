#pragma once

#include "platform/qt/dialogs/PXPropertyPage.h"

class PXForm;

/// A page of a PXPropertySheet: a form over the page's own copy of some settings.
class PXSheetPage : public PXPropertyPage {
public:
    explicit PXSheetPage(const QString& title);

    [[nodiscard]] PXForm& GetForm() { return *mForm; }
    /// Stores the page's values. Called only after every page of the sheet has accepted its own.
    virtual void Apply() {}

protected:
    /// A page overrides this to refuse values, or to move those that its controls are not bound to.
    bool DoDataExchange(Direction /*direction*/) override { return true; }

private:
    PXForm* mForm;
};
