#pragma once

#include <QDialog>
#include <functional>

class PXForm;
class QDialogButtonBox;
class QPushButton;

/// A modal dialog: a form above a row of buttons. It edits a copy, which its caller stores when Run answers true.
class PXDialog : public QDialog {
public:
    enum class Buttons { OKCancel, Cancel, Close };

    explicit PXDialog(const QString& title, Buttons buttons = Buttons::OKCancel);

    /// Shows the dialog over the window in front and waits. True when it was confirmed.
    bool Run();

    [[nodiscard]] PXForm& GetForm() { return *mForm; }
    /// Null unless the dialog has OK and Cancel.
    [[nodiscard]] QPushButton* GetOKButton() const;
    /// Adds a button to the row at the bottom.
    QPushButton* AddButton(const QString& label, std::function<void()> action);

    void setVisible(bool visible) override;
    /// Stays open, with the focus on the culprit, while a measurement or OnOK refuses.
    void accept() override;

protected:
    /// Called on OK once all measurements are in range. A dialog that refuses tells the user why.
    virtual bool OnOK() { return true; }

private:
    /// Takes the size that the dialog's contents ask for, as far as the screen holds it.
    void FitToScreen();
    /// Tab meets the buttons of the row from left to right.
    void OrderButtonsAsTheyStand();

    PXForm* mForm;
    QDialogButtonBox* mButtons;
};

/// Gives a control the focus, first turning to the tabs on which it lies.
void RevealControl(QWidget& control);
