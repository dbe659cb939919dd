#pragma once

#include "platform/dialogs/PWCommonDialogFactory.h"
#include "platform/dialogs/PWFileFilter.h"

class QFileDialog;

/// The program's one dialog for opening and saving files. For saving, it adds the chosen type's extension, asks before
/// it replaces a file, and refuses one that is read-only or in use.
class PXFileDialog : public PWGenericSaveAsDialog {
public:
    enum class Mode { Open, OpenSeveral, Save };

    struct Options {
        Mode mode = Mode::Open;
        std::string filter; ///< A PWFileFilter's text.
        std::string defaultExtension;
        std::string fileName; ///< It may name a folder too.
        std::string initialFolder;
        std::string title;
        std::string okLabel;
    };

    explicit PXFileDialog(Options options) : mOptions(std::move(options)), mFilter(mOptions.filter) {}

    bool DoModal() override;
    [[nodiscard]] PWFileSpec GetFileSpec() const override;
    [[nodiscard]] std::size_t GetSelectedType() const override { return mSelectedType; }
    /// Empty until a file has been chosen.
    [[nodiscard]] std::string GetPathName() const { return mPaths.empty() ? std::string() : mPaths.front(); }
    [[nodiscard]] const std::vector<std::string>& GetPathNames() const { return mPaths; }

private:
    bool Ask(const std::string& proposal);

    Options mOptions;
    PWFileFilter mFilter;
    std::vector<std::string> mPaths;
    std::size_t mSelectedType = 0;
};

/// Gives the lists of Qt's own file window ("Look in:", "Files of type:") the labels beside them, which Qt leaves
/// unattached, so that a screen reader names each list by its label rather than by its choice.
void LabelFileDialogLists(QFileDialog& dialog);
