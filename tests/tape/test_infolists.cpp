// Information lists of the tape and the renewal of pasted link ids.
#include "TapeFixture.h"

namespace {

// Repeats one digit to the 16 places of a link id, so Id('3') is "3333333333333333" and two ids
// are equal exactly when their digits are.
QString Id(char digit)
{
    return QString(16, QLatin1Char(digit));
}

// Joins a prefix such as "AD+" or "AS+" to an id and, when given, a suffix after a comma:
// Cmd("AD+", '5', "P") is "AD+5555555555555555,P".
QString Cmd(const char *prefix, char digit, const QString &suffix = QString())
{
    QString command = QString::fromLatin1(prefix) + Id(digit);
    // An empty suffix must not leave a trailing comma, because LidItem takes a comma in the
    // command as the sign that quotes are needed.
    if (!suffix.isEmpty())
        command += u',' + suffix;
    return command;
}

// "LID=..." as a list item, quoted when the command holds a comma.
QString LidItem(const QString &command)
{
    // The quotes go round key and value together, as in "LID=AD+5555555555555555,P" with the quote
    // marks outside LID. Commas also separate the items of a parameter list, so an unquoted one
    // would cut the suffix off from its command.
    const QString item = QStringLiteral("LID=") + command;
    return command.contains(u',') ? u'"' + item + u'"' : item;
}

// One expected row of a link list. The tests fill it by position, so the order of the fields must
// not change without changing the tables too. Two names differ from the list item they are
// compared with: TopLevel is checked against LineKind, and Code against TotalLink.
struct TLinkItem {
    int TopLevel;
    int Row;
    int PastedRow;
    int SeriesRow;
    int RangeStart;
    QString Command;
    QString SeriesType;
    QString Code;
    QString DisplayMode;
};

// Compares a built link list with its expected rows in order. The letter is passed once because
// the items of one list share the tape's letter.
void ExpectLinkItems(TTapeLinkInfoList &list, const std::vector<TLinkItem> &expected, QChar letter)
{
    // The count is asserted before the loop because the loop indexes expected by the list's own
    // count. A failed ASSERT returns from this helper, not from the calling test, which goes on
    // with its next statement.
    ASSERT_EQ(list.Count(), static_cast<int>(expected.size()));
    for (int i = 0; i < list.Count(); ++i) {
        const TTapeLinkInfoListItem &item = *list.Items(i);
        const TLinkItem &e = expected[static_cast<size_t>(i)];
        SCOPED_TRACE(testing::Message() << "item " << i << " row " << e.Row);
        // The tables expect 1 for lines outside an embedded series, including group and grand
        // total blocks, and 0 for lines from "(" to ")".
        EXPECT_EQ(item.LineKind, e.TopLevel);
        EXPECT_EQ(item.TapeLetter, letter);
        EXPECT_EQ(item.Row, e.Row);
        EXPECT_EQ(item.PastedRow, e.PastedRow);
        EXPECT_EQ(item.SeriesRow, e.SeriesRow);
        EXPECT_EQ(item.RangeStart, e.RangeStart);
        EXPECT_EQ(item.LinkCommand, e.Command);
        EXPECT_EQ(item.SeriesType, e.SeriesType);
        EXPECT_EQ(item.TotalLink, e.Code);
        EXPECT_EQ(item.DisplayMode, e.DisplayMode);
    }
}

} // namespace

// --- Table columns and fields ------------------------------------------------------

TEST(TapeInfoLists, TableColumnAssignments)
{
    TTestTape tape;
    // Rows count from 1 in the order given here. The two keys may stand in either order, as the
    // first two lines show, but a line is listed just when it has both of them.
    tape.Build({
        {" ", "5", "TCID=2222333344445555,TCN=2"},
        {" ", "6", "TCN=10,TCID=1111222233334444"},
        {" ", "7", "TCID=3333444455556666"}, // no number: not listed
        {" ", "8", "TCN=4"},                 // no id: not listed
        {" ", "9", "TCID=0000111122223333,TCN=x"},
        {" ", ""},
    });
    TTapeTableColumnInfoList list;
    // A leftover item with row 99 is put in first, so the count of 3 below also proves that the
    // builder empties the list before filling it.
    list.Add(TTapeTableColumnInfoListItem{nullptr, 99, QStringLiteral("old"), 1});
    tape->InfoLists().BuildTapeTableColumnInfoList(list);
    ASSERT_EQ(list.Count(), 3);
    EXPECT_EQ(list[0]->Row, 1);
    EXPECT_EQ(list[0]->ColumnId, QStringLiteral("2222333344445555"));
    EXPECT_EQ(list[0]->ColumnNumber, 2);
    EXPECT_EQ(list[0]->Tape, tape.Calc.get());
    EXPECT_EQ(list[1]->Row, 2);
    EXPECT_EQ(list[1]->ColumnNumber, 10);
    EXPECT_EQ(list[2]->Row, 5);
    // A TCN that is present but not a number still gets its line listed, with number 0. That
    // differs from a missing TCN, which leaves row 3 out.
    EXPECT_EQ(list[2]->ColumnNumber, 0) << "a number that is no integer";

    EXPECT_EQ(list.FindByName(QStringLiteral("1111222233334444")), list[1]);
    EXPECT_EQ(list.FindByName(QStringLiteral("3333444455556666")), nullptr);
    // The order is by column id and not by number: 0000111122223333 (row 5), 1111222233334444 (row
    // 2), 2222333344445555 (row 1).
    list.SortByName();
    QList<int> rows;
    // First and Next walk the list with a position kept in the list itself, and a null pointer
    // ends the walk. For that reason an emptied list must give null from First at once.
    for (auto *item = list.First(); item; item = list.Next())
        rows.append(item->Row);
    EXPECT_EQ(rows, (QList<int>{5, 2, 1}));
    EXPECT_FALSE(list.IsEmpty());
    list.Clear();
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_EQ(list.First(), nullptr);
}

