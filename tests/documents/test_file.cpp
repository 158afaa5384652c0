// The document file: a document saved and read back with its memory, side
// and auxiliary tapes and their pages, numbers written under other
// separators, damaged files refused with the document unchanged, failed
// saves (also on a disk that refuses the write), escaped values, link
// circles, totals computed again on reading and the sections the program
// does not know, written back as they were.
#include "DocumentFixture.h"
#include "DocumentSnapshot.h"
#include "FileSizeLimit.h"
#include "PlainNumbers.h"
#include "QtLocaleScope.h"
#include "UnwritablePaths.h"
#include "WrittenTape.h"

#include "DocumentFileModel.h"
#include "DocumentFileReader.h"
#include "DocumentFileText.h"
#include "DocumentFileWriter.h"
#include "UnreadEntriesNotice.h"

#include "ExprServices.h"
#include "qvAuxMgr.h"
#include "qvCalObj_linkcmd.h"
#include "qvEntFun.h"
#include "qvLnkMgr.h"
#include "qvMemObj.h"
#include "qvTblMgr.h"
#include "qvTblTyp.h"
#include "qxPLObj.h"
#include "tRptProp.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// The cast is unchecked and holds because documents made by these tests get their page control
// from the fixture's fake host. It must not be used on a document with another kind of page
// control.
std::vector<QString> PageNames(const TQvFile &doc)
{
    return static_cast<const TFakePageControl &>(doc.Pages()).Names();
}

// Shared ground of the file tests: a folder of its own for each test, helpers that read and write
// files as raw bytes or as lines, and one document filled with as many kinds of content as
// possible. Tests that need damaged or older files write them line by line, so the reader is tried
// on text the writer did not make.
class TFileTest : public TDocumentTest {
protected:
    QString Path(const QString &name) const { return Dir.filePath(name); }

    // A file that cannot be opened gives the same empty array as an empty file. Tests that compare
    // two files therefore assert first that the saves were done.
    static QByteArray Bytes(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // The bytes are decoded as UTF-8 whatever the file was saved in. ASCII text reads alike in
    // both encodings, but the accented letters of a Windows-1252 file do not survive this, so such
    // a file is checked through its bytes.
    static QStringList Lines(const QString &path)
    {
        QString text = QString::fromUtf8(Bytes(path));
        // The byte order mark would otherwise stick to the first line, and a comparison with the
        // header line would fail.
        if (text.startsWith(QChar(0xFEFF)))
            text.remove(0, 1);
        QStringList lines = text.split(QStringLiteral("\r\n"));
        // The file ends with a line break, so the split leaves an empty piece at the end: "a", "b"
        // and "" for two lines. Only that one piece is dropped; an empty line inside the file
        // stays and keeps its place in the numbering.
        if (!lines.isEmpty() && lines.last().isEmpty())
            lines.removeLast();
        return lines;
    }
    static void WriteBytes(const QString &path, const QByteArray &bytes)
    {
        QFile file(path);
        // A failed assertion leaves this helper but not the test that called it. The test goes on
        // and then meets a missing or older file.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }
    // The text is written as UTF-8 without a byte order mark. A test that wants the mark, or other
    // line ends, builds its bytes itself and uses WriteBytes.
    static void WriteLines(const QString &path, const QStringList &lines)
    {
        WriteBytes(path, (lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8());
    }

    // A document with a typed series, a hand-built tape of every block
    // kind, a memory tape with stored values, a side tape, two auxiliary
    // tapes made in other than id order, notes, a title with text outside
    // Latin-1, annotations, a fraction and a time.
    std::unique_ptr<TQvFile> RichDocument()
    {
        auto doc = NewDocument();
        TCalculator &tape = doc->MainTape();
        tape.Layout().PlaceColumnKind(TTapeColumn::Annotations, true);
        tape.Layout().PlaceColumnKind(TTapeColumn::LineNumbers, true);
        // A row is line code, entry, row properties and annotation. The first series gives 12 + 7
        // = 19. The second holds an embedded series of 2 and 3 whose 5.00 is carried on the line
        // after ")", so 5 + 5 = 10. Both group totals then show 19 + 10 = 29. The figures must be
        // right, because the round trip test recalculates the copy and expects no change.
        BuildTape(tape, {
                            {" ", QStringLiteral("+12.00"), "", QStringLiteral("Café ÷ ţ")},
                            {" ", QStringLiteral("+7.00")},
                            {"=", QStringLiteral("==========")},
                            {"T", QStringLiteral("19.00"), "", QStringLiteral("first")},
                            {"Z", QStringLiteral("0.00"), "SDP=2,TT=DE,TU=D"},
                            {" ", QStringLiteral("+5.00")},
                            {"(", QStringLiteral("+"), "STYP=e"},
                            {" ", QStringLiteral("+2.00"), "STYP=e"},
                            {" ", QStringLiteral("+3.00"), "STYP=e"},
                            {")", QString(), "STYP=e,SDP=2,TT=DE,TU=D"},
                            {" ", QStringLiteral("+5.00")},
                            {"=", QStringLiteral("==========")},
                            {"T", QStringLiteral("10.00")},
                            {"Z", QStringLiteral("0.00"), "SDP=2,TT=DE,TU=D"},
                            {"[", QString(), "STYP=gro"},
                            {"g", QStringLiteral("29.00"), "STYP=gro"},
                            {"]", QString(), "STYP=gro,TT=DE,SDP=2,TSD=SL,TSDS=V"},
                            {"{", QString(), "STYP=gra"},
                            {"G", QStringLiteral("29.00"), "STYP=gra"},
                            {"}", QString(), "STYP=gra,TT=DE,SDP=2,TSD=SL,TSDS=V"},
                            {" ", QStringLiteral("+1 1/2")},
                            {" ", QStringLiteral("+01:30")},
                            {" ", QString()},
                        });
        // The letter ā is not in Windows-1252, so one such title is enough to make the whole file
        // UTF-8. The round trip test looks for the byte order mark that follows from it.
        tape.SetDefaultTitle(QStringLiteral("Budget ā 2026"));
        tape.SetDefaultPageHeader(QStringLiteral("Heading"));
        tape.SetTapeLabel(QStringLiteral("Label"));
        // The notes are awkward on purpose: an empty one, and one with blanks at both ends and an
        // equals sign inside. The file writes a note after "NoteLine=", so the text must be cut at
        // the first equals sign and must not be trimmed.
        tape.AssignNoteLines({QStringLiteral("first note"), QString(), QStringLiteral("  third = note ")});
        tape.SetDefaultDecimalPlaces(3);
        doc->PageSet().EnableMemory(true);
        TCalculatorMemory &memory = *doc->MemoryCalculator();
        // Memory plus and memory minus both take the value with its own sign. The entry "+1.5"
        // handed to memory minus is expected to stand on the tape as -1.500.
        EXPECT_TRUE(memory.MemoryPlus(QStringLiteral("+4"), 2, u'D', QStringLiteral("DE"), QString(),
                                      QStringLiteral("stored ü")));
        EXPECT_TRUE(memory.MemoryMinus(QStringLiteral("+1.5"), 3, u'D', QStringLiteral("DE"), QString(), QString()));
        doc->PageSet().EnableSideTape(true);
        BuildTape(*doc->SideTape(), {{" ", QStringLiteral("+1.50")}, {" ", QString()}});
        // Method 1 is rounding to even, which the file writes as "Rounding=even". A new document
        // starts with 0 here, so a method lost on the way would be noticed. The same holds for the
        // automatic column groups switched off below.
        doc->Commands().SetRoundingMethod(1);
        doc->PageLayout().SetShowHorzLines(true);
        doc->PageLayout().SetAutoCalcColGroups(false);
        doc->PageLayout().SetNumberOfColGroups(3);
        // The unit is set before the margin because the margin is taken in the unit in force: 30
        // means 30 millimetres here.
        doc->TapeReport().SetUnits(TPrintUnits::Millimetres);
        doc->TapeReport().SetLeftMargin(30.0L);
        doc->TapeReport().SetOrientation(QStringLiteral("Landscape"));
        doc->PageLayout().GroupTotalPrintHiliteColor = TColor(0x123456);
        doc->PageLayout().PrintNegNumFontColor = true;
        doc->PageLayout().SetTapePrintFontTLAdj(fsBold | fsUnderline);
        tape.Grid().SetColWidths(tape.Layout().EntriesColumn(), 123);
        doc->PageLayout().RefreshTapeFields();
        // Annotations are printed first and entries second, the reverse of their order on the
        // tape. The copy must therefore keep the given order and not rebuild it from the columns.
        doc->PageLayout().AddPrintField(TapeColumnNumber(TTapeColumn::Annotations), 0);
        doc->PageLayout().AddPrintField(TapeColumnNumber(TTapeColumn::Entries), 1);

        // The tape asked for by name comes first, and the one without a name then gets the first
        // free letter, A. Creation order C, A differs from letter order, so a reader that sorted
        // the tapes would be caught by the captions, the page names and the id string.
        EXPECT_EQ(doc->PageSet().AddAuxTapePage(QStringLiteral("Aux C")), QStringLiteral("Aux C"));
        EXPECT_EQ(doc->PageSet().AddAuxTapePage(QString()), QStringLiteral("Aux A"));
        TCalculator &auxC = *doc->AuxTapeManager().FindAuxTapeByName(QStringLiteral("Aux C"));
        TCalculator &auxA = *doc->AuxTapeManager().FindAuxTapeByName(QStringLiteral("Aux A"));
        Keys.Type(auxC, QStringLiteral("2+3"), true);
        Keys.Type(auxC, QStringLiteral("*4"), true);
        // The typed lines are counted here so that a change in how typing builds lines shows up in
        // this place, and not later as a puzzling difference between two documents.
        EXPECT_EQ(auxC.Rows().LineCount(), 8) << "the typed lines";
        auxC.SetDefaultTitle(QStringLiteral("Aux title"));
        auxC.SetDefaultPageHeader(QStringLiteral("Aux heading"));
        auxC.AssignNoteLines({QStringLiteral("aux note")});
        auxC.SetTapeLabel(QStringLiteral("Costs"));
        // Wider than its widest entry, "==========": reading a file only
        // widens a column too narrow for its texts.
        auxC.Grid().SetColWidths(auxC.Layout().EntriesColumn(), 117);
        // This tape gets settings that differ from those of its sister: a running total column,
        // four decimal places and the total type SC. Settings read into the wrong auxiliary tape
        // would then show.
        auxA.Layout().PlaceColumnKind(TTapeColumn::RunningTotal, true);
        auxA.SetDefaultDecimalPlaces(4);
        auxA.SetDefaultTotalType(QStringLiteral("SC"));
        BuildTape(auxA, {{" ", QStringLiteral("+1.50"), "", QStringLiteral("aux ā")},
                         {"=", QStringLiteral("==========")},
                         {"T", QStringLiteral("1.50")},
                         {"Z", QStringLiteral("0.00"), "SDP=2,TT=DE,TU=D"},
                         {" ", QString()}});
        return doc;
    }

    // The folder is made with the fixture and removed together with its files when the fixture
    // goes. Since each test gets a new fixture, names such as saved.tlv can be used again without
    // meeting an older file.
    QTemporaryDir Dir;
};

TEST_F(TFileTest, ADocumentSavedAndReadBackIsTheSameAndSavesToTheSameBytes)
{
    const auto doc = RichDocument();
    const QString first = Path(QStringLiteral("first.tlv"));
    // Saving under a new name does more than write: the document takes the name over and counts as
    // unmodified. Both are checked before the copy is read, so that a failure points to the right
    // half of the trip.
    ASSERT_TRUE(doc->FileIO().SaveAs(first).Done);
    EXPECT_EQ(doc->FileName(), first);
    EXPECT_FALSE(doc->IsModified());

    // The copy is made as document number 2, and that number becomes part of its page names. The
    // names expected further down therefore end in 2, although the file was written by document
    // number 1.
    const auto copy = NewDocument(2, QStringLiteral("Untitled(2)"));
    const TDocumentFileResult read = copy->FileIO().LoadFromFile(first);
    ASSERT_TRUE(read.Done) << read.Message.toStdString();
    EXPECT_TRUE(read.Notices.isEmpty());
    EXPECT_EQ(copy->FileName(), first);
    EXPECT_FALSE(copy->IsModified());
    // FullLines gives code, entry, properties and annotation of each line as one text, so this
    // comparison covers all four parts. The tapes are compared one by one to show which of them
    // differs.
    EXPECT_EQ(FullLines(copy->MainTape()), FullLines(doc->MainTape()));
    ASSERT_NE(copy->MemoryTape(), nullptr);
    ASSERT_NE(copy->SideTape(), nullptr);
    EXPECT_EQ(FullLines(*copy->MemoryTape()), FullLines(*doc->MemoryTape()));
    EXPECT_EQ(FullLines(*copy->SideTape()), FullLines(*doc->SideTape()));
    const TCalculator &tape = copy->MainTape();
    EXPECT_EQ(tape.DefaultTitle(), QStringLiteral("Budget ā 2026"));
    EXPECT_EQ(tape.DefaultPageHeader(), QStringLiteral("Heading"));
    EXPECT_EQ(tape.TapeLabel(), QStringLiteral("Label"));
    EXPECT_EQ(tape.NoteLines(), doc->MainTape().NoteLines());
    EXPECT_EQ(tape.TapeSettings().GetDefaultDecimalPlaces(), 3);
    EXPECT_TRUE(tape.Layout().IsAnnotationsShown());
    EXPECT_TRUE(tape.Layout().IsLineNumbersShown());
    EXPECT_EQ(copy->RoundingMethod(), 1);
    // The rounding method is kept by the document and by each tape's settings. Reading has to
    // bring both up to date, or the tape would go on rounding by the method of a new document.
    EXPECT_EQ(tape.TapeSettings().GetRoundingMethod(), 1);
    EXPECT_TRUE(copy->PageLayout().ShowHorzLines());
    EXPECT_FALSE(copy->PageLayout().AutoCalcColGroups());
    EXPECT_EQ(copy->PageLayout().NumberOfColGroups(), 3);
    EXPECT_EQ(copy->TapeReport().Units(), TPrintUnits::Millimetres);
    // Margins are compared in pixels, the form that does not depend on the unit chosen. The unit
    // itself has its own check in the line before.
    EXPECT_EQ(copy->TapeReport().LeftMarginPixels(), doc->TapeReport().LeftMarginPixels());
    EXPECT_EQ(copy->TapeReport().Orientation(), QStringLiteral("Landscape"));
    EXPECT_EQ(copy->PageLayout().GroupTotalPrintHiliteColor, TColor(0x123456));
    EXPECT_TRUE(copy->PageLayout().PrintNegNumFontColor);
    EXPECT_EQ(copy->PageLayout().GetTapePrintFontTLAdj(), TFontStyles(fsBold | fsUnderline));
    EXPECT_EQ(tape.Grid().ColWidths(tape.Layout().EntriesColumn()), 123);
    ASSERT_EQ(copy->PageLayout().PrintFields().Count(), 2);
    EXPECT_EQ(copy->PageLayout().PrintFields()[0]->ColumnKind, TapeColumnNumber(TTapeColumn::Annotations));

    // The memory tape holds its stored values, with their annotation.
    const auto memory = FullLines(*copy->MemoryTape());
    ASSERT_GE(memory.size(), 2u);
    EXPECT_EQ(memory[0], " |+4.000||stored ü");
    EXPECT_EQ(memory[1], " |-1.500||");
    EXPECT_EQ(copy->MemoryCalculator()->TapeSettings().GetDataEntryOption(), doc->MemoryCalculator()->TapeSettings().GetDataEntryOption());

    // The auxiliary tapes, their pages and the order they were made in.
    EXPECT_EQ(Captions(*copy), Captions(*doc));
    // A page name is made of "tsh", the tape's name with underscores for blanks, and the document
    // number, except that the main tape has "Tape2" followed by 0. The order is that of the pages.
    EXPECT_EQ(PageNames(*copy), (std::vector<QString>{"tshTape20", "tshMemory2", "tshSide_Tape2", "tshAux_C2",
                                                     "tshAux_A2"}));
    EXPECT_EQ(Captions(*copy), (std::vector<QString>{"Tape", "Memory", "Side Tape", "Aux C", "Aux A"}));
    EXPECT_EQ(copy->Pages().ActivePageIndex(), 0);
    EXPECT_EQ(&copy->CurrentTape(), &copy->MainTape());
    // The id string holds the lower-case letters in the order the tapes were made, "ca" and not
    // "ac".
    EXPECT_EQ(copy->AuxTapeManager().GetUsedAuxTapeIds(), QStringLiteral("ca"));
    EXPECT_EQ(copy->Tapes().size(), 5u) << "every tape read is in the tape list";
    // Both auxiliary tapes are checked against their originals, not against fixed texts, so
    // settings changed in RichDocument need no change here. Of the columns, those shown and those
    // hidden must both agree.
    for (const char *name : {"Aux C", "Aux A"}) {
        const TCalculator *original = doc->AuxTapeManager().FindAuxTapeByName(QString::fromLatin1(name));
        const TCalculator *read = copy->AuxTapeManager().FindAuxTapeByName(QString::fromLatin1(name));
        ASSERT_NE(read, nullptr) << name;
        EXPECT_EQ(read->TapeLetter(), original->TapeLetter()) << name;
        EXPECT_EQ(FullLines(*read), FullLines(*original)) << name;
        EXPECT_EQ(read->DefaultTitle(), original->DefaultTitle()) << name;
        EXPECT_EQ(read->DefaultPageHeader(), original->DefaultPageHeader()) << name;
        EXPECT_EQ(read->NoteLines(), original->NoteLines()) << name;
        EXPECT_EQ(read->TapeLabel(), original->TapeLabel()) << name;
        EXPECT_EQ(read->TapeSettings().GetDefaultDecimalPlaces(), original->TapeSettings().GetDefaultDecimalPlaces()) << name;
        EXPECT_EQ(read->TapeSettings().GetDefaultTotalType(), original->TapeSettings().GetDefaultTotalType()) << name;
        EXPECT_EQ(read->TapeSettings().GetRoundingMethod(), 1) << name;
        for (const TTapeColumn kind : {TTapeColumn::Annotations, TTapeColumn::LineNumbers, TTapeColumn::RunningTotal,
                                       TTapeColumn::Links})
            EXPECT_EQ(read->Layout().IsColumnKindShown(kind), original->Layout().IsColumnKindShown(kind)) << name;
        EXPECT_FALSE(read->IsModified()) << name;
    }
    const TCalculator &auxC = *copy->AuxTapeManager().FindAuxTapeByName(QStringLiteral("Aux C"));
    EXPECT_EQ(auxC.Grid().ColWidths(auxC.Layout().EntriesColumn()), 117);
    EXPECT_EQ(auxC.TapeLabel(), QStringLiteral("Costs"));
    EXPECT_FALSE(copy->IsEmpty());

    // The lines read are those the tapes compute.
    for (TCalculator *t : copy->Tapes()) {
        // The lines are taken before the recalculation and compared after it. A total that was
        // merely copied from the file and did not follow from the entries would change at this
        // point.
        const auto before = FullLines(*t);
        t->Recalc().RecalculateAllSeries();
        EXPECT_EQ(FullLines(*t), before) << t->TapeName().toStdString();
    }

    const QString second = Path(QStringLiteral("second.tlv"));
    ASSERT_TRUE(copy->FileIO().SaveAs(second).Done);
    // Comparing bytes covers what has no check of its own above, because a setting lost or altered
    // in reading would make the second file differ. It also shows that the order of sections and
    // lines does not depend on how the document came about.
    EXPECT_EQ(Bytes(second), Bytes(first));
    EXPECT_TRUE(Bytes(first).startsWith("\xEF\xBB\xBF")) << "a character outside Windows-1252: UTF-8 with its mark";
}

TEST_F(TFileTest, MarginsKeptInPixelsAreWrittenAsInches)
{
    const auto doc = NewDocument();
    doc->TableReport().SetUnits(TPrintUnits::Inches);
    doc->TableReport().SetLeftMargin(1.5L);
    // Switching to pixels changes the unit, not the margin. The file has no pixel margins: 1.5
    // inches must be written as "LeftMargin=1.50", or the value would depend on the resolution in
    // use.
    doc->TableReport().SetUnits(TPrintUnits::Pixels);
    ASSERT_TRUE(doc->FileIO().SaveAs(Path(QStringLiteral("pixels.tlv"))).Done);
    EXPECT_TRUE(Lines(Path(QStringLiteral("pixels.tlv"))).contains(QStringLiteral("LeftMargin=1.50")));
    const auto copy = NewDocument(2, QStringLiteral("Untitled(2)"));
    ASSERT_TRUE(copy->FileIO().LoadFromFile(Path(QStringLiteral("pixels.tlv"))).Done);
    // The reader gets inches and the original holds pixels, so the two margins are compared in the
    // form both can give.
    EXPECT_EQ(copy->TableReport().LeftMarginPixels(), doc->TableReport().LeftMarginPixels());
}

TEST_F(TFileTest, ATypedSeriesReadBackRecalculatesToTheSameLines)
{
    const auto doc = NewDocument();
    Keys.Type(doc->MainTape(), QStringLiteral("12+7"), true);
    Keys.Type(doc->MainTape(), QStringLiteral("3*4"), true);
    ASSERT_TRUE(doc->FileIO().SaveAs(Path(QStringLiteral("typed.tlv"))).Done);
    EXPECT_FALSE(Bytes(Path(QStringLiteral("typed.tlv"))).startsWith("\xEF\xBB\xBF")) << "plain Windows-1252";
    const auto copy = NewDocument(2, QStringLiteral("Untitled(2)"));
    ASSERT_TRUE(copy->FileIO().LoadFromFile(Path(QStringLiteral("typed.tlv"))).Done);
    const auto lines = FullLines(copy->MainTape());
    EXPECT_EQ(lines, FullLines(doc->MainTape()));
    // The first comparison shows that the lines came back, the second that the copy regards them
    // as finished series with right totals. Both must hold before typing goes on below.
    copy->MainTape().Recalc().RecalculateAllSeries();
    EXPECT_EQ(FullLines(copy->MainTape()), lines);
    // Typing goes on at the end of the tape read.
    Keys.Type(copy->MainTape(), QStringLiteral("1"), true);
    EXPECT_GT(copy->MainTape().Rows().LineCount(), static_cast<int>(lines.size()));
}

TEST_F(TFileTest, OnlyAMainTapeWritesTheSevenFirstSections)
{
    const auto doc = NewDocument();
    ASSERT_TRUE(doc->FileIO().SaveAs(Path(QStringLiteral("plain.tlv"))).Done);
    // Lines that begin with a bracket are collected in file order. The file's first line does so
    // too, which is why eight texts are expected for seven sections.
    QStringList sections;
    for (const QString &line : Lines(Path(QStringLiteral("plain.tlv"))))
        if (line.startsWith(u'['))
            sections.append(line);
    EXPECT_EQ(sections, (QStringList{"[Tallivorne File Version 4]", "[GlobalParameters]", "[TapeParameters]",
                                     "[ReportParameters]", "[AllTablesReportParameters]", "[NoteText]",
                                     "[PrintColumns]", "[TapeData]"}));
    const QStringList lines = Lines(Path(QStringLiteral("plain.tlv")));
    // The values here are single blanks, and they must not be trimmed away. In the tape data a
    // line is line number, column letter, one blank and the text, so "1 S  " holds the code " "
    // after its separating blank.
    EXPECT_TRUE(lines.contains(QStringLiteral("ThousandthSeparator= ")));
    EXPECT_TRUE(lines.contains(QStringLiteral("1 E "))) << "an empty entry keeps its blank";
    EXPECT_TRUE(lines.contains(QStringLiteral("1 S  "))) << "the entry line's code is a blank";
}

// --- Values that hold line breaks and control characters ----------------------------------

TEST_F(TFileTest, LineBreaksAndControlCharactersInValuesStayOnTheirLine)
{
    const auto doc = NewDocument();
    TCalculator &tape = doc->MainTape();
    tape.Layout().PlaceColumnKind(TTapeColumn::Annotations, true);
    // The annotation holds the three kinds of line break and one control character at the end. A
    // pair of carriage return and line feed counts as one break with its own mark, <CR*LF>, and a
    // lone character of either kind has a mark of its own.
    BuildTape(tape, {{" ", QStringLiteral("+1.00"), "", QStringLiteral("two\r\nlines\nand\rmore\x01")}, {" ", {}}});
    tape.SetDefaultTitle(QStringLiteral("Title\r\nsecond"));
    tape.AssignNoteLines({QStringLiteral("note\nwith break")});
    ASSERT_TRUE(doc->FileIO().SaveAs(Path(QStringLiteral("breaks.tlv"))).Done);
    EXPECT_TRUE(Lines(Path(QStringLiteral("breaks.tlv"))).contains(QStringLiteral("1 A two<CR*LF>lines<LF>and<CR>more ")));

    const auto copy = NewDocument(2, QStringLiteral("Untitled(2)"));
    ASSERT_TRUE(copy->FileIO().LoadFromFile(Path(QStringLiteral("breaks.tlv"))).Done);
    EXPECT_EQ(copy->MainTape().Rows().GetAnnotationText(1), QStringLiteral("two\r\nlines\nand\rmore "))
        << "a control character with no escape becomes a blank";
    // Title and notes pass through the same marks as annotations. The note stays one note with a
    // break inside; splitting it would give a list of two.
    EXPECT_EQ(copy->MainTape().DefaultTitle(), QStringLiteral("Title\r\nsecond"));
    EXPECT_EQ(copy->MainTape().NoteLines(), QStringList{QStringLiteral("note\nwith break")});
}

TEST(DocumentFileText, EscapesAndSectionNames)
{
    using namespace DocumentFile;
    EXPECT_EQ(EscapeValue(QStringLiteral("a\tb")), QStringLiteral("a\tb")) << "a tab splits no line";
    // The string holds a pair, a line feed and a carriage return in a row. Going there and back
    // must keep them apart, though two different readings of the same characters lie close to each
    // other.
    EXPECT_EQ(UnescapeValue(EscapeValue(QStringLiteral("\r\n\n\r"))), QStringLiteral("\r\n\n\r"));
    // A section of an auxiliary tape is recognised by one character after "[Aux " followed by
    // exactly the given part. A longer name or another part is refused, so "[Aux
    // BReportParameters]" does not pass for the tape parameters.
    EXPECT_TRUE(IsAuxTapeSection(QStringLiteral("[Aux BTapeData]"), u"TapeData"));
    EXPECT_TRUE(IsAuxTapeSection(QStringLiteral("[Aux ?NoteText]"), u"NoteText")) << "the letter is not checked";
    EXPECT_FALSE(IsAuxTapeSection(QStringLiteral("[Aux BBTapeData]"), u"TapeData")) << "two letters";
    EXPECT_FALSE(IsAuxTapeSection(QStringLiteral("[Aux BReportParameters]"), u"TapeParameters"));
    EXPECT_TRUE(IsTableSection(QStringLiteral("[Table AData]"), u"Data"));
    EXPECT_FALSE(IsTableSection(QStringLiteral("[Table AReportParameters]"), u"Parameters"));
    EXPECT_EQ(AuxTapeNameOfSection(QStringLiteral("[Aux BTapeData]")), QStringLiteral("Aux B"));
    EXPECT_EQ(TableNameOfSection(QStringLiteral("[Table AData]")), QStringLiteral("Table A"));
    // Only the first letter of the text decides, so "Kx" counts as K. Kinds run up to 7 here, and
    // 8 gives a null character instead of some letter.
    EXPECT_EQ(ColumnKindOfText(u"Kx"), 5);
    EXPECT_EQ(ColumnKindOfText(u"Q"), 0) << "any other letter is the entries column";
    EXPECT_EQ(ColumnLetter(7), u'T');
    EXPECT_TRUE(ColumnLetter(8).isNull());
    EXPECT_EQ(IntOfText(u"-12", -100, 100), -12);
    // Trailing letters, a value outside the bounds and an empty text all give no value. The caller
    // can then report a damaged number and does not go on with a zero or with the leading digits.
    EXPECT_FALSE(IntOfText(u"4a", 0, 100));
    EXPECT_FALSE(IntOfText(u"101", 0, 100));
    EXPECT_FALSE(IntOfText(u"", 0, 100));
}

// --- Separators -----------------------------------------------------------------------------

TEST_F(TFileTest, AFileWrittenUnderACommaReadsUnderAPoint)
{
    // The file says "," decimal, "." thousands, ";" list, "_" fraction leader.
    WriteLines(Path(QStringLiteral("comma.tlv")),
               {"[Tallivorne File Version 4]", "[GlobalParameters]", "DecimalSeparator=,", "ThousandSeparator=.",
                "ListSeparator=;", "ThousandthSeparator= ", "FractionLeader=_", "[ReportParameters]",
                "MarginUnits=inches", "LeftMargin=2,54", "[TapeParameters]", "TapeLineCount=5", "[TapeData]",
                "1 E +1.234,5", "1 S  ", "2 E hyp 2,5 3,5", "2 S  ", "3 E +(1,5;2)", "3 S  ", "4 E +1_1/2",
                "4 S  ", "5 E ", "5 S  ", "[Table AParameters]", "TableRowCount=3", "TableColCount=3",
                "[Table AData]", "0 2 P CT=AN", "0 2 T Notes", "1 1 T 3,5", "1 2 T 3,5"});
    // The entries as read, before any recalculation formats them.
    TDocumentFileReadContext context;
    // The separators in force are set by hand, so this part does not depend on the locale: decimal
    // point, comma for thousands, comma for lists, and two blanks. Reading straight into a model
    // stops before a tape formats the entries.
    context.Current = {u'.', u',', u',', u' ', u' '};
    TDocumentFileModel model;
    ASSERT_FALSE(TDocumentFileReader(context).Read(Lines(Path(QStringLiteral("comma.tlv"))), model));
    const auto &entries = model.MainTape.Lines;
    ASSERT_EQ(entries.size(), 5u);
    // Point and comma change places, so they must be exchanged together. Turning "." into ","
    // first and then "," into "." would make "+1.234,5" into "+1.234.5".
    EXPECT_EQ(entries[0].Entry, QStringLiteral("+1,234.5"));
    EXPECT_EQ(entries[1].Entry, QStringLiteral("hyp 2.5 3.5"));
    // Inside the brackets the decimal comma becomes a point and the list semicolon a comma, which
    // gives "+(1.5,2)". The two commas in play have different meanings, and the file's separators
    // tell them apart.
    EXPECT_EQ(entries[2].Entry, QStringLiteral("+(1.5,2)"));
    EXPECT_EQ(entries[3].Entry, QStringLiteral("+1 1/2"));

    const auto doc = NewDocument();
    const TDocumentFileResult read = doc->FileIO().LoadFromFile(Path(QStringLiteral("comma.tlv")));
    ASSERT_TRUE(read.Done) << read.Message.toStdString();
    // The file's separators differ from those in force, so the document reports that it had to
    // rewrite numbers. A file without the global parameters gives false, as the test of the older
    // headers shows.
    EXPECT_TRUE(doc->FileIO().ConvertNumbers());
    EXPECT_EQ(doc->TapeReport().Units(), TPrintUnits::Inches);
    // The margin was written as "2,54" and takes part in the conversion too. The small tolerance
    // leaves room for a margin that is kept in whole pixels.
    EXPECT_NEAR(static_cast<double>(doc->TapeReport().LeftMargin()), 2.54, 0.01);

    ASSERT_TRUE(doc->FileIO().SaveAs(Path(QStringLiteral("point.tlv"))).Done);
    const QStringList lines = Lines(Path(QStringLiteral("point.tlv")));
    // Both cells held "3,5". Column 1 is a column of numbers, while column 2 has the property
    // CT=AN and holds annotations, so its text stays what the user wrote.
    EXPECT_TRUE(lines.contains(QStringLiteral("1 1 T 3.5"))) << "a table number cell is rewritten";
    EXPECT_TRUE(lines.contains(QStringLiteral("1 2 T 3,5"))) << "a table annotation cell is not";
    EXPECT_TRUE(lines.contains(QStringLiteral("DecimalSeparator=.")));
}

TEST_F(TFileTest, ADivideCharacterReadsAsTheOneInForce)
{
    // The rules object is declared before the document and so outlives it. The handler passes out
    // its address and the document may ask for it while it reads.
    TDivideOperCharRules rules(nullptr, true, 17); // "/" in force
    Manager.Mediator.AddTyped<TMedParam, TMedObjectReference>(
        QStringLiteral("FileMgr_GetDivideOperCharRulesObj"),
        [&rules](const TMedParam *, TMedObjectReference *out) { out->Set(&rules); });
    WriteLines(Path(QStringLiteral("divide.tlv")),
               {"[Tallivorne File Version 4]", "[TapeData]", QStringLiteral("1 E ÷4"), "1 S  "});
    const auto doc = NewDocument();
    ASSERT_TRUE(doc->FileIO().LoadFromFile(Path(QStringLiteral("divide.tlv"))).Done);
    // Only the start of the entry is compared: the sign must have changed from ÷ to the slash,
    // while the digits may already carry decimal places.
    EXPECT_TRUE(doc->MainTape().Rows().GetEntryText(1).startsWith(QStringLiteral("/4")))
        << doc->MainTape().Rows().GetEntryText(1).toStdString();
}

TEST_F(TFileTest, OlderHeadersAndMissingSectionsRead)
{
    const QStringList body = {"[TapeParameters]", "LineNumCol=Yes", "AnnotationsCol=Yes", "TapeLineCount=2",
                              "[TapeData]",       "1 2 +5.00",      "1 3  ",              "1 4 note",
                              "2 E ",             "2 S  "};
    // The third header is the current one behind a byte order mark. It shows that the numbered
    // columns are read under the current header as well, and that the mark does not hide the
    // header.
    for (const char *header : {"[Quorvanel Tape]", "[Quorvanel File Version 3]", "\xEF\xBB\xBF[Tallivorne File Version 4]"}) {
        WriteBytes(Path(QStringLiteral("old.tlv")),
                   (QString::fromUtf8(header) + QStringLiteral("\r\n") + body.join(QStringLiteral("\r\n")) +
                    QStringLiteral("\r\n"))
                       .toUtf8());
        const auto doc = NewDocument();
        const TDocumentFileResult read = doc->FileIO().LoadFromFile(Path(QStringLiteral("old.tlv")));
        ASSERT_TRUE(read.Done) << header << ": " << read.Message.toStdString();
        // Grid columns: narrow 0, line 1, entries 2, symbols 3, annotations 4.
        EXPECT_EQ(doc->MainTape().Rows().GetEntryText(1), QStringLiteral("+5.00")) << header;
        EXPECT_EQ(doc->MainTape().Rows().GetLineCode(1), QStringLiteral(" ")) << header;
        EXPECT_EQ(doc->MainTape().Rows().GetAnnotationText(1), QStringLiteral("note")) << header;
        EXPECT_FALSE(doc->FileIO().ConvertNumbers()) << "no [GlobalParameters]: nothing to rewrite";
        EXPECT_EQ(doc->RoundingMethod(), 0) << "no rounding given: up";
    }
}

TEST_F(TFileTest, ASecondMemorySectionEmptiesTheMemoryTape)
{
    WriteLines(Path(QStringLiteral("twice.tlv")),
               {"[Tallivorne File Version 4]", "[TapeData]", "1 E ", "1 S  ", "[MemTapeParameters]",
                "TapeLineCount=2", "[MemTapeData]", "1 E +1", "1 S  ", "2 E +2", "2 S  ", "[MemTapeParameters]",
                "[MemTapeData]", "1 E +9.00", "1 S  "});
    const auto doc = NewDocument();
    ASSERT_TRUE(doc->FileIO().LoadFromFile(Path(QStringLiteral("twice.tlv"))).Done);
    ASSERT_NE(doc->MemoryTape(), nullptr);
    // The memory tape completes the series it was given with its totals.
    const std::vector<std::string> lines = FullLines(*doc->MemoryTape());
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), " |+9.00||");
    for (const std::string &line : lines)
        EXPECT_EQ(line.find("+1"), std::string::npos) << line;
    // The lines are closed by the read into one series. A second zero total line would mean that
    // the closing ran twice or that lines of the first section survived.
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const std::string &l) { return l.rfind("Z|", 0) == 0; }), 1);
    EXPECT_EQ(lines, (std::vector<std::string>{" |+9.00||", "=|==========||", "T|9.00||", "Z|0.00|TT=DE,SDP=2,TU=D|",
                                               " |||"}));
}

