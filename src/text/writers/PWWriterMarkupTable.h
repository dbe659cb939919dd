#pragma once

#include "core/values/PWUUID.h"
#include "text/writers/PWWriterManager.h"

#include <map>
#include <string>

/// Who made which tracked change, by the identifiers under which a document file refers to the changes.
class PWWriterMarkupTable {
public:
    static constexpr char kTextAdded[] = "TextAdded";
    static constexpr char kTextDeleted[] = "TextDeleted";

    struct Entry {
        std::string type;
        std::string writerID; ///< Empty for an unknown writer.
    };

    /// Adds an entry for a writer of the tracker's document, and returns its new identifier as text.
    std::string AddMarkup(const std::string& type, WriterNumber writer, const PWChangeTracker& tracker);
    /// Adds or overwrites an entry.
    void SetMarkup(const PWUUID& id, const std::string& type, const std::string& writerID);
    /// Null when there is none.
    [[nodiscard]] const Entry* Find(const PWUUID& id) const;
    void Clear() { mEntries.clear(); }

    /// In the order of the identifiers.
    [[nodiscard]] auto begin() const { return mEntries.begin(); }
    [[nodiscard]] auto end() const { return mEntries.end(); }

private:
    std::map<PWUUID, Entry> mEntries;
};
