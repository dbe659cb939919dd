#pragma once

#include <QStringList>
#include <memory>

class PXForm;
class PXPrintSpec;

/// The part of a dialog in which the printer is chosen, and how it is to print.
class PXPrinterGroup {
public:
    /// Starts from the specification's printer, or else the default one. It must live as long as the form.
    PXPrinterGroup(PXForm& form, PXPrintSpec& spec, bool offerCopies);

    [[nodiscard]] bool HasPrinter() const { return !mNames.isEmpty(); }
    /// Gives the specification that printer, set up for its paper.
    void Store() const;

private:
    PXPrintSpec& mSpec;
    QStringList mNames;
    int mChosen = 0;
    int mCopies = 1;
    bool mCollate = true;
    bool mBothSides = false;
};
