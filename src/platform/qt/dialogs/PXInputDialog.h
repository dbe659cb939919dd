#pragma once

#include "platform/dialogs/DialogTypes.h"

#include <QDialog>

class Filter;
class QLineEdit;

/// Asks for one line of text, and stays open until the filter accepts it.
class PXInputDialog : public QDialog {
public:
    PXInputDialog(const PWInputRequest& request, const Filter& filter);

    InputResponse Run();
    void accept() override;

private:
    const Filter& mFilter;
    QLineEdit* mEdit;
};
