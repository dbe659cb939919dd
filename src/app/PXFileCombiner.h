#pragma once

#include "editing/combine/PWFileCombiner.h"

/// Combines into a new, untitled script made from the screenplay template, which comes into a tab only once it holds
/// every source.
class PXFileCombiner final : public PWFileCombiner {
public:
    using PWFileCombiner::PWFileCombiner;

    /// Without a screenplay template, or with one that is no template, does nothing.
    void Combine() override;
};
