#pragma once

#include <optional>
#include <string>
#include <string_view>

/// Fills a table of the functions that a feature calls in a library of the system, looked up by name in the library,
/// which `pw::modules::FindLibraryEntry` loads at the first look-up. The look-ups stop at the first function that
/// cannot be had: the table is then not to be had at all, and the failure says why.
class PWLibraryFunctions {
public:
    /// The library by its versioned name ("libgio-2.0.so.0").
    explicit PWLibraryFunctions(std::string_view library) : mLibrary(library) {}

    /// Sets the function to the library's entry of that name, unless an earlier look-up has failed.
    template <typename Function>
    void Bind(Function& function, const char* name) {
        if (mFailure.empty())
            function = reinterpret_cast<Function>(Find(name));
    }

    /// The table, when every look-up found its function.
    template <typename Table>
    [[nodiscard]] std::optional<Table> Finish(const Table& table) const {
        return mFailure.empty() ? std::optional<Table>(table) : std::nullopt;
    }

    /// Why the library or a function cannot be had; empty while every look-up has succeeded.
    [[nodiscard]] const std::string& GetFailure() const { return mFailure; }

private:
    [[nodiscard]] void* Find(const char* name);

    std::string mLibrary;
    std::string mFailure;
};

/// Binds a function by the name that its declaration stands for, which is not always the one written: a header may
/// rename a function by a macro, and the library exports it under the new name.
#define PW_BIND_LIBRARY_FUNCTION(functions, member, function) (functions).Bind(member, PW_LIBRARY_NAME_OF(function))
#define PW_LIBRARY_NAME_OF(function) PW_LIBRARY_QUOTE(function)
#define PW_LIBRARY_QUOTE(text) #text