TEST(TapeInfoLists, FieldsOfTheShownColumns)
{
    TTestTape tape;
    TCalculator &c = *tape;
    TTapeFieldsList list;
    // A new tape shows two fields, entries and symbols. This is the base to which the next step
    // adds five more columns.
    c.InfoLists().BuildTapeFieldsList(list);
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list[0]->ColumnKind, TapeColumnNumber(TTapeColumn::Entries));
    EXPECT_EQ(list[0]->Alignment, 1);
    EXPECT_EQ(list[1]->ColumnKind, TapeColumnNumber(TTapeColumn::Symbols));
    EXPECT_EQ(list[1]->Alignment, 2);

    for (TTapeColumn kind : {TTapeColumn::LineNumbers, TTapeColumn::Links, TTapeColumn::RunningTotal,
                             TTapeColumn::TableColumns, TTapeColumn::Annotations})
        c.Layout().PlaceColumnKind(kind, true);
    // The same list is filled again. Seven items and not nine are expected, so the earlier two are
    // replaced and not added to.
    c.InfoLists().BuildTapeFieldsList(list);
    struct TField {
        TTapeColumn kind;
        int position;
        const char *heading;
        int alignment;
        int wrap;
        int links;
    };
    // The order is that of the columns in the grid and not that in which they were switched on:
    // line numbers were placed after entries and symbols were already shown, yet come first.
    // GridPosition counts from 1 while the list index counts from 0, so item 0 has position 1 and
    // item 6 has position 7.
    const std::vector<TField> expected = {
        {TTapeColumn::LineNumbers, 1, "Line", 1, 0, 0},
        {TTapeColumn::Entries, 2, "Entries", 1, 0, 0},
        {TTapeColumn::Symbols, 3, " ", 2, 0, 0},
        {TTapeColumn::Links, 4, "Links", 0, 0, 1},
        {TTapeColumn::RunningTotal, 5, "Running Total", 1, 0, 0},
        {TTapeColumn::TableColumns, 6, "Table\r\nColumns", 2, 0, 0},
        {TTapeColumn::Annotations, 7, "Annotations", 0, 1, 0},
    };
    ASSERT_EQ(list.Count(), 7) << "the narrow column is no field";
    for (int i = 0; i < 7; ++i) {
        const TField &e = expected[static_cast<size_t>(i)];
        EXPECT_EQ(list[i]->ColumnKind, TapeColumnNumber(e.kind)) << i;
        EXPECT_EQ(list[i]->GridPosition, e.position) << i;
        EXPECT_EQ(list[i]->Heading, QString::fromLatin1(e.heading)) << i;
        EXPECT_EQ(list[i]->Alignment, e.alignment) << i;
        EXPECT_EQ(list[i]->WrapFlag, e.wrap) << i;
        EXPECT_EQ(list[i]->LinksFlag, e.links) << i;
    }
}

// --- Totals --------------------------------------------------------------------------

