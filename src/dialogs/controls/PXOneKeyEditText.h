#pragma once

#include <QLineEdit>
#include <functional>
#include <string>

/// A field that takes one key, for a shortcut, instead of text. Backspace and Delete empty it.
class PXOneKeyEditText : public QLineEdit {
public:
    enum class Mode {
        Key,        ///< A letter, a digit, the space bar or a function key: "Q", "F5".
        Character,  ///< Any visible ASCII character.
        Combination ///< A key with its modifiers: "Ctrl+Shift+Q". Alt, which opens the menus, brings Ctrl with it.
    };

    /// The handler hears of each key that the user presses.
    explicit PXOneKeyEditText(Mode mode, std::function<void()> onChange = {});

    [[nodiscard]] std::string GetKey() const { return text().toStdString(); }
    void SetKey(const std::string& key);

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* /*event*/) override { selectAll(); }

private:
    /// Empty for a key that the field does not take.
    [[nodiscard]] QString NameOf(const QKeyEvent& event) const;

    Mode mMode;
    std::function<void()> mOnChange;
};