// What is read and written again reads to the same lines: the writer and
// the reader agree (the fuzz harness checks the same on any input).
TEST(DocumentFileReader, WritesWhatItReadsSoThatItReadsTheSame)
{
    const TLocaleSnapshot standard = TLocaleSnapshot::Standard();
    TDocumentFileReadContext context;
    context.Current = {standard.DecimalSeparator, standard.ThousandSeparator, standard.ListSeparator, u' ', u' '};
    const std::vector<QStringList> files = {
        {"[Tallivorne File Version 4]", "[TapeData]", "1 E +1", "1 S  ", "[Aux BTapeParameters]", "TapeLineCount=0"},
        {"[Tallivorne File Version 4]", "[TapeParameters]", "TapeLineCount=0", "[TapeData]"},
        {"[Tallivorne File Version 4]", "[TapeData]", "2 S  ", "1 S T", "1 E 5", "[X]", "", "y"},
    };
    for (const QStringList &file : files) {
        TDocumentFileModel model;
        const auto fault = TDocumentFileReader(context).Read(file, model);
        ASSERT_FALSE(fault) << fault->Message.toStdString();
        const QStringList written = DocumentFileWriter::Write(model);
        TDocumentFileModel again;
        ASSERT_FALSE(TDocumentFileReader(context).Read(written, again)) << written.join(u'|').toStdString();
        // The written text is compared with a second writing and not with the input, because the
        // writer adds sections and puts lines in order. After one pass nothing more may change.
        EXPECT_EQ(DocumentFileWriter::Write(again), written);
    }
}

// --- Damaged files --------------------------------------------------------------------------

struct TDamage {
    const char *Name;
    std::function<void(QStringList &)> Edit;
    const char *Message; // a part of the message
};

void Replace(QStringList &lines, const QString &from, const QString &to)
{
    const qsizetype i = lines.indexOf(from);
    // The line must match as a whole. If the writer one day spells it differently, this assertion
    // fails, where otherwise the file would stay undamaged and the test would wonder why it opens.
    ASSERT_GE(i, 0) << from.toStdString();
    lines[i] = to;
}

void InsertAfter(QStringList &lines, const QString &after, const QStringList &more)
{
    qsizetype i = lines.indexOf(after);
    ASSERT_GE(i, 0) << after.toStdString();
    // The index moves on before each insertion, so the new lines stand after the given one in the
    // order they were listed.
    for (const QString &line : more)
        lines.insert(++i, line);
}

