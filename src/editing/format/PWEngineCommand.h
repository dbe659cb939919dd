#pragma once

// The format and view commands that carry a value: a colour, a font, a zoom.

#include "core/color/PWColor.h"
#include "core/commands/PWCommand.h"

#include <string>
#include <utility>

class PWFontDesc;
class PWStyledText;
class PWSubject;
class PWTextInterface;

/// Without a styled text, such a command changes nothing.
class PWEngineCommand : public PWCommandImp {
public:
    explicit PWEngineCommand(PWTextInterface* text);

    /// When there is a text that takes changes.
    bool Enabled() override;
    bool Update(PWCommandUIObject& ui) override;

protected:
    [[nodiscard]] virtual bool IsChecked() const { return false; }

    PWStyledText* mText;
};

/// The unset colour stands for black.
class PWColorMenuCommand : public PWEngineCommand {
public:
    PWColorMenuCommand(PWTextInterface* text, const PWColor& color);
    bool Execute() override;

private:
    [[nodiscard]] bool IsChecked() const override;
    PWColor mColor;
};

/// The unset colour stands for white, which is no highlight.
class PWHiliteColorMenuCommand : public PWEngineCommand {
public:
    PWHiliteColorMenuCommand(PWTextInterface* text, const PWColor& color);
    bool Execute() override;

private:
    [[nodiscard]] bool IsChecked() const override;
    PWColor mColor;
};

class PWFontMenuCommand : public PWEngineCommand {
public:
    PWFontMenuCommand(PWTextInterface* text, std::string name) : PWEngineCommand(text), mName(std::move(name)) {}
    bool Execute() override;

private:
    [[nodiscard]] bool IsChecked() const override;
    std::string mName;
};

/// A text that is no size changes nothing.
class PWFontSizeMenuCommand : public PWEngineCommand {
public:
    PWFontSizeMenuCommand(PWTextInterface* text, const std::string& size);
    bool Execute() override;

private:
    [[nodiscard]] bool IsChecked() const override;
    int mSize;
};

class PWSpaceBeforeMenuCommand : public PWEngineCommand {
public:
    PWSpaceBeforeMenuCommand(PWTextInterface* text, int lines) : PWEngineCommand(text), mLines(lines) {}
    bool Execute() override;
    bool Update(PWCommandUIObject& ui) override;
    [[nodiscard]] bool IsChecked() const override;

private:
    int mLines;
};

/// Zooms a pane's text. The pane is the sender of "Appearance Changed".
class PWScalingMenuCommand : public PWEngineCommand {
public:
    PWScalingMenuCommand(const PWSubject* pane, PWTextInterface* text, int percent)
        : PWEngineCommand(text), mPane(pane), mPercent(percent) {}
    bool Enabled() override { return mText != nullptr; }
    bool Execute() override;

private:
    [[nodiscard]] bool IsChecked() const override;
    const PWSubject* mPane;
    int mPercent;
};

/// Shows or hides the structure lines of a script.
class PWStructureLinesMenuCommand : public PWEngineCommand {
public:
    using PWEngineCommand::PWEngineCommand;
    bool Enabled() override;
    bool Execute() override;
    bool Update(PWCommandUIObject& ui) override;
};

class PWNotHandledCommand : public PWCommandImp {};

/// The command of a zoom step, a space before or the structure lines; for any other id, one that handles nothing.
[[nodiscard]] PWCommand CreateEngineCommand(CommandId id, const PWSubject* pane, PWTextInterface* text);

/// The format by which menus are ticked. Of a long selection, only the beginning counts.
[[nodiscard]] PWFontDesc GetFormatOfSelection(const PWStyledText& text);