TEST(TapeInfoLists, TotalLinesWithTheirRanges)
{
    TTestTape tape;
    BuildTotalsTape(tape);
    tape->SetTapeLetter(u't');
    TTapeTotalInfoList list;
    tape->InfoLists().BuildTapeTotalInfoList(list);
    // Expected values of one total line. A first row of -1 stands for a plain series total, while
    // group and grand totals carry the row where their range begins. Here code is compared with
    // LineKind, which in this list holds the line's symbol, whereas the link list has a number
    // under that name.
    struct TTotal {
        int row;
        int first;
        int places;
        QString linkId;
        QString type;
        QString code;
        QString entry;
        QString status;
        QString mode;
    };
    // The group total on row 10 and the grand total on row 20 both reach back to row 1, but the
    // group total on row 27 starts at 22, after the grand total on row 20. The decimal places
    // cannot be read off the entry text: row 27 expects 2 places with the text "4".
    const std::vector<TTotal> expected = {
        {3, -1, 0, "AS+1111111111111111", "", "T", "5", "", ""},
        {7, -1, 1, "", "", "T", "3.5", "C", ""},
        {10, 1, 1, "", "gro", "g", "8.5", "", "SL"},
        {14, -1, 0, "", "", "T", "2", "", ""},
        {20, 1, 1, "AD+2222222222222222", "gra", "G", "10.5", "I", "ST"},
        {24, -1, 0, "", "", "T", "4", "", ""},
        {27, 22, 2, "", "gro", "g", "4", "", "ST"},
    };
    ASSERT_EQ(list.Count(), static_cast<int>(expected.size()));
    for (int i = 0; i < list.Count(); ++i) {
        const TTapeTotalInfoListItem &item = *list.Items(i);
        const TTotal &e = expected[static_cast<size_t>(i)];
        SCOPED_TRACE(testing::Message() << "row " << e.row);
        EXPECT_EQ(item.TapeLetter, QChar(u't'));
        EXPECT_EQ(item.Row, e.row);
        EXPECT_EQ(item.FirstRow, e.first);
        EXPECT_EQ(item.DecimalPlaces, e.places);
        EXPECT_EQ(item.LinkId, e.linkId);
        EXPECT_EQ(item.SeriesType, e.type);
        EXPECT_EQ(item.LineKind, e.code);
        EXPECT_EQ(item.EntryText, e.entry);
        EXPECT_EQ(item.TotalStatus, e.status);
        EXPECT_EQ(item.DisplayMode, e.mode);
    }
    // The answer is true as soon as group or grand totals are among the items. The list holding a
    // single T line further down gives false.
    EXPECT_TRUE(TTapeInfoLists::HasTotalSeriesTotals(list));

    // Two series, a group total, a series, a grand total: five items.
    tape.Build({
        {" ", "1"}, {"=", TapeRule}, {"T", "1"}, {"Z", "0"},                  // 1-4
        {" ", "2"}, {"=", TapeRule}, {"T", "2"}, {"Z", "0"},                  // 5-8
        {"[", "", "STYP=gro"}, {"g", "3", "STYP=gro"}, {"]", "", "STYP=gro"}, // 9-11
        {" ", "4"}, {"=", TapeRule}, {"T", "4"}, {"Z", "0"},                  // 12-15
        {"{", "", "STYP=gra"}, {"G", "7", "STYP=gra"}, {"}", "", "STYP=gra"}, // 16-18
        {" ", ""},
    });
    tape->InfoLists().BuildTapeTotalInfoList(list);
    ASSERT_EQ(list.Count(), 5);
    // Each pair is the row and the first row. The grand total on row 17 starts at 1 although a
    // group total block stands on rows 9 to 11, so a group block does not cut the range of a grand
    // total.
    const std::vector<std::pair<int, int>> rowsAndStarts = {{3, -1}, {7, -1}, {10, 1}, {14, -1}, {17, 1}};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(list[i]->Row, rowsAndStarts[static_cast<size_t>(i)].first);
        EXPECT_EQ(list[i]->FirstRow, rowsAndStarts[static_cast<size_t>(i)].second);
    }

    tape.Build({{" ", "5"}, {"=", TapeRule}, {"T", "5"}, {"Z", "0"}, {" ", ""}});
    tape->InfoLists().BuildTapeTotalInfoList(list);
    ASSERT_EQ(list.Count(), 1);
    EXPECT_FALSE(TTapeInfoLists::HasTotalSeriesTotals(list));
    // An entry with no total line below it gives no item, and the item left from the previous
    // build is gone.
    tape.Build({{" ", "5"}});
    tape->InfoLists().BuildTapeTotalInfoList(list);
    EXPECT_TRUE(list.IsEmpty());
}

TEST(TapeInfoLists, TotalContentIsAskedOfTheTotalManager)
{
    TTestTape tape;
    BuildTotalsTape(tape);
    TTotalSeriesContentList content;
    // A placeholder item is added before any handler is registered, so the empty list after the
    // call can come only from the tape clearing it.
    content.Add(TTotalSeriesContentListItem{});
    TTapeTotalInfoList totals;
    tape->InfoLists().DetermineTotalSeriesContent(10, QStringLiteral("ST"), content, totals);
    EXPECT_TRUE(content.IsEmpty()) << "cleared even when nobody answers";

    struct TRequest {
        int row;
        QString mode;
        QString kind;
        int totals;
    };
    QList<TRequest> requests;
    // The handler gets no output object. It answers by adding to the ContentList that the request
    // points to, which is the caller's own list, and it adds one item per call so that a missing
    // clear would show as a count of 2.
    tape.Mediator.AddTyped<TMedTotalMgr_DetermineTotalSeriesContent_In, TMedParam>(
        QStringLiteral("TotalMgr_DetermineTotalSeriesContent"),
        [&](const TMedTotalMgr_DetermineTotalSeriesContent_In *in, TMedParam *out) {
            EXPECT_EQ(out, nullptr);
            requests.append({in->Row, in->CreationDisplayState, in->Kind, in->TotalInfoList->Count()});
            in->ContentList->Add(TTotalSeriesContentListItem{u't', 3, QString(), 0, QStringLiteral("T"), "5"});
        });
    // The totals list passed here was never built, so the request reports 0 totals: this call
    // hands on the caller's list as it is. DetermineTotalSeriesContentAt takes no such list and
    // builds one itself, which is why the second request reports 7.
    tape->InfoLists().DetermineTotalSeriesContent(10, QStringLiteral("ST"), content, totals);
    EXPECT_EQ(content.Count(), 1);
    tape->InfoLists().DetermineTotalSeriesContentAt(18, QStringLiteral("GT"), content);
    EXPECT_EQ(content.Count(), 1) << "the list is cleared before the manager fills it";
    // The list held one item from the call before. It is emptied even though no request is sent,
    // so a caller does not see the content of another row.
    tape->InfoLists().DetermineTotalSeriesContentAt(1, QStringLiteral("SL"), content);
    EXPECT_TRUE(content.IsEmpty()) << "a standard series row asks nothing";
    ASSERT_EQ(requests.size(), 2);
    // The row sent is not the row asked for: row 10 is sent as 9 and row 18 as 16, each with the
    // kind of its total block.
    EXPECT_EQ(requests[0].row, 9);
    EXPECT_EQ(requests[0].mode, QStringLiteral("ST"));
    EXPECT_EQ(requests[0].kind, QStringLiteral("gro"));
    EXPECT_EQ(requests[0].totals, 0);
    EXPECT_EQ(requests[1].row, 16);
    EXPECT_EQ(requests[1].kind, QStringLiteral("gra"));
    EXPECT_EQ(requests[1].totals, 7) << "a fresh list of this tape's totals";
}

