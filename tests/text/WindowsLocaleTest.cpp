// On Windows a user sets the decimal separator in the regional settings, for the user's locale,
// and a program that takes the user's locale for its C library then reads and writes that
// separator. With a comma there, every number the program reads and shows must stay as it is.

#include "LocaleReadings.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

using namespace locale_readings;

std::wstring UserDecimalSeparator()
{
    wchar_t separator[8] = {};
    GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, separator, 8);
    return separator;
}

// The user's decimal separator is a comma, as the regional settings make it (CTest starts the test
// with a Russian user locale, whose separator it is; elsewhere the test sets it as the settings
// dialog does and gives it back), and the C library takes the user's locale. The setting belongs
// to the user, not to the process, so CTest runs this test alone.
class UserCommaDecimalSeparator : public testing::Test {
protected:
    void SetUp() override
    {
        saved_ = UserDecimalSeparator();
        if (saved_ != L",") {
            ASSERT_TRUE(SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, L","));
            changed_ = true;
        }
        ASSERT_EQ(UserDecimalSeparator(), L",");
    }

    void TearDown() override
    {
        std::setlocale(LC_ALL, "C");
        if (changed_)
            SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, saved_.c_str());
    }

    std::wstring saved_;
    bool changed_ = false;
};

TEST_F(UserCommaDecimalSeparator, ParsingAndFormattingDoNotFollowIt)
{
    std::setlocale(LC_ALL, "C");
    const TReadings classic = ReadEverything();

    ASSERT_NE(std::setlocale(LC_ALL, ""), nullptr);
    ASSERT_STREQ(std::localeconv()->decimal_point, ",");
    ExpectTheCLibraryToUseTheComma();

    const TReadings comma = ReadEverything();
    ExpectTheSameAsWithThePoint(comma, classic);
}

}  // namespace
