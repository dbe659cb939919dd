#pragma once

#include <exception>

/// No graphics object, bitmap or region could be made for painting.
class PWGraphicsAllocationException : public std::exception {
public:
    [[nodiscard]] const char* what() const noexcept override { return "Error allocating graphics"; }
};
