#pragma once

#include "core/color/PWColor.h"

#include <string>
#include <vector>

class PWIStream;
class PWOStream;

/// A person to whom tracked changes and notes are attributed. The identifier outlasts changes of name and colour.
class PWWriter {
public:
    PWWriter() = default;
    PWWriter(std::string name, const PWColor& color, std::string id);

    [[nodiscard]] const std::string& GetName() const { return mName; }
    [[nodiscard]] const PWColor& GetColor() const { return mColor; }
    [[nodiscard]] const std::string& GetID() const { return mID; }
    [[nodiscard]] bool IsSameWriter(const PWWriter& other) const { return mID == other.mID; }

    /// The user of this installation, kept in the preferences and made on first use.
    [[nodiscard]] static const PWWriter& GetCurrentWriter();
    /// Renames the current writer, and tells every document with a `PWWriterResetMessage`.
    static void SetCurrentWriter(const std::string& name, const PWColor& color);

    /// Has the current writer read from the preferences again.
    static void ForgetCurrentWriter();

    /// Appends the stored writers.
    static void ReadList(PWIStream& stream, std::vector<PWWriter>& writers);
    static void WriteList(PWOStream& stream, const std::vector<PWWriter>& writers);

private:
    std::string mName;
    PWColor mColor;
    std::string mID;
};
