#pragma once

#include <string>
#include <string_view>

/// Parts of the program built as libraries of their own, in the module folder, and loaded at their first use: what
/// the libraries that they stand on cost to load is then paid only by the work that needs them, not at every start.
/// A module stays loaded until the program ends. Safe from any thread.
namespace pw::modules {

/// The address of the entry point that the module "lib<module>.so" exports, loading the module first if needed.
/// Null when the module or the entry cannot be had; the failure then says why.
[[nodiscard]] void* FindEntry(std::string_view module, const char* entry, std::string& failure);

/// The same of a library of the system that only a rarely used feature calls, by its versioned name
/// ("libcanberra.so.0"), found where the dynamic loader looks.
[[nodiscard]] void* FindLibraryEntry(std::string_view library, const char* entry, std::string& failure);

} // namespace pw::modules