TEST_F(TFileTest, ADamagedFileIsRefusedByLineAndTheOpenDocumentStaysAsItWas)
{
    const QString good = Path(QStringLiteral("good.tlv"));
    {
        const auto source = NewDocument(3, QStringLiteral("Untitled(3)"));
        Keys.Type(source->MainTape(), QStringLiteral("12+7"), true);
        ASSERT_TRUE(source->FileIO().SaveAs(good).Done);
    }
    const QStringList goodLines = Lines(good);
    // Lines added at the end fall into the tape data, because that section comes last in the good
    // file. That is why "6 E +1" is one line too many for a count of 5, and why new sections can
    // simply follow.
    const std::vector<TDamage> damages = {
        {"a line count that is no number", [](QStringList &l) { Replace(l, "TapeLineCount=5", "TapeLineCount=5x"); },
         "TapeLineCount"},
        {"a line count above the cap", [](QStringList &l) { Replace(l, "TapeLineCount=5", "TapeLineCount=99999999"); },
         "TapeLineCount"},
        {"a margin that is no number", [](QStringList &l) { Replace(l, "LeftMargin=1.00", "LeftMargin=1.0.0"); },
         "margin"},
        {"a font size out of range", [](QStringList &l) { InsertAfter(l, "[ReportParameters]", {"FontSize=0"}); },
         "FontSize"},
        {"a colour that is no number",
         [](QStringList &l) { InsertAfter(l, "[ReportParameters]", {"EmbedPrintFontColor=red"}); }, "Color"},
        {"a line number that is no number", [](QStringList &l) { Replace(l, "1 E +12.00", "x E +12.00"); },
         "line number"},
        {"a line beyond the line count", [](QStringList &l) { l.append("6 E +1"); }, "more lines"},
        {"a column index beyond the columns", [](QStringList &l) { l.append("2 9 +1"); }, "column 9"},
        {"a column width beyond the columns",
         [](QStringList &l) { InsertAfter(l, "[TapeParameters]", {"TapeColNumWidth=7 50"}); }, "column 7"},
        {"a printed column beyond the columns",
         [](QStringList &l) { InsertAfter(l, "[PrintColumns]", {"PrintColNumTapeColNum=0 8"}); }, "column 8"},
        {"a truncated file", [](QStringList &l) { l = l.mid(0, l.indexOf("3 S =") ); }, "incomplete"},
        {"no tape data at all", [](QStringList &l) { l = l.mid(0, l.indexOf("[TapeData]")); }, "incomplete"},
        {"binary garbage", [](QStringList &l) { l.append(QString::fromLatin1("\x01\x02\x03\x00", 4)); },
         "characters"},
        {"a header of no document", [](QStringList &l) { l[0] = "[Tallivorne File Version 4a]"; }, "header"},
        {"a header of a later version", [](QStringList &l) { l[0] = "[Tallivorne File Version 5]"; }, "header"},
        {"a separator of two characters",
         [](QStringList &l) { Replace(l, "DecimalSeparator=.", "DecimalSeparator=.."); }, "one character"},
        {"a digit as separator", [](QStringList &l) { Replace(l, "ListSeparator=,", "ListSeparator=5"); },
         "no digit"},
        {"equal decimal and thousands separators",
         [](QStringList &l) { Replace(l, "ThousandSeparator=,", "ThousandSeparator=."); }, "the same"},
        {"a tape that cannot exist", [](QStringList &l) { l.append(QStringLiteral("[Aux HTapeParameters]")); },
         "reserved for other tapes"},
        {"a memory section before its parameters", [](QStringList &l) { l.append({"[MemTapeData]", "1 E +1"}); },
         "comes before"},
        {"a table other than A", [](QStringList &l) { l.append(QStringLiteral("[Table BParameters]")); }, "no name of a table"},
        {"a table cell outside the table",
         [](QStringList &l) { l.append({"[Table AParameters]", "TableRowCount=2", "[Table AData]", "5 1 T 3"}); },
         "outside"},
        {"more table rows than a table may have",
         [](QStringList &l) { l.append({"[Table AParameters]", "TableRowCount=19001", "[Table AData]"}); },
         "from 0 to 19000"},
        {"a table column beyond the columns a table may have",
         [](QStringList &l) { l.append({"[Table AParameters]", "[Table AData]", "0 103 T x"}); }, "out of range"},
        {"an embedded series never closed",
         [](QStringList &l) { Replace(l, "2 S  ", "2 S ("); l.append("2 C STYP=e"); }, "not closed"},
        {"a group total line outside its block", [](QStringList &l) { Replace(l, "4 S T", "4 S g"); },
         "outside its block"},
        {"an unknown line code", [](QStringList &l) { Replace(l, "4 S T", "4 S Q"); }, "unknown"},
        {"an unknown series type", [](QStringList &l) { l.append("1 C STYP=xyz"); }, "series type"},
        {"invalid decimal places", [](QStringList &l) { l.append("4 C SDP=44"); }, "decimal places"},
    };
    for (const TDamage &damage : damages) {
        QStringList lines = goodLines;
        damage.Edit(lines);
        const QString damaged = Path(QStringLiteral("damaged.tlv"));
        WriteLines(damaged, lines);

        // The document that stays open has something to lose: a name, typed lines, a memory page
        // and unsaved changes. A read that cleared it before the whole file was checked would show
        // in the comparisons below.
        const auto doc = NewDocument(1, QStringLiteral("open.tlv"));
        Keys.Type(doc->MainTape(), QStringLiteral("5*2"), true);
        doc->CreateMemoryPage();
        const auto before = FullLines(doc->MainTape());
        const int pages = doc->Pages().PageCount();
        const TDocumentFileResult read = doc->FileIO().LoadFromFile(damaged);
        EXPECT_FALSE(read.Done) << damage.Name;
        EXPECT_TRUE(read.Message.startsWith(QStringLiteral("Cannot open file \"%1\". ").arg(damaged)))
            << damage.Name << ": " << read.Message.toStdString();
        // The reason is put together in more than one place, so the path could easily appear both
        // in the opening words and in the reason. Users should see it once.
        EXPECT_EQ(read.Message.count(damaged), 1) << damage.Name << ": the file is named once";
        EXPECT_TRUE(read.Message.contains(QLatin1StringView(damage.Message)))
            << damage.Name << ": " << read.Message.toStdString();
        EXPECT_EQ(FullLines(doc->MainTape()), before) << damage.Name;
        EXPECT_EQ(doc->FileName(), QStringLiteral("open.tlv")) << damage.Name;
        // The document was modified before the read and has to stay so. Clearing the flag on a
        // refused file could cost the user the typed lines.
        EXPECT_TRUE(doc->IsModified()) << damage.Name;
        EXPECT_NE(doc->MemoryTape(), nullptr) << damage.Name;
        EXPECT_EQ(doc->Pages().PageCount(), pages) << damage.Name;
    }
}

TEST_F(TFileTest, AFaultNamesItsLine)
{
    WriteLines(Path(QStringLiteral("line.tlv")),
               {"[Tallivorne File Version 4]", "[TapeParameters]", "", "TapeLineCount=many", "[TapeData]"});
    const auto doc = NewDocument();
    const TDocumentFileResult read = doc->FileIO().LoadFromFile(Path(QStringLiteral("line.tlv")));
    EXPECT_FALSE(read.Done);
    EXPECT_EQ(read.Message, QStringLiteral("Cannot open file \"%1\". Line 4 of the file is damaged: the value of "
                                           "\"TapeLineCount=\" is no whole number from 0 to 250000.")
                                .arg(Path(QStringLiteral("line.tlv"))));
}

// "5+", an embedded series of 3 and 4, "+1=" (13.00 T), saved: line 8,
// after the ")" line, is the external total line, an entry line of the
// series around it. A file that gives it another code is refused by that
// line and the open document stays as it was; a file that leaves it an
// entry line opens with its totals, under the older headers too.
TEST_F(TFileTest, TheLineAfterAnEmbeddedSeriesOpensOnlyAsAnEntryLine)
{
    const QString good = Path(QStringLiteral("embedded.tlv"));
    {
        const auto source = NewDocument(3, QStringLiteral("Untitled(3)"));
        TCalculator &tape = source->MainTape();
        Keys.Type(tape, QStringLiteral("5+"));
        ASSERT_TRUE(source->Commands().RunTapeCommand(QStringLiteral("InsertNewEmbeddedSeries")));
        Keys.Type(tape, QStringLiteral("3+4="));
        Keys.Type(tape, QStringLiteral("+1="));
        ASSERT_EQ(tape.Rows().GetEntryText(tape.Rows().RowOfLineNumber(11)), QStringLiteral("13.00"));
        ASSERT_TRUE(source->FileIO().SaveAs(good).Done);
    }
    const QStringList goodLines = Lines(good);
    ASSERT_TRUE(goodLines.contains(QStringLiteral("7 S )")));
    ASSERT_TRUE(goodLines.contains(QStringLiteral("8 E +7.00")));
    const struct {
        const char *Code;
        const char *Params; // added to line 8
    } cases[] = {
        {" ", nullptr}, {"Z", nullptr}, {"T", nullptr}, {"S", nullptr}, {"=", nullptr},  {"(", nullptr},
        {"[", nullptr}, {"{", nullptr}, {"g", nullptr}, {"G", nullptr}, {"<", "STYP=lgst"},
    };
    ASSERT_EQ(goodLines.value(0), QStringLiteral("[Tallivorne File Version 4]"));
    // Every header the reader takes reads the tape lines alike.
    for (const char *header : {"[Tallivorne File Version 4]", "[Quorvanel File Version 3]", "[Quorvanel Tape]"}) {
        for (const auto &c : cases) {
            SCOPED_TRACE(std::string(header) + ", line 8 with the code \"" + c.Code + "\"");
            QStringList lines = goodLines;
            lines[0] = QString::fromLatin1(header);
            // The code alone is exchanged and the entry +7.00 stays. The refusal therefore rests
            // on the kind of line and not on a missing or odd value.
            Replace(lines, QStringLiteral("8 S  "), QStringLiteral("8 S ") + QLatin1StringView(c.Code));
            if (c.Params)
                InsertAfter(lines, QStringLiteral("8 E +7.00"), {QStringLiteral("8 C ") + QLatin1StringView(c.Params)});
            const QString path = Path(QStringLiteral("line8.tlv"));
            WriteLines(path, lines);

            const auto doc = NewDocument(1, QStringLiteral("open.tlv"));
            Keys.Type(doc->MainTape(), QStringLiteral("5*2"), true);
            const auto before = FullLines(doc->MainTape());
            const TDocumentFileResult read = doc->FileIO().LoadFromFile(path);
            if (QLatin1StringView(c.Code) == QLatin1StringView(" ")) {
                ASSERT_TRUE(read.Done) << read.Message.toStdString();
                TCalculator &tape = doc->MainTape();
                EXPECT_EQ(tape.Rows().GetEntryText(tape.Rows().RowOfLineNumber(8)), QStringLiteral("+7.00"));
                EXPECT_EQ(tape.Rows().GetEntryText(tape.Rows().RowOfLineNumber(11)), QStringLiteral("13.00"));
                continue;
            }
            EXPECT_FALSE(read.Done);
            // This message numbers the line within its tape, unlike faults of the file's text,
            // which give the line of the file. The whole message is compared, with the tape's name
            // in it.
            EXPECT_EQ(read.Message.toStdString(),
                      QStringLiteral("Cannot open file \"%1\". Line 8 of the tape \"Tape\" is damaged: the line after an "
                                     "embedded series is no entry line.")
                          .arg(path)
                          .toStdString());
            EXPECT_EQ(FullLines(doc->MainTape()), before);
            EXPECT_EQ(doc->FileName(), QStringLiteral("open.tlv"));
            EXPECT_TRUE(doc->IsModified());
        }
    }
}

TEST_F(TFileTest, ADocumentCreatedForAFileReadsIt)
{
    WriteLines(Path(QStringLiteral("made.tlv")), {"[Tallivorne File Version 4]", "[TapeData]", "1 E +3.00", "1 S  "});
    // Given the path of a file, the document reads it while it is being made, and the outcome is
    // kept for the caller to ask for afterwards. No separate load is needed.
    const auto doc = NewDocument(1, Path(QStringLiteral("made.tlv")));
    EXPECT_TRUE(doc->InitialReadResult().Done);
    EXPECT_EQ(FullLines(doc->MainTape()), (std::vector<std::string>{" |+3.00||"}));
    EXPECT_FALSE(doc->IsModified());

    const auto missing = NewDocument(2, Path(QStringLiteral("gone.tlv")));
    // A file that is not there does not stop the document from being made. It comes up empty, and
    // the kept result carries the message to show.
    EXPECT_FALSE(missing->InitialReadResult().Done);
    EXPECT_TRUE(missing->InitialReadResult().Message.contains(QStringLiteral("gone.tlv")));
    EXPECT_TRUE(missing->IsEmpty());
}

TEST_F(TFileTest, AMissingFileIsReportedAndChangesNothing)
{
    const auto doc = NewDocument();
    Keys.Type(doc->MainTape(), QStringLiteral("1+2"), true);
    const auto before = FullLines(doc->MainTape());
    const TDocumentFileResult read = doc->FileIO().LoadFromFile(Path(QStringLiteral("missing.tlv")));
    EXPECT_FALSE(read.Done);
    EXPECT_TRUE(read.Message.contains(QStringLiteral("missing.tlv")));
    EXPECT_EQ(FullLines(doc->MainTape()), before);
}

// --- Entries that are no entries ------------------------------------------------------------

// The lines of a section of a file, up to the next section line.
QStringList SectionLines(const QStringList &lines, const QString &section)
{
    QStringList found;
    // When the section is missing indexOf gives -1, so the loop starts at 0, fails its first
    // condition and the list stays empty. Otherwise it starts on the line after the heading and
    // ends at the next bracket or at the end of the file.
    for (qsizetype i = lines.indexOf(section) + 1; i > 0 && i < lines.size() && !lines[i].startsWith(u'['); ++i)
        found.append(lines[i]);
    return found;
}

// A series of three entries with its total, as a tape's data section holds
// it; the second entry is given.
QStringList SeriesWithSecondEntry(const QString &second)
{
    return {"1 E +1.25", "1 S  ", "2 E " + second, "2 S  ", "3 E +2.00", "3 S  ", "4 E ==========", "4 S =",
            "5 E 3.25",  "5 S T", "6 E 0.00",      "6 S Z", "6 C SDP=2,TT=DE,TU=D", "7 E ", "7 S  "};
}

QString UnreadNotice(const QString &file, const QStringList &tapes)
{
    // The notice is one sentence block for the file and then one line per tape, joined without a
    // line break at the end. Tests pass the tape lines ready made and compare the whole text.
    return QStringLiteral("Some entries in \"%1\" could not be read. The totals that include them may be wrong.\n")
               .arg(file) +
           tapes.join(u'\n');
}

// An entry edited by hand into a text that is no entry: the file still
// opens, the line shows the text as written and is saved back unchanged,
// and the notice names the line by its tape's tab and its line number.
TEST_F(TFileTest, AnEntryThatIsNoEntryOpensAsWrittenWithANoticeOfItsTapeAndLine)
{
    const QString good = QStringLiteral("+0.50");
    struct TCase {
        const char *Name;
        const char *Tape; // the tab
        const char *Data; // its data section
        QString Entry;
    };
    // A case names the tape by its tab and by its section in the file. Most texts go onto the main
    // tape; the last four show that auxiliary, memory and side tape are checked alike, although
    // the memory tape takes no typed keys.
    const TCase cases[] = {
        {"letters inside a number", "Tape", "[TapeData]", QStringLiteral("+4.7x5")},
        {"a number with two decimal points", "Tape", "[TapeData]", QStringLiteral("+1.2.3")},
        {"letters after a number", "Tape", "[TapeData]", QStringLiteral("+12abc")},
        {"an operator no tape has", "Tape", "[TapeData]", QStringLiteral("*5")},
        {"a second sign", "Tape", "[TapeData]", QStringLiteral("+-+5")},
        {"a bracket never closed", "Tape", "[TapeData]", QStringLiteral("+(2+3")},
        {"an expression with a fault", "Tape", "[TapeData]", QStringLiteral("+[2+*3]")},
        {"a function name no function has", "Tape", "[TapeData]", QStringLiteral("+ Squarerot (9)")},
        {"an operator before a name no function has", "Tape", "[TapeData]", QStringLiteral("X nosuchfunction")},
        {"letters on an auxiliary tape", "Aux B", "[Aux BTapeData]", QStringLiteral("+4.7x5")},
        {"a function name no function has on an auxiliary tape", "Aux B", "[Aux BTapeData]",
         QStringLiteral("+ Cube root (8)")},
        {"a word on the memory tape", "Memory", "[MemTapeData]", QStringLiteral("+five")},
        {"letters on the side tape", "Side Tape", "[SideTapeData]", QStringLiteral("+1o")},
    };
    // The last heading of a list is the tape's data section, and the series is added after it. The
    // one tape that matches the case gets the faulty entry and the other three get +0.50, so a
    // notice that names a second tape would be wrong.
    const QStringList sections[] = {{"[TapeData]"},
                                    {"[MemTapeParameters]", "[MemTapeData]"},
                                    {"[SideTapeParameters]", "[SideTapeData]"},
                                    {"[Aux BTapeParameters]", "[Aux BTapeData]"}};
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        QStringList lines = {"[Tallivorne File Version 4]"};
        for (const QStringList &section : sections)
            lines += section + SeriesWithSecondEntry(section.last() == QLatin1StringView(c.Data) ? c.Entry : good);
        const QString file = Path(QStringLiteral("entries.tlv"));
        WriteLines(file, lines);

        const auto doc = NewDocument();
        const TDocumentFileResult read = doc->FileIO().LoadFromFile(file);
        ASSERT_TRUE(read.Done) << read.Message.toStdString();
        // The notice gives the file's name without its folder. Comparing the whole list also makes
        // sure that there is one notice for the file and not one for each tape.
        EXPECT_EQ(read.Notices, QStringList{UnreadNotice(QStringLiteral("entries.tlv"),
                                                         {QLatin1StringView(c.Tape) + QStringLiteral(": line 2")})});
        const TCalculator *tape = nullptr;
        for (const TCalculator *t : doc->Tapes())
            if (t->TapeName() == QLatin1StringView(c.Tape))
                tape = t;
        ASSERT_NE(tape, nullptr);
        EXPECT_EQ(tape->Rows().GetEntryText(2), c.Entry) << "the line shows the entry as the file has it";
        // Opening a file with such an entry changes nothing the user would have to save, so the
        // document stays unmodified even though a notice is shown.
        EXPECT_FALSE(doc->IsModified());

        const QString saved = Path(QStringLiteral("saved.tlv"));
        ASSERT_TRUE(doc->FileIO().SaveAs(saved).Done);
        EXPECT_TRUE(SectionLines(Lines(saved), QLatin1StringView(c.Data)).contains(QStringLiteral("2 E ") + c.Entry))
            << "nothing the file held is lost";
    }
}

// Every such line of every tape, tab by tab; a long list is cut short.
TEST_F(TFileTest, TheNoticeNamesEveryLineOfEveryTapeAndCountsTheRestOfALongList)
{
    QStringList main;
    for (int line = 1; line <= 13; ++line)
        main << QStringLiteral("%1 E %2").arg(line).arg(line == 4 ? QStringLiteral("+4") : QStringLiteral("+%1x").arg(line))
             << QStringLiteral("%1 S  ").arg(line);
    main << "14 E " << "14 S  ";
    const QStringList aux = {"1 E +1x", "1 S  ", "2 E +2", "2 S  ", "3 E +3x", "3 S  ", "4 E ", "4 S  "};
    const QStringList good = {"1 E +1", "1 S  ", "2 E ", "2 S  "};
    // The auxiliary tapes in the file's order, which their tabs keep.
    WriteLines(Path(QStringLiteral("many.tlv")),
               QStringList{"[Tallivorne File Version 4]", "[TapeData]"} + main +
                   QStringList{"[Aux CTapeParameters]", "[Aux CTapeData]"} + aux +
                   QStringList{"[Aux ATapeParameters]", "[Aux ATapeData]"} + good);
    const auto doc = NewDocument();
    const TDocumentFileResult read = doc->FileIO().LoadFromFile(Path(QStringLiteral("many.tlv")));
    ASSERT_TRUE(read.Done) << read.Message.toStdString();
    EXPECT_EQ(read.Notices, QStringList{UnreadNotice(QStringLiteral("many.tlv"),
                                                     {QStringLiteral("Tape: lines 1, 2, 3, 5, 6, 7, 8, 9, 10, 11 and 2 more"),
                                                      QStringLiteral("Aux C: lines 1 and 3")})});
}

// The last line is the one typing goes on at: a file saved while an entry
// was being typed holds it unfinished there, and that is no damage.
TEST_F(TFileTest, AnEntryBeingTypedOnTheLastLineGivesNoNotice)
{
    // The texts range from a lone operator to "+4.7x", which would earn a notice in the middle of
    // a series. On the last line they are taken as typing in progress and are kept to the letter.
    for (const QString &typing : {QStringLiteral("+"), QStringLiteral("12."), QStringLiteral("X"),
                                  QStringLiteral("+ Sqrt ("), QStringLiteral("+4.7x")}) {
        SCOPED_TRACE(typing.toStdString());
        WriteLines(Path(QStringLiteral("typing.tlv")),
                   {"[Tallivorne File Version 4]", "[TapeData]", "1 E +1.25", "1 S  ", "2 E " + typing, "2 S  "});
        const auto doc = NewDocument();
        const TDocumentFileResult read = doc->FileIO().LoadFromFile(Path(QStringLiteral("typing.tlv")));
        ASSERT_TRUE(read.Done) << read.Message.toStdString();
        EXPECT_TRUE(read.Notices.isEmpty()) << read.Notices.join(u'\n').toStdString();
        EXPECT_EQ(doc->MainTape().Rows().GetEntryText(2), typing);
    }
}

