/*
 * Checks the string helpers of StringLb against fixed inputs and results: comma-separated lists of
 * name=value items, character tests, searches by position, trimming, replacing, splitting and
 * joining. The tests call the functions directly and share no state, so they can run in any order.
 * Positions count from 1, and 0 means that nothing was found. The list functions depend on each
 * other's quoting rules: what the writer quotes, the reader has to take apart again.
 */
#include "StringLb.h"

#include <gtest/gtest.h>

using namespace StringLb;

// An item found is replaced in its place and takes the spelling of the name passed in, and a new
// one goes to the end. Quotes enclose the whole item and not just its value: the value a b gives
// "LID=a b". The list is written anew on a change, which is why blanks around items disappear, but
// with an empty name it comes back untouched.
TEST(StringLbCommaList, SetValue)
{
    struct Case { const char *name; const char *value; const char *list; const char *want; };
    const Case cases[] = {
        {"SDP", "2", "", "SDP=2"},
        {"SDP", "2", "sdp=4", "SDP=2"},                       // name matched without case
        {"SDP", "2", "STYP=e,sdp=4,TT=DE", "STYP=e,SDP=2,TT=DE"},
        {"SDP", "", "STYP=e,SDP=4,TT=DE", "STYP=e,TT=DE"},    // empty value removes
        {"SDP", "", "STYP=e", "STYP=e"},                      // nothing to remove
        {"TT", "DE", "SDP=2", "SDP=2,TT=DE"},                 // appended last
        {"LID", "a b", "SDP=2", "SDP=2,\"LID=a b\""},        // blank: quoted
        {"LID", "x,y", "", "\"LID=x,y\""},                    // comma: quoted
        {"LID", "say \"hi\"", "", "\"LID=say \"\"hi\"\"\""},  // quotes doubled
        {"LID", "t\tx", "", "\"LID=t\tx\""},                  // control character
        {"SDP", "3", " SDP=2 ,  TT=DE ", "SDP=3,TT=DE"},      // spacing normalised
        {"X", "1", "\"A=1 2\",B=3", "\"A=1 2\",B=3,X=1"},     // quoting kept
        {"SDP", "", "SDP=2", ""},
        {"", "9", " a , b ", " a , b "},                      // empty name: unchanged
        {"SDP", "2", "SDP=1,SDP=5", "SDP=2,SDP=5"},           // first match only
    };
    for (const Case &c : cases) {
        EXPECT_EQ(SetCommaListValue(c.name, c.value, c.list), QString::fromUtf8(c.want))
            << c.name << " in [" << c.list << "]";
    }
}

