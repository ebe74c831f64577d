/*
 * Runs the colour parser over two tables, one of texts it must read and one of texts it must
 * refuse with an empty result. Channels come back as fractions from 0 to 1, with alpha 1 when the
 * text gives none.
 */
#include "platform/engine/Color.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using engine::Color;

struct HtmlCase {
  const char* text;
  Color expected;
};

class ParseHtml : public ::testing::TestWithParam<HtmlCase> {};

// In the short forms each digit is doubled: the last 8 of "#0f08" reads as 88 hex, which is 136 of
// 255.
INSTANTIATE_TEST_SUITE_P(
    Forms, ParseHtml,
    ::testing::Values(HtmlCase{"#FF0000", {1, 0, 0, 1}}, HtmlCase{"#f00", {1, 0, 0, 1}},
                      HtmlCase{"#00ff0080", {0, 1, 0, 128.0f / 255.0f}},
                      HtmlCase{"#0f08", {0, 1, 0, 136.0f / 255.0f}},
                      HtmlCase{"#336699", {51.0f / 255.0f, 102.0f / 255.0f, 153.0f / 255.0f, 1}},
                      HtmlCase{"white", {1, 1, 1, 1}}, HtmlCase{"black", {0, 0, 0, 1}},
                      HtmlCase{"grey", {0.5f, 0.5f, 0.5f, 1}}));

TEST_P(ParseHtml, ReadsHexAndNamedColours) {
  auto c = Color::ParseHtml(GetParam().text);
  // Stops here on failure, since the lines below read through the optional.
  ASSERT_TRUE(c.has_value()) << GetParam().text;
  EXPECT_FLOAT_EQ(c->r, GetParam().expected.r);
  EXPECT_FLOAT_EQ(c->g, GetParam().expected.g);
  EXPECT_FLOAT_EQ(c->b, GetParam().expected.b);
  EXPECT_FLOAT_EQ(c->a, GetParam().expected.a);
}

class ParseHtmlRejects : public ::testing::TestWithParam<std::string> {};

// Covers digit counts other than 3, 4, 6 and 8, digits that are not hex, a missing # and an
// unknown name.
INSTANTIATE_TEST_SUITE_P(BadText, ParseHtmlRejects,
                         ::testing::Values("", "#", "#12", "#12345", "#1234567", "#GG0000",
                                           "FF0000", "notacolour", "#FF00001122"));

TEST_P(ParseHtmlRejects, AnythingElse) {
  EXPECT_FALSE(Color::ParseHtml(GetParam()).has_value()) << GetParam();
}

}  // namespace