// A line inside a series with no number, empty or holding only an
// operator, is one every total leaves alone: saved and read back on any
// tape under any locale it is no unread entry. Beside an entry that really
// cannot be read, only that entry is named.
TEST_F(TFileTest, ALineWithoutANumberIsNoUnreadEntryOnAnyTape)
{
    const QString path = Path(QStringLiteral("m.tlv"));
    const auto series = [](const QString &second, const QString &third) {
        const QString d(LocaleInfo::Locale().DecimalSeparator);
        return std::vector<TLine>{{" ", "+5" + d + "00"},
                                  {" ", second},
                                  {" ", third},
                                  {"=", QStringLiteral("==========")},
                                  {"T", "8" + d + "00"},
                                  {"Z", "0" + d + "00", "SDP=2,TT=DE,TU=D"},
                                  {" ", QString()}};
    };
    // Every tape holds the second line; the third stands on the main tape,
    // the others have "+3.00" there.
    const auto build = [&](const QString &second, const QString &third, const QString &three) {
        auto doc = NewDocument();
        doc->PageSet().EnableMemory(true);
        doc->PageSet().EnableSideTape(true);
        EXPECT_EQ(doc->PageSet().AddAuxTapePage(QString()), QStringLiteral("Aux A"));
        for (TCalculator *tape : doc->Tapes())
            BuildTape(*tape, series(second, tape == &doc->MainTape() ? third : three));
        return doc;
    };
    // A list per tape with the tape's name first, then code and entry of each line. Properties and
    // annotations are left out, as this test is about what the lines show.
    const auto linesOf = [](const TQvFile &doc) {
        std::vector<QStringList> tapes;
        for (const TCalculator *tape : doc.Tapes()) {
            QStringList lines{tape->TapeName()};
            for (int row = tape->Rows().FirstDataRow(); row <= tape->Rows().LastRow(); ++row)
                lines << tape->Rows().GetLineCode(row) + u'|' + tape->Rows().GetEntryText(row);
            tapes.push_back(lines);
        }
        return tapes;
    };
    // The document is made, saved and read under the same locale in each pass. The second one
    // writes a decimal comma, so the check for an entry without a number must not depend on the
    // point.
    for (const char *locale : {"en_US", "de_DE"}) {
        const TScopedQtLocale scope(locale);
        const QString three = QStringLiteral("+3") + LocaleInfo::Locale().DecimalSeparator + QStringLiteral("00");
        const struct {
            QString Second;
            QString Third;
            QStringList Notices;
        } cases[] = {
            {QString(), three, {}},
            {QStringLiteral("+"), three, {}},
            {QStringLiteral("-"), three, {}},
            {QStringLiteral("X"), three, {}},
            {QStringLiteral("X-"), three, {}},
            {QStringLiteral("P"), three, {}},
            {QString(), QStringLiteral("+4.7x5"),
             {UnreadNotice(QStringLiteral("m.tlv"), {QStringLiteral("Tape: line 3")})}},
            {QStringLiteral("-"), QStringLiteral("+five"),
             {UnreadNotice(QStringLiteral("m.tlv"), {QStringLiteral("Tape: line 3")})}},
        };
        for (const auto &c : cases) {
            SCOPED_TRACE(std::string(locale) + " \"" + c.Second.toStdString() + "\" then \"" +
                         c.Third.toStdString() + "\"");
            const auto doc = build(c.Second, c.Third, three);
            ASSERT_EQ(doc->Tapes().size(), 4u);
            const std::vector<QStringList> lines = linesOf(*doc);
            ASSERT_TRUE(doc->FileIO().SaveAs(path).Done);
            const auto read = NewDocument(2, QStringLiteral("Untitled(2)"));
            const TDocumentFileResult result = read->FileIO().LoadFromFile(path);
            ASSERT_TRUE(result.Done) << result.Message.toStdString();
            EXPECT_EQ(result.Notices, c.Notices) << result.Notices.join(u'\n').toStdString();
            // With an unreadable third entry the recorded total of 8 no longer fits and is
            // computed anew, so the lines cannot be compared as a whole. What must hold then is
            // the text of the entry itself.
            if (c.Notices.isEmpty())
                EXPECT_EQ(linesOf(*read), lines);
            else // its total is worked out again; the line reads as written
                EXPECT_EQ(read->MainTape().Rows().GetEntryText(3), c.Third);
        }
    }
}

TEST(UnreadEntriesNotice, NamesTheLinesOfEachTapeInPlainWords)
{
    // The list is cut after ten numbers. Ten lines are joined with "and" before the last one,
    // while from the eleventh on the rest is counted: eleven lines give ten numbers "and 1 more".
    // A tape with no such lines gets no line of its own, and if that is so for all tapes the text
    // is empty.
    const struct {
        const char *Name;
        std::vector<TUnreadEntries> Tapes;
        QString Text;
    } cases[] = {
        {"no line", {{"Tape", {}}, {"Memory", {}}}, QString()},
        {"one line", {{"Tape", {7}}}, UnreadNotice(QStringLiteral("a.tlv"), {QStringLiteral("Tape: line 7")})},
        {"two lines", {{"Aux A", {2, 9}}}, UnreadNotice(QStringLiteral("a.tlv"), {QStringLiteral("Aux A: lines 2 and 9")})},
        {"ten lines, all named",
         {{"Tape", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}}},
         UnreadNotice(QStringLiteral("a.tlv"), {QStringLiteral("Tape: lines 1, 2, 3, 4, 5, 6, 7, 8, 9 and 10")})},
        {"eleven lines, one counted",
         {{"Tape", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}}},
         UnreadNotice(QStringLiteral("a.tlv"), {QStringLiteral("Tape: lines 1, 2, 3, 4, 5, 6, 7, 8, 9, 10 and 1 more")})},
        {"tapes without such lines left out",
         {{"Tape", {}}, {"Memory", {3}}, {"Side Tape", {}}, {"Aux B", {1, 4, 6}}},
         UnreadNotice(QStringLiteral("a.tlv"), {QStringLiteral("Memory: line 3"), QStringLiteral("Aux B: lines 1, 4 and 6")})},
    };
    for (const auto &c : cases)
        EXPECT_EQ(UnreadEntriesNotice::Text(QStringLiteral("/some/folder/a.tlv"), c.Tapes), c.Text) << c.Name;
}

// --- Failed saves ---------------------------------------------------------------------------

TEST_F(TFileTest, AFailedSaveKeepsTheOldFileTheNameAndTheModifiedFlags)
{
    // A name so long that no temporary file can stand beside it: the save
    // file cannot be made, whoever runs the test.
    const QString old = Path(QString(250, u'd') + QStringLiteral(".tlv"));
    WriteBytes(old, "old content");
    const auto doc = NewDocument(1, old);
    Keys.Type(doc->MainTape(), QStringLiteral("1+2"), true);
    const TDocumentFileResult saved = doc->FileIO().Save();
    EXPECT_FALSE(saved.Done);
    EXPECT_TRUE(saved.Message.contains(old)) << saved.Message.toStdString();
    // The old content is compared byte by byte, since a save that first emptied the file would
    // also leave it in place. The typed lines exist only in the document now, so it must go on
    // counting as modified.
    EXPECT_EQ(Bytes(old), QByteArray("old content"));
    EXPECT_TRUE(doc->IsModified());

    const auto untitled = NewDocument(2, QStringLiteral("Untitled(2)"));
    // An untitled document has no file to go to. Save has to refuse here, and the next check makes
    // sure that no file of that name appeared in the working folder.
    EXPECT_FALSE(untitled->FileIO().Save().Done) << "never saved under an untitled name";
    EXPECT_FALSE(QFile::exists(QStringLiteral("Untitled(2)")));

    const QString unwritable = Path(QStringLiteral("no/such/folder/new.tlv"));
    const TDocumentFileResult savedAs = doc->FileIO().SaveAs(unwritable);
    EXPECT_FALSE(savedAs.Done);
    EXPECT_EQ(doc->FileName(), old) << "a failed Save As keeps the old name";
    EXPECT_TRUE(doc->IsModified());

    const QString good = Path(QStringLiteral("good.tlv"));
    // The same document is saved once more to a place that can take it. Earlier failures must
    // leave nothing behind that stops a later save.
    EXPECT_TRUE(doc->FileIO().SaveAs(good).Done);
    EXPECT_EQ(doc->FileName(), good);
    EXPECT_FALSE(doc->IsModified());
}

TEST_F(TFileTest, ASaveTheSystemRefusesNamesTheFileOnceAndSaysWhy)
{
    const QString folder = Path(QStringLiteral("docs"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString old = folder + QStringLiteral("/doc.tlv");
    // A case lists the paths to be closed to writing, says whether the disk counts as full, and
    // gives the sentence expected after the file's name. The folder is a separate one, so closing
    // it does not touch the test's other files.
    const struct TCase {
        const char *name;
        QStringList closed;
        bool fullDisk;
        QString reason;
    } cases[] = {
        {"a read-only file", {old}, false, QStringLiteral("It is read-only.")},
        // The save writes a new file beside the old one, then puts it in
        // the old one's place.
        {"a writable file in a folder that takes no new files", {folder}, false,
         QStringLiteral("Its folder does not allow files to be saved in it.")},
        {"a full disk", {}, true, QStringLiteral("File too large.")},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.name);
        WriteBytes(old, "old content");
        const auto doc = NewDocument(1, old);
        Keys.Type(doc->MainTape(), QStringLiteral("1+2"), true);
        TDocumentFileResult saved;
        {
            const TUnwritablePaths closed(c.closed);
            // The size limit is set only for the case that needs it, and it must not act on the
            // others. Both it and the closed paths end with this block, before the checks read the
            // file and list the folder.
            std::optional<TFileSizeLimit> full;
            if (c.fullDisk)
                full.emplace(0);
            saved = doc->FileIO().Save();
        }
        EXPECT_FALSE(saved.Done);
        EXPECT_EQ(saved.Message, QStringLiteral("The file \"%1\" cannot be written: %2").arg(old, c.reason));
        EXPECT_EQ(Bytes(old), QByteArray("old content"));
        // Hidden files are listed as well, because a temporary file left behind by a failed save
        // could have a hidden name. Only the document itself may be there.
        EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{"doc.tlv"});
        EXPECT_TRUE(doc->IsModified());
    }
}

TEST_F(TFileTest, ASaveTheDiskRefusesFailsWithItsMessageAndKeepsTheOldFile)
{
    // A document under the save file's buffer and one over it; a disk that
    // takes nothing and one that takes part of the file.
    const struct TCase {
        const char *name;
        int lines;
        rlim_t limit;
    } cases[] = {
        {"a small document, nothing may be written", 3, 0},
        {"a small document, part may be written", 600, 4096},
        {"a large document, nothing may be written", 4000, 0},
        {"a large document, part may be written", 4000, 4096},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.name);
        const QString old = Path(QStringLiteral("doc.tlv"));
        WriteBytes(old, "[Tallivorne File Version 4]\r\nold content\r\n");
        const auto doc = NewDocument(1, old);
        std::vector<TLine> lines(c.lines, TLine{" ", QStringLiteral("+1234.56")});
        BuildTape(doc->MainTape(), lines);
        // BuildTape puts the lines straight into the tape, so the flag is set by hand. Without it,
        // finding the document modified after the failed save would prove nothing.
        doc->SetModified();
        TDocumentFileResult saved;
        {
            TFileSizeLimit limit(c.limit);
            saved = doc->FileIO().Save();
        }
        EXPECT_FALSE(saved.Done) << "the failure was reported as a success";
        EXPECT_EQ(saved.Message, QStringLiteral("The file \"%1\" cannot be written: File too large.").arg(old));
        EXPECT_EQ(Bytes(old), QByteArray("[Tallivorne File Version 4]\r\nold content\r\n"));
        EXPECT_EQ(QDir(Dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"doc.tlv"});
        EXPECT_TRUE(doc->IsModified());

        // With room on the disk the same save writes the whole document.
        ASSERT_TRUE(doc->FileIO().Save().Done);
        // Ten bytes per line is a low bound: an entry line such as "1 E +1234.56" already has
        // twelve. The check would notice a file that was cut short.
        EXPECT_GT(Bytes(old).size(), c.lines * 10);
        EXPECT_FALSE(doc->IsModified());
    }
}

// --- Links ----------------------------------------------------------------------------------

TEST_F(TFileTest, ACircleOfLinksIsBrokenWithANotice)
{
    // Series 1's total feeds line 5 of series 2, series 2's total feeds
    // line 1 of series 1: a circle.
    const QString a = QStringLiteral("1111111111111111"), b = QStringLiteral("2222222222222222");
    WriteLines(Path(QStringLiteral("circle.tlv")),
               {"[Tallivorne File Version 4]", "[TapeParameters]", "TapeLineCount=8", "[TapeData]", "1 E +1",
                "1 S  ", "1 C LID=AD+" + b, "2 E =", "2 S =", "3 E 1", "3 S T", "3 C LID=AS+" + a, "4 E 0",
                "4 S Z", "5 E +1", "5 S  ", "5 C LID=AD+" + a, "6 E =", "6 S =", "7 E 1", "7 S T",
                "7 C LID=AS+" + b, "8 E ", "8 S  "});
    const auto doc = NewDocument();
    const TDocumentFileResult read = doc->FileIO().LoadFromFile(Path(QStringLiteral("circle.tlv")));
    ASSERT_TRUE(read.Done) << read.Message.toStdString();
    ASSERT_EQ(read.Notices.size(), 1);
    EXPECT_TRUE(read.Notices.first().contains(QStringLiteral("circle")));
    const bool firstKept = doc->MainTape().Rows().GetRowParams(1).contains(b);
    const bool fifthKept = doc->MainTape().Rows().GetRowParams(5).contains(a);
    EXPECT_NE(firstKept, fifthKept) << "exactly one destination loses its link";
}

TEST_F(TFileTest, LinksWithoutACircleStay)
{
    const QString a = QStringLiteral("1111111111111111");
    WriteLines(Path(QStringLiteral("chain.tlv")),
               {"[Tallivorne File Version 4]", "[TapeParameters]", "TapeLineCount=5", "[TapeData]", "1 E +1",
                "1 S  ", "2 E 1", "2 S T", "2 C LID=AS+" + a, "3 E 0", "3 S Z", "4 E +1", "4 S  ",
                "4 C LID=AD+" + a, "5 E ", "5 S  "});
    const auto doc = NewDocument();
    const TDocumentFileResult read = doc->FileIO().LoadFromFile(Path(QStringLiteral("chain.tlv")));
    ASSERT_TRUE(read.Done) << read.Message.toStdString();
    EXPECT_TRUE(read.Notices.isEmpty());
    EXPECT_EQ(doc->MainTape().Rows().GetRowParams(4), QStringLiteral("LID=AD+") + a);
}

// Links on the main, memory, side and auxiliary tapes, saved and read back:
// the same link ends and Links texts, and the file's circle check has
// nothing to say.
TEST_F(TFileTest, LinksOnEveryKindOfTapeReadBackAsSaved)
{
    const auto doc = NewDocument(1, Path(QStringLiteral("links.tlv")));
    doc->PageSet().EnableMemory(true);
    doc->PageSet().EnableSideTape(true);
    TCalculator *aux = doc->PageSet().FindTapeByName(doc->PageSet().AddAuxTapePage(QString()));
    ASSERT_NE(aux, nullptr);
    doc->PageSet().ShowLinks(true);
    const QString rule = QStringLiteral("==========");
    // The tape is recalculated after it is filled, so the lines saved already have their final
    // form. Otherwise the read could format entries and the comparison would fail for that reason
    // alone.
    const auto build = [&](TCalculator &tape, const std::vector<TLine> &lines) {
        BuildTape(tape, lines);
        tape.Recalc().RecalculateAllSeries();
    };
    build(doc->MainTape(), {{" ", "+5", "LID=AS+1111111111111111"}, {" ", "+3"}, {"=", rule},
                            {"T", "8", "LID=AS+2222222222222222"}, {" ", ""}});
    build(*doc->MemoryTape(), {{" ", "+8", "LID=AD+2222222222222222"}, {"=", rule}, {"T", "8"}, {" ", ""}});
    build(*doc->SideTape(), {{" ", "-5", "LID=AD-1111111111111111"}, {"=", rule},
                             {"T", "-5", "LID=AS+3333333333333333"}, {" ", ""}});
    build(*aux, {{" ", "+5", "LID=AD+1111111111111111"}, {" ", "-5", "LID=AD+3333333333333333"}, {"=", rule},
                 {"T", "0"}, {" ", ""}});
    // The texts in the Links column are derived from the link ends of all tapes, so they are made
    // once the last tape is filled. The comparison after reading includes them.
    doc->LinkManager().RefreshLinkAnnotations();
    const auto links = [](const TQvFile &d) {
        std::vector<std::string> out;
        for (TCalculator *tape : d.Tapes())
            for (int row = tape->Rows().FirstDataRow(); row <= tape->Rows().LastRow(); ++row)
                if (!tape->Rows().GetLinkId(row).isEmpty())
                    out.push_back((tape->TapeName() + u' ' + QString::number(row) + u' '
                                   + tape->Rows().GetLinkId(row) + u'|'
                                   + tape->Grid().Cells(tape->Layout().LinksColumn(), row))
                                      .toStdString());
        return out;
    };
    const std::vector<std::string> before = links(*doc);
    ASSERT_EQ(before.size(), 7u);
    EXPECT_NE(std::find(before.begin(), before.end(),
                        "Tape 1 AS+1111111111111111|Used at line  S1-, A1"),
              before.end())
        << ::testing::PrintToString(before);
    ASSERT_TRUE(doc->FileIO().SaveToFile(Path(QStringLiteral("links.tlv"))).Done);

    const auto read = NewDocument(2, QStringLiteral("Untitled(2)"));
    const TDocumentFileResult result = read->FileIO().LoadFromFile(Path(QStringLiteral("links.tlv")));
    ASSERT_TRUE(result.Done) << result.Message.toStdString();
    EXPECT_TRUE(result.Notices.isEmpty()) << result.Notices.join(u'\n').toStdString();
    EXPECT_EQ(links(*read), before);
}

// A destination whose value was changed by hand in the file opens with its
// source's value, and the totals below it follow.
TEST_F(TFileTest, ADestinationChangedByHandOpensWithItsSourcesValue)
{
    const QString a = QStringLiteral("1111111111111111");
    WriteLines(Path(QStringLiteral("edited.tlv")),
               {"[Tallivorne File Version 4]", "[TapeParameters]", "TapeLineCount=8", "[TapeData]", "1 E +5",
                "1 S  ", "1 C LID=AS+" + a, "2 E =", "2 S =", "3 E 5", "3 S T", "4 E 0", "4 S Z", "5 E +99",
                "5 S  ", "5 C LID=AD-" + a, "6 E =", "6 S =", "7 E 99", "7 S T", "8 E ", "8 S  "});
    const auto doc = NewDocument();
    const TDocumentFileResult read = doc->FileIO().LoadFromFile(Path(QStringLiteral("edited.tlv")));
    ASSERT_TRUE(read.Done) << read.Message.toStdString();
    // The file says +99, but the source holds 5 and the link subtracts, so the line must read
    // -5.00. The total recorded as 99 follows it, which means links have to be settled before
    // totals.
    EXPECT_EQ(doc->MainTape().Rows().GetEntryText(5), QStringLiteral("-5.00"));
    EXPECT_EQ(doc->MainTape().Rows().GetEntryText(7), QStringLiteral("-5.00"));
    // The values differ from those in the file, yet the document is not marked as modified.
    // Putting right what the file says about itself is part of reading it.
    EXPECT_FALSE(doc->IsModified());
    ExpectRecalculationKeepsTapes(*doc, "after reading");
}

