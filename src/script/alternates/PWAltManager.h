#pragma once

#include "core/streams/PWStreamObject.h"

#include <map>
#include <memory>
#include <vector>

class PWStyledText;

/// The texts of a script's alternate lines, by id. A paragraph's run lists the ids of its own.
class PWAltManager : public PWStreamObject {
public:
    using Texts = std::map<int, std::shared_ptr<PWStyledText>>;

    static constexpr int kNoAlt = -1;
    /// The most alternates that a script holds, and the highest id.
    static constexpr int kCapacity = 16380;

    /// An id that is not in use; `kNoAlt` when the manager is full.
    [[nodiscard]] int NewId();
    /// Makes new ids go on after one that was read from a file.
    void NoteId(int id);
    /// Returns the text's id. A full manager stores nothing, and returns `kNoAlt`.
    int Add(std::shared_ptr<PWStyledText> text);
    /// Replaces any text that has the id, and returns the id.
    int Set(int id, std::shared_ptr<PWStyledText> text);
    void Remove(int id) { mAlternates.erase(id); }

    /// Both are null for an unknown id.
    [[nodiscard]] std::shared_ptr<PWStyledText> Get(int id) const;
    [[nodiscard]] PWStyledText* FindAltText(int id) const { return Get(id).get(); }
    /// Ascending.
    [[nodiscard]] std::vector<int> GetAltIds() const;
    /// What undo keeps of the manager, and puts back. The texts are shared, not copied.
    [[nodiscard]] const Texts& GetTexts() const { return mAlternates; }
    void SetTexts(Texts texts) { mAlternates = std::move(texts); }

    /// Adds to what the manager holds.
    void Read(PWIStream& stream) override;
    void Write(PWOStream& stream) const override;

private:
    Texts mAlternates;
    int mLastId = 0;
};
