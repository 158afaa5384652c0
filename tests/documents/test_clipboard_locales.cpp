// Tape data copied under the separators Qt gives one locale and pasted
// under another's, as between two instances of the program: every record
// (a line, a series, an embedded series, the tape, a group and a grand
// total range) pastes with the values it was copied with.
#include "DocumentFixture.h"
#include "PlainNumbers.h"
#include "QtLocaleScope.h"

#include "ExprServices.h"
#include "qvEntFun.h"

#include <functional>

namespace {

const char *const Locales[] = {"en_US", "de_DE", "fr_FR", "de_CH", "sv_SE"};

// The keys with "." standing for the decimal separator in force and "_"
// for the fraction leader.
QString InLocale(const char *keys)
{
    QString out = QString::fromLatin1(keys);
    out.replace(u'.', LocaleInfo::Locale().DecimalSeparator);
    out.replace(u'_', qvGloCon::FractionLeaderChar());
    return out;
}

// A tape's lines, code and entry, as PlainNumbers writes them.
std::vector<std::string> PlainLines(const TCalculator &tape)
{
    std::vector<std::string> lines;
    for (int row = tape.Rows().FirstDataRow(); row <= tape.Rows().LastRow(); ++row)
        lines.push_back(PlainNumbers(tape.Rows().GetLineCode(row) + u'|' + tape.Rows().GetEntryText(row)).toStdString());
    return lines;
}

class TClipboardLocaleTest : public TDocumentTest {
protected:
    TFunctionRegistry Registry{false};
    TScopedFunctionLists FunctionLists{Registry};
    TExpressionServices Expressions;
    TMemoryClipboard Clip;
    ClpBdLib::TScopedClipboard ClipScope{Clip};

    // Two series with grouped numbers, fractions with and without a whole
    // part and a function with grouped arguments, closed by zero totals,
    // a group and a grand total over them, and a series with an embedded
    // series.
    void Build(TQvFile &doc)
    {
        TCalculator &tape = doc.MainTape();
        Keys.Type(tape, InLocale("Hypotenuse 1500.3 2000.4+7_3/4+_1/8-1234.5"), true);
        doc.Commands().RunTapeCommand(QStringLiteral("ZeroTotal"));
        Keys.Type(tape, InLocale("-_3/4+2500"), true);
        doc.Commands().RunTapeCommand(QStringLiteral("ZeroTotal"));
        doc.Commands().RunTapeCommand(QStringLiteral("InsertGroupTotal"));
        doc.Commands().RunTapeCommand(QStringLiteral("InsertGrandTotal"));
        Keys.Type(tape, InLocale("5+"));
        doc.Commands().RunTapeCommand(QStringLiteral("InsertNewEmbeddedSeries"));
        Keys.Type(tape, InLocale("1_1/2+3000.25"), true);
        Keys.Type(tape, QString(), true);
    }
};

// The records, each copied at a line of the built tape and pasted into an
// empty tape of another document.
const struct {
    const char *Name;
    int Line;
    const char *Copy;
    const char *Paste;
} Records[] = {
    {"a tape line", 2, "LineCopy", "LinePaste"},
    {"a series", 2, "SeriesCopy", "SeriesPaste"},
    {"an embedded series", 21, "EmbeddedSeriesCopy", "EmbeddedSeriesPaste"},
    {"the tape", 1, "TapeCopy", "TapePaste"},
    {"a group total range", 14, "GroupTotalRangeCopy", "GroupTotalRangePaste"},
    {"a grand total range", 17, "GrandTotalRangeCopy", "GrandTotalRangePaste"},
};

// Pasted under the locale it was copied under, a record gives the lines
// every other locale gives.
TEST_F(TClipboardLocaleTest, ARecordCopiedUnderOneLocalePastesUnderAnotherWithItsValues)
{
    for (const auto &record : Records) {
        std::vector<std::string> reference;
        for (const char *writer : Locales) {
            {
                const TScopedQtLocale locale(writer);
                const auto doc = NewDocument();
                Build(*doc);
                ASSERT_EQ(qvMsgSto::LastBeepMessage().toStdString(), "") << writer;
                doc->MainTape().Focus().MoveToLineNumber(record.Line);
                doc->Commands().RunTapeCommand(QString::fromLatin1(record.Copy));
                ASSERT_TRUE(Clip.Text() && Clip.Text()->startsWith(u'[')) << record.Name << " copied under " << writer;
            }
            for (const char *reader : Locales) {
                SCOPED_TRACE(std::string(record.Name) + " copied under " + writer + ", pasted under " + reader);
                const TScopedQtLocale locale(reader);
                const auto doc = NewDocument(2, QStringLiteral("Untitled(2)"));
                qvMsgSto::SetLastBeepMessage(QString());
                doc->Commands().RunTapeCommand(QString::fromLatin1(record.Paste));
                EXPECT_EQ(qvMsgSto::LastBeepMessage().toStdString(), "");
                const std::vector<std::string> pasted = PlainLines(doc->MainTape());
                if (reference.empty()) {
                    reference = pasted;
                    ASSERT_NE(reference, std::vector<std::string>{" |"}) << "nothing was pasted";
                }
                EXPECT_EQ(pasted, reference);
            }
        }
    }
}

} // namespace
