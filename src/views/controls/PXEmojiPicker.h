#pragma once

#include "views/controls/PXPopoverDelegate.h"

#include <QPointer>
#include <QStringList>

class QWidget;

/// Insert > Emoji and Symbols: a card of Unicode's emoji and symbols beside the field or text being typed in. The
/// chosen one is typed there, as if from the keyboard, and the card goes.
class PXEmojiPicker final : public PXPopoverDelegate {
public:
    /// The characters offered, emoji first, each as the text it types.
    [[nodiscard]] static const QStringList& GetCharacters();

    /// Shows the card over the target's window; nothing without a target.
    void Show(QWidget* target);
    /// Types the character into the target and closes the card.
    void Choose(const QString& character);
    /// Closes the card unchosen and gives the keyboard back to the target.
    void Close();
    [[nodiscard]] QWidget* GetTarget() const { return mTarget; }

private:
    QPointer<QWidget> mTarget;
};
