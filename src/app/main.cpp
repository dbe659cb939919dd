#include <fmt/format.h>

int main() {
    fmt::print("Penwick {}\n", PENWICK_VERSION);
}