// --- Links ----------------------------------------------------------------------------

TEST(TapeInfoLists, LinkEndsOfTheTape)
{
    TTestTape tape;
    // The tape nests an embedded series on rows 2 to 6 within the series on rows 1 to 10, then
    // adds a group and a grand total block. Row 15 is a "g" line inside the grand block, so its
    // symbol alone does not tell which block it belongs to.
    tape.Build({
        {" ", "5", LidItem(Cmd("AD+", '3'))},                 // 1
        {"(", "+", "STYP=e"},                                 // 2
        {" ", "2", "STYP=e," + LidItem(Cmd("AD+", '4'))},     // 3
        {"=", TapeRule, "STYP=e"},                            // 4
        {"T", "2", "STYP=e," + LidItem(Cmd("AS+", '5'))},     // 5
        {")", "", "STYP=e"},                                  // 6
        {" ", "+2", LidItem(Cmd("AD+", '5', "P"))},           // 7
        {"=", TapeRule},                                      // 8
        {"T", "7", LidItem(Cmd("AS+", '1'))},                 // 9
        {"Z", "0"},                                           // 10
        {"[", "", "STYP=gro"},                                // 11
        {"g", "7", "STYP=gro," + LidItem(Cmd("AS+", '6'))},   // 12
        {"]", "", "STYP=gro,TSD=SL"},                         // 13
        {"{", "", "STYP=gra"},                                // 14
        {"g", "7", "STYP=gra," + LidItem(Cmd("AD+", '6', "P"))}, // 15
        {"=", TapeRule, "STYP=gra"},                          // 16
        {"G", "7", "STYP=gra," + LidItem(Cmd("AS+", '7'))},   // 17
        {"}", "", "STYP=gra,TSD=GT"},                         // 18
        {" ", ""},                                            // 19
    });
    tape->SetTapeLetter(u'a');
    TTapeLinkInfoList list;
    tape->InfoLists().BuildTapeLinkInfoList(list);
    // SeriesRow is the first entry line of the series around the link: rows 7 and 9 give 1
    // although an embedded series lies between, and rows 3 and 5 give 3. RangeStart is filled for
    // the block totals on rows 12 and 17 but stays 0 for the "g" line on row 15. The display mode
    // comes from the TSD item of the closing line, so row 12 gets SL from row 13, and row 15 again
    // gets none. PastedRow is -1 throughout, as nothing here is pasted.
    ExpectLinkItems(list,
                    {
                        {1, 1, -1, 1, 0, Cmd("AD+", '3'), "", " ", ""},
                        {0, 3, -1, 3, 0, Cmd("AD+", '4'), "", " ", ""},
                        {0, 5, -1, 3, 0, Cmd("AS+", '5'), "", "T", ""},
                        {1, 7, -1, 1, 0, Cmd("AD+", '5', "P"), "", " ", ""},
                        {1, 9, -1, 1, 0, Cmd("AS+", '1'), "", "T", ""},
                        {1, 12, -1, 12, 1, Cmd("AS+", '6'), "gro", "g", "SL"},
                        {1, 15, -1, 15, 0, Cmd("AD+", '6', "P"), "gra", "g", ""},
                        {1, 17, -1, 15, 1, Cmd("AS+", '7'), "gra", "G", "GT"},
                    },
                    u'a');

    // A total line without a LID item is no link end, so a tape with a total can still give an
    // empty list.
    tape.Build({{" ", "5"}, {"=", TapeRule}, {"T", "5"}, {"Z", "0"}, {" ", ""}});
    tape->InfoLists().BuildTapeLinkInfoList(list);
    EXPECT_TRUE(list.IsEmpty());
}

