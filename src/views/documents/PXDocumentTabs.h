#pragma once

#include "core/scheduling/PWPeriodicAction.h"

#include <QPointer>
#include <QTabWidget>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class PWDocument;
class PWFileSpec;
class PXDocumentFrame;

/// The open documents, a tab to each. The main window has the only one.
class PXDocumentTabs final : public QTabWidget {
public:
    /// The listener hears whenever another document comes to the front, or a title changes.
    explicit PXDocumentTabs(std::function<void()> listener, QWidget* parent = nullptr);
    ~PXDocumentTabs() override;

    [[nodiscard]] static PXDocumentTabs& Get() { return *Find(); }
    /// Null while there is no main window.
    [[nodiscard]] static PXDocumentTabs* Find();

    [[nodiscard]] std::vector<PXDocumentFrame*> GetFrames() const;
    [[nodiscard]] PXDocumentFrame* GetActiveFrame() const;
    [[nodiscard]] PXDocumentFrame* FindFrame(const PWDocument* document) const;
    /// By whatever path the file is named.
    [[nodiscard]] PXDocumentFrame* FindFrame(const PWFileSpec& file) const;

    /// After the last tab, where a tabbed frame puts what it opens, and in front.
    PXDocumentFrame& AddFrame(std::unique_ptr<PXDocumentFrame> frame);
    void ActivateFrame(PXDocumentFrame& frame);
    /// Asks about unsaved work first. False if the document stays open.
    bool CloseFrame(PXDocumentFrame& frame);
    /// Asks about the unsaved work of every document. False as soon as one must stay open.
    [[nodiscard]] bool SaveAllModified();
    /// Closes without asking.
    void DiscardFrame(PXDocumentFrame& frame);
    void DiscardAllFrames();
    /// Closes without asking, as the writer did not ask for there and then (a collaboration peer's doing): at once,
    /// unless a dialog or a wait may be working on the document, whose code goes on with it once it returns. Then
    /// the frame goes as soon as the program is back at its outermost loop, idle, and the document is not busy.
    void DiscardFrameWhenFree(PXDocumentFrame& frame);

    void ShowTitles();
    /// The document's title, followed by its folder where another open document has the same title; a control
    /// character in either shows as a visible sign.
    [[nodiscard]] std::string GetShownTitle(const PXDocumentFrame& frame) const;

protected:
    bool event(QEvent* event) override;

private:
    [[nodiscard]] QWidget* MakeCloseButton(PXDocumentFrame& frame);
    [[nodiscard]] bool MayClose(PXDocumentFrame& frame);
    void OnCurrentChanged();
    [[nodiscard]] static bool MayBeInUse(PXDocumentFrame& frame);
    void DiscardFreedFrames();

    /// Milliseconds between looks at a frame awaiting its discard that was still in use.
    static constexpr int kDiscardRetryDelay = 100;

    std::function<void()> mListener;
    std::vector<QPointer<PXDocumentFrame>> mAwaitingDiscard;
    PWPeriodicFunction mDiscardAwaited{[this] {
        DiscardFreedFrames();
        return true;
    }};
    PWPeriodicActionFactory::Invoker mDiscardInvoker;
};
