// The failure texts as the filler fills them: it never reads past a text's
// end, and a place that names no fact is printed as it stands. (That every
// kind has its text, and a status other than success, the table itself
// checks when it is compiled.)

#include <gtest/gtest.h>

#include "captured_output.h"
#include "texts/filler.h"

namespace {

std::string filled(const std::string& text)
{
    facts given;
    given.name = "game.crt";
    given.offset = 64;
    given.load = 0x9000;
    captured_output output;
    print_filled(text, given);
    return output.text();
}

TEST(failure_texts, a_place_at_the_end_or_unknown_is_printed_as_it_stands)
{
    EXPECT_EQ(filled("at %o of %n"), "at 64 of game.crt");
    EXPECT_EQ(filled("load %l."), "load $9000.");
    EXPECT_EQ(filled("ends in %"), "ends in %");
    EXPECT_EQ(filled("%"), "%");
    EXPECT_EQ(filled("100%x done"), "100%x done");
    EXPECT_EQ(filled("%%n"), "%%n");
}

}  // namespace
