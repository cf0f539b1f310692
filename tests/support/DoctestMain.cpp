#define DOCTEST_CONFIG_IMPLEMENT
#include <doctest/doctest.h>

#include <cstdio>
#include <cstdlib>

namespace {

// A run whose filter matched no test case fails: a CTest entry whose name
// reached the program cut or changed would otherwise pass without testing.
class EmptyRunGuard : public doctest::IReporter {
public:
    explicit EmptyRunGuard(const doctest::ContextOptions&) {}

    static bool RanNothing() { return ranNothing_; }

    void test_run_end(const doctest::TestRunStats& stats) override
    {
        ranNothing_ = stats.numTestCasesPassingFilters == 0;
    }

    void report_query(const doctest::QueryData&) override {}
    void test_run_start() override {}
    void test_case_start(const doctest::TestCaseData&) override {}
    void test_case_reenter(const doctest::TestCaseData&) override {}
    void test_case_end(const doctest::CurrentTestCaseStats&) override {}
    void test_case_exception(const doctest::TestCaseException&) override {}
    void subcase_start(const doctest::SubcaseSignature&) override {}
    void subcase_end() override {}
    void log_assert(const doctest::AssertData&) override {}
    void log_message(const doctest::MessageData&) override {}
    void test_case_skipped(const doctest::TestCaseData&) override {}

private:
    static inline bool ranNothing_ = false;
};

// Tells the runner under Wine (scripts/wine-emulator) that the program reached
// its main: only a start that never got here is tried again.
void MarkStarted()
{
    if (const char* mark = std::getenv("INKBRID_TEST_STARTED")) {
        if (std::FILE* file = std::fopen(mark, "w"))
            std::fclose(file);
    }
}

}  // namespace

DOCTEST_REGISTER_LISTENER("empty run guard", 0, EmptyRunGuard);

int main(int argc, char** argv)
{
    MarkStarted();
    doctest::Context context(argc, argv);
    const int result = context.run();
    if (result == 0 && EmptyRunGuard::RanNothing()) {
        std::fprintf(stderr, "no test case matches the filter: nothing was tested\n");
        return EXIT_FAILURE;
    }
    return result;
}
