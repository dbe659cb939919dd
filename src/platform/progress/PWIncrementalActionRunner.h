#pragma once

#include <memory>
#include <string>
#include <vector>

class PWIncrementalActionTaker;
class PWProgressDialog;

enum class PWRunResult { Completed = 0, Cancelled = 2 };

/// Steps takers to their ends, one after the other, and posts "Increment Progress" after each step.
/// The progress dialog, if asked for, is open for as long as the runner lives. The takers stay the caller's.
class PWIncrementalActionRunner {
public:
    PWIncrementalActionRunner(const std::string& title, const std::string& message, PWIncrementalActionTaker& taker,
                              bool showDialog);
    PWIncrementalActionRunner(const std::string& title, const std::string& message,
                              std::vector<PWIncrementalActionTaker*> takers, bool showDialog);
    ~PWIncrementalActionRunner();

    /// After Cancelled the work is unfinished, and what it has produced must be thrown away.
    [[nodiscard]] PWRunResult Run();

private:
    PWRunResult RunTaker(PWIncrementalActionTaker& taker);

    std::vector<PWIncrementalActionTaker*> mTakers;
    std::unique_ptr<PWProgressDialog> mDialog;
};