// Documents with links, written into their tapes and read back: the file
// check breaks a circle of the tapes' own link ends (an embedded series
// without a total reaches the series around it, a group total the
// destinations of its range) by the link of the circle's last destination
// line, and leaves links without a circle alone.
TEST_F(TFileTest, LinkCirclesReadAreThoseOfTheTapesLinkEnds)
{
// These are macros and not constants because the compiler joins neighbouring string literals:
// "STYP=e," DEST_A becomes one property text. They are undefined again once the table of cases is
// done.
#define SOURCE_A "LID=AS+1111111111111111"
#define DEST_A "LID=AD+1111111111111111"
#define SOURCE_B "LID=AS+2222222222222222"
#define DEST_B "LID=AD+2222222222222222"
    const QString rule = QStringLiteral("==========");
    struct TCase {
        const char *name;
        std::vector<TLine> main;
        std::vector<TLine> aux; // empty: no auxiliary tape
        std::vector<std::string> lost; // "tape line" whose link is removed
    };
    const std::vector<TCase> cases = {
        {"a total feeding the next series",
         {{" ", "+1"}, {"=", rule}, {"T", "1", SOURCE_A}, {"Z", "0"}, {" ", "+1", DEST_A}, {"=", rule}, {"T", "1"},
          {" ", ""}},
         {},
         {}},
        {"two series feeding each other",
         {{" ", "+1", DEST_B}, {"=", rule}, {"T", "1", SOURCE_A}, {"Z", "0"}, {" ", "+1", DEST_A}, {"=", rule},
          {"T", "1", SOURCE_B}, {" ", ""}},
         {},
         {"Tape 1"}},
        {"a total feeding an embedded series without a total above it",
         {{"(", "", "STYP=e"}, {" ", "+5", "STYP=e," DEST_A}, {")", "", "STYP=e"}, {" ", "+5"}, {"=", rule},
          {"T", "5", SOURCE_A}, {" ", ""}},
         {},
         {"Tape 2"}},
        {"a total feeding an embedded series of the next series",
         {{" ", "+1"}, {"=", rule}, {"T", "1", SOURCE_A}, {"Z", "0"}, {"(", "", "STYP=e"},
          {" ", "+1", "STYP=e," DEST_A}, {")", "", "STYP=e"}, {" ", "+1"}, {"=", rule}, {"T", "1"}, {" ", ""}},
         {},
         {}},
        {"a total feeding an embedded series closed by its total, linked out",
         {{"(", "", "STYP=e"}, {" ", "+5", "STYP=e," DEST_A}, {"=", rule, "STYP=e"}, {"T", "5", "STYP=e," SOURCE_B},
          {")", "", "STYP=e"}, {" ", "+5", DEST_B}, {"=", rule}, {"T", "5", SOURCE_A}, {" ", ""}},
         {},
         {"Tape 2"}},
        // Without the link out of its total nothing carries the embedded
        // series' value, so no link may be refused.
        {"a total feeding an embedded series closed by its total, not linked out",
         {{"(", "", "STYP=e"}, {" ", "+5", "STYP=e," DEST_A}, {"=", rule, "STYP=e"}, {"T", "5", "STYP=e"},
          {")", "", "STYP=e"}, {" ", "+5"}, {"=", rule}, {"T", "5", SOURCE_A}, {" ", ""}},
         {},
         {}},
        {"a group total feeding a line of its range",
         {{" ", "+1", DEST_A}, {"=", rule}, {"T", "1"}, {"Z", "0"}, {"[", "", "STYP=gro"},
          {"g", "1", "STYP=gro," SOURCE_A}, {"]", "", "STYP=gro,TSD=SL"}, {" ", ""}},
         {},
         {"Tape 1"}},
        {"a group total feeding a line below its range",
         {{" ", "+1"}, {"=", rule}, {"T", "1"}, {"Z", "0"}, {"[", "", "STYP=gro"}, {"g", "1", "STYP=gro," SOURCE_A},
          {"]", "", "STYP=gro,TSD=SL"}, {" ", "+1", DEST_A}, {" ", ""}},
         {},
         {}},
        {"two tapes feeding each other",
         {{" ", "+1", DEST_B}, {"=", rule}, {"T", "1", SOURCE_A}, {" ", ""}},
         {{" ", "+1", DEST_A}, {"=", rule}, {"T", "1", SOURCE_B}, {" ", ""}},
         {"Aux A 1"}},
        {"a tape feeding the other one",
         {{" ", "+1"}, {"=", rule}, {"T", "1", SOURCE_A}, {" ", ""}},
         {{" ", "+1", DEST_A}, {"=", rule}, {"T", "1"}, {" ", ""}},
         {}},
    };
#undef SOURCE_A
#undef DEST_A
#undef SOURCE_B
#undef DEST_B
    // A line is written as tape name, blank and row number, for example "Aux A 1". The same form
    // is used in the cases' lost lists, so the two can be compared as plain strings.
    const auto linkedLines = [](const TQvFile &doc) {
        std::vector<std::string> lines;
        for (const QString &name : {QStringLiteral("Tape"), QStringLiteral("Aux A")})
            if (const TCalculator *tape = doc.PageSet().FindTapeByName(name))
                for (int row = tape->Grid().FixedRows(); row <= tape->Rows().LastRow(); ++row)
                    if (!tape->Rows().GetLinkId(row).isEmpty())
                        lines.push_back(QStringLiteral("%1 %2").arg(name).arg(row).toStdString());
        return lines;
    };
    for (const TCase &c : cases) {
        const auto doc = NewDocument();
        BuildTape(doc->MainTape(), c.main);
        if (!c.aux.empty())
            BuildTape(*doc->PageSet().FindTapeByName(doc->PageSet().AddAuxTapePage(QString())), c.aux);
        ASSERT_TRUE(doc->FileIO().SaveToFile(Path(QStringLiteral("links.tlv"))).Done) << c.name;
        // What is expected after the read starts as the linked lines of the original. The lost
        // ones are taken out first, and then the sources that have no destination left.
        std::vector<std::string> expected = linkedLines(*doc);
        std::erase_if(expected, [&c](const std::string &line) {
            return std::find(c.lost.begin(), c.lost.end(), line) != c.lost.end();
        });
        // A source whose destinations were all removed is a broken link:
        // the cleanup after reading clears it too.
        const auto commandOf = [&doc](const std::string &line) {
            const QString name = QString::fromStdString(line.substr(0, line.rfind(' ')));
            return doc->PageSet().FindTapeByName(name)->Rows().GetLinkId(std::stoi(line.substr(line.rfind(' ') + 1)));
        };
        // The search for destinations needs the list as it stood before sources were removed. The
        // next step takes elements out of the other list while its condition runs, so the
        // condition must not look into that one.
        const std::vector<std::string> kept = expected;
        std::erase_if(expected, [&](const std::string &line) {
            const QString command = commandOf(line);
            if (qvCalObj::GetLinkCommandKind(command) != u'S')
                return false;
            return std::none_of(kept.begin(), kept.end(), [&](const std::string &other) {
                const QString otherCommand = commandOf(other);
                return qvCalObj::GetLinkCommandKind(otherCommand) == u'D'
                       && qvCalObj::GetLinkCommandId(otherCommand) == qvCalObj::GetLinkCommandId(command);
            });
        });

        const auto read = NewDocument(2, QStringLiteral("Untitled(2)"));
        const TDocumentFileResult result = read->FileIO().LoadFromFile(Path(QStringLiteral("links.tlv")));
        ASSERT_TRUE(result.Done) << c.name << ": " << result.Message.toStdString();
        EXPECT_EQ(linkedLines(*read), expected) << c.name;
        EXPECT_EQ(result.Notices.size(), static_cast<qsizetype>(c.lost.size())) << c.name;

        // The link manager finds no circle left; it would refuse every
        // link the reading removed and accepts every link it kept. The
        // sources the cleanup cleared come back for the probes: the links
        // as the file's check left them.
        for (const std::string &line : linkedLines(*doc)) {
            // A line that was not lost but has no link in the copy is a source cleared by the
            // cleanup. Its link is copied back from the original, because the questions below are
            // about the circle check alone.
            const bool lost = std::find(c.lost.begin(), c.lost.end(), line) != c.lost.end();
            const auto readLines = linkedLines(*read);
            if (!lost && std::find(readLines.begin(), readLines.end(), line) == readLines.end()) {
                const QString name = QString::fromStdString(line.substr(0, line.rfind(' ')));
                const int row = std::stoi(line.substr(line.rfind(' ') + 1));
                read->PageSet().FindTapeByName(name)->Rows().SetLinkId(row, doc->PageSet().FindTapeByName(name)->Rows().GetLinkId(row));
            }
        }
        TLinkManager &links = read->LinkManager();
        // Links have just been written straight into rows, so the manager's merged list is out of
        // date. It is rebuilt before the search for circles and before the probes, which would
        // otherwise answer for the state before.
        links.RebuildMergedLinkList();
        EXPECT_FALSE(links.FindCircularLink()) << c.name << ": " << links.LastCircularPath().toStdString();
        for (const std::string &line : linkedLines(*doc)) {
            const QString name = QString::fromStdString(line.substr(0, line.rfind(' ')));
            const int row = std::stoi(line.substr(line.rfind(' ') + 1));
            const QString command = doc->PageSet().FindTapeByName(name)->Rows().GetLinkId(row);
            const bool lost = std::find(c.lost.begin(), c.lost.end(), line) != c.lost.end();
            // The check returns true when the link would close a circle. It is asked for each link
            // of the original and must say so exactly for those the reader removed, which ties the
            // file's check to the rule used when links are made by hand.
            EXPECT_EQ(links.CheckPotentialLink(*read->PageSet().FindTapeByName(name), row, command), lost)
                << c.name << ": " << line << " " << links.LastCircularPath().toStdString();
        }
    }
}

// --- Unknown sections, auxiliary tapes and the table ------------------------------------------

TEST_F(TFileTest, TablesAndUnknownSectionsAreWrittenBackAndAuxiliaryTapesRead)
{
    const QStringList aux = {"[Aux BTapeParameters]", "LineNumCol=No", "TapeLineCount=2", "[Aux BReportParameters]",
                             "Title=Aux title", "PageHeading=Aux heading", "[Aux BNoteText]", "NoteLine=aux note",
                             "[Aux BTapeData]", "1 E +4.00", "1 S  ", "2 E ", "2 S  "};
    // The table has a heading with an escaped line break, a property switched on and one switched
    // off. After it comes a section whose name the program does not know, with one line that has
    // no equals sign.
    const QStringList kept = {"[Table AParameters]", "TableRowCount=2", "TableColCount=2", "ThousandSeparator=Yes",
                              "ThousandthSeparator=No", "[Table AReportParameters]", "Title=Table title",
                              "PageHeading=", "[Table ANoteText]", "[Table AData]", "0 1 T Head<CR*LF>ing",
                              "1 1 T 4.00", "[FutureSection]", "Anything=kept", "as it was"};
    WriteLines(Path(QStringLiteral("kept.tlv")),
               QStringList{"[Tallivorne File Version 4]", "[TapeData]", "1 E ", "1 S  "} + aux + kept);
    const auto doc = NewDocument();
    ASSERT_TRUE(doc->FileIO().LoadFromFile(Path(QStringLiteral("kept.tlv"))).Done);
    const TCalculator *tape = doc->AuxTapeManager().FindAuxTapeByName(QStringLiteral("Aux B"));
    ASSERT_NE(tape, nullptr);
    EXPECT_EQ(FullLines(*tape), (std::vector<std::string>{" |+4.00||", " |||"}));
    EXPECT_EQ(tape->DefaultTitle(), QStringLiteral("Aux title"));
    EXPECT_EQ(tape->DefaultPageHeader(), QStringLiteral("Aux heading"));
    EXPECT_EQ(tape->NoteLines(), QStringList{QStringLiteral("aux note")});
    EXPECT_EQ(Captions(*doc), (std::vector<QString>{"Tape", "Aux B", "Table"}));
    EXPECT_FALSE(doc->IsEmpty()) << "an auxiliary tape read is content";

    ASSERT_TRUE(doc->FileIO().Save().Done);
    const QStringList lines = Lines(Path(QStringLiteral("kept.tlv")));
    const qsizetype auxStart = lines.indexOf(QStringLiteral("[Aux BTapeParameters]"));
    const qsizetype start = lines.indexOf(QStringLiteral("[Table AParameters]"));
    ASSERT_GE(auxStart, 0);
    // The file has to follow a fixed order of sections, so positions are compared as well as
    // contents. The slice between the two headings must hold the auxiliary note, which shows that
    // it was written with its own tape.
    ASSERT_GT(start, auxStart) << "the tables follow the auxiliary tapes";
    EXPECT_TRUE(lines.mid(auxStart, start - auxStart).contains(QStringLiteral("NoteLine=aux note")));
    // The table is read into the document's table and written from it: its
    // separator flags are the table's own.
    QStringList expected = kept;
    expected.replace(expected.indexOf(QStringLiteral("ThousandthSeparator=No")),
                     QStringLiteral("ThousandthSeparator=Yes"));
    // Everything from the table's first heading to the end of the file must match in order,
    // including the unknown section. The one difference allowed is the flag replaced above.
    EXPECT_EQ(lines.mid(start), expected);

    doc->FileIO().ResetToUntitled(QStringLiteral("Untitled(1)"));
    EXPECT_TRUE(doc->IsEmpty()) << "the auxiliary tape stays, emptied";
    ASSERT_NE(doc->AuxTapeManager().FindAuxTapeByName(QStringLiteral("Aux B")), nullptr);
    ASSERT_TRUE(doc->FileIO().SaveAs(Path(QStringLiteral("reset.tlv"))).Done);
    // The unknown section belonged to the file that was read. Once the document is reset it starts
    // a life of its own, and writing the section into the next file would carry over foreign
    // content.
    EXPECT_FALSE(Lines(Path(QStringLiteral("reset.tlv"))).contains(QStringLiteral("[FutureSection]")));
}

TEST_F(TFileTest, ResetToUntitledEmptiesTheTapesAndKeepsTheMemoryTape)
{
    const auto doc = RichDocument();
    // An auxiliary tape is brought to the front before the reset, so the checks on the visible
    // page, its index and the current tape at the end have something to prove.
    doc->PageSet().ShowTapeByName(QStringLiteral("Aux C"));
    ASSERT_EQ(doc->VisiblePageKind(), TVisiblePage::AuxTape);
    doc->FileIO().ResetToUntitled(QStringLiteral("Untitled(4)"));
    EXPECT_EQ(doc->FileName(), QStringLiteral("Untitled(4)"));
    EXPECT_FALSE(doc->IsModified());
    EXPECT_TRUE(doc->IsEmpty());
    EXPECT_EQ(FullLines(doc->MainTape()), (std::vector<std::string>{" |||"}));
    ASSERT_NE(doc->MemoryTape(), nullptr);
    // The memory tape is emptied down to its one open line but not removed, and the same goes for
    // the side tape and the auxiliary tapes. The captions show that all five pages are still
    // there.
    EXPECT_EQ(FullLines(*doc->MemoryTape()), (std::vector<std::string>{" |||"}));
    EXPECT_TRUE(doc->MainTape().TapeLabel().isEmpty());
    EXPECT_TRUE(doc->PageLayout().AutoCalcColGroups());
    EXPECT_EQ(Captions(*doc), (std::vector<QString>{"Tape", "Memory", "Side Tape", "Aux C", "Aux A"}));
    for (const TCalculator *aux : doc->AuxTapeManager().Tapes()) {
        EXPECT_EQ(FullLines(*aux), (std::vector<std::string>{" |||"})) << aux->TapeName().toStdString();
        EXPECT_TRUE(aux->NoteLines().isEmpty());
        EXPECT_TRUE(aux->TapeLabel().isEmpty());
        EXPECT_TRUE(aux->DefaultTitle().isEmpty());
    }
    EXPECT_EQ(doc->Pages().ActivePageIndex(), 0) << "the main tape shown";
    EXPECT_EQ(doc->VisiblePageKind(), TVisiblePage::MainTape);
    EXPECT_EQ(&doc->CurrentTape(), &doc->MainTape());
}

// Emptied, every tape keeps its Line column and numbers its one line, as
// high as the tape's rows whatever its first line was before (a wrapped
// link text, a row the user made taller).
TEST_F(TFileTest, ResetToUntitledNumbersTheLineAndGivesItTheTapesRowHeight)
{
    const auto doc = RichDocument();
    for (TCalculator *tape : doc->Tapes()) {
        // The Line column is switched on for each tape and the first row made three times as high,
        // so both checks after the reset start from a state that differs from the wanted one.
        tape->SettingChanges().ShowLineNumbersColumn(true);
        TZor_ExtStringGrid &grid = tape->Grid();
        grid.SetRowHeights(grid.FixedRows(), 3 * grid.DefaultRowHeight());
    }
    doc->FileIO().ResetToUntitled(QStringLiteral("Untitled(1)"));
    for (const TCalculator *tape : doc->Tapes()) {
        SCOPED_TRACE(tape->TapeName().toStdString());
        const TZor_ExtStringGrid &grid = tape->Grid();
        // The variable receives the column's position, and -1 can be no position. The lookup is
        // asserted first, because its result is used as a grid index right after.
        int line = -1;
        ASSERT_TRUE(tape->Layout().GetColumnOfKind(TTapeColumn::LineNumbers, line));
        ASSERT_EQ(tape->Rows().LineCount(), 1);
        EXPECT_EQ(grid.Cells(line, grid.FixedRows()), QStringLiteral("1"));
        EXPECT_EQ(grid.RowHeights(grid.FixedRows()), grid.DefaultRowHeight());
    }
}

TEST_F(TFileTest, ReadingReplacesEverythingTheDocumentHad)
{
    const auto doc = RichDocument();
    WriteLines(Path(QStringLiteral("small.tlv")), {"[Tallivorne File Version 4]", "[TapeData]", "1 E +3.00", "1 S  "});
    ASSERT_TRUE(doc->FileIO().LoadFromFile(Path(QStringLiteral("small.tlv"))).Done);
    EXPECT_EQ(FullLines(doc->MainTape()), (std::vector<std::string>{" |+3.00||"}));
    // The rich document had five tapes and the file has one. Pages, tapes and the tape list have
    // to shrink together, so each is counted on its own; a page without a tape or a tape without a
    // page would show up here.
    EXPECT_EQ(doc->MemoryTape(), nullptr);
    EXPECT_EQ(doc->SideTape(), nullptr);
    EXPECT_EQ(doc->AuxTapeManager().GetAuxTapeCount(), 0);
    EXPECT_EQ(doc->Tapes().size(), 1u);
    EXPECT_EQ(doc->Pages().PageCount(), 1);
    // The file says nothing about rounding, title, notes or page layout. Such values go back to
    // those of a new document and do not stay as the former content left them.
    EXPECT_EQ(doc->RoundingMethod(), 0);
    EXPECT_TRUE(doc->MainTape().DefaultTitle().isEmpty());
    EXPECT_TRUE(doc->MainTape().NoteLines().isEmpty());
    EXPECT_TRUE(doc->PageLayout().AutoCalcColGroups()) << "the page layout back to its defaults";
    EXPECT_FALSE(doc->IsModified());
}

// --- Auxiliary tapes and the memory tape read from a file -----------------------------------

