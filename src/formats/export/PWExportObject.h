#pragma once

#include "core/PWNoncopyable.h"
#include "platform/progress/PWIncrementalActionTaker.h"

#include <memory>
#include <string>

class PWEngineDocument;
class PWMultiPageText;
class PWOStream;
class PWSPText;
class PWStreamIMP;

/// What an export is made from and where it goes. The document and the store outlive it.
struct PWExportJob {
    PWEngineDocument& document;
    PWStreamIMP& store;
    /// For the progress display.
    std::string name;
};

/// Writes a document's text in another format, in small steps. Unless a subclass says otherwise, a step's position is
/// an offset of the text. The document is as it was once the object has gone.
class PWExportObject : public PWIncrementalActionTaker, pw::noncopyable {
public:
    ~PWExportObject() override;

    /// False when the user cancelled, which leaves the output unfinished. A failure throws.
    [[nodiscard]] bool Export();
    [[nodiscard]] int GetStepCount() override;
    void End() override {}

protected:
    enum class DualDialogue { OneAfterTheOther, Folded };

    explicit PWExportObject(const PWExportJob& job, DualDialogue dualDialogue = DualDialogue::OneAfterTheOther);

    [[nodiscard]] PWOStream& GetOutputStream() const { return *mStream; }
    [[nodiscard]] PWEngineDocument& GetDocument() const { return mDocument; }
    [[nodiscard]] PWMultiPageText& GetText() const;
    /// Null for a document that is no script.
    [[nodiscard]] PWSPText* GetScriptText() const;
    /// As the page shows them, but with straight quotes.
    [[nodiscard]] std::string GetCharacters(int start, int end) const;
    /// The number that the paragraph itself carries, if any.
    [[nodiscard]] std::string GetParagraphNumber(int position) const;

private:
    PWEngineDocument& mDocument;
    std::unique_ptr<PWOStream> mStream;
    std::string mName;
    bool mWasModified;
    PWSPText* mExpandedText;
};