// A name that is missing and a name with an empty value both give an empty string, so the result
// alone does not tell them apart.
TEST(StringLbCommaList, GetValue)
{
    struct Case { const char *name; const char *list; const char *want; };
    // Unquoted blanks separate items just as commas do: LID=a b is read as LID=a and b, while the
    // same text in quotes is one item.
    const Case cases[] = {
        {"SDP", "STYP=e,SDP=2", "2"},
        {"sdp", "STYP=e,SDP=2", "2"},
        {"TT", "STYP=e,SDP=2", ""},
        {"", "=5", ""},
        {"LID", "\"LID=a b\",TT=DE", "a b"},
        {"LID", "\"LID=say \"\"hi\"\"\"", "say \"hi\""},
        {"LID", "LID=a b", "a"},          // an unquoted blank splits the item
        {"b", "LID=a b", ""},             // "b" has no "=": no name
        {"X", "X=a=b", "a=b"},            // value after the first "="
        {"X", "X=", ""},
        {"B", "A=1,,B=2", "2"},
        {"B", "A=1 , \t B=2", "2"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(GetCommaListValue(c.name, c.list), QString::fromUtf8(c.want))
            << c.name << " in [" << c.list << "]";
    }
}

TEST(StringLbCommaList, ReadAndWriteItems)
{
    EXPECT_EQ(ReadCommaList("a,,b"), QStringList({"a", "", "b"}));
    EXPECT_EQ(ReadCommaList("a b"), QStringList({"a", "b"}));
    // A quoted empty text is one empty item, but an empty text is a list without items.
    EXPECT_EQ(ReadCommaList("\"\""), QStringList({""}));
    // A quote that is never closed runs to the end of the text.
    EXPECT_EQ(ReadCommaList("\"open"), QStringList({"open"}));
    EXPECT_EQ(ReadCommaList(""), QStringList());
    // A single empty item must be written in quotes, or it would read back as no item at all.
    // Between other items the commas are enough to keep it.
    EXPECT_EQ(WriteCommaList({""}), "\"\"");
    EXPECT_EQ(WriteCommaList({"a", "", "b"}), "a,,b");
    EXPECT_EQ(WriteCommaList({}), "");
    // Holds what could upset the round trip: a blank, a quote, an empty item, a comma and a null
    // character. The last is built from a QChar, since a plain string literal would end at it.
    const QStringList odd = {"x y", "q\"", "", "c,d", QString(QChar(0)) + "z"};
    EXPECT_EQ(ReadCommaList(WriteCommaList(odd)), odd);
}

TEST(StringLbCommaList, PairParts)
{
    struct Case { const char *pair; const char *name; const char *value; };
    // Only the first "=" divides a pair. Without a name in front of it there is no value either,
    // so "=5" gives two empty strings.
    const Case cases[] = {
        {"SDP=2", "SDP", "2"},
        {"A=b=c", "A", "b=c"},
        {"=5", "", ""},
        {"plain", "", ""},
        {"N=", "N", ""},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(NameOfPair(c.pair), c.name) << c.pair;
        EXPECT_EQ(ValueOfPair(c.pair), c.value) << c.pair;
    }
}

TEST(StringLbChars, Tests)
{
    EXPECT_TRUE(IsAlphaChar(u'a'));
    EXPECT_TRUE(IsAlphaChar(u'Z'));
    EXPECT_FALSE(IsAlphaChar(u'1'));
    EXPECT_FALSE(IsAlphaChar(QChar(0xE9))); // é is not an ASCII letter
    EXPECT_EQ(LowerChar(u'Q'), QChar(u'q'));
    EXPECT_EQ(LowerChar(u'q'), QChar(u'q'));
    // Only ASCII letters are lowered, so the accented capital stays as it is.
    EXPECT_EQ(LowerChar(QChar(0xC9)), QChar(0xC9));
    // The bracket comes right after Z in ASCII and would change if the range reached one character
    // too far.
    EXPECT_EQ(LowerChar(u'['), QChar(u'['));
    EXPECT_TRUE(IsAlphaNumeric("abc123"));
    // An empty text fails this test, and AllCharsInSet below as well, although it holds no
    // character that breaks the rule.
    EXPECT_FALSE(IsAlphaNumeric(""));
    EXPECT_FALSE(IsAlphaNumeric("ab c"));
    EXPECT_TRUE(AllCharsInSet("1221", "123"));
    EXPECT_FALSE(AllCharsInSet("", "123"));
    EXPECT_FALSE(AllCharsInSet("124", "123"));
    EXPECT_TRUE(AnyCharInSet("x+y", "+-"));
    EXPECT_FALSE(AnyCharInSet("xy", "+-"));
    EXPECT_FALSE(AnyCharInSet("", "+-"));
    EXPECT_EQ(CountChar("a,b,,c", u','), 3);
    EXPECT_EQ(CountChar("", u','), 0);
}

TEST(StringLbPositions, Searches)
{
    EXPECT_EQ(LastCharPos("a.b.c", u'.'), 4);
    EXPECT_EQ(LastCharPos("abc", u'.'), 0);

    // Starts at a value that no search gives, so the 0 checked below must have been written by the
    // call that failed.
    int pos = -1;
    // The colons of "1:02:03" are at positions 2 and 5, so the second one is at 5.
    EXPECT_TRUE(NthCharPos(u':', 2, "1:02:03", pos));
    EXPECT_EQ(pos, 5);
    EXPECT_FALSE(NthCharPos(u':', 3, "1:02:03", pos));
    EXPECT_EQ(pos, 0);
    EXPECT_FALSE(NthCharPos(u':', 0, "1:02", pos));

    struct Case { int got; int want; const char *what; };
    // Forward searches take a start position, and one below 1 or beyond the text finds nothing.
    // Backward searches take a last position instead, where 0, a negative number or one beyond the
    // text means the whole text.
    const Case cases[] = {
        {FirstAlphaPos("12ab", 1), 3, "first alpha"},
        {FirstAlphaPos("12ab", 4), 4, "first alpha at start"},
        {FirstAlphaPos("12ab", 0), 0, "start below 1"},
        {FirstAlphaPos("12ab", 5), 0, "start beyond"},
        {FirstAlphaPos("123", 1), 0, "none"},
        {FirstDigitPos("ab3c4", 1), 3, "first digit"},
        {FirstDigitPos("ab3c4", 4), 5, "first digit from 4"},
        {FirstNonDigitPos("123x", 1), 4, "first non-digit"},
        {FirstNonDigitPos("123", 1), 0, "no non-digit"},
        {FirstCharInSetPos("1+2-3", "-+", 1), 2, "in set"},
        {FirstCharInSetPos("1+2-3", "-+", 3), 4, "in set from 3"},
        {FirstCharInSetPos("1+2-3", "-+", 0), 0, "in set, start 0"},
        {LastAlphaPos("a1b2", 0), 3, "last alpha, whole text"},
        {LastAlphaPos("a1b2", 2), 1, "last alpha up to 2"},
        {LastAlphaPos("a1b2", 9), 3, "last alpha, limit beyond"},
        {LastDigitPos("a1b2", 3), 2, "last digit up to 3"},
        {LastDigitPos("a1b2", -1), 4, "last digit, whole text"},
        {LastDigitPos("ab", 0), 0, "no digit"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.got, c.want) << c.what;
}

TEST(StringLbPositions, MatchingBrackets)
{
    // The opening brackets are at 1 and 3, the closing ones at 5 and 7. From 1, the inner pair has
    // to be passed over before the bracket at 7 matches.
    const QString t = "(a(b)c)";
    EXPECT_EQ(FindMatchingClose(t, 1, u'(', u')'), 7);
    EXPECT_EQ(FindMatchingClose(t, 3, u'(', u')'), 5);
    EXPECT_EQ(FindMatchingClose(t, 2, u'(', u')'), 0);   // not an opening char
    EXPECT_EQ(FindMatchingClose("((a)", 1, u'(', u')'), 0);
    // With the same character for opening and closing there is no nesting to follow, and the
    // result is 0.
    EXPECT_EQ(FindMatchingClose("|a|", 1, u'|', u'|'), 0);
    EXPECT_EQ(FindMatchingClose(t, 0, u'(', u')'), 0);
    EXPECT_EQ(FindMatchingOpen(t, 7, u'(', u')'), 1);
    EXPECT_EQ(FindMatchingOpen(t, 5, u'(', u')'), 3);
    EXPECT_EQ(FindMatchingOpen(")", 1, u'(', u')'), 0);  // position below 2
    EXPECT_EQ(FindMatchingOpen("a)", 2, u'(', u')'), 0);
    EXPECT_EQ(FindMatchingOpen("[x]", 3, u'[', u']'), 1);
}

TEST(StringLbEditing, TrimAndRemove)
{
    EXPECT_EQ(TrimLeadingSpaces("  a b  "), "a b  ");
    EXPECT_EQ(TrimTrailingSpaces("  a b  "), "  a b");
    EXPECT_EQ(TrimSpaces("  a b  "), "a b");
    EXPECT_EQ(TrimSpaces("\ta "), "\ta");     // only the blank is a space
    EXPECT_EQ(TrimLeadingChar("00120", u'0'), "120");
    EXPECT_EQ(TrimTrailingChar("00120", u'0'), "0012");
    EXPECT_EQ(TrimChar("00120", u'0'), "12");
    EXPECT_EQ(TrimChar("000", u'0'), "");
    EXPECT_EQ(StripTrailingZeros("1.500"), "1.5");
    // Zeros are cut with no regard to a decimal point, so the zeros of a whole number go as well.
    EXPECT_EQ(StripTrailingZeros("100"), "1");
    EXPECT_EQ(RemoveChars("1,234 567", ", "), "1234567");
    EXPECT_EQ(RepeatChar(u'=', 10), "==========");
    // The count is kept between 1 and 255: 0 and -4 both give one character, and 300 gives 255.
    EXPECT_EQ(RepeatChar(u'=', 0), "=");
    EXPECT_EQ(RepeatChar(u'=', -4), "=");
    EXPECT_EQ(RepeatChar(u'=', 300).size(), 255);
}

TEST(StringLbEditing, ReplaceAll)
{
    struct Case { const char *text; const char *from; const char *to; const char *want; };
    // The text is scanned once from the left, and replaced text is not looked at again. In "aaa"
    // the first two letters become "b" and the third is left over, giving "ba".
    const Case cases[] = {
        {"a_b_c", "_", " ", "a b c"},
        {"aaa", "aa", "b", "ba"},
        {"aaaa", "aa", "b", "bb"},
        {"abc", "x", "y", "abc"},
        {"Abc", "a", "x", "Abc"},    // case matters
        {"abc", "", "y", "abc"},
        {"abc", "b", "", "abc"},     // an empty replacement changes nothing
        {"ab", "abc", "x", "ab"},
        {"", "a", "b", ""},
        {"xx", "x", "xx", "xxxx"},   // scanning goes on after the replacement
    };
    for (const Case &c : cases)
        EXPECT_EQ(ReplaceAll(c.text, c.from, c.to), c.want) << c.text;
}

TEST(StringLbEditing, SplitAndJoin)
{
    // The old entry shows that the list is replaced and not added to.
    QStringList list = {"old"};
    // Each character of the second argument is a delimiter by itself, and a run of them leaves no
    // empty entries: " _ " separates 1 and 2 just once.
    SplitByDelimiters("1 _ 2/3", " _/", list);
    EXPECT_EQ(list, QStringList({"1", "2", "3"}));
    SplitByDelimiters("//", "/", list);
    EXPECT_TRUE(list.isEmpty());
    SplitByDelimiters("abs,av", ",", list);
    EXPECT_EQ(list, QStringList({"abs", "av"}));
    SplitByDelimiters("", ",", list);
    EXPECT_TRUE(list.isEmpty());

    // Anything but a letter ends a word, including digits and the underscore.
    SplitAlphaWords("Sq12Feet to_Metres", list);
    EXPECT_EQ(list, QStringList({"Sq", "Feet", "to", "Metres"}));
    SplitAlphaWords("123", list);
    EXPECT_TRUE(list.isEmpty());

    // A line that ends in a blank runs on into the next one without a break, so "two " and "three"
    // share a line. An empty line still gets its own break.
    EXPECT_EQ(JoinLines({"one", "", "two ", "three"}), "one\r\n\r\ntwo three\r\n");
    EXPECT_EQ(JoinLines({}), "");
}