TEST_F(TFileTest, ReadingIntoADocumentWithAuxiliaryTapesReplacesThem)
{
    const auto doc = NewDocument();
    ASSERT_EQ(doc->PageSet().EnableNewAuxTape(), QStringLiteral("Aux A"));
    ASSERT_EQ(doc->PageSet().AddAuxTapePage(QStringLiteral("Aux B")), QStringLiteral("Aux B"));
    // Both tapes get content of their own before the read. Aux A is missing from the file and has
    // to disappear, while Aux B is in the file and must show the file's lines instead of the typed
    // 5.
    Keys.Type(*doc->AuxTapeManager().FindAuxTapeByName(QStringLiteral("Aux A")), QStringLiteral("1+2"), true);
    Keys.Type(*doc->AuxTapeManager().FindAuxTapeByName(QStringLiteral("Aux B")), QStringLiteral("5"), true);
    ASSERT_EQ(doc->VisiblePageKind(), TVisiblePage::AuxTape) << "a new auxiliary tape is shown";

    WriteLines(Path(QStringLiteral("aux.tlv")),
               {"[Tallivorne File Version 4]", "[TapeData]", "1 E +3.00", "1 S  ", "[Aux DTapeParameters]",
                "[Aux DTapeData]", "1 E +6.00", "1 S  ", "[Aux BTapeParameters]", "TapeLabel=from the file",
                "[Aux BTapeData]", "1 E +8.00", "1 S  ", "2 E ", "2 S  "});
    const TDocumentFileResult read = doc->FileIO().LoadFromFile(Path(QStringLiteral("aux.tlv")));
    ASSERT_TRUE(read.Done) << read.Message.toStdString();
    EXPECT_EQ(doc->AuxTapeManager().GetUsedAuxTapeIds(), QStringLiteral("db")) << "the file's tapes, in its order";
    EXPECT_EQ(Captions(*doc), (std::vector<QString>{"Tape", "Aux D", "Aux B"}));
    // The pages are made anew in the file's order, D before B, after the main tape. The names end
    // in 1, the number of this document.
    EXPECT_EQ(PageNames(*doc), (std::vector<QString>{"tshTape10", "tshAux_D1", "tshAux_B1"}));
    const TCalculator *b = doc->AuxTapeManager().FindAuxTapeByName(QStringLiteral("Aux B"));
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(FullLines(*b), (std::vector<std::string>{" |+8.00||", " |||"}));
    EXPECT_EQ(b->TapeLabel(), QStringLiteral("from the file"));
    EXPECT_EQ(doc->FindTapeById(u'a'), nullptr);
    EXPECT_EQ(doc->Tapes().size(), 3u);
    EXPECT_EQ(doc->Pages().ActivePageIndex(), 0);
    EXPECT_EQ(doc->VisiblePageKind(), TVisiblePage::MainTape);
    EXPECT_EQ(&doc->CurrentTape(), &doc->MainTape());
    // An auxiliary tape was in front before the read. Afterwards the manager must not hold on to
    // it as its current tape, since that tape is gone.
    EXPECT_EQ(doc->AuxTapeManager().CurrentAuxTape(), nullptr);
    EXPECT_FALSE(doc->IsModified());
    EXPECT_EQ(static_cast<const TFakePageControl &>(doc->Pages()).TabHeight, 0) << "tabs shown for three pages";

    WriteLines(Path(QStringLiteral("plain.tlv")), {"[Tallivorne File Version 4]", "[TapeData]", "1 E ", "1 S  "});
    ASSERT_TRUE(doc->FileIO().LoadFromFile(Path(QStringLiteral("plain.tlv"))).Done);
    EXPECT_EQ(doc->AuxTapeManager().GetAuxTapeCount(), 0);
    EXPECT_EQ(Captions(*doc), (std::vector<QString>{"Tape"}));
    // With a single page there is nothing to choose between, so the tabs take a height of 1; with
    // several the height is 0, as seen above.
    EXPECT_EQ(static_cast<const TFakePageControl &>(doc->Pages()).TabHeight, 1) << "tabs all but hidden";
    EXPECT_TRUE(doc->IsEmpty());
}

TEST_F(TFileTest, SeventeenAuxiliaryTapesAreRead)
{
    QStringList lines = {"[Tallivorne File Version 4]", "[TapeData]", "1 E ", "1 S  "};
    // The alphabet is walked backwards and nine reserved letters are skipped, which leaves
    // seventeen of the twenty-six. The order expected below is the file's order, z first, so
    // sorted ids would fail.
    for (const QChar id : QStringLiteral("zyxwvutsrqponmlkjihgfedcba"))
        if (!TAuxiliaryCalculatorManager::ReservedIds.contains(id))
            lines.append(QStringLiteral("[Aux %1TapeParameters]").arg(id.toUpper()));
    WriteLines(Path(QStringLiteral("many.tlv")), lines);
    const auto doc = NewDocument();
    const TDocumentFileResult read = doc->FileIO().LoadFromFile(Path(QStringLiteral("many.tlv")));
    ASSERT_TRUE(read.Done) << read.Message.toStdString();
    EXPECT_EQ(doc->AuxTapeManager().GetAuxTapeCount(), 17);
    // Seventeen auxiliary tapes and the main tape make eighteen pages.
    EXPECT_EQ(doc->PageSet().GetPageCount(), 18);
    EXPECT_EQ(doc->AuxTapeManager().GetUsedAuxTapeIds(), QStringLiteral("zywvuqpkjigfedcba"));
}

// An auxiliary tape the document could not make is refused while the file
// is checked, with its line; the open document keeps its tapes and pages.
TEST_F(TFileTest, AnAuxiliaryTapeTheManagerWouldRefuseIsRefusedByLine)
{
    const QStringList head = {"[Tallivorne File Version 4]", "[TapeData]", "1 E +3.00", "1 S  "};
    QStringList seventeen;
    for (const QChar id : QStringLiteral("abcdefgijkpquvwyz"))
        seventeen.append(QStringLiteral("[Aux %1TapeParameters]").arg(id.toUpper()));
    struct TCase {
        const char *Name;
        QStringList Sections;
        int Line; // the faulty line within the sections, from 1; 0: the message names the tape's line
        const char *Message;
    };
    const std::vector<TCase> cases = {
        {"a reserved letter", {"[Aux MTapeParameters]"}, 1, "reserved for other tapes"},
        {"a lower-case letter", {"[Aux bTapeParameters]"}, 1, "is not an auxiliary tape name"},
        {"no letter", {"[Aux 1TapeParameters]"}, 1, "is not an auxiliary tape name"},
        {"an eighteenth tape, which can only repeat a letter", seventeen + QStringList{"[Aux ATapeParameters]"}, 18,
         "appears twice"},
        {"a tape's section before its parameters", {"[Aux BNoteText]", "NoteLine=x"}, 1, "comes before"},
        {"a damaged line of an auxiliary tape", {"[Aux BTapeParameters]", "TapeLineCount=x"}, 2, "TapeLineCount"},
        {"a damaged tape after good ones", {"[Aux BTapeParameters]", "[Aux BTapeData]", "1 E +1", "1 S  ",
                                            "[Aux CTapeParameters]", "[Aux CTapeData]", "1 E +1", "1 S Q"},
         0, "Line 1 of the tape \"Aux C\" is damaged: the line code is unknown."},
    };
    for (const TCase &c : cases) {
        const QString path = Path(QStringLiteral("aux.tlv"));
        WriteLines(path, head + c.Sections);
        const auto doc = NewDocument(1, QStringLiteral("open.tlv"));
        doc->PageSet().EnableMemory(true);
        ASSERT_EQ(doc->PageSet().EnableNewAuxTape(), QStringLiteral("Aux A"));
        TCalculator &aux = *doc->AuxTapeManager().FindAuxTapeByName(QStringLiteral("Aux A"));
        Keys.Type(aux, QStringLiteral("1+2"), true);
        // The open document shares the letter A with some of the files. If the reader had begun to
        // replace tapes before finding the fault, this tape would be the first to change.
        const auto before = FullLines(aux);
        const auto pages = Captions(*doc);
        const int active = doc->Pages().ActivePageIndex();

        const TDocumentFileResult read = doc->FileIO().LoadFromFile(path);
        EXPECT_FALSE(read.Done) << c.Name;
        const QString where = QStringLiteral("Cannot open file \"%1\". ").arg(path) +
                              (c.Line ? QStringLiteral("Line %1 of the file is damaged: ").arg(head.size() + c.Line)
                                      : QString());
        EXPECT_TRUE(read.Message.startsWith(where)) << c.Name << ": " << read.Message.toStdString();
        EXPECT_TRUE(read.Message.contains(QLatin1StringView(c.Message))) << c.Name << ": " << read.Message.toStdString();
        EXPECT_EQ(doc->AuxTapeManager().GetUsedAuxTapeIds(), QStringLiteral("a")) << c.Name;
        EXPECT_EQ(FullLines(aux), before) << c.Name;
        EXPECT_EQ(Captions(*doc), pages) << c.Name;
        EXPECT_EQ(doc->Pages().ActivePageIndex(), active) << c.Name;
        // Address and not content is compared, so the current tape must be the same object as
        // before and not a new one with equal lines.
        EXPECT_EQ(&doc->CurrentTape(), &aux) << c.Name;
        EXPECT_EQ(doc->FileName(), QStringLiteral("open.tlv")) << c.Name;
        EXPECT_TRUE(doc->IsModified()) << c.Name;
    }
}

// The memory tape takes no typed keys: its lines are written as the file
// gives them and its refresh closes its series. What it then shows is what
// memory plus and minus give, and what it writes.
TEST_F(TFileTest, TheMemoryTapeReadShowsWhatItsRefreshMakesOfTheFile)
{
    const auto stored = NewDocument(2, QStringLiteral("Untitled(2)"));
    stored->PageSet().EnableMemory(true);
    // The expected lines come from the memory keys themselves and not from a fixed list: two
    // values, the rule, the total, the zero total line and the open line, six in all.
    ASSERT_TRUE(stored->MemoryCalculator()->MemoryPlus(QStringLiteral("+1.25"), 2, u'D', QStringLiteral("DE"),
                                                      QString(), QString()));
    ASSERT_TRUE(stored->MemoryCalculator()->MemoryMinus(QStringLiteral("+0.5"), 2, u'D', QStringLiteral("DE"),
                                                       QString(), QString()));
    const auto expected = FullLines(*stored->MemoryTape());
    ASSERT_EQ(expected.size(), 6u);

    // Only the two value lines: no total, no zero total line.
    WriteLines(Path(QStringLiteral("memory.tlv")),
               {"[Tallivorne File Version 4]", "[TapeData]", "1 E ", "1 S  ", "[MemTapeParameters]",
                "TapeLineCount=3", "[MemTapeData]", "1 E +1.25", "1 S  ", "2 E -0.50", "2 S  ", "3 E ", "3 S  "});
    const auto doc = NewDocument();
    ASSERT_TRUE(doc->FileIO().LoadFromFile(Path(QStringLiteral("memory.tlv"))).Done);
    TCalculator &memory = *doc->MemoryTape();
    EXPECT_EQ(FullLines(memory), expected);
    EXPECT_EQ(memory.FocusRow(), memory.Rows().FirstDataRow()) << "the memory tape's refresh ends on its first line";
    EXPECT_FALSE(doc->IsModified());
    // A refresh closes a series that is still open. Running it on a closed one must not add a
    // second total, and neither must a recalculation, as the next comparison shows.
    memory.RefreshTape();
    EXPECT_EQ(FullLines(memory), expected) << "a second refresh changes nothing";
    memory.Recalc().RecalculateAllSeries();
    EXPECT_EQ(FullLines(memory), expected);

    ASSERT_TRUE(doc->FileIO().SaveAs(Path(QStringLiteral("again.tlv"))).Done);
    const QStringList lines = Lines(Path(QStringLiteral("again.tlv")));
    EXPECT_TRUE(lines.contains(QStringLiteral("5 S Z"))) << "the file holds the zero total line shown";
    const auto copy = NewDocument(3, QStringLiteral("Untitled(3)"));
    ASSERT_TRUE(copy->FileIO().LoadFromFile(Path(QStringLiteral("again.tlv"))).Done);
    EXPECT_EQ(FullLines(*copy->MemoryTape()), expected);
    // The memory tape still refuses typing after it was read.
    Keys.Type(*copy->MemoryTape(), QStringLiteral("7"), true);
    EXPECT_EQ(FullLines(*copy->MemoryTape()), expected);
    EXPECT_EQ(qvMsgSto::LastBeepMessage(), QStringLiteral("Cannot enter data into a memory tape entry."));
}

// --- What a read accepts reads back the same -------------------------------------------------

QString TestData(const char *name)
{
    // The folder comes from the build as a string literal and is joined with the slash when the
    // program is compiled. It must therefore be defined as quoted text.
    return QStringLiteral(TV_TEST_DATA_DIR "/") + QLatin1StringView(name);
}

// Files that read back changed once: read into a new document and into one
// that already holds a memory tape, a side tape and auxiliary tapes, they
// give the same tapes, and saving and reading again gives the same lines
// and the same file.
TEST_F(TFileTest, WhatAReadAcceptsSavesAndReadsBackTheSameInAnyDocument)
{
    struct TCase {
        const char *File;
        bool CommaDecimal;
    };
    const TCase cases[] = {
        {"annotation-reads-back-changed.tlv", false},
        {"memory-tape-reopens-changed.tlv", true},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.File);
        // The locale is set before the documents are made, because entries are read and formatted
        // by the separators in force. One file is read under a decimal comma.
        LocaleInfo::TScopedLocale locale(c.CommaDecimal ? TLocaleSnapshot::CommaDecimal()
                                                        : TLocaleSnapshot::Standard());
        qvGloCon::SetEntryCharacters();
        const auto fresh = NewDocument(1, QStringLiteral("Untitled(1)"));
        const TDocumentFileResult read = fresh->FileIO().LoadFromFile(TestData(c.File));
        ASSERT_TRUE(read.Done) << read.Message.toStdString();
        EXPECT_TRUE(read.Notices.isEmpty()) << read.Notices.join(u'\n').toStdString();

        const auto full = NewDocument(2, QStringLiteral("Untitled(2)"));
        TCalculator &main = full->MainTape();
        // The annotations column is switched to the opposite of what it was, and line numbers,
        // decimal places and column width are set too. Whatever the file leaves open must come out
        // as in the new document, so none of these may shine through.
        main.Layout().PlaceColumnKind(TTapeColumn::Annotations, !main.Layout().IsAnnotationsShown());
        main.Layout().PlaceColumnKind(TTapeColumn::LineNumbers, true);
        main.SetDefaultDecimalPlaces(5);
        main.Grid().SetColWidths(main.Layout().EntriesColumn(), 211);
        full->PageSet().EnableMemory(true);
        ASSERT_TRUE(full->MemoryCalculator()->MemoryPlus(QStringLiteral("+4"), 2, u'D', QStringLiteral("DE"),
                                                         QString(), QStringLiteral("kept")));
        full->PageSet().EnableSideTape(true);
        ASSERT_EQ(full->PageSet().EnableNewAuxTape(), QStringLiteral("Aux A"));
        Keys.Type(*full->AuxTapeManager().FindAuxTapeByName(QStringLiteral("Aux A")), QStringLiteral("1+2"), true);
        ASSERT_TRUE(full->FileIO().LoadFromFile(TestData(c.File)).Done);
        // The same file read into a new document and into a full one has to give the same tapes. A
        // difference would mean that something of the former content took part in the read.
        EXPECT_EQ(DocumentLines(*full), DocumentLines(*fresh));
        for (const TTapeColumn kind : {TTapeColumn::Annotations, TTapeColumn::LineNumbers})
            EXPECT_EQ(main.Layout().IsColumnKindShown(kind), fresh->MainTape().Layout().IsColumnKindShown(kind));
        EXPECT_EQ(main.TapeSettings().GetDefaultDecimalPlaces(), fresh->MainTape().TapeSettings().GetDefaultDecimalPlaces());
        EXPECT_EQ(main.Grid().ColWidths(main.Layout().EntriesColumn()),
                  fresh->MainTape().Grid().ColWidths(fresh->MainTape().Layout().EntriesColumn()));

        const QString saved = Path(QStringLiteral("saved.tlv"));
        ASSERT_TRUE(full->FileIO().SaveAs(saved).Done);
        const auto again = NewDocument(3, QStringLiteral("Untitled(3)"));
        ASSERT_TRUE(again->FileIO().LoadFromFile(saved).Done);
        EXPECT_EQ(DocumentLines(*again), DocumentLines(*fresh));
        const QString resaved = Path(QStringLiteral("resaved.tlv"));
        ASSERT_TRUE(again->FileIO().SaveAs(resaved).Done);
        // The lines are compared with the first read, and the bytes with the first save. Together
        // they show that one trip through the file settles everything and a second one alters
        // nothing.
        EXPECT_EQ(Bytes(resaved), Bytes(saved));
    }
}

// A memory line linked from the tape, its value left out or given, with no
// total after it: the read closes the memory series and keeps both link
// ends, and saving and reading again gives the same lines.
TEST_F(TFileTest, AnOpenLinkedMemoryLineIsClosedOnReadingWithItsLink)
{
    const QString source = QStringLiteral("LID=AS+1111111111111111");
    const QString destination = QStringLiteral("LID=AD+1111111111111111");
    struct TCase {
        const char *Name;
        QStringList MemoryLines;
    };
    // In the first case the memory line has a code and a link but no entry. It must take the value
    // from its source, so both cases end in the same lines.
    const TCase cases[] = {
        {"without its value", {"1 S  ", "1 C " + destination}},
        {"with its value", {"1 E +1", "1 S  ", "1 C " + destination}},
    };
    // The value 1 is shown as +1.00 and the destination's property stays with it. The rule, the
    // total, the zero total line and the open line are added by the read.
    const std::vector<std::string> memory = {" |+1.00|" + destination.toStdString() + "|", "=|==========||",
                                             "T|1.00||", "Z|0.00|TT=DE,SDP=2,TU=D|", " |||"};
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        WriteLines(Path(QStringLiteral("linked.tlv")),
                   QStringList{"[Tallivorne File Version 4]", "[TapeData]", "1 E +1", "1 S  ", "1 C " + source,
                               "[MemTapeParameters]", "[MemTapeData]"}
                       + c.MemoryLines);
        const auto doc = NewDocument();
        ASSERT_TRUE(doc->FileIO().LoadFromFile(Path(QStringLiteral("linked.tlv"))).Done);
        // The main tape's line is its last one and no series is closed there, so it keeps the text
        // of the file, "+1" without decimals, together with its link.
        EXPECT_EQ(FullLines(doc->MainTape()), std::vector<std::string>{" |+1|" + source.toStdString() + "|"});
        EXPECT_EQ(FullLines(*doc->MemoryTape()), memory);

        ASSERT_TRUE(doc->FileIO().SaveAs(Path(QStringLiteral("saved.tlv"))).Done);
        const auto again = NewDocument(2, QStringLiteral("Untitled(2)"));
        ASSERT_TRUE(again->FileIO().LoadFromFile(Path(QStringLiteral("saved.tlv"))).Done);
        EXPECT_EQ(DocumentLines(*again), DocumentLines(*doc));
        ASSERT_TRUE(again->FileIO().SaveAs(Path(QStringLiteral("resaved.tlv"))).Done);
        EXPECT_EQ(Bytes(Path(QStringLiteral("resaved.tlv"))), Bytes(Path(QStringLiteral("saved.tlv"))));
    }
}

// Text whose Windows-1252 bytes are valid UTF-8 ("Ã©" is C3 A9, the UTF-8
// of "é") is saved as UTF-8, wherever the document keeps it.
TEST_F(TFileTest, TextWhoseCodePageBytesReadAsUtf8ReadsBackUnchanged)
{
    // The two characters are given by their code points, so the test does not depend on the
    // encoding of the source. Written as Windows-1252 they would be the bytes C3 A9, and a reader
    // that tries UTF-8 first would take them for one letter, é.
    const QString text = QString::fromUtf16(u"\u00C3\u00A9");
    const QStringList head = {"[Tallivorne File Version 4]", "[TapeParameters]", "AnnotationsCol=Yes"};
    struct TCase {
        const char *Place;
        QStringList Lines;
    };
    // The text is put in each place where a document keeps free text, including row properties and
    // a section the program does not know. The choice of encoding has to look at all of them,
    // since one place left out would be read back changed.
    const std::vector<TCase> cases = {
        {"an annotation", head + QStringList{"[TapeData]", "1 E +3.00", "1 S  ", "1 A " + text}},
        {"a row property", head + QStringList{"[TapeData]", "1 E +3.00", "1 S  ", "1 C X=" + text}},
        {"a title and a note", head + QStringList{"[ReportParameters]", "Title=" + text, "[NoteText]",
                                                  "NoteLine=" + text, "[TapeData]", "1 E +3.00", "1 S  "}},
        {"a kept section", head + QStringList{"[TapeData]", "1 E +3.00", "1 S  ", "[Later]", "Key=" + text}},
        {"a table heading", head + QStringList{"[TapeData]", "1 E +3.00", "1 S  ", "[Table AParameters]",
                                            "[Table AData]", "0 1 T " + text}},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Place);
        const QString path = Path(QStringLiteral("text.tlv"));
        WriteLines(path, c.Lines);
        const auto doc = NewDocument();
        ASSERT_TRUE(doc->FileIO().LoadFromFile(path).Done);
        const QString saved = Path(QStringLiteral("saved.tlv"));
        ASSERT_TRUE(doc->FileIO().SaveAs(saved).Done);
        EXPECT_TRUE(Bytes(saved).startsWith("\xEF\xBB\xBF"));
        // The text must appear in as many lines as it did in the file given. The title and note
        // case has two such lines, the others one.
        EXPECT_EQ(Lines(saved).filter(text).size(), c.Lines.filter(text).size());
        const auto copy = NewDocument(2, QStringLiteral("Untitled(2)"));
        ASSERT_TRUE(copy->FileIO().LoadFromFile(saved).Done);
        EXPECT_EQ(DocumentLines(*copy), DocumentLines(*doc));
    }
    // Windows-1252 text that is no UTF-8 stays Windows-1252.
    const auto doc = NewDocument();
    doc->MainTape().SetDefaultTitle(QString::fromUtf16(u"caf\u00E9 \u00F7"));
    ASSERT_TRUE(doc->FileIO().SaveAs(Path(QStringLiteral("cp.tlv"))).Done);
    // Here é and ÷ are the single bytes E9 and F7. E9 followed by a blank is not valid UTF-8, so
    // the reader cannot mistake this file and no mark is needed.
    EXPECT_TRUE(Bytes(Path(QStringLiteral("cp.tlv"))).contains("Title=caf\xE9 \xF7\r\n"));
}