TEST(TapeInfoLists, EmbeddedSeriesWithoutTotalGetsDummyLinkEnds)
{
    // The embedded series has one entry and no total line of its own, so there is no line that
    // could carry a source link. The ")" line and the line after it stand in as the two ends.
    TTestTape tape;
    tape.Build({
        {"(", "+", "STYP=e"}, // 1
        {" ", "5", "STYP=e"}, // 2
        {")", "", "STYP=e"},  // 3
        {" ", "+5"},          // 4
        {" ", ""},            // 5
    });
    TTapeLinkInfoList list;
    tape->InfoLists().BuildTapeLinkInfoList(list);
    EXPECT_TRUE(list.IsEmpty()) << "nobody gives dummy ids";

    // One answer is enough for the first build. If the tape asked again, the handler would fall
    // back to id 0, which the expected rows would show as a wrong id.
    QStringList sourceAnswers = {Cmd("AS+", '8')};
    QStringList destInputs;
    tape.Mediator.AddTyped<TMedParam, TMedString>(QStringLiteral("LinkMgr_GetDummyLinkSourceLinkId"),
                                                  [&](const TMedParam *, TMedString *out) {
                                                      out->Value = sourceAnswers.isEmpty() ? Cmd("AS+", '0')
                                                                                           : sourceAnswers.takeFirst();
                                                  });
    tape.Mediator.AddTyped<TMedString, TMedString>(QStringLiteral("LinkMgr_GetDummyLinkDestLinkId"),
                                                   [&](const TMedString *in, TMedString *out) {
                                                       destInputs.append(in->Value);
                                                       // mid(3) cuts off the "AS+" prefix, so the
                                                       // destination gets the number of the source it was
                                                       // asked for: "AS+8888888888888888" becomes
                                                       // "AD+8888888888888888".
                                                       out->Value = QStringLiteral("AD+") + in->Value.mid(3);
                                                   });
    tape->SetTapeLetter(u't');
    tape->InfoLists().BuildTapeLinkInfoList(list);
    // The source end sits on the ")" line with code T, as if that line were the total. The
    // destination on row 4 has SeriesRow 4, because no entry of the outer series stands above it.
    // In the next tape the outer series begins on row 1, and there the destination gives 1.
    ExpectLinkItems(list,
                    {
                        {0, 3, -1, 2, 0, Cmd("AS+", '8'), "", "T", ""},
                        {1, 4, -1, 4, 0, Cmd("AD+", '8'), "", " ", ""},
                    },
                    u't');
    EXPECT_EQ(destInputs, QStringList{Cmd("AS+", '8')});

    // A dummy id already used on the tape is drawn again.
    tape.Build({
        {" ", "5", LidItem(Cmd("AD+", '9'))}, // 1
        {"(", "+", "STYP=e"},                 // 2
        {" ", "2", "STYP=e"},                 // 3
        {")", "", "STYP=e"},                  // 4
        {" ", "+2"},                          // 5
        {" ", ""},                            // 6
    });
    // Id 9 is on the tape already, as the destination on row 1. A source with the same number
    // would wrongly pair with it, so the first answer must be refused and the second one, 8,
    // taken.
    sourceAnswers = {Cmd("AS+", '9'), Cmd("AS+", '8')};
    tape->InfoLists().BuildTapeLinkInfoList(list);
    ExpectLinkItems(list,
                    {
                        {1, 1, -1, 1, 0, Cmd("AD+", '9'), "", " ", ""},
                        {0, 4, -1, 3, 0, Cmd("AS+", '8'), "", "T", ""},
                        {1, 5, -1, 1, 0, Cmd("AD+", '8'), "", " ", ""},
                    },
                    u't');
    // Both answers are used up, which shows that the refused one was really drawn and that no draw
    // was skipped.
    EXPECT_TRUE(sourceAnswers.isEmpty());

    // A link manager that only gives used ids: no dummy pair, and the walk
    // ends.
    tape.Mediator.AddTyped<TMedParam, TMedString>(QStringLiteral("LinkMgr_GetDummyLinkSourceLinkId"),
                                                  [&](const TMedParam *, TMedString *out) { out->Value = Cmd("AS+", '9'); });
    // Registering the event again replaces the earlier handler. Since the answer is now the used
    // id 9 each time, the builder has to give up by itself. What remains is the real link on row
    // 1.
    tape->InfoLists().BuildTapeLinkInfoList(list);
    EXPECT_EQ(list.Count(), 1);
}

// --- Clipboard records ---------------------------------------------------------------

