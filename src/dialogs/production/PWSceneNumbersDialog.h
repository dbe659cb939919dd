#pragma once

#include "script/pagination/SceneNumbers.h"

#include <string>
#include <vector>

class PWSPDocument;

/// The choices of the Scene Numbers dialog. Nothing reaches the script before `Apply`.
class PWSceneNumbersDialog {
public:
    explicit PWSceneNumbersDialog(PWSPDocument& document);

    /// As the user reads them, in the order of the script's list.
    [[nodiscard]] std::vector<std::string> GetElementNames() const;
    /// The same without the numbered element; empty unless numbering restarts.
    [[nodiscard]] std::vector<std::string> GetRestartElementNames() const;

    /// Asks before it replaces or removes numbers. The scheme is taken whatever the answer.
    void Apply();

    int elementIndex = 0;
    bool removes = false;
    std::string startingNumber = "1";
    bool fromCurrentScene = false;
    bool keepExisting = true;
    bool restart = false;
    /// One of `GetRestartElementNames`.
    std::string restartElementName;
    SceneNumberScheme scheme;

private:
    PWSPDocument& mDocument;
};
