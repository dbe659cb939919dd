#pragma once

#include "core/commands/PWCommandImp.h"
#include "panes/find/PWFinder.h"

#include <functional>
#include <memory>

/// The window with the Find/Replace and Go To pages.
class PWFindDialog {
public:
    enum class Page { FindReplace = 0, GoTo = 1 };

    virtual ~PWFindDialog() = default;

    virtual void ShowPage(Page page) = 0;
    virtual void Hide() = 0;
};

/// Find and Go To. The dialog is not asked for until the command runs.
class PWFindReplaceCommand : public PWCommandImp {
public:
    using DialogSource = std::function<PWFindDialog&()>;

    PWFindReplaceCommand(PWFindDialog::Page page, DialogSource getFindDialog)
        : mPage(page), mGetFindDialog(std::move(getFindDialog)) {}

    bool Execute() override;
    bool Update(PWCommandUIObject& ui) override;

    /// The program's find window, which the window layer lends to those below it that run Find, such as the boards;
    /// empty until it does.
    static void SetDefaultDialogSource(DialogSource source);
    [[nodiscard]] static const DialogSource& GetDefaultDialogSource();

private:
    PWFindDialog::Page mPage;
    DialogSource mGetFindDialog;
};

/// One step of a finder, such as Next Revision.
class PWFindCommand : public PWCommandImp {
public:
    PWFindCommand(PWTextDisplay& display, WalkDirection direction, std::unique_ptr<PWFinder> finder)
        : mDisplay(display), mDirection(direction), mFinder(std::move(finder)) {}

    bool Execute() override;
    bool Update(PWCommandUIObject& ui) override;

private:
    PWTextDisplay& mDisplay;
    WalkDirection mDirection;
    std::unique_ptr<PWFinder> mFinder;
};