namespace {

// A tape record: a line, a line group, an embedded series, a series total,
// a group total block, a grand total block and a blank line.
QStringList TapeRecord()
{
    // Four header strings come first, then an "Entry=" string opens each line, with CalcParams and
    // Annot present only where needed. The first equals sign ends the key, so "Symbol==" means the
    // symbol "=". LineCount says 17 while 18 lines are listed, so callers remove the last two
    // strings before they use the checked reader.
    return {
        "[Entire Tape]", "SessionId=1234567890123456", "Operation=copy", "LineCount=17",
        "Entry=5", "Symbol= ", "CalcParams=" + LidItem(Cmd("AD+", '3')), "Annot=first",  // 1
        "Entry=", "Symbol=<", "CalcParams=STYP=lgfi",                                     // 2
        "Entry=5 ft 0 in", "Symbol= ", "CalcParams=STYP=lgfi," + LidItem(Cmd("AS+", '2')), // 3 (skipped)
        "Entry=", "Symbol=>", "CalcParams=STYP=lgfi",                                     // 4
        "Entry=+", "Symbol=(", "CalcParams=STYP=e",                                       // 5
        "Entry=2", "Symbol= ", "CalcParams=STYP=e," + LidItem(Cmd("AD+", '4')),           // 6
        "Entry=", "Symbol=)", "CalcParams=STYP=e",                                        // 7
        "Entry=+2", "Symbol= ", "CalcParams=" + LidItem(Cmd("AS+", '5')),                 // 8
        "Entry==========", "Symbol==",                                                    // 9
        "Entry=7", "Symbol=T", "CalcParams=" + LidItem(Cmd("AS+", '1')),                  // 10
        "Entry=0", "Symbol=Z",                                                            // 11
        "Entry=", "Symbol=[", "CalcParams=STYP=gro",                                      // 12
        "Entry=7", "Symbol=g", "CalcParams=STYP=gro," + LidItem(Cmd("AS+", '6')),         // 13
        "Entry=", "Symbol=]", "CalcParams=STYP=gro,TSD=ST",                               // 14
        "Entry=", "Symbol={", "CalcParams=STYP=gra",                                      // 15
        "Entry=7", "Symbol=G", "CalcParams=STYP=gra," + LidItem(Cmd("AS+", '7')),         // 16
        "Entry=", "Symbol=}", "CalcParams=STYP=gra,TSD=GT", "Annot=",                     // 17
        "Entry=", "Symbol= ",                                                             // 18
    };
}

} // namespace

// The lines of a record, read through the checked reader.
std::vector<qvCalObj::TRecordLine> RecordLines(const QStringList &text)
{
    // A failure here is reported with EXPECT because GoogleTest's ASSERT macros return without a
    // value and cannot be used in a function that returns one. The lines are returned in either
    // case, so callers assert the number of lines themselves.
    qvCalObj::TBlockRecord record;
    QString msg;
    EXPECT_TRUE(qvCalObj::ReadBlockRecord(text, EveryEntryReads, record, msg)) << msg.toStdString();
    return record.Lines;
}

// Reduces the lines to their parameter texts for comparison in one step. Entries, symbols and
// annotations are left out, so a test that compares through this function does not notice a change
// in them.
std::vector<std::string> ParamsOf(const std::vector<qvCalObj::TRecordLine> &lines)
{
    std::vector<std::string> params;
    for (const qvCalObj::TRecordLine &line : lines)
        params.push_back(line.Params.toStdString());
    return params;
}

TEST(TapeInfoLists, LinkEndsOfPastedData)
{
    TTestTape tape;
    tape->SetTapeLetter(u's');
    QStringList text = TapeRecord();
    // This is a zero-based index into the strings and not a line number: the four header strings
    // take 0 to 3.
    ASSERT_EQ(TTapeInfoLists::IndexOfEntryKey(text), 4);
    text.removeLast(); // the checked reader counts 17 lines
    text.removeLast();
    const std::vector<qvCalObj::TRecordLine> lines = RecordLines(text);
    ASSERT_EQ(lines.size(), 17u);
    TTapeLinkInfoList list;
    int lastGroupEnd = 0;
    int lastGrandEnd = 0;
    tape->InfoLists().BuildPastedLinkInfoList(lines, lastGroupEnd, lastGrandEnd, list);
    // The two row results give the last "]" line and the last "}" line of the record, counted from
    // 1.
    EXPECT_EQ(lastGroupEnd, 14);
    EXPECT_EQ(lastGrandEnd, 17);
    ExpectLinkItems(list,
                    {
                        {1, 1, 1, 1, 0, Cmd("AD+", '3'), "", " ", ""},
                        {0, 6, -1, 6, 0, Cmd("AD+", '4'), "", " ", ""},
                        {1, 8, 8, 1, 0, Cmd("AS+", '5'), "", " ", ""},
                        {1, 10, 10, 1, 0, Cmd("AS+", '1'), "", "T", ""},
                        {1, 13, 13, 13, 1, Cmd("AS+", '6'), "gro", "g", "ST"},
                        {1, 16, 16, 16, 1, Cmd("AS+", '7'), "gra", "G", "GT"},
                    },
                    u's');

    // The row variables still hold 14 and 17 here. A record without block ends must set them to
    // -1, or a caller reusing them would act on the rows of an earlier paste.
    tape->InfoLists().BuildPastedLinkInfoList({{"5", " ", "", "", false}}, lastGroupEnd, lastGrandEnd, list);
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_EQ(lastGroupEnd, -1);
    EXPECT_EQ(lastGrandEnd, -1);
}

