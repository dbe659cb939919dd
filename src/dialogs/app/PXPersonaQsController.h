#pragma once

#include "online/PWPersonaFactory.h"

#include <QPointer>

class PWDocument;
class QDialog;

/// The first-run questionnaire: a few pages of questions, with Back and Next, whose answers tailor the program.
class PXPersonaQsController final : public PWPersona {
public:
    static constexpr char kWindowName[] = "PersonaWindow";

    using PWPersona::PWPersona;
    ~PXPersonaQsController() override;

    void Start() override;

protected:
    void CloseWindow() override;
    void NewDocument() override;
    void NewDocumentFromTemplate() override;
    void OpenDocument() override;
    void ShowBeatBoard() override;
    void StartTutorial(int format) override;
    [[nodiscard]] bool HasCurrentDocument() const override;

private:
    QPointer<QDialog> mDialog;
    const PWDocument* mDocumentBefore = nullptr;
};

class PXPersonaFactory final : public PWPersonaFactory {
public:
    [[nodiscard]] std::unique_ptr<PWPersona> CreatePersona() override;
};
