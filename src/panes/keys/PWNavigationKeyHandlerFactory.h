#pragma once

#include "text/input/PWKeyHandler.h"

#include <memory>

class PWKeyEvent;
class PWTextPane;

/// Chooses where an arrow or a page key takes the caret: this class decides which motion a key means, and a
/// subclass which handler carries it out.
class PWNavigationKeyHandlerFactory {
public:
    virtual ~PWNavigationKeyHandlerFactory() = default;

    /// Never null; for any other key, and in a pane without a text, a handler that leaves it unused.
    [[nodiscard]] virtual std::unique_ptr<PWKeyHandler> CreateKeyHandler(PWTextPane& pane,
                                                                         const PWKeyEvent& event) const;

protected:
    // Each is called only for its own key, in a pane that has a text.
    [[nodiscard]] virtual std::unique_ptr<PWKeyHandler> CreateNextWordHandler(const PWKeyEvent& event,
                                                                              PWTextPane& pane) const = 0;
    [[nodiscard]] virtual std::unique_ptr<PWKeyHandler> CreatePreviousWordHandler(const PWKeyEvent& event,
                                                                                  PWTextPane& pane) const = 0;
    [[nodiscard]] virtual std::unique_ptr<PWKeyHandler> CreatePreviousParagraphHandler(const PWKeyEvent& event,
                                                                                       PWTextPane& pane) const = 0;
    [[nodiscard]] virtual std::unique_ptr<PWKeyHandler> CreateNextParagraphHandler(const PWKeyEvent& event,
                                                                                   PWTextPane& pane) const = 0;
    [[nodiscard]] virtual std::unique_ptr<PWKeyHandler> CreateHomeHandler(const PWKeyEvent& event,
                                                                          PWTextPane& pane) const = 0;
    [[nodiscard]] virtual std::unique_ptr<PWKeyHandler> CreateEndHandler(const PWKeyEvent& event,
                                                                         PWTextPane& pane) const = 0;
    [[nodiscard]] virtual std::unique_ptr<PWKeyHandler> CreatePageUpHandler(const PWKeyEvent& event,
                                                                            PWTextPane& pane) const = 0;
    [[nodiscard]] virtual std::unique_ptr<PWKeyHandler> CreatePageDownHandler(const PWKeyEvent& event,
                                                                              PWTextPane& pane) const = 0;
};

/// The desktop's conventions: Control moves by words and paragraphs, and to the ends of the text; Shift extends.
/// The plain and shifted arrows are the text engine's own.
class PXNavigationKeyHandlerFactory : public PWNavigationKeyHandlerFactory {
protected:
    [[nodiscard]] std::unique_ptr<PWKeyHandler> CreateNextWordHandler(const PWKeyEvent& event,
                                                                      PWTextPane& pane) const override;
    [[nodiscard]] std::unique_ptr<PWKeyHandler> CreatePreviousWordHandler(const PWKeyEvent& event,
                                                                          PWTextPane& pane) const override;
    [[nodiscard]] std::unique_ptr<PWKeyHandler> CreatePreviousParagraphHandler(const PWKeyEvent& event,
                                                                               PWTextPane& pane) const override;
    [[nodiscard]] std::unique_ptr<PWKeyHandler> CreateNextParagraphHandler(const PWKeyEvent& event,
                                                                           PWTextPane& pane) const override;
    [[nodiscard]] std::unique_ptr<PWKeyHandler> CreateHomeHandler(const PWKeyEvent& event,
                                                                  PWTextPane& pane) const override;
    [[nodiscard]] std::unique_ptr<PWKeyHandler> CreateEndHandler(const PWKeyEvent& event,
                                                                 PWTextPane& pane) const override;
    [[nodiscard]] std::unique_ptr<PWKeyHandler> CreatePageUpHandler(const PWKeyEvent& event,
                                                                    PWTextPane& pane) const override;
    [[nodiscard]] std::unique_ptr<PWKeyHandler> CreatePageDownHandler(const PWKeyEvent& event,
                                                                      PWTextPane& pane) const override;
};
