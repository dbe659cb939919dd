#pragma once

#include <QTabWidget>
#include <functional>
#include <memory>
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

    void ShowTitles();

protected:
    bool event(QEvent* event) override;

private:
    [[nodiscard]] QWidget* MakeCloseButton(PXDocumentFrame& frame);
    [[nodiscard]] bool MayClose(PXDocumentFrame& frame);
    void OnCurrentChanged();

    std::function<void()> mListener;
};