// A total the file recorded wrongly is computed again on every tape.
TEST_F(TFileTest, TotalsReadAreThoseTheTapesCompute)
{
    // 1.25 + 2.00 is 3.25, but the total line says 99.00. The same series is put on the main, side
    // and auxiliary tapes, so a kind of tape left out of the recalculation would keep its 99.
    const QStringList series = {"1 E +1.25", "1 S  ", "2 E +2.00", "2 S  ", "3 E ==========", "3 S =",
                                "4 E 99.00", "4 S T", "5 E 0.00",  "5 S Z", "5 C SDP=2,TT=DE,TU=D", "6 E ",
                                "6 S  "};
    WriteLines(Path(QStringLiteral("stale.tlv")),
               QStringList{"[Tallivorne File Version 4]", "[TapeData]"} + series + QStringList{"[SideTapeParameters]",
               "[SideTapeData]"} + series + QStringList{"[Aux BTapeParameters]", "[Aux BTapeData]"} + series);
    const auto doc = NewDocument();
    const TDocumentFileResult read = doc->FileIO().LoadFromFile(Path(QStringLiteral("stale.tlv")));
    ASSERT_TRUE(read.Done) << read.Message.toStdString();
    EXPECT_TRUE(read.Notices.isEmpty()) << read.Notices.join(u'\n').toStdString();
    for (const TCalculator *tape : doc->Tapes())
        EXPECT_EQ(tape->Rows().GetEntryText(4), QStringLiteral("3.25")) << tape->TapeName().toStdString();
    EXPECT_EQ(doc->Tapes().size(), 3u);
    EXPECT_FALSE(doc->IsModified());
}

} // namespace

// --- The results table in the file ----------------------------------------------------------------

namespace {

QString TableIdOf(int n)
{
    // A column id has sixteen digits. Fourteen are fixed and the number fills the last two, padded
    // with a zero: 3 gives an id ending in 03. Numbers up to 99 keep the length right.
    return QStringLiteral("10000000000000%1").arg(n, 2, 10, QLatin1Char('0'));
}

// Every record of the table's stored-cell walk.
std::vector<std::string> TableRecords(TResultsTable &table)
{
    std::vector<std::string> records;
    TStoredCell cell;
    // The walk starts with the first stored cell and goes on until no further one is found,
    // filling the same object each time. Records without text are left out, so the list holds what
    // a user could see or set.
    for (bool more = table.Cells().GetFirstStoredCell(cell); more; more = table.Cells().GetNextStoredCell(cell))
        if (!cell.Text.isEmpty())
            records.push_back(QStringLiteral("%1 %2 %3 %4").arg(cell.Row).arg(cell.Column).arg(cell.Kind).arg(cell.Text).toStdString());
    return records;
}

// The table links of every tape's lines: tape, line, id and number.
std::vector<std::string> TapeLinks(const TQvFile &doc)
{
    std::vector<std::string> links;
    for (const TCalculator *tape : doc.Tapes())
        for (int row = tape->Rows().FirstDataRow(); row <= tape->Rows().LastRow(); ++row)
            if (!tape->Rows().GetTableColumnId(row).isEmpty())
                links.push_back(QStringLiteral("%1 %2 %3 %4")
                                    .arg(tape->TapeName())
                                    .arg(tape->Rows().LineNumberOfRow(row))
                                    .arg(tape->Rows().GetTableColumnId(row), tape->Rows().GetTableColumnNumber(row))
                                    .toStdString());
    return links;
}

} // namespace

// Adds the results table to the file tests. A column and the tape line that feeds it know each
// other by a shared id, and both halves are saved in different sections, so these tests compare
// the table's records and the tapes' links.
class TTableFileTest : public TFileTest {
protected:
    // The table's data column n, fed from the tape's line.
    static void FeedColumn(TResultsTable &table, TCalculator &tape, int line, int n, const QString &heading)
    {
        // The column is made first, and then the line gets the column's id and its number. Setting
        // one half alone would leave a column without a source or a line that points to nothing.
        EXPECT_TRUE(table.Editing().AddColumn(TableIdOf(n), n, heading));
        const int row = tape.Rows().RowOfLineNumber(line);
        tape.Rows().SetTableColumnId(row, TableIdOf(n));
        tape.Rows().SetTableColumnNumber(row, QString::number(n));
    }

    // A document whose table has line-number and annotation columns and
    // three data columns fed from the main, the memory and an auxiliary
    // tape, with column properties, a print selection, notes, title, page
    // heading, a heading with a line break and non-ASCII annotations.
    std::unique_ptr<TQvFile> TableDocument()
    {
        auto doc = NewDocument();
        Keys.Type(doc->MainTape(), QStringLiteral("12.5+"), true);
        doc->PageSet().EnableMemory(true);
        EXPECT_TRUE(doc->MemoryCalculator()->MemoryPlus(QStringLiteral("+4"), 2, u'D', QStringLiteral("DE"), QString(),
                                                        QString()));
        TCalculator *aux = doc->PageSet().FindTapeByName(doc->PageSet().AddAuxTapePage(QString()));
        Keys.Type(*aux, QStringLiteral("7+"), true);
        EXPECT_EQ(doc->Table().EnableNewTable(), QStringLiteral("Table A"));
        TResultsTable &table = *doc->TableManager().CurrentTable();
        // The feeds come from three kinds of tape, so the links are written in three different
        // sections of the file. The semicolon in the first heading stands for a line break, which
        // the file shows as <CR*LF>.
        const std::pair<TCalculator *, QString> feeds[] = {
            {&doc->MainTape(), QStringLiteral("Amount;due")},
            {doc->MemoryTape(), QStringLiteral("Memory")},
            {aux, QStringLiteral("Aux")},
        };
        int n = 1;
        for (const auto &[tape, heading] : feeds)
            FeedColumn(table, *tape, 1, n++, heading);
        // The first cell of a row goes one below the last data row and so creates the row. By the
        // time the second and third cells are set that row is the last one, and they go into it
        // without adding 1.
        for (const QStringList &row : {QStringList{"12.5", "01:30", "1 1/2"}, QStringList{"1,234", "00:45", "2.5"}})
            for (int c = 1; c <= 3; ++c)
                table.Editing().SetCellFromEntry(c, table.GetLastDataRow() + (c == 1 ? 1 : 0), row.at(c - 1));
        // Totals of three types, one with decimals of its own.
        const std::pair<int, QString> totals[] = {{1, QStringLiteral("DE")}, {2, QStringLiteral("T2")},
                                                  {3, QStringLiteral("SC")}};
        // The total commands work on the current column, so the column is chosen before each of
        // them. The same holds for the decimal places given to column 1 below.
        for (const auto &[c, type] : totals) {
            table.Grid().SetCol(c);
            table.Totals().SetCurrentColumnTotal(true);
            table.Totals().SetCurrentColumnTotalType(type);
        }
        table.Grid().SetCol(1);
        table.Totals().SetCurrentColumnDecimals(3);
        doc->Table().ShowTableLineNums(true);
        doc->Table().EnableTableAnnots(true);
        // The annotation column is asked for after the line-number and annotation columns have
        // been added, since columns move when others are inserted.
        const int annotations = table.GetAnnotationColumn();
        table.Grid().SetCells(annotations, 1, QString::fromUtf16(u"Caf\u00E9 \u0101"));
        // The annotation looks like a number with a decimal comma. It is free text and must come
        // back as it is, without being rewritten to other separators.
        table.Grid().SetCells(annotations, 2, QStringLiteral("3,5"));
        table.SetColumnProperty(TableParam::SortMark, QStringLiteral("A"), 2);
        table.Cells().SetColumnPrintSelected(3, true);
        table.NoteLines = {QStringLiteral("table note"), QString()};
        table.Title = QStringLiteral("Table title");
        table.PageHeader = QString::fromUtf16(u"Heading \u0101");
        doc->TableManager().RelabelAndRefresh();
        return doc;
    }
};

TEST_F(TTableFileTest, ATableSavedAndReadBackIsTheSameWithTheSameTapeLinks)
{
    const auto doc = TableDocument();
    const QString saved = Path(QStringLiteral("table.tlv"));
    ASSERT_TRUE(doc->FileIO().SaveAs(saved).Done);
    const QStringList lines = Lines(saved);
    EXPECT_TRUE(lines.contains(QStringLiteral("[Table AParameters]")));
    EXPECT_TRUE(lines.filter(QStringLiteral("T Amount<CR*LF>due")).size() == 1) << "the heading's line break";

    const auto copy = NewDocument(2, QStringLiteral("Untitled(2)"));
    const TDocumentFileResult read = copy->FileIO().LoadFromFile(saved);
    ASSERT_TRUE(read.Done) << read.Message.toStdString();
    TResultsTable *table = copy->TableManager().CurrentTable();
    // The table read has to be the manager's current one, because the commands work on that. A
    // null here would also make the lines below unusable, hence the assertion.
    ASSERT_NE(table, nullptr) << "the table read is current";
    EXPECT_EQ(TableRecords(*table), TableRecords(*doc->TableManager().CurrentTable()));
    EXPECT_EQ(table->NoteLines, doc->TableManager().CurrentTable()->NoteLines);
    EXPECT_EQ(table->Title, QStringLiteral("Table title"));
    EXPECT_EQ(table->PageHeader, doc->TableManager().CurrentTable()->PageHeader);
    EXPECT_EQ(TapeLinks(*copy), TapeLinks(*doc));
    // One link from each of the three tapes. The count is checked too, because two empty lists
    // would be equal as well.
    EXPECT_EQ(TapeLinks(*copy).size(), 3u);
    EXPECT_FALSE(copy->IsModified());
    EXPECT_FALSE(copy->IsEmpty());
    // Main, memory and auxiliary tape and the table make four pages. The column that shows the
    // table links is expected on every tape read, as soon as the document has a table.
    EXPECT_EQ(copy->Pages().PageCount(), 4);
    for (const TCalculator *tape : copy->Tapes())
        EXPECT_TRUE(tape->Layout().IsTableColumnsShown()) << tape->TapeName().toStdString();

    const QString resaved = Path(QStringLiteral("again.tlv"));
    ASSERT_TRUE(copy->FileIO().SaveAs(resaved).Done);
    EXPECT_EQ(Bytes(resaved), Bytes(saved)) << "saving again gives the same bytes";

    // Reading a file without a table takes the table away.
    WriteLines(Path(QStringLiteral("plain.tlv")), {"[Tallivorne File Version 4]", "[TapeData]", "1 E +3.00", "1 S  "});
    ASSERT_TRUE(copy->FileIO().LoadFromFile(Path(QStringLiteral("plain.tlv"))).Done);
    // The table, the state that enables it and its page have to go together. The document that had
    // them is used again here, so leftovers of the first read would be seen.
    EXPECT_EQ(copy->TableManager().GetTableCount(), 0);
    EXPECT_FALSE(copy->States().AreTablesEnabled());
    EXPECT_EQ(copy->Pages().PageCount(), 1);
}

TEST_F(TTableFileTest, ATableWithMoreDataColumnsThanTheMaximumRaisesIt)
{
    // The manager allows two data columns, while the file has five columns, four of them data
    // columns beside column 0. The file is not refused; the maximum is raised to 4 and the manager
    // is told once.
    Manager.Answer<TMedInteger>(QStringLiteral("FileMgr_GetMaxTableDataCols"), 2);
    Manager.Record({QStringLiteral("FileMgr_SetMaxTableDataCols")});
    QStringList lines = {"[Tallivorne File Version 4]", "[TapeData]", "1 E ", "1 S  ", "[Table AParameters]",
                         "TableRowCount=2", "TableColCount=5", "[Table AData]"};
    for (int c = 1; c <= 4; ++c)
        lines << QStringLiteral("0 %1 P TCID=%2").arg(c).arg(TableIdOf(c));
    WriteLines(Path(QStringLiteral("wide.tlv")), lines);
    const auto doc = NewDocument();
    ASSERT_TRUE(doc->FileIO().LoadFromFile(Path(QStringLiteral("wide.tlv"))).Done);
    EXPECT_EQ(Manager.Of(QStringLiteral("FileMgr_SetMaxTableDataCols")), std::vector<QString>{QStringLiteral("4")});
}

TEST_F(TTableFileTest, ADamagedTableSectionIsRefusedByLineAndTheOpenDocumentStaysAsItWas)
{
    const QString good = Path(QStringLiteral("good.tlv"));
    {
        const auto source = NewDocument(3, QStringLiteral("Untitled(3)"));
        Keys.Type(source->MainTape(), QStringLiteral("12+7"), true);
        ASSERT_FALSE(source->Table().EnableNewTable().isEmpty());
        TResultsTable &table = *source->TableManager().CurrentTable();
        ASSERT_TRUE(table.Editing().AddColumn(TableIdOf(1), 1, QStringLiteral("One")));
        ASSERT_TRUE(table.Editing().AddColumn(TableIdOf(2), 2, QStringLiteral("Two")));
        // The tape lines that feed the columns keep them when the file is read.
        TTapeRows &rows = source->MainTape().Rows();
        for (int line = 1; line <= 2; ++line) {
            rows.SetTableColumnId(rows.RowOfLineNumber(line), TableIdOf(line));
            rows.SetTableColumnNumber(rows.RowOfLineNumber(line), QString::number(line));
        }
        table.Editing().SetCellFromEntry(1, 1, QStringLiteral("5"));
        source->Table().ShowTableLineNums(true);
        ASSERT_TRUE(source->FileIO().SaveAs(good).Done);
    }
    const QStringList goodLines = Lines(good);
    // The second data column is column 3 of the grid: column 0 comes first, and the line-number
    // column has moved the data columns by one. This record is the one most of the edits change.
    const QString second = QStringLiteral("0 3 P TCID=") + TableIdOf(2);
    ASSERT_TRUE(goodLines.contains(QStringLiteral("TableColCount=4")));
    ASSERT_TRUE(goodLines.contains(second));

    struct TCase {
        const char *Name;
        std::function<void(QStringList &)> Edit;
        // The faulty line is given by its text and its number is looked up after the edit. Where
        // the fault lies in the table as a whole, such as a total line without its rule line, the
        // section's heading is the line named.
        QString FaultyLine; // the line the message names
        const char *Message;
    };
    const QString header = QStringLiteral("[Table AParameters]");
    // Some edits add a record at the end of the file, which is possible because the table's data
    // section comes last there. The sort mark case changes two records, and it is the second one
    // in file order that gets the blame.
    const std::vector<TCase> cases = {
        {"a column count beyond the limit", [](QStringList &l) { Replace(l, "TableColCount=4", "TableColCount=104"); },
         "TableColCount=104", "TableColCount="},
        {"more rows than a table has",
         [](QStringList &l) { l[l.indexOf(l.filter("TableRowCount=").first())] = "TableRowCount=100000"; },
         "TableRowCount=100000", "TableRowCount="},
        {"a table of one column", [](QStringList &l) { Replace(l, "TableColCount=4", "TableColCount=1"); }, header,
         "columns"},
        {"two line-number columns", [&](QStringList &l) { Replace(l, second, "0 3 P CT=LN"); }, "0 3 P CT=LN",
         "second line-number column"},
        {"one id on two columns",
         [&](QStringList &l) { Replace(l, second, "0 3 P TCID=" + TableIdOf(1)); }, "0 3 P TCID=" + TableIdOf(1),
         "another column"},
        {"decimals of ten digits", [&](QStringList &l) { Replace(l, second, second + ",USDP=1234567890"); },
         second + ",USDP=1234567890", "decimal places"},
        {"an id that is no 16 digits", [&](QStringList &l) { Replace(l, second, "0 3 P TCID=12"); }, "0 3 P TCID=12",
         "16 digits"},
        {"a rule line above a data row", [](QStringList &l) { l.append("1 0 P RT=TIL"); }, "1 0 P RT=TIL",
         "rule line"},
        {"a total line without its rule line", [](QStringList &l) { l.append("1 0 P RT=TNL"); }, header,
         "without"},
        {"a sort mark on two columns",
         [&](QStringList &l) {
             Replace(l, second, second + ",S=A");
             l.append("0 2 P S=D");
         },
         "0 2 P S=D", "second sorted column"},
        {"an unknown total type", [&](QStringList &l) { Replace(l, second, second + ",TT=X"); }, second + ",TT=X",
         "total type"},
        {"a total that is no number", [&](QStringList &l) { Replace(l, second, second + ",AT=abc"); },
         second + ",AT=abc", "no number"},
        {"a record outside the grid", [](QStringList &l) { l.append("50 1 T 3"); }, "50 1 T 3", "outside"},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        QStringList lines = goodLines;
        c.Edit(lines);
        const QString damaged = Path(QStringLiteral("damaged.tlv"));
        WriteLines(damaged, lines);
        const auto doc = NewDocument(1, QStringLiteral("open.tlv"));
        Keys.Type(doc->MainTape(), QStringLiteral("5*2"), true);
        ASSERT_FALSE(doc->Table().EnableNewTable().isEmpty());
        const auto before = FullLines(doc->MainTape());
        const int pages = doc->Pages().PageCount();
        const TDocumentFileResult read = doc->FileIO().LoadFromFile(damaged);
        EXPECT_FALSE(read.Done);
        const QString line = QStringLiteral("Line %1 of the file is damaged: ").arg(lines.indexOf(c.FaultyLine) + 1);
        EXPECT_TRUE(read.Message.contains(line)) << read.Message.toStdString() << " wants" << line.toStdString();
        EXPECT_TRUE(read.Message.contains(QLatin1StringView(c.Message))) << read.Message.toStdString();
        EXPECT_EQ(FullLines(doc->MainTape()), before);
        EXPECT_EQ(doc->Pages().PageCount(), pages);
        // The open document has a table of its own. A refused file must leave it enabled, just as
        // the main tape keeps its lines and the page count stays.
        EXPECT_TRUE(doc->States().AreTablesEnabled());
        EXPECT_EQ(doc->FileName(), QStringLiteral("open.tlv"));
    }
    // Keys the table does not use are let through as they stand.
    QStringList lines = goodLines;
    Replace(lines, second, second + ",XY=anything");
    WriteLines(Path(QStringLiteral("extra.tlv")), lines);
    const auto doc = NewDocument();
    ASSERT_TRUE(doc->FileIO().LoadFromFile(Path(QStringLiteral("extra.tlv"))).Done);
    // The unknown key is read back from column 3, where the record put it. Keeping it means that a
    // file with further properties loses nothing when it is saved by this program.
    EXPECT_EQ(doc->TableManager().CurrentTable()->GetColumnProperty(u"XY", 3), QStringLiteral("anything"));
}

// Line 1 of the main tape, 2.25, feeds column 1 of the results table, whose
// total shows one fixed decimal: each cell is rounded before it is added,
// so the total of one cell shows the rounding method, 2.2 rounding even and
// 2.3 rounding up, and a second cell copied to the table 4.4 or 4.6.
class TTableRoundingTest : public TTableFileTest {
protected:
    static QString Id() { return TableIdOf(1); }

    // The column made on the document's table (enabled when it has none)
    // and filled with one row.
    static void FixedDecimalTotal(TQvFile &doc)
    {
        // A table that came with the file is used as it is, and only a document without one gets a
        // new table. The caller decides which of the two cases is tested.
        if (doc.TableManager().GetTableCount() == 0) {
            EXPECT_EQ(doc.Table().EnableNewTable(), QStringLiteral("Table A"));
        }
        TResultsTable &table = *doc.TableManager().CurrentTable();
        EXPECT_TRUE(table.Editing().AddColumn(Id(), 1, QStringLiteral("Amount")));
        TCalculator &tape = doc.MainTape();
        const int row = tape.Rows().RowOfLineNumber(1);
        // The link between line and column has to be in place before the copy, because Copy to
        // Table takes its values from the linked lines.
        tape.Rows().SetTableColumnId(row, Id());
        tape.Rows().SetTableColumnNumber(row, QStringLiteral("1"));
        doc.Table().CopyToTable();
        // The column is made current before the two commands that follow, which show its total and
        // fix it at one decimal. Only with fewer decimals than the cell's 2.25 does the rounding
        // method show.
        table.Grid().SetCol(1);
        doc.Table().ShowTableColTotal(true);
        doc.Table().SpecifyTableColTotDecPlaces(1);
    }

