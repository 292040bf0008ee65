// A handler's body run through Guarded: whatever it throws ends in the error box, never in Qt's
// event dispatch.

#include "platform/ErrorHandler.h"
#include "tests/support/ModalBoxes.h"

#include <QString>

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

namespace {

TEST(GuardedHandler, EveryErrorEndsInTheErrorBox)
{
    struct Case {
        const char* name;
        std::function<void()> body;
        const char* unknown;  // nullptr: Guarded's own
        const char* box;      // nullptr: no box
    };
    const Case cases[] = {
        {"none", [] {}, nullptr, nullptr},
        {"a std::exception", [] { throw std::overflow_error("Floating point overflow"); }, nullptr,
         "Floating point overflow."},
        {"something else", [] { throw 42; }, nullptr, "Unknown error."},
        {"something else, said the caller's way", [] { throw 42; }, "Printing failed", "Printing failed."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto seen = AnswerModals([&] {
            if (c.unknown)
                Guarded(c.body, c.unknown);
            else
                Guarded(c.body);
        });
        if (!c.box) {
            EXPECT_TRUE(seen.empty());
            continue;
        }
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0].icon, QMessageBox::Critical);
        EXPECT_EQ(seen[0].text, QString::fromUtf8(c.box));
    }
}

}  // namespace
