#pragma once

#include "text/input/PWAutocorrector.h"

#include <memory>
#include <string>

class PWAutocorrections;

/// Corrects words from the user's database.
class PWAutocorrectMgr : public PWAutocorrector {
public:
    /// Opens the database and has every text correct from it. Called once, at start-up.
    static void Install();

    [[nodiscard]] std::string GetCorrection(const std::string& word) const override;
    [[nodiscard]] static std::shared_ptr<PWAutocorrections> LoadAutocorrections();
};
