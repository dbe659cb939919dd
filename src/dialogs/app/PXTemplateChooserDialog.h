#pragma once

#include <QDialog>
#include <string>

class QTreeWidget;

/// Offers the program's templates by kind, and the writer's own.
class PXTemplateChooserDialog final : public QDialog {
public:
    explicit PXTemplateChooserDialog(QWidget* parent, const QString& confirmLabel = "C&reate");

    /// Runs the dialog. The path of the chosen template; empty when the user cancels.
    [[nodiscard]] std::string Choose();

private:
    void AddFolder(const QString& path);
    [[nodiscard]] QString GetChosenPath() const;

    QTreeWidget* mTemplates;
};
