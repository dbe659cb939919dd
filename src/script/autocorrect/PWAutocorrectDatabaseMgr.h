#pragma once

#include "core/PWAbstractSingleton.h"
#include "platform/db/PWPenwickDatabaseMgr.h"
#include "script/autocorrect/PWAutocorrections.h"

#include <memory>
#include <string>
#include <vector>

/// The user's database of corrections. Until it has been initialised it knows none, and stores none.
class PWAutocorrectDatabaseMgr : public PWPenwickDatabaseMgr, public PWAbstractSingleton<PWAutocorrectDatabaseMgr> {
public:
    using Entries = std::vector<PWAutocorrection>;

    /// A new file is filled with the built-in corrections; one that exists is never refilled.
    bool Initialize() override;
    [[nodiscard]] std::string GetFileName() const override { return "autocorrect.db"; }
    [[nodiscard]] int GetSchemaVersion() const override { return 1; }

    /// Letter case counts. Empty when there is none.
    [[nodiscard]] std::string LookupCorrection(const std::string& misspelling) const;
    /// Sorted, and without those that are switched off.
    [[nodiscard]] std::shared_ptr<PWAutocorrections> LoadAutocorrections() const;
    /// Stores all of it or, giving false, none.
    bool SaveChanges(const Entries& updates, const Entries& inserts, const Entries& deletes);

protected:
    void Upgrade(int /*storedVersion*/, int /*expectedVersion*/) override {}

private:
    bool InsertBuiltInCorrections();
};