TEST(TapeInfoLists, NextClipboardEntryOutsideLineGroups)
{
    QStringList text = TapeRecord();
    text.removeLast();
    text.removeLast();
    const std::vector<qvCalObj::TRecordLine> lines = RecordLines(text);
    // From line 1 the next line outside line groups is line 5.
    EXPECT_EQ(TTapeInfoLists::FindNextClipboardEntry(lines, 1), 5);
    EXPECT_EQ(lines.at(4).Entry, QStringLiteral("+"));
    // A line without properties counts as outside.
    EXPECT_EQ(TTapeInfoLists::FindNextClipboardEntry(lines, 8), 9);
    EXPECT_EQ(lines.at(8).Symbol, QStringLiteral("="));
    // The search begins after the given line, so from the last line nothing is left and the result
    // is -1, just as for an empty record.
    EXPECT_EQ(TTapeInfoLists::FindNextClipboardEntry(lines, 17), -1);
    EXPECT_EQ(TTapeInfoLists::FindNextClipboardEntry({}, 0), -1);
    EXPECT_EQ(TTapeInfoLists::IndexOfEntryKey({"[Tape Line]", "SessionId=1"}), -1);
}

TEST(TapeInfoLists, PastedLinkIdsAreRenewed)
{
    const QStringList text = {
        "[Entire Tape]", "SessionId=1234567890123456", "Operation=copy", "LineCount=7",
        "Entry=5", "Symbol= ", "CalcParams=" + LidItem(Cmd("AS+", '1')),
        "Entry=X2", "Symbol= ", "CalcParams=SDP=2," + LidItem(Cmd("AD+", '1', "P")),
        "Entry=3", "Symbol= ", "CalcParams=" + LidItem(Cmd("AD+", '2')),
        "Entry===========", "Symbol==",
        "Entry=8", "Symbol=T", "CalcParams=" + LidItem(Cmd("AS+", '3')),
        "Entry=0", "Symbol=Z", "CalcParams=TT=DE",
        "Entry=4", "Symbol= ", "CalcParams=" + LidItem(Cmd("AS+", '4')),
    };
    const std::vector<qvCalObj::TRecordLine> record = RecordLines(text);
    ASSERT_EQ(record.size(), 7u);

    TTestTape tape;
    QStringList numbers = {Id('5'), Id('6')};
    int numberRequests = 0;
    // The ids in use are 5 and 9. The number handler offers 5 first, so the renewal has to check
    // each offer against this list before it takes one.
    tape.Mediator.AddTyped<TMedStringListPointer, TMedParam>(
        QStringLiteral("LinkMgr_GetLinkNumberList"),
        [](const TMedStringListPointer *in, TMedParam *) { *in->List = QStringList{Id('5'), Id('9')}; });
    tape.Mediator.AddTyped<TMedParam, TMedString>(QStringLiteral("LinkMgr_GetNewLinkNumber"),
                                                  [&](const TMedParam *, TMedString *out) {
                                                      ++numberRequests;
                                                      out->Value = numbers.isEmpty() ? QString() : numbers.takeFirst();
                                                  });

    // Both ends of link 1 get one new number (5 is in use, 6 is not); the
    // lone sources are dropped; the lone destination stays. Lone ends are
    // listed comma-separated, in the order met.
    std::vector<qvCalObj::TRecordLine> lines = record;
    // Both texts start as "x", so the checks below also show that old contents are overwritten and
    // not added to.
    QString loneDestinations = QStringLiteral("x");
    QString loneSources = QStringLiteral("x");
    // The first flag lets lone sources be dropped and the second lets complete pairs be renewed.
    // The calls below with false, false and with false, true show the two working independently.
    tape->InfoLists().RenewPastedLinkIds(lines, loneDestinations, loneSources, true, true);
    EXPECT_EQ(loneDestinations, Id('2'));
    EXPECT_EQ(loneSources, Id('3') + u',' + Id('4'));
    EXPECT_EQ(numberRequests, 2);
    std::vector<std::string> expected = ParamsOf(record);
    expected[0] = ("LID=" + Cmd("AS+", '6')).toStdString();
    expected[1] = ("SDP=2," + LidItem(Cmd("AD+", '6', "P"))).toStdString();
    expected[4] = "";
    expected[6] = "";
    EXPECT_EQ(ParamsOf(lines), expected);

    // Neither renumbering nor dropping: the lines stay, the lone ends are
    // still reported.
    lines = record;
    // A usable number is on offer, so unchanged lines are due to the flags and not to a lack of
    // numbers.
    numbers = {Id('7')};
    tape->InfoLists().RenewPastedLinkIds(lines, loneDestinations, loneSources, false, false);
    EXPECT_EQ(ParamsOf(lines), ParamsOf(record));
    EXPECT_EQ(loneDestinations, Id('2'));
    EXPECT_EQ(loneSources, Id('3') + u',' + Id('4'));

    // No usable new number: the pasted pair loses its link rather than
    // joining the copied one.
    for (const QString &answer : {QString(), QStringLiteral("12"), Id('9')}) {
        lines = record;
        // The three answers fail for different reasons: an empty one, one that is not 16 digits
        // long, and one already in use. There are 200 copies, more than the 100 requests allowed
        // below, so the handler cannot run dry before the renewal gives up.
        numbers = QStringList(200, answer);
        numberRequests = 0;
        tape->InfoLists().RenewPastedLinkIds(lines, loneDestinations, loneSources, false, true);
        expected = ParamsOf(record);
        expected[0] = "";
        expected[1] = "SDP=2";
        EXPECT_EQ(ParamsOf(lines), expected) << answer.toStdString();
        EXPECT_LE(numberRequests, 100);
    }
}