    // The total of the one cell, then of two after Copy to Table.
    static void ExpectTotals(TQvFile &doc, const char *method, const char *total, const char *nextTotal)
    {
        TResultsTable *table = doc.TableManager().CurrentTable();
        ASSERT_NE(table, nullptr);
        // These assertions fix what the expected totals rest on: one row, a cell of 2.25 and
        // decimals set for the column itself. If one of them fails, a wrong total would say
        // nothing about rounding.
        ASSERT_EQ(table->GetLastDataRow(), 1);
        ASSERT_EQ(table->Grid().Cells(1, 1), QStringLiteral("2.25"));
        ASSERT_TRUE(table->HasOwnDecimals(1));
        EXPECT_EQ(table->RoundingMethod().toStdString(), method);
        EXPECT_EQ(table->Totals().GetTotalCellText(1).toStdString(), total);
        // The total is kept in two places, the cell of the total line and the column's accumulated
        // total, and both must have been computed by the same method.
        EXPECT_EQ(table->GetColumnAT(1).toStdString(), total);
        doc.Table().CopyToTable();
        ASSERT_EQ(table->GetLastDataRow(), 2);
        // Two cells rounded singly give 2.2 + 2.2 = 4.4 or 2.3 + 2.3 = 4.6. Adding first and
        // rounding afterwards would give 4.5 under either method.
        EXPECT_EQ(table->Totals().GetTotalCellText(1).toStdString(), nextTotal);
    }
};

// A table read, or enabled after the read, rounds by the rounding method of
// the file, whatever the document rounded by before. The total the file
// recorded is stale: reading recalculates it.
TEST_F(TTableRoundingTest, ATableRoundsByTheMethodOfTheFileRead)
{
    struct TCase {
        const char *Name;
        QStringList Rounding; // the line of the global parameters, or none
        int MethodBefore;     // of the document the file is read into
        bool TableInFile;
        int Method;
        const char *Word;
        const char *Total;
        const char *NextTotal;
    };
    // The method before the read is the opposite of the file's in each case, so a method left over
    // from the document gives the wrong total. A file that names none means rounding up.
    const TCase cases[] = {
        {"an even file read into a new document", {"Rounding=even"}, 0, true, 1, "even", "2.2", "4.4"},
        {"an up file read into a document that rounded even", {"Rounding=up"}, 1, true, 0, "up", "2.3", "4.6"},
        {"a file without a method read into a document that rounded even", {}, 1, true, 0, "up", "2.3", "4.6"},
        {"an even file whose table is enabled after the read", {"Rounding=even"}, 0, false, 1, "even", "2.2", "4.4"},
        {"an up file whose table is enabled after the read into a document that rounded even", {"Rounding=up"}, 1,
         false, 0, "up", "2.3", "4.6"},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        QStringList lines = QStringList{"[Tallivorne File Version 4]", "[GlobalParameters]"} + c.Rounding +
                            QStringList{"[TapeData]", "1 E +2.25", "1 S  ", "2 E ", "2 S  "};
        if (c.TableInFile) {
            lines.insert(lines.indexOf(QStringLiteral("1 S  ")) + 1, QStringLiteral("1 C TCID=%1,TCN=1").arg(Id()));
            // The four rows are heading, one value, rule line and total line. The 9.9 stands both
            // in the column's properties and in the total's cell, and neither can come from 2.25,
            // so seeing it afterwards means that the total was not recalculated.
            lines << "[Table AParameters]" << "TableRowCount=4" << "TableColCount=2" << "[Table AData]"
                  << QStringLiteral("0 1 P TCID=%1,TT=D,USDP=1,AT=9.9").arg(Id()) << "0 1 T Amount"
                  << "1 1 T 2.25" << "2 0 P RT=TIL" << "2 1 T ==========" << "3 0 P RT=TNL" << "3 1 T 9.9";
        }
        const QString path = Path(QStringLiteral("rounding.tlv"));
        WriteLines(path, lines);
        const auto doc = NewDocument();
        // The document gets a table before its method is changed, so there is a table that rounds
        // to even when the file arrives. Reading must not pass that on to the table of the file.
        if (c.MethodBefore == 1) {
            // The table the document had goes with the read.
            ASSERT_FALSE(doc->Table().EnableNewTable().isEmpty());
            doc->Commands().SetRoundingMethod(1);
        }
        const TDocumentFileResult read = doc->FileIO().LoadFromFile(path);
        ASSERT_TRUE(read.Done) << read.Message.toStdString();
        ASSERT_EQ(doc->RoundingMethod(), c.Method);
        if (!c.TableInFile) {
            ASSERT_EQ(doc->TableManager().GetTableCount(), 0);
            FixedDecimalTotal(*doc);
        }
        ExpectTotals(*doc, c.Word, c.Total, c.NextTotal);
    }
}

// An untitled document's table rounds by the start-up method: a new
// document's, and a document's reset to untitled after it rounded the
// other way.
TEST_F(TTableRoundingTest, AnUntitledDocumentsTableRoundsByTheStartUpMethod)
{
    for (const bool reset : {false, true}) {
        SCOPED_TRACE(reset ? "reset to untitled" : "new");
        // The manager's reply is set before the document is made, since a new document takes its
        // method from it. In the reset case the start-up method is 0 and the document is switched
        // to 1, so the reset has to ask again or go back to what it had been given.
        Manager.Answer<TMedInteger>(QStringLiteral("FileMgr_GetStartupRoundingMethod"), reset ? 0 : 1);
        const auto doc = NewDocument();
        if (reset) {
            ASSERT_FALSE(doc->Table().EnableNewTable().isEmpty());
            doc->Commands().SetRoundingMethod(1);
            doc->FileIO().ResetToUntitled(QStringLiteral("Untitled(2)"));
        }
        ASSERT_EQ(doc->RoundingMethod(), reset ? 0 : 1);
        Keys.Type(doc->MainTape(), QStringLiteral("2.25+"), true);
        FixedDecimalTotal(*doc);
        ExpectTotals(*doc, reset ? "up" : "even", reset ? "2.3" : "2.2", reset ? "4.6" : "4.4");
    }
}

// --- Documents moved between locales --------------------------------------------------------

namespace {

// The locales a document moves between.
const char *const FileLocales[] = {"en_US", "de_DE", "fr_FR", "de_CH", "sv_SE"};

// The text with "." standing for the decimal separator in force and "_"
// for the fraction leader.
QString InLocale(const char *text)
{
    QString out = QString::fromLatin1(text);
    // Keys and entries in these tests are written once, with neutral signs, and turned into the
    // locale's own here. The function must be called while the locale is in force; a text made
    // earlier would carry the signs of another one.
    out.replace(u'.', LocaleInfo::Locale().DecimalSeparator);
    out.replace(u'_', qvGloCon::FractionLeaderChar());
    return out;
}

// The entry of the tape's last total line.
QString LastTotal(const TCalculator &tape)
{
    // The search runs upwards from the last line, so the first total met is the last on the tape.
    // A tape without a total gives an empty text.
    for (int row = tape.Rows().LastRow(); row >= tape.Rows().FirstDataRow(); --row)
        if (tape.Rows().GetLineCode(row) == u"T")
            return tape.Rows().GetEntryText(row);
    return QString();
}

// The values of a document as the locale in force shows them, written
// plain: every tape's lines (code, entry, properties) and the table's cells
// below the headings, each column's total type and accumulated total.
std::vector<std::string> PlainValues(const TQvFile &doc)
{
    // Entries, cells and accumulated totals go through PlainNumbers, which takes the locale out of
    // them. Lists made under two locales can then be compared directly, and any difference left is
    // one of value, code or property.
    std::vector<std::string> values;
    for (const TCalculator *tape : doc.Tapes())
        for (int row = tape->Rows().FirstDataRow(); row <= tape->Rows().LastRow(); ++row)
            values.push_back((tape->TapeName() + u' ' + tape->Rows().GetLineCode(row) + u'|' +
                              PlainNumbers(tape->Rows().GetEntryText(row)) + u'|' + tape->Rows().GetRowParams(row))
                                 .toStdString());
    for (TResultsTable *table : doc.TableManager().Tables()) {
        const TZor_ExtStringGrid &grid = table->Grid();
        // Row 0 and column 0 hold headings and are skipped. The accumulated total is listed apart
        // from the cells because a column can keep it without showing a total line.
        for (int c = 1; c < grid.ColCount(); ++c) {
            values.push_back(QStringLiteral("column %1 TT=%2 AT=%3")
                                 .arg(c)
                                 .arg(table->GetColumnProperty(TableParam::TotalType, c),
                                      PlainNumbers(table->GetColumnAT(c)))
                                 .toStdString());
            for (int r = 1; r < grid.RowCount(); ++r)
                values.push_back(QStringLiteral("%1,%2 %3").arg(r).arg(c).arg(PlainNumbers(grid.Cells(c, r))).toStdString());
        }
    }
    return values;
}

} // namespace

class TFileLocaleTest : public TTableFileTest {
protected:
    // The order of these members matters: the function lists are built on the registry, so the
    // registry is made before them and goes after them.
    TFunctionRegistry Registry{false};
    TScopedFunctionLists FunctionLists{Registry};
    TExpressionServices Expressions;

    // Fractions with the leader alone and a mixed one, on the tape and in
    // a table column with its total.
    std::unique_ptr<TQvFile> FractionsDocument()
    {
        // The sum is 1/8 - 3/4 + 2 3/4 + 5 = 7.125, which the tape shows as 7.13. A fraction read
        // without its sign or without its whole part would give another total.
        auto doc = TypedDocument("_1/8-_3/4+2_3/4+5=");
        EXPECT_EQ(doc->Table().EnableNewTable(), QStringLiteral("Table A"));
        TResultsTable &table = *doc->TableManager().CurrentTable();
        FeedColumn(table, doc->MainTape(), 1, 1, QStringLiteral("Eighths"));
        // Each cell goes one row below the last data row, so the three fractions form three rows
        // of column 1, with their total below.
        for (const char *cell : {"_1/8", "-_3/4", "2_3/4"})
            table.Editing().SetCellFromEntry(1, table.GetLastDataRow() + 1, InLocale(cell));
        table.Grid().SetCol(1);
        table.Totals().SetCurrentColumnTotal(true);
        return doc;
    }
    // A document whose main tape took the keys, typed with "." for the
    // decimal separator in force, "_" for the fraction leader and "\r" for
    // Enter.
    std::unique_ptr<TQvFile> TypedDocument(const char *keys)
    {
        auto doc = NewDocument();
        Keys.Type(doc->MainTape(), InLocale(keys));
        // A refused key leaves its message behind. Checking for that here shows a typing problem
        // at once, where otherwise it would look like a fault of the file.
        EXPECT_EQ(qvMsgSto::LastBeepMessage().toStdString(), "") << keys;
        return doc;
    }

    // A document made under the locale in force, its values 1 000 and
    // more: a typed series on the main tape and one on an auxiliary tape,
    // memory lines stored from an entry, linked to an entry and from the
    // running total, the main series copied to the side tape, a table fed
    // from both tapes with a decimal and a scientific column total, and a
    // column whose total Copy to Table took away, which keeps its
    // accumulated total.
    std::unique_ptr<TQvFile> ValuesDocument()
    {
        auto doc = NewDocument();
        TCalculator &main = doc->MainTape();
        // 1234.5 + 2000 is 3234.5 and the auxiliary tape has more than a million, so thousands
        // separators are written in the file. They are what differs most between the locales tried
        // here.
        Keys.Type(main, InLocale("1234.5+2000"), true);
        doc->PageSet().EnableMemory(true);
        doc->PageSet().EnableSideTape(true);
        TCalculator *aux = doc->PageSet().FindTapeByName(doc->PageSet().AddAuxTapePage(QString()));
        Keys.Type(*aux, InLocale("1234567.891-5000"), true);
        doc->PageSet().ShowTapePage(&main);
        main.Focus().MoveToLineNumber(1);
        doc->Side().MemPlusEntry();
        main.Focus().MoveToLineNumber(2);
        doc->Side().MemPlusEntryLink();
        doc->Side().MemPlusTotal();
        doc->Side().CopyToSide();

        EXPECT_EQ(doc->Table().EnableNewTable(), QStringLiteral("Table A"));
        TResultsTable &table = *doc->TableManager().CurrentTable();
        const std::pair<TCalculator *, int> feeds[] = {{&main, 1}, {aux, 1}, {&main, 4}};
        int n = 1;
        for (const auto &[tape, line] : feeds)
            FeedColumn(table, *tape, line, n++, QStringLiteral("Column"));
        // Copying twice gives two rows, so the column totals are sums and not just repeated cells.
        doc->Table().CopyToTable();
        doc->Table().CopyToTable();
        for (int c = 1; c <= 3; ++c) {
            table.Grid().SetCol(c);
            table.Totals().SetCurrentColumnTotal(true);
        }
        table.Grid().SetCol(2);
        table.Totals().SetCurrentColumnTotalType(QStringLiteral("SC"));
        // The total of column 3 is taken away while its accumulated total stays behind. That value
        // is saved without a total line to go with it, and it has to be converted between locales
        // all the same.
        table.Totals().RemoveColumnTotal(3);
        return doc;
    }
};

// A document saved under each locale opens under each, its values and
// totals the same, though Qt's French locale groups with U+202F, its Swiss
// German one with U+2019 and its Swedish one with U+00A0, and the program
// groups a function's arguments with them too.
TEST_F(TFileLocaleTest, ADocumentSavedUnderOneLocaleOpensUnderEveryOtherWithItsValues)
{
    // The documents are given as functions because each one has to be built anew under the locale
    // that writes it. The totals can be checked by hand: logb 2 1024 is 10, and the hypotenuse of
    // 1500.3 and 2000.4 is 2500.5, which with 1234.5 makes 3735.
    const struct {
        const char *Name;
        std::function<std::unique_ptr<TQvFile>()> Make;
        const char *Total; // the main tape's last total, plain; none: not checked
    } documents[] = {
        {"totals over a thousand on every kind of tape and in a table",
         [this] {
             auto doc = ValuesDocument();
             const TResultsTable &table = *doc->TableManager().CurrentTable();
             for (const int c : {1, 3})
                 EXPECT_TRUE(table.GetColumnAT(c).contains(LocaleInfo::Locale().ThousandSeparator))
                     << "column " << c << ": " << table.GetColumnAT(c).toStdString();
             return doc;
         },
         nullptr},
        {"a function with one grouped argument", [this] { return TypedDocument("logb 2 1024\r=\r"); }, "10.00"},
        {"a function with several grouped decimal arguments",
         [this] { return TypedDocument("Hypotenuse 1500.3 2000.4\r1234.5\r=\r"); }, "3,735.00"},
        {"a function with a negative grouped argument",
         [this] { return TypedDocument("100\rSquare -1234.5\r=\r"); }, "1,524,090.25"},
        {"fractions with the leader alone in the tape and in a table column with its total",
         [this] { return FractionsDocument(); }, "7.13"},
        {"a function in a statistics group",
         [this] { return TypedDocument("1000+2000+4000=\rZscoreFor 1500.5\r"); }, "7,000.00"},
        {"a line group after a function with grouped arguments",
         [this] { return TypedDocument("Hypotenuse 1500.3 2000.4\rDivMod 7\r=\r"); }, "2,500.50"},
    };
    for (const auto &d : documents) {
        for (const char *writer : FileLocales) {
            const QString path = Path(QString::fromLatin1(writer) + QStringLiteral(".tlv"));
            std::vector<std::string> saved;
            {
                SCOPED_TRACE(std::string(d.Name) + ", saved under " + writer);
                const TScopedQtLocale locale(writer);
                const auto doc = d.Make();
                // The values are noted before the document is saved, in their plain form. They
                // stay in use after this block, when the writer's locale and its document are
                // gone.
                saved = PlainValues(*doc);
                if (d.Total) {
                    EXPECT_EQ(PlainNumbers(LastTotal(doc->MainTape())).toStdString(), d.Total);
                }
                ASSERT_TRUE(doc->FileIO().SaveAs(path).Done);
            }
            // Five writers and five readers give twenty-five pairs for each document, including
            // those where both are the same. The file of one writer is read by all five readers
            // before the next one is written.
            for (const char *reader : FileLocales) {
                SCOPED_TRACE(std::string(d.Name) + ", saved under " + writer + ", opened under " + reader);
                const TScopedQtLocale locale(reader);
                const auto doc = NewDocument(2, QStringLiteral("Untitled(2)"));
                const TDocumentFileResult read = doc->FileIO().LoadFromFile(path);
                ASSERT_TRUE(read.Done) << read.Message.toStdString();
                EXPECT_TRUE(read.Notices.isEmpty()) << read.Notices.join(u'\n').toStdString();
                EXPECT_EQ(PlainValues(*doc), saved);
            }
        }
    }
}

// Files of earlier versions name no list separator. Under a locale whose
// list separator is the file's decimal separator (en_US and de_CH beside a
// decimal comma) they take the list separator the locale rule gives beside
// their decimal separator, and open with every value.
TEST_F(TFileLocaleTest, AFileThatNamesNoListSeparatorOpensUnderEveryLocale)
{
    // The expression in each row brings its own list separator, or needs none: hyp(3,0;4,0) under
    // a decimal comma and 2.5*2 under a point. Both come to 5, so one total fits all the rows.
    const struct {
        const char *Name;
        QChar Decimal;
        QChar Thousand;
        QChar Leader;
        const char *Expression; // with its list separator
    } files[] = {
        {"decimal comma, grouped by points", u',', u'.', u' ', "+(hyp(3,0;4,0))"},
        {"decimal comma, grouped by narrow no-break spaces", u',', QChar(0x202F), u'_', "+(hyp(3,0;4,0))"},
        {"decimal comma, grouped by no-break spaces", u',', QChar(0x00A0), u'_', "+(hyp(3,0;4,0))"},
        {"decimal point, grouped by commas", u'.', u',', u' ', "+(2.5*2)"},
        {"decimal point, grouped by right single quotation marks", u'.', QChar(0x2019), u' ', "+(2.5*2)"},
    };
    for (const auto &f : files) {
        const QString d(f.Decimal), k(f.Thousand), leader(f.Leader);
        const QString path = Path(QStringLiteral("earlier.tlv"));
        // The entries are 1234.5, then 1.5 + 2.5 = 4, the root of 2.25 = 1.5, the expression's 5
        // and 2 1/2, which add up to 1247.5. Each uses the separators in its own way, and one
        // misread entry would show in the total or in a notice.
        WriteLines(path, {"[Tallivorne File Version 3]", "[GlobalParameters]", "DecimalSeparator=" + d,
                          "ThousandSeparator=" + k, "ThousandthSeparator= ", "FractionLeader=" + leader,
                          "[TapeParameters]", "TapeLineCount=8", "[TapeData]", "1 E +1" + k + "234" + d + "5", "1 S  ",
                          "2 E +(1" + d + "5+2" + d + "5)", "2 S  ", "3 E + SquareRoot 2" + d + "25", "3 S  ",
                          "4 E " + QString::fromLatin1(f.Expression), "4 S  ", "5 E +2" + leader + "1/2", "5 S  ",
                          "6 E ==========", "6 S =", "7 E 1" + k + "247" + d + "50", "7 S T", "8 E ", "8 S  "});
        for (const char *reader : FileLocales) {
            SCOPED_TRACE(std::string(f.Name) + ", opened under " + reader);
            const TScopedQtLocale locale(reader);
            const auto doc = NewDocument();
            const TDocumentFileResult read = doc->FileIO().LoadFromFile(path);
            ASSERT_TRUE(read.Done) << read.Message.toStdString();
            EXPECT_TRUE(read.Notices.isEmpty()) << read.Notices.join(u'\n').toStdString();
            // The total is compared in plain form because it is shown in the reader's locale. A
            // list separator taken from that locale could equal the file's decimal comma, and the
            // arguments of hyp would then fall apart.
            EXPECT_EQ(PlainNumbers(LastTotal(doc->MainTape())).toStdString(), "1,247.50");
        }
    }
}
