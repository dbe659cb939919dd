#pragma once

/// Whether the program is starting for the first time for this writer. Kept in the local settings, so that a start
/// without an account, without a network or quit at once still counts only once, and with the account, whose value
/// wins where it has one.
class PWFirstRun {
public:
    static constexpr char kKey[] = "First Run";

    /// True until Clear() has been called in some start.
    [[nodiscard]] static bool IsFirstRun();
    static void Clear();
};