TEST(TapeInfoLists, LinkNumbersFallBackWhenNobodyAnswers)
{
    TTestTape tape;
    // With nobody to answer, the list keeps what the caller put in, so it is not emptied
    // beforehand.
    QStringList list = {"keep"};
    tape->InfoLists().GetLinkNumberList(list);
    EXPECT_EQ(list, QStringList{"keep"});
    EXPECT_EQ(tape->InfoLists().GetNewLinkNumber(), QString());

    // Without any link number the ids of a pasted pair cannot be renewed.
    std::vector<qvCalObj::TRecordLine> lines = {{"5", " ", LidItem(Cmd("AS+", '1')), "", false},
                                                {"6", " ", LidItem(Cmd("AD+", '1')), "", false}};
    QString loneDestinations;
    QString loneSources;
    tape->InfoLists().RenewPastedLinkIds(lines, loneDestinations, loneSources, true, true);
    // Keeping the old ids would tie the pasted lines to the copied ones, so both lose their link.
    // The pair was complete, and for that reason neither end is reported as a lone one.
    EXPECT_EQ(ParamsOf(lines), (std::vector<std::string>{"", ""}));
    EXPECT_TRUE(loneDestinations.isEmpty());
    EXPECT_TRUE(loneSources.isEmpty());

    // A record without link ids asks nothing.
    lines = {{"5", " ", "SDP=2", "", false}};
    tape->InfoLists().RenewPastedLinkIds(lines, loneDestinations, loneSources, true, true);
    EXPECT_EQ(ParamsOf(lines), std::vector<std::string>{"SDP=2"});
}

// A pasted tape's ids that the document already uses get a fresh number,
// the same on every line that carries them; the others stay.
TEST(TapeInfoLists, ClashingPastedLinkIdsAreRenumbered)
{
    // Link 1 is the one that will clash. Its destination is written "AD-" and not "AD+", so the
    // test also shows that matching goes by the number and that the sign is kept when the number
    // changes.
    const std::vector<qvCalObj::TRecordLine> record = {
        {"5", " ", LidItem(Cmd("AS+", '1')), "", false},
        {"5", " ", "SDP=2," + LidItem(Cmd("AD-", '1')), "", false},
        {"7", " ", LidItem(Cmd("AS+", '2')), "", false},
        {"7", " ", LidItem(Cmd("AD+", '2')), "", false},
        {"0", "Z", "SDP=2", "", false},
    };
    TTestTape tape;
    QStringList numbers;
    tape.Mediator.AddTyped<TMedParam, TMedString>(QStringLiteral("LinkMgr_GetNewLinkNumber"),
                                                  [&](const TMedParam *, TMedString *out) {
                                                      out->Value = numbers.isEmpty() ? QString() : numbers.takeFirst();
                                                  });

    // 9 is in use too and 2 is the record's own: drawn again.
    std::vector<qvCalObj::TRecordLine> lines = record;
    // Three draws are needed: 9 is in the list of used ids, 2 would merge link 1 with the record's
    // other link, and 5 is free.
    numbers = {Id('9'), Id('2'), Id('5')};
    // Here the used ids come in as an argument, and the pasted lone ends are neither reported nor
    // dropped. Link 2 is not in the list and keeps its number, even though it is checked when a
    // new one is drawn.
    tape->InfoLists().RenumberPastedLinkIds(lines, {Id('1'), Id('9')});
    std::vector<std::string> expected = ParamsOf(record);
    expected[0] = ("LID=" + Cmd("AS+", '5')).toStdString();
    expected[1] = ("SDP=2,LID=" + Cmd("AD-", '5')).toStdString();
    EXPECT_EQ(ParamsOf(lines), expected);
    EXPECT_TRUE(numbers.isEmpty());

    // Nothing in use: nothing asked, nothing changed.
    lines = record;
    numbers = {Id('5')};
    tape->InfoLists().RenumberPastedLinkIds(lines, {});
    EXPECT_EQ(ParamsOf(lines), ParamsOf(record));
    // The one number prepared is still there, which proves that the manager was not asked for a
    // number that would then go unused.
    EXPECT_EQ(numbers.size(), 1);

    // No free number: the clashing id is dropped rather than joined.
    lines = record;
    numbers.clear();
    tape->InfoLists().RenumberPastedLinkIds(lines, {Id('1')});
    expected = ParamsOf(record);
    // Only the clashing link 1 is taken out, on both of its lines. Link 2 keeps its id, since a
    // shortage of numbers does not concern a link that needs none.
    expected[0] = "";
    expected[1] = "SDP=2";
    EXPECT_EQ(ParamsOf(lines), expected);
}
