#pragma once

#include <QDialog>
#include <functional>

class QLabel;
class QProgressBar;

/// The window of both kinds of progress dialog: a line of text, a bar and perhaps a Cancel button.
/// The user cannot close it; the button, Escape and the close box only ask the work to stop.
class PXProgressWindow : public QDialog {
public:
    /// There is a Cancel button when there is a callback.
    PXProgressWindow(const std::string& title, std::function<void()> onCancel);

    void Show(Qt::WindowModality modality);
    void SetText(const std::string& text);
    [[nodiscard]] QProgressBar& GetBar() const { return *mBar; }

    void reject() override;

private:
    std::function<void()> mOnCancel;
    QLabel* mText;
    QProgressBar* mBar;
};
