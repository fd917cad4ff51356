// The failure texts as the table fills them: every kind has its text and a
// status that is no success, and the filler never reads past a text's end.

#include <iostream>
#include <sstream>

#include <gtest/gtest.h>

#include "texts/failure_texts.h"
#include "texts/filler.h"

namespace {

// Standard output goes to a text of its own while this lives.
class captured_output {
public:
    captured_output() : kept_(std::cout.rdbuf(text_.rdbuf())) {}
    ~captured_output() { std::cout.rdbuf(kept_); }
    std::string text() { std::cout.flush(); return text_.str(); }

private:
    std::ostringstream text_;
    std::streambuf* kept_;
};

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
    EXPECT_EQ(filled("100%x done"), "100 done");
}

TEST(failure_texts, every_kind_ends_with_a_status_other_than_success)
{
    for (int kind = int(failure_kind::none) + 1; kind < int(failure_kind::count_); ++kind) {
        captured_output output;
        EXPECT_NE(report({failure_kind(kind), "game.crt"}), 0) << "failure kind " << kind;
    }
}

}  // namespace
