#include "core/files/PWLibraryFunctions.h"

#include <gmock/gmock.h>

using testing::HasSubstr;

namespace {

using Cosine = double (*)(double);

struct MathFunctions {
    Cosine cosine = nullptr;
    Cosine sine = nullptr;
};

constexpr char kMathLibrary[] = "libm.so.6";

} // namespace

TEST(PWLibraryFunctions, FillsTheTableFromTheLibrary) {
    MathFunctions math;
    PWLibraryFunctions functions(kMathLibrary);
    functions.Bind(math.cosine, "cos");
    functions.Bind(math.sine, "sin");
    const std::optional<MathFunctions> table = functions.Finish(math);
    ASSERT_TRUE(table) << functions.GetFailure();
    EXPECT_EQ(functions.GetFailure(), "");
    EXPECT_DOUBLE_EQ(table->cosine(0.0), 1.0);
    EXPECT_DOUBLE_EQ(table->sine(0.0), 0.0);
}

// The name looked up is the one that a macro of the header turns the declaration's into.
#define penwick_test_cosine cos
TEST(PWLibraryFunctions, BindsTheNameThatADeclarationStandsFor) {
    MathFunctions math;
    PWLibraryFunctions functions(kMathLibrary);
    PW_BIND_LIBRARY_FUNCTION(functions, math.cosine, penwick_test_cosine);
    const std::optional<MathFunctions> table = functions.Finish(math);
    ASSERT_TRUE(table) << functions.GetFailure();
    EXPECT_DOUBLE_EQ(table->cosine(0.0), 1.0);
}
#undef penwick_test_cosine

TEST(PWLibraryFunctions, HasNoTableWhenTheLibraryOrAFunctionIsMissing) {
    struct Case {
        const char* library;
        const char* missing;
        const char* failure;
    };
    const Case cases[] = {
        {"libpenwick-none.so.0", "cos", "libpenwick-none.so.0"},
        {kMathLibrary, "penwick_no_such_function", "libm.so.6 has no entry penwick_no_such_function"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.missing);
        MathFunctions math;
        PWLibraryFunctions functions(test.library);
        functions.Bind(math.cosine, test.missing);
        // After the first failure nothing more is looked up, and the failure stays the first one's.
        functions.Bind(math.sine, "sin");
        EXPECT_FALSE(functions.Finish(math));
        EXPECT_THAT(functions.GetFailure(), HasSubstr(test.failure));
        EXPECT_EQ(math.cosine, nullptr);
        EXPECT_EQ(math.sine, nullptr);
    }
}
