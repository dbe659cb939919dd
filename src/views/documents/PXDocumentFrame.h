#pragma once

#include "views/commands/PXCommandMap.h"

#include <QPointer>
#include <QWidget>
#include <memory>

class PWSplitView;
class PXEngineDocument;
class PXEngineWindow;
class PXView;

/// What fills a tab of the main window: a document, which it owns, and the views of it.
/// A subclass destroys its views in its own destructor, while the document is still there.
class PXDocumentFrame : public QWidget {
public:
    ~PXDocumentFrame() override;

    [[nodiscard]] PXEngineDocument& GetPlatformDocument() const { return *mDocument; }
    /// The view that has the focus, or had it last.
    [[nodiscard]] virtual PXView& GetActiveView() const = 0;
    /// The text window that the frame shows, the active view's when it has one; null when none shows text.
    [[nodiscard]] virtual PXEngineWindow* FindTextWindow() const;
    /// Null for a frame that cannot be split.
    [[nodiscard]] virtual PWSplitView* GetSplitView() { return nullptr; }
    /// From the active view through the document to the frame.
    [[nodiscard]] virtual PXCommandRoute GetCommandRoute() const;

    virtual void UpdateViews() = 0;
    /// Closes the windows that depend on this one.
    virtual void WillClose() {}
    /// Makes room for a print preview, and gives it back afterwards.
    virtual void PrepareForPrintPreview() {}
    virtual void EndPrintPreview() {}

    /// The frame that holds the widget; null when none does.
    [[nodiscard]] static PXDocumentFrame* FindFrameOf(QWidget& widget);

protected:
    explicit PXDocumentFrame(std::unique_ptr<PXEngineDocument> document);

    PXCommandMap mCommands;

private:
    std::unique_ptr<PXEngineDocument> mDocument;
};

/// Holds the frame of a view ready for a print preview while it lives.
class [[nodiscard]] PXPrintPreviewScope {
public:
    explicit PXPrintPreviewScope(QWidget& view) : PXPrintPreviewScope(PXDocumentFrame::FindFrameOf(view)) {}
    /// Nothing for no frame.
    explicit PXPrintPreviewScope(PXDocumentFrame* frame);
    PXPrintPreviewScope(const PXPrintPreviewScope&) = delete;
    PXPrintPreviewScope& operator=(const PXPrintPreviewScope&) = delete;
    ~PXPrintPreviewScope();

private:
    QPointer<PXDocumentFrame> mFrame;
};
