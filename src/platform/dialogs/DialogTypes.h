#pragma once

#include "platform/PWWindowHandle.h"

#include <array>
#include <atomic>
#include <memory>
#include <string>

/// The buttons that a message offers.
enum class DialogChoices { OK = 0, OKCancel = 1, YesNo = 2, YesNoCancel = 3 };

/// The answer to a message. One that is closed without a button answers Cancel, a suppressed one OK.
enum class DialogResponse { OK = 0, Cancel = 1, Yes = 2, No = 3 };

enum class PW3BttnResult { Dismissed = 0, First = 111, Second = 222, Third = 333 };

/// How grave a message is, which chooses its icon.
enum class PWDialogType { Error = 16, Question = 32, Warning = 48, Information = 64 };
inline constexpr PWDialogType kErrorDialogType = PWDialogType::Error;
inline constexpr PWDialogType kQuestionDialogType = PWDialogType::Question;
inline constexpr PWDialogType kWarningDialogType = PWDialogType::Warning;
inline constexpr PWDialogType kInformationDialogType = PWDialogType::Information;

/// The right to dismiss one message and no other, which its owner may hand to a countdown of its own. Once
/// dismissed it stays so, whichever thread dismissed it (PWDialogFactory::StopModal).
class PWMessageDismissal {
public:
    [[nodiscard]] bool IsDismissed() const { return mDismissed; }

private:
    friend class PWDialogFactory;
    std::atomic<bool> mDismissed = false;
};

/// A message or a question. An empty label means the standard one.
struct PWMessageRequest {
    std::string text;
    std::string detail;
    DialogChoices choices = DialogChoices::OK;
    PWDialogType type = kInformationDialogType;
    PWWindowHandle window = nullptr;
    std::string defaultLabel;
    std::string cancelLabel;
    /// The preference that remembers "do not show again"; without one the message offers no such choice.
    std::string suppressionKey;
    /// Lets the message be dismissed on its own, leaving any message that opened over it or after it as it is.
    std::shared_ptr<const PWMessageDismissal> dismissal;
};

/// A question with three answers, of which the first is the default.
struct PWThreeButtonRequest {
    std::string title;
    std::string text;
    std::string detail;
    std::array<std::string, 3> labels;
    std::array<bool, 3> enabled = {true, true, true};
    PWWindowHandle window = nullptr;
};

/// A request for one line of text.
struct PWInputRequest {
    std::string prompt;
    std::string title;
    std::string initialText;
    std::string okLabel;
    PWWindowHandle window = nullptr;
};

struct InputResponse {
    DialogResponse button = DialogResponse::Cancel;
    std::string text; ///< Empty after Cancel.

    [[nodiscard]] DialogResponse GetButton() const { return button; }
    /// The integer that the text starts with, or 0.
    [[nodiscard]] int GetTextAsInt() const;
};
